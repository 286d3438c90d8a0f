#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"

// The rules that decide what the play field's board holds: which colours a
// board uses, which of them a new candy takes, where a refill candy comes in
// and which letter a letter candy carries. Every draw comes from the game's
// random source, in a fixed order, so a seeded board is reproducible.
namespace board_rules {

// Four distinct kinds for a new board, in draw order, from one of the four
// kind tables.
std::vector<int> drawKinds();

// An index into the board's kinds: the first two on stage 1, the first three
// on stage 2, all four later (and for refills in endless mode).
int drawKindIndex(int stage, bool endless);

// Where a refill candy settles: near a random side of the visible area
// (width x height).
engine::Point drawRefillSpot(float width, float height);

// The letter a letter candy of this kind carries (kinds 0-7).
std::string drawLetter(int kind);

}  // namespace board_rules
