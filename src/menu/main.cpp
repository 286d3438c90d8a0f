#include "menu/main.h"

#include "engine/scene/scene.h"
#include "game/background.h"

engine::Scene* Main::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(Main::create());
    return scene;
}

Main* Main::create() { return engine::createAutoreleased<Main>(); }

Main::~Main() = default;

bool Main::init() {
    if (!Layer::init()) return false;
    Background* background = Background::create();
    background->changeBgState(Background::MAIN);
    addChild(background, 0);
    return true;
}

engine::Node* Main::seekNodeByName(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (engine::Node* child : root->getChildren()) {
        if (!child) continue;
        if (engine::Node* found = seekNodeByName(child, name)) return found;
    }
    return nullptr;
}
