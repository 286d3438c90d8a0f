/*
 * Builds the veil in init: the grey colour first, then a one-by-one touch listener registered for
 * the layer itself.
 */
#include "popup/hint_info.h"

#include <memory>

#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener.h"
#include "engine/runtime/director.h"

namespace popup {

HintInfo* HintInfo::create() { return engine::createAutoreleased<HintInfo>(); }

HintInfo::HintInfo() = default;

HintInfo::~HintInfo() = default;

bool HintInfo::init() {
    if (!LayerColor::initWithColor(engine::Color4B(100, 100, 100, 100))) return false;
    auto listener = std::make_shared<engine::EventListenerTouchOneByOne>();
    listener->setSwallowTouches(true);
    // Swallowing takes effect only for a touch that this handler claims by returning true; with
    // false it would go on to listeners beneath.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

}  // namespace popup
