/*
 * Turns rectangles in a node's space into two world-space triangles for the renderer's
 * drawTriangles(). Both shapes take their colour from tint() and are dropped when its alpha comes
 * out as 0.
 */
#include "engine/scene/draw_context.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture_2d.h"

namespace engine {

Color4B DrawContext::tint(const DrawState& state, const Color4B& color) {
    // Adding 127 rounds to the nearest value instead of down: 200 * 200 gives 157, where plain
    // division gives 156.
    auto mul = [](unsigned char a, unsigned char b) { return static_cast<unsigned char>((a * b + 127) / 255); };
    // The clamp keeps the product within a byte: an opacity of 0.5 on alpha 255 gives 128, one of
    // 3 stays at 255.
    auto alpha = static_cast<unsigned char>(std::lround(std::clamp(state.opacity, 0.0f, 1.0f) * color.a));
    return Color4B(mul(state.color.r, color.r), mul(state.color.g, color.g), mul(state.color.b, color.b), alpha);
}

void DrawContext::fillRect(const DrawState& state, const Rectangle& rect, const Color4B& color) {
    Color4B c = tint(state, color);
    if (c.a == 0) return;
    DrawVertex v[4] = {
        {state.transform.apply({rect.getMinX(), rect.getMinY()}), {0, 1}, c},
        {state.transform.apply({rect.getMaxX(), rect.getMinY()}), {1, 1}, c},
        {state.transform.apply({rect.getMaxX(), rect.getMaxY()}), {1, 0}, c},
        {state.transform.apply({rect.getMinX(), rect.getMaxY()}), {0, 0}, c},
    };
    // Corners run round the rectangle from its minimum corner, so the two triangles share the
    // diagonal from 0 to 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(nullptr, v, 4, indices, 6);
}

void DrawContext::drawTexturedQuad(const DrawState& state, Texture2D* texture, const Rectangle& textureRect,
                                   const Rectangle& nodeRect, bool flipX, bool flipY) {
    // The size divides the texture coordinates below, so an empty texture must stop here.
    if (!texture || texture->getPixelsWide() == 0 || texture->getPixelsHigh() == 0) return;
    Color4B c = tint(state, Color4B::WHITE);
    if (c.a == 0) return;
    float w = static_cast<float>(texture->getPixelsWide()), h = static_cast<float>(texture->getPixelsHigh());
    // Pixels become shares of the whole texture: columns 16 to 48 of a 64 pixel wide one give 0.25
    // to 0.75.
    float u0 = textureRect.getMinX() / w, u1 = textureRect.getMaxX() / w;
    float v0 = textureRect.getMinY() / h, v1 = textureRect.getMaxY() / h;
    // Swapping the coordinates mirrors the picture while the corners, and so the place it covers,
    // stay the same.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Node space is y up, texture rows go down: the rectangle's bottom edge
    // shows the picture's bottom row (v1).
    DrawVertex v[4] = {
        {state.transform.apply({nodeRect.getMinX(), nodeRect.getMinY()}), {u0, v1}, c},
        {state.transform.apply({nodeRect.getMaxX(), nodeRect.getMinY()}), {u1, v1}, c},
        {state.transform.apply({nodeRect.getMaxX(), nodeRect.getMaxY()}), {u1, v0}, c},
        {state.transform.apply({nodeRect.getMinX(), nodeRect.getMaxY()}), {u0, v0}, c},
    };
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, v, 4, indices, 6);
}

}  // namespace engine
