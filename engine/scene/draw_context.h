#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace engine {

// What drawing nodes ask of the renderer. The renderer implements it; nodes
// only describe what they look like, in their own space, with the DrawState
// the renderer handed them.
class DrawContext {
public:
    virtual ~DrawContext() = default;

    // A solid rectangle in the node's space, tinted by the state's colour and
    // opacity (the colour here is multiplied with it).
    virtual void fillRect(const DrawState& state, const Rectangle& rect, const Color4B& color) = 0;
};

}  // namespace engine
