#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace engine {

class Texture2D;

// One corner of a drawn triangle: a position in world (design) space, a
// texture coordinate (0..1, v down the picture) and a colour that multiplies
// the texel (alpha included, straight, not premultiplied).
struct DrawVertex {
    Point position;
    Point texCoord;
    Color4B color;
};

// What drawing nodes ask of the renderer. The renderer implements it; nodes
// describe what they look like with the DrawState the renderer handed them
// (whose transform takes their own space to world space).
class DrawContext {
public:
    virtual ~DrawContext() = default;

    // Textured triangles (texture null: flat colour), alpha-blended.
    virtual void drawTriangles(Texture2D* texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    // Additive blending instead (glows, particles that ask for it).
    virtual void setAdditiveBlending(bool additive) = 0;
    // Clip what follows to a rectangle in world space, until popClip.
    virtual void pushClip(const Rectangle& worldRect) = 0;
    virtual void popClip() = 0;

    // A solid rectangle in the node's space, its colour multiplied by the
    // state's colour and opacity.
    void fillRect(const DrawState& state, const Rectangle& rect, const Color4B& color);
    // A texture's sub-rectangle (in pixels, origin top-left) on a rectangle of
    // the node's space, tinted by the state.
    void drawTexturedQuad(const DrawState& state, Texture2D* texture, const Rectangle& textureRect,
                          const Rectangle& nodeRect, bool flipX = false, bool flipY = false);

    // A node's own vertex colour as drawn: multiplied by the state's colour,
    // its alpha by the state's opacity.
    static Color4B tint(const DrawState& state, const Color4B& color);
};

}  // namespace engine
