#pragma once

#include "engine/scene/layer.h"

// A busy indicator: a small ring turning once a second in the middle of the
// screen until it is closed. Nothing in the game creates one.
class TinyLoadingPop : public engine::Layer {
public:
    static TinyLoadingPop* create();
    ~TinyLoadingPop() override;
    bool init() override;
    void close();
};
