/*
 * Anchors a scene at its bottom left and takes the director's visible size once, at init.
 */
#include "engine/scene/scene.h"

#include "engine/runtime/director.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
