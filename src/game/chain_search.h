#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref_vector.h"

class Fish;
class Line;

// The two searches of the chain gesture, shared by every board that builds
// chains: which candy a finger starts a chain on, and which candy joins it.
namespace chain_search {

// The first free candy of `board`, in board order, whose touch box holds p.
Fish* fishAt(const engine::RefVector<Fish>& board, const engine::Point& p);

// The next candy of a chain that starts with `first` (of `chainSize`
// candies): the only free candy of `board` on the line's live segment, or
// `first` itself when the chain is long enough to close a loop, and only when
// it is of first's kind. The finger itself is not tested: the live segment
// ends there.
Fish* nextLink(const engine::RefVector<Fish>& board, Fish* first, size_t chainSize, const Line& line);

}  // namespace chain_search
