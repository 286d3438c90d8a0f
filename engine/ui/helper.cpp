/*
 * Searches a node tree by name, recursing through the children and returning as soon as a match
 * comes back.
 */
#include "engine/ui/helper.h"

#include "engine/ui/widget.h"

namespace engine::ui {

Node* Helper::seekNodeByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren()) {
        if (!child) continue;
        if (Node* found = seekNodeByName(child, name)) return found;
    }
    return nullptr;
}

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    // A plain node, or a widget with another name, fails this test but still has its children
    // searched.
    if (auto* widget = dynamic_cast<Widget*>(root); widget && widget->getName() == name) return widget;
    for (Node* child : root->getChildren()) {
        if (Widget* found = seekWidgetByName(child, name)) return found;
    }
    return nullptr;
}

}  // namespace engine::ui
