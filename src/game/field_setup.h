#pragma once

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

// What every candy field is built on, the play field and the practice field
// alike: its clock, its walls and the places of its first board.
namespace field_setup {

// The current time of day in seconds, to the millisecond.
double wallClock();

// A plain node at the middle of the visible area carrying a static edge box
// of the area's size, for the candies to bounce off.
engine::Node* createWalls(const engine::Rectangle& area);

// The place of candy i (0-19) of a first board: a 5 x 4 grid over the
// visible area.
engine::Point gridSpot(int i);

}  // namespace field_setup
