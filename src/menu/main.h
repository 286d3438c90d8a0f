#pragma once

#include <string>

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}

// The main-menu layer.
class Main : public engine::Layer {
public:
    // A fresh main menu in a new scene.
    static engine::Scene* createScene();
    static Main* create();
    ~Main() override;
    bool init() override;

    // Depth first, node before children: the first node of the tree under
    // `root` (the root included) whose name is exactly `name`, or null.
    static engine::Node* seekNodeByName(engine::Node* root, const std::string& name);
};
