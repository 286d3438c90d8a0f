#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "engine/base/ref_vector.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace popup {
class Holds;
}

class Fish;
class ScoreUI;
class TimeUI;

// What the play scene and the practice game show and count alike: the points
// of a catch with its flying candies, the clock digits and the big countdown,
// and the play music that stands while the game does.
namespace play_display {

// A time bonus picture sets out for the clock this long after its catch.
constexpr float kTimeFlyDelay = 1.5f;
// A game whose clock has run out waits this long before its end shows.
constexpr float kEndDelay = 1.2f;

// The points of a caught chain, by the statuses of its candies (the first
// rule that applies: chain, bomb, loop around the shine candy, loop, rage),
// tripled while `shining`. `fly` is told how many small candy pictures go
// from each candy that shows the catch.
int catchPoints(const engine::RefVector<Fish>& caught, bool shining, const std::function<void(int, Fish*)>& fly);

// Minutes and seconds into the clock widget, each leading-zero picture shown
// while its number has one digit.
void showTime(TimeUI* timeUI, double seconds);

// The big number in the middle of the screen: `n` pops in, or the first one
// (10, or 5 when `fromFive`) drops in from above; nothing when it already shows n.
void countdown(engine::Label* label, int n, bool fromFive);

// n % 10 small and n / 10 big candy pictures fly from `from` (in `layer`'s
// space) to the score, one of each kind every 0.1 s.
void popFly(engine::Node* layer, ScoreUI* scoreUI, int n, const engine::Point& from);

// From now on the play music pauses while something has interrupted the play
// (not while the board only waits for the stage's end or a bonus, nor under
// the dialogs of a stage that is over) and plays on when it has gone.
void followWithMusic(popup::Holds& holds);

}  // namespace play_display
