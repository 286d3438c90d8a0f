#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"

namespace engine {

// A number label drawn from a character atlas: a picture of equal cells of
// itemWidth x itemHeight, read left to right and row by row, the first cell
// showing the character startCharMap and each next cell the next character.
// Its content size is (characters x itemWidth, itemHeight) as soon as the
// text is set; a character the atlas does not hold takes its width but
// draws nothing.
class LabelAtlas : public Node {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              int startCharMap);

    using Node::init;
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
              int startCharMap);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture2D* getTexture() const { return texture_.get(); }

    void draw(DrawContext& context, const DrawState& state) override;

private:
    RefPtr<Texture2D> texture_;
    std::string text_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = 0;
};

}  // namespace engine
