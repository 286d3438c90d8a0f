#include "engine/scene/layer.h"

#include "engine/runtime/director.h"
#include "engine/scene/draw_context.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) { return createAutoreleased<LayerColor>(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = create(color);
    if (layer) layer->setContentSize({width, height});
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color) {
    if (!Layer::init()) return false;
    // Colour and opacity are the fill's: a clear black layer holds a fully
    // shown picture (the splash), a dim one opaque panels.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(DrawContext& context, const DrawState& state) {
    const Size& size = getContentSize();
    context.fillRect(state, {0, 0, size.width, size.height}, Color4B::WHITE);
}

}  // namespace engine
