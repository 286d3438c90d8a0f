/*
 * Builds the clock from its layout, writes the time into it and swaps it for the endless sign.
 * init looks the nodes up once and keeps plain pointers, which setEndless and timeChange use
 * unchecked, so it has to run before them. A custom event makes the clock face shake, and the flag
 * kept by setEndless also picks the mode of the pause menu.
 */
#include "hud/time_ui.h"

#include "cache/music.h"
#include "engine/action/interval_actions.h"
#include "engine/event/event.h"
#include "engine/runtime/director.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text_atlas.h"
#include "hud/shake.h"
#include "popup/pause.h"

const std::string TimeUI::TIMEUISHOCK = "timeuishock";

namespace {
// Where the layout's root sits: its top edge this far below the screen's top.
constexpr float kLeft = 23;
constexpr float kBelowTop = 125;
constexpr int kClickSound = 1;
constexpr int kPauseZ = 2000;
}  // namespace

TimeUI* TimeUI::create() { return engine::createAutoreleased<TimeUI>(); }

// The listener's lambda holds this, so it has to go before the clock does.
TimeUI::~TimeUI() { engine::EventDispatcher::removeListener(shockListener_); }

bool TimeUI::init() {
    if (!Layer::init()) return false;
    const engine::ui::LayoutLookup lookup("TimeUI", layoutFile, engine::ui::LayoutLookup::StandIn);
    engine::Node* root = engine::ui::LayoutReader::createNode(layoutFile);
    panel_ = lookup.seek<engine::ui::Widget>(root, "panel");
    addChild(root);
    root->setPosition(kLeft, engine::Director::getInstance()->getVisibleSize().height - kBelowTop);
    pausebtn_ = lookup.widget<engine::ui::Button>(panel_, pausebtnName);
    second_ = lookup.widget<engine::ui::TextAtlas>(panel_, secondName);
    minute_ = lookup.widget<engine::ui::TextAtlas>(panel_, minuteName);
    secondzero_ = lookup.seek<engine::Node>(panel_, secondzeroName);
    minutezero_ = lookup.seek<engine::Node>(panel_, minutezeroName);
    colon_ = lookup.seek<engine::Node>(panel_, colonName);
    endless_ = lookup.seek<engine::Node>(panel_, endlessName);
    // Read once from the seconds node and then handed to the shake of all five nodes.
    scale_ = second_->getScale();
    shockListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        TIMEUISHOCK,
        [this](engine::EventCustom*) {
            for (engine::Node* node : clockNodes()) node->runAction(Shake::create(scale_));
        },
        1);
    return true;
}

std::vector<engine::Node*> TimeUI::clockNodes() const { return {second_, minute_, secondzero_, minutezero_, colon_}; }

// The endless sign and the clock face are never shown together. The flag is kept because
// clickPause passes it to the pause menu.
void TimeUI::setEndless(bool endless) {
    isEndless_ = endless;
    for (engine::Node* node : clockNodes()) node->setVisible(!endless);
    endless_->setVisible(endless);
}

void TimeUI::timeChange(engine::EventCustom* event) {
    // The payload must point to an int; it is read without a check.
    const int seconds = *static_cast<int*>(event->getUserData());
    // 125 seconds become "2" and "5": the numbers are written unpadded, and the zeros are nodes of
    // their own.
    minute_->setString(std::to_string(seconds / 60));
    second_->setString(std::to_string(seconds % 60));
}

void TimeUI::clickPause(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    // A touch reports several stages; only its end counts, so one tap opens one menu.
    if (type != engine::ui::Widget::TouchEventType::Ended) return;
    cache::Music::getInstance()->playEffect(kClickSound);
    addChild(popup::Pause::create(isEndless_), kPauseZ);
}
