#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class Widget;

class Helper {
public:
    // Depth first, node before children: the first node of the tree under
    // `root` (the root included) whose name is exactly `name`, or null. The
    // tree is walked afresh each call; callers keep what they find.
    static Node* seekNodeByName(Node* root, const std::string& name);
    // Depth first, node before children: the first widget of the tree under
    // `root` (the root included) whose name is exactly `name`, or null. Other
    // nodes are passed through, so the order is that of a search of every
    // node with the non-widgets left out.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
};

}  // namespace engine::ui
