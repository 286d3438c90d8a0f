#pragma once

#include "engine/scene/layer.h"

namespace popup {

// A grey veil that takes every touch, so nothing beneath it reacts.
// Nothing in the game puts one up.
class HintInfo : public engine::LayerColor {
public:
    static HintInfo* create();
    HintInfo();
    ~HintInfo() override;
    bool init() override;
};

}  // namespace popup
