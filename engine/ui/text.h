#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/label.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// A TrueType text widget over a label of its own. Its content size follows
// the text at once, or is the text area when one is set (the text then wraps
// at the area's width and is aligned inside it). Like the label, it renders
// its text once, when drawn or measured, after any number of changes.
class Text : public Widget {
public:
    static constexpr const char* kDefaultFont = "Arial";
    static constexpr float kDefaultFontSize = 20;

    static Text* create();
    static Text* create(const std::string& text, const std::string& font, float size);
    bool init() override;
    bool init(const std::string& text, const std::string& font, float size);

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    // A system font name, or a font file (".ttf") through the search path.
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return size_; }
    void setTextColor(const Color4B& color) { label_->setTextColor(color); }
    const Color4B& getTextColor() const { return label_->getTextColor(); }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }
    // (0, 0): none, the size follows the text.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return label_->getDimensions(); }

    void draw(DrawContext& context, const DrawState& state) override;

protected:
    Widget* createCloneInstance() const override { return Text::create(); }
    void copyProperties(const Widget& from) override;
    void updateContentSize() override;

private:
    // The label takes the widget's font and size.
    void applyFont();
    // The size is the label's, asked for when needed.
    void followLabel() { setContentSizePending(); }

    RefPtr<Label> label_;
    std::string font_ = kDefaultFont;
    float size_ = kDefaultFontSize;
};

}  // namespace engine::ui
