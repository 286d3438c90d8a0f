/*
 * Picks candies for a chain by scanning the board, either by touch box or by the line's live
 * segment.
 */
#include "game/chain_search.h"

#include <vector>

#include "game/chain_line.h"
#include "game/fish.h"

namespace chain_search {

Fish* fishAt(const engine::RefVector<Fish>& board, const engine::Point& p) {
    for (Fish* fish : board) {
        if (fish->isCanCatch() && fish->getCollision().containsPoint(p)) return fish;
    }
    return nullptr;
}

Fish* nextLink(const engine::RefVector<Fish>& board, Fish* first, size_t chainSize, const Line& line) {
    std::vector<Fish*> candidates;
    for (Fish* fish : board) {
        if (fish->isCanCatch() && line.isWebify(fish->getPosition())) candidates.push_back(fish);
    }
    // A pressed `first` fails isCanCatch(), so the loop above has not added it already. Two
    // candidates of any kind give no link.
    if (chainSize > 2 && line.isWebify(first->getPosition())) candidates.push_back(first);
    if (candidates.size() == 1 && candidates.front()->getType() == first->getType()) return candidates.front();
    return nullptr;
}

}  // namespace chain_search
