#pragma once

#include <string>

#include "engine/scene/layer.h"

// The main-menu layer.
class Main : public engine::Layer {
public:
    // Depth first, node before children: the first node of the tree under
    // `root` (the root included) whose name is exactly `name`, or null.
    static engine::Node* seekNodeByName(engine::Node* root, const std::string& name);
};
