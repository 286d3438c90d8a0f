#pragma once

#include "engine/scene/layer.h"

namespace popup {

// A grey veil that takes every touch, so nothing beneath it reacts.
class HintInfo : public engine::LayerColor {
public:
    static HintInfo* create();
    HintInfo();
    ~HintInfo() override;
    bool init() override;
};

}  // namespace popup
