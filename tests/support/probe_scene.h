#pragma once

#include "engine/base/geometry.h"

namespace engine {
class Scene;
}

namespace testing_support {

// What the benchmarks measure the game against, drawn by the same renderer in
// the same run: 300 rotated, blended, candy-sized sprites (soft-edged discs of
// 112 design units) over a backdrop scaled to fill the visible area, placed by
// lrand48 (seed it first). `spinning`: each sprite turns once every 2 s.
// Autoreleased.
engine::Scene* makeProbeScene(const engine::Size& visible, bool spinning);

}  // namespace testing_support
