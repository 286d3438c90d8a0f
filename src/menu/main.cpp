#include "menu/main.h"

engine::Node* Main::seekNodeByName(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (engine::Node* child : root->getChildren()) {
        if (!child) continue;
        if (engine::Node* found = seekNodeByName(child, name)) return found;
    }
    return nullptr;
}
