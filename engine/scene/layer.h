#pragma once

#include "engine/scene/node.h"

namespace engine {

// A full-screen container at (0, 0): its size is the visible size.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour (opacity included). Its colour and opacity
// are the fill's only: its children do not take them on.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override { return initWithColor(Color4B(0, 0, 0, 0)); }
    bool init(const Color4B& color) { return initWithColor(color); }
    bool initWithColor(const Color4B& color);
    void draw(DrawContext& context, const DrawState& state) override;
};

}  // namespace engine
