/*
 * Holds a cached texture and maps parts of it onto a box as textured quads. draw picks between one
 * stretched quad and drawNineSlice by the cap insets, while drawHorizontalPart ignores the insets.
 * Without a texture the drawing methods do nothing, so an empty picture needs no check by its
 * owner.
 */
#include "engine/ui/picture.h"

#include <algorithm>

#include "engine/render/texture_cache.h"
#include "engine/scene/draw_context.h"

namespace engine::ui {

void Picture::load(const std::string& path) {
    path_ = path;
    texture_ = path.empty() ? nullptr : TextureCache::getInstance()->addImage(path);
}

Size Picture::getSize() const { return texture_ ? texture_->getContentSize() : Size(); }

void Picture::draw(DrawContext& context, const DrawState& state, const Rectangle& box) const {
    if (!texture_) return;
    if (hasCapInsets()) {
        drawNineSlice(context, state, box);
        return;
    }
    Size size = getSize();
    context.drawTexturedQuad(state, texture_.get(), Rectangle(0, 0, size.width, size.height), box);
}

void Picture::drawHorizontalPart(DrawContext& context, const DrawState& state, const Rectangle& box, float from,
                                 float to) const {
    if (!texture_ || to <= from) return;
    Size size = getSize();
    Rectangle source(size.width * from, 0, size.width * (to - from), size.height);
    Rectangle target(box.getMinX() + box.size.width * from, box.getMinY(), box.size.width * (to - from),
                     box.size.height);
    context.drawTexturedQuad(state, texture_.get(), source, target);
}

void Picture::drawNineSlice(DrawContext& context, const DrawState& state, const Rectangle& box) const {
    Size size = getSize();
    // Insets that do not fit the texture (the fallback picture, say) are cut to it.
    float left = std::clamp(capInsets_.getMinX(), 0.0f, size.width);
    // Limited to what the left part leaves, so the right part below cannot turn negative.
    float middleW = std::clamp(capInsets_.size.width, 0.0f, size.width - left);
    float top = std::clamp(capInsets_.getMinY(), 0.0f, size.height);
    float middleH = std::clamp(capInsets_.size.height, 0.0f, size.height - top);
    float right = size.width - left - middleW;
    float bottom = size.height - top - middleH;
    // A box smaller than its corners shrinks them in proportion.
    float shrinkX = left + right > box.size.width && left + right > 0 ? box.size.width / (left + right) : 1.0f;
    // Corners of 10 and 10 in a box 15 high get the factor 0.75: 7.5 each, with no middle left.
    float shrinkY = top + bottom > box.size.height && top + bottom > 0 ? box.size.height / (top + bottom) : 1.0f;

    const float sourceX[4] = {0, left, left + middleW, size.width};
    // Rows count down from the picture's top but the box's y grows upwards, so targetY runs from
    // high to low to keep row 0 on top.
    const float sourceY[4] = {0, top, top + middleH, size.height};  // picture rows, downwards
    float dl = left * shrinkX, dr = right * shrinkX, dt = top * shrinkY, db = bottom * shrinkY;
    const float targetX[4] = {box.getMinX(), box.getMinX() + dl, box.getMaxX() - dr, box.getMaxX()};
    const float targetY[4] = {box.getMaxY(), box.getMaxY() - dt, box.getMinY() + db, box.getMinY()};  // upwards
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Rectangle source(sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                             sourceY[row + 1] - sourceY[row]);
            // A rectangle starts at its lower edge, which for the target is the next row's line.
            Rectangle target(targetX[column], targetY[row + 1], targetX[column + 1] - targetX[column],
                             targetY[row] - targetY[row + 1]);
            // An inset at 0 or a shrunk box leaves slices without area, which are dropped.
            if (source.size.width <= 0 || source.size.height <= 0 || target.size.width <= 0 ||
                target.size.height <= 0)
                continue;
            context.drawTexturedQuad(state, texture_.get(), source, target);
        }
    }
}

}  // namespace engine::ui
