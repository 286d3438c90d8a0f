/*
 * Keeps a list of actions for each target and steps them in the order the targets were added. The
 * map answers lookups, while order_ holds the sequence as pairs of target and serial. A forgotten
 * target leaves its pair behind in order_, and compact() sweeps such pairs out later. Actions may
 * call back into the manager, so lists are copied or detached before any action code runs.
 */
#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/scene/node.h"

namespace engine {

// `paused` counts only for a target that has no entry yet; a later action joins the state the
// entry already has.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto [it, inserted] = targets_.try_emplace(target);
    if (inserted) {
        it->second.paused = paused;
        // A target that is forgotten and added again gets a new serial, so its old place in order_
        // no longer matches and it is stepped once per update, not twice.
        it->second.serial = ++serial_;
        order_.emplace_back(target, it->second.serial);
    }
    // Holds the action through its start, which may remove it from the list again. The iterator is
    // not used after that call, since the start may also change the map.
    RefPtr<Action> keep(action);
    it->second.actions.push_back(keep);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The original target is used because stop() clears only the current one.
    Node* target = action->getOriginalTarget();
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& list = it->second.actions;
    auto found = std::find_if(list.begin(), list.end(), [&](const RefPtr<Action>& a) { return a.get() == action; });
    if (found == list.end()) return;
    // Keeps the action alive for stop() after the list lets go of it. An emptied entry stays until
    // the end of the next update, so an action added before then keeps the target's place and
    // paused state.
    RefPtr<Action> keep = *found;
    list.erase(found);
    keep->stop();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    while (Action* a = getActionByTag(tag, target)) removeAction(a);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    std::vector<RefPtr<Action>> actions;
    // The actions are detached and the entry forgotten before any stop(), so code run from there
    // finds the target already gone and can add to it afresh.
    actions.swap(it->second.actions);
    forget(it);
    compact(false);
    for (auto& a : actions) a->stop();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (const auto& a : it->second.actions) {
        if (a->getTag() == tag) return a.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second.actions.size();
}

void ActionManager::pauseTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

void ActionManager::update(float dt) {
    // Callbacks may add, stop or remove actions and nodes: walk a snapshot and
    // look every target up again before touching it.
    std::vector<std::pair<Node*, unsigned long>> order = order_;
    for (auto [target, serial] : order) {
        auto it = targets_.find(target);
        if (it == targets_.end() || it->second.serial != serial || it->second.paused) continue;
        // An action may drop the last other reference to its node, which must outlive the rest of
        // this loop.
        RefPtr<Node> keepTarget(target);
        // Actions added to this target while the loop runs wait for the next update.
        std::vector<RefPtr<Action>> actions = it->second.actions;
        for (auto& action : actions) {
            // Looked up again for each action, because the one before may have removed or paused
            // the target.
            auto current = targets_.find(target);
            if (current == targets_.end() || current->second.paused) break;
            auto& list = current->second.actions;
            if (std::find(list.begin(), list.end(), action) == list.end()) continue;
            action->step(dt);
            if (action->isDone()) removeAction(action.get());
        }
    }
    // Forget targets whose last action ended.
    for (auto it = targets_.begin(); it != targets_.end();) {
        // Taken before the erase, which invalidates only the iterator of the erased entry.
        auto next = std::next(it);
        if (it->second.actions.empty()) forget(it);
        it = next;
    }
    compact(false);
}

void ActionManager::forget(std::unordered_map<const Node*, Entry>::iterator it) {
    targets_.erase(it);
    ++stale_;
}

// Sweeping walks the whole order, so it waits until more than 64 places are stale and they make up
// over half. 65 stale of 100 are swept, 65 of 200 are not.
void ActionManager::compact(bool force) {
    constexpr size_t kSlack = 64;
    if (!force && (stale_ <= kSlack || stale_ * 2 <= order_.size())) return;
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [this](const auto& place) {
                                    auto it = targets_.find(place.first);
                                    return it == targets_.end() || it->second.serial != place.second;
                                }),
                 order_.end());
    stale_ = 0;
}

void ActionManager::clear() {
    // A copy, since removing actions may compact order_ or add to it. Targets that a stop() adds
    // meanwhile are not in the copy and stay.
    std::vector<std::pair<Node*, unsigned long>> order = order_;
    for (auto [target, serial] : order) {
        auto it = targets_.find(target);
        if (it != targets_.end() && it->second.serial == serial) removeAllActionsFromTarget(target);
    }
    compact(true);
}

}  // namespace engine
