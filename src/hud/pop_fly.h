#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

// A small candy picture flying from a catch to the score counter, which
// shakes as it arrives. It lives only for its flight: on arrival it leaves the
// tree and nothing holds it.
class PopFly : public engine::Layer {
public:
    // `from` and `to` are in the coordinates of the parent it is added to.
    static PopFly* create(const engine::Point& from, const engine::Point& to, bool big);
    bool init(const engine::Point& from, const engine::Point& to, bool big);
};
