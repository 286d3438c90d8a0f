#include "hud/time_fly.h"

#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/runtime/director.h"
#include "engine/scene/sprite.h"
#include "hud/time_ui.h"

const std::string TimeFly::TIMEPLUS = "timeplus";

namespace {

constexpr float kRise = 0.5f;
constexpr float kHold = 0.5f;
constexpr float kFlight = 1.0f;
constexpr float kArrivalScale = 0.3f;

// The bonus picture; a bonus without one still flies, unseen.
engine::Sprite* createBonusPicture(int seconds) {
    if (seconds == 3) return engine::Sprite::create("pic/ui/3s.png");
    if (seconds == 20) return engine::Sprite::create("pic/ui/20ss.png");
    engine::log("TimeFly: no picture for a bonus of %d seconds; it flies unseen", seconds);
    return engine::Sprite::create();
}

}  // namespace

TimeFly* TimeFly::create(int seconds) { return engine::createAutoreleased<TimeFly>(seconds); }

bool TimeFly::init(int seconds) {
    if (!Layer::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* bonus = createBonusPicture(seconds);
    bonus->setOpacity(0);
    addChild(bonus);
    bonus->setPosition(visible.width / 2, visible.height / 2 - 150);
    // The clock's corner.
    const engine::Point clock(300, visible.height - 100);
    // Run by the widget itself, so that pausing the widget stops its flight.
    runAction(engine::TargetedAction::create(bonus, engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kRise, {0, 300}), engine::FadeIn::create(kRise)),
        engine::DelayTime::create(kHold),
        engine::Spawn::create(engine::MoveTo::create(kFlight, clock), engine::ScaleTo::create(kFlight, kArrivalScale)),
        engine::CallFunc::create([this, seconds] {
            // Leaving the tree drops the last reference: hold it until the posts are done.
            engine::RefPtr<TimeFly> self(this);
            removeFromParent();
            engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
            dispatcher->dispatchCustomEvent(TimeUI::TIMEUISHOCK, this);
            int bonusSeconds = seconds;
            dispatcher->dispatchCustomEvent(TIMEPLUS, &bonusSeconds);
        }))));
    return true;
}
