#pragma once

#include <unordered_map>
#include <cstddef>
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
    };
    std::unordered_map<const Node*, Entry> targets_;
    std::vector<Node*> order_;
};

}  // namespace engine
