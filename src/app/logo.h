#pragma once

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}

// The splash: the maker's logo fades in and out over a clear layer, then the
// loading scene takes over, 2.2 s after the start.
class Logo : public engine::LayerColor {
public:
    static engine::Scene* createScene();
    static Logo* create();
    ~Logo() override;
    bool init() override;
};
