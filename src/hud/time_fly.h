#pragma once

#include <string>

#include "engine/scene/layer.h"

// The picture of a time bonus (3 or 20 seconds): it rises in the middle of the
// screen, flies to the clock, makes it shake and announces the seconds with
// "timeplus". The flight starts when the widget enters the tree and stands
// while the widget is paused; on arrival it leaves the tree and nothing holds
// it.
class TimeFly : public engine::Layer {
public:
    // Posted on arrival; payload: pointer to an int, the seconds (valid during the dispatch).
    static const std::string TIMEPLUS;

    static TimeFly* create(int seconds);
    bool init(int seconds);
};
