/*
 * Shows an endlessly turning ring in the middle of the visible area; create() builds it, the
 * caller adds it to a tree, and close() takes it out.
 */
#include "app/tiny_loading_pop.h"

#include "engine/action/interval_actions.h"
#include "engine/runtime/director.h"
#include "engine/scene/sprite.h"

TinyLoadingPop* TinyLoadingPop::create() { return engine::createAutoreleased<TinyLoadingPop>(); }

TinyLoadingPop::~TinyLoadingPop() = default;

bool TinyLoadingPop::init() {
    if (!Layer::init()) return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* ring = engine::Sprite::create("loading/tiny_loading.png");
    ring->setPosition(visible.width / 2, visible.height / 2);
    ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360)));
    addChild(ring);
    return true;
}

// A caller without its own reference must not use the layer after this.
void TinyLoadingPop::close() { removeFromParentAndCleanup(true); }
