/*
 * Flies one candy sprite in a straight line and, on landing, removes the layer and tells the score
 * counter to shake. The sprite runs the action, while its closing call-back acts on the whole
 * layer.
 */
#include "hud/pop_fly.h"

#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/runtime/director.h"
#include "engine/scene/sprite.h"
#include "hud/score_ui.h"

namespace {
constexpr float kFlight = 1.0f;
constexpr float kBigScale = 1.0f;
constexpr float kSmallScale = 0.7f;
constexpr float kArrivalScale = 0.5f;
}  // namespace

PopFly* PopFly::create(const engine::Point& from, const engine::Point& to, bool big) {
    return engine::createAutoreleased<PopFly>(from, to, big);
}

bool PopFly::init(const engine::Point& from, const engine::Point& to, bool big) {
    if (!Layer::init()) return false;
    engine::Sprite* candy = engine::Sprite::create("pic/candy/candy_tm.png");
    candy->setPosition(from);
    // Only the starting size depends on `big`: 1.0 or 0.7, both shrinking to 0.5 on the way.
    candy->setScale(big ? kBigScale : kSmallScale);
    addChild(candy);
    // Move and scaling share kFlight, so the call-back runs with both complete.
    candy->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kFlight, to), engine::ScaleTo::create(kFlight, kArrivalScale)),
        engine::CallFunc::create([this] {
            // Leaving the tree drops the last reference: hold it until the post is done.
            engine::RefPtr<PopFly> self(this);
            removeFromParent();
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ScoreUI::SCOREUISHOCK, this);
        })));
    return true;
}
