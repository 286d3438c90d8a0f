#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/texture_2d.h"

namespace engine {

class DrawContext;
struct DrawState;

namespace ui {

// One picture of a widget (an image view's, a button state's, a loading
// bar's): the texture from the cache by asset name, drawn over a box of the
// widget's space, stretched, or as nine slices when cap insets are set.
class Picture {
public:
    // Loads through the texture cache (its fallback for a missing picture);
    // "" leaves the picture empty.
    void load(const std::string& path);
    const std::string& getPath() const { return path_; }
    bool isEmpty() const { return !texture_; }
    Texture2D* getTexture() const { return texture_.get(); }
    // The texture's size; zero when empty.
    Size getSize() const;

    // The stretchable middle of the picture in its pixels (origin top-left).
    // A zero-size rectangle means plain stretching.
    void setCapInsets(const Rectangle& insets) { capInsets_ = insets; }
    const Rectangle& getCapInsets() const { return capInsets_; }
    bool hasCapInsets() const { return capInsets_.size.width > 0 || capInsets_.size.height > 0; }

    void draw(DrawContext& context, const DrawState& state, const Rectangle& box) const;
    // The horizontal share [from, to] (0..1) of the picture on the same share of
    // the box, stretched (loading bars).
    void drawHorizontalPart(DrawContext& context, const DrawState& state, const Rectangle& box, float from,
                            float to) const;

private:
    void drawNineSlice(DrawContext& context, const DrawState& state, const Rectangle& box) const;

    std::string path_;
    RefPtr<Texture2D> texture_;
    Rectangle capInsets_;
};

}  // namespace ui
}  // namespace engine
