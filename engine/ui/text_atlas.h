#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/label_atlas.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// A number label widget over a character atlas (a picture of equal cells).
// The cells show consecutive characters from a start character, or the
// characters of a cell order when one is given ("0123456789-": the minus in
// the eleventh cell). A character the atlas does not hold keeps its place but
// draws nothing. The content size follows the text at once.
class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, int startChar);
    bool init() override { return true; }
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
              int startChar);

    // Sets the atlas; a cell size that is not positive leaves the label empty.
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     int startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // "" (the default) means consecutive characters from the start character.
    void setCellOrder(const std::string& characters);
    const std::string& getCellOrder() const { return cellOrder_; }
    const std::string& getCharMapFile() const { return charMapFile_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    int getStartChar() const { return startChar_; }

    void draw(DrawContext& context, const DrawState& state) override;

protected:
    Widget* createCloneInstance() const override { return TextAtlas::create(); }
    void copyProperties(const Widget& from) override;

private:
    // The text as the atlas's own characters.
    std::string cellText() const;

    RefPtr<LabelAtlas> atlas_;
    std::string text_;
    std::string charMapFile_;
    std::string cellOrder_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = '0';
};

}  // namespace engine::ui
