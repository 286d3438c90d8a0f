#pragma once

namespace engine {
class Sequence;
}

// The bounce a heads-up node gives when something reaches it: 1.2, 0.8 and
// 1.1 times its base scale, then back to the base, over 1.0 s. Every bounce
// ends at the base, so overlapping ones leave the node as it was.
class Shake {
public:
    static engine::Sequence* create(float base);
};
