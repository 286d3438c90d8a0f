#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/ref.h"

namespace engine {

class Action;
class Node;

// Steps the actions of every node. A node's actions wait while it is paused
// or not in the running scene. The manager does not keep nodes alive; a node
// removes its actions when it is destroyed.
class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);
    void clear();

private:
    struct Entry {
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        unsigned long serial = 0;  // its place in order_
    };
    // Drops a target; its place in order_ goes stale.
    void forget(std::unordered_map<const Node*, Entry>::iterator it);
    // Forgets stale places once they are the larger part of order_.
    void compact(bool force);

    std::unordered_map<const Node*, Entry> targets_;
    // Targets in the order they got their first action. A place whose serial
    // is not its target's current one is stale and skipped, so that dropping a
    // target costs the same however many others there are.
    std::vector<std::pair<Node*, unsigned long>> order_;
    size_t stale_ = 0;
    unsigned long serial_ = 0;
};

}  // namespace engine
