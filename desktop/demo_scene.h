#pragma once

#include "engine/scene/layer.h"

namespace engine {
class Sprite;
}

// A few candies made at run time drifting and turning over a backdrop; a
// ring follows the touch, the back key ends the demo.
class DemoScene : public engine::Layer {
public:
    static DemoScene* create() { return engine::createAutoreleased<DemoScene>(); }
    bool init() override;

private:
    engine::Sprite* ring_ = nullptr;
};
