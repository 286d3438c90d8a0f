/*
 * Shows the gold balance less the coins still flying, and keeps both figures so that either can
 * change first. Events for a new balance, an addition to the shown number and an icon bounce
 * arrive through the director's dispatcher and end in the methods below. goldPlus works on the
 * displayed text alone, so the next changeGold, coinsComing or coinLanded overwrites what it
 * added.
 */
#include "hud/gold_ui.h"

#include <cstdlib>

#include "data/user.h"
#include "engine/action/interval_actions.h"
#include "engine/event/event.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text_atlas.h"
#include "hud/shake.h"

const std::string GoldUI::GOLDPLUS = "goldplus";
const std::string GoldUI::GOLDSHOCK = "goldshock";

GoldUI* GoldUI::create() { return engine::createAutoreleased<GoldUI>(); }

// The callbacks capture this, so they have to be gone before the counter is.
GoldUI::~GoldUI() {
    // By handle only: another counter's listeners of the same names stay.
    engine::EventDispatcher::removeListener(goldChangeListener_);
    engine::EventDispatcher::removeListener(goldPlusListener_);
    engine::EventDispatcher::removeListener(goldShockListener_);
}

bool GoldUI::init() {
    if (!Layer::init()) return false;
    const engine::ui::LayoutLookup lookup("GoldUI", layoutFile, engine::ui::LayoutLookup::StandIn);
    root_ = engine::ui::LayoutReader::createNode(layoutFile);
    engine::Node* gold = lookup.seek<engine::Node>(root_, "gold");
    addChild(root_);
    gold->setPosition(engine::Director::getInstance()->getVisibleSize().width - gold->getContentSize().width, 0);
    goldnum_ = lookup.widget<engine::ui::TextAtlas>(gold, goldnumName);
    goldmenu_ = lookup.widget<engine::ui::Widget>(gold, goldmenuName);
    goldlabel_ = lookup.widget<engine::ui::Widget>(gold, "goldlabel");

    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    goldChangeListener_ = dispatcher->addCustomEventListener(
        data::User::GOLD_CHANGE,
        [this](engine::EventCustom* event) { changeGold(*static_cast<int*>(event->getUserData())); }, 1);
    goldPlusListener_ = dispatcher->addCustomEventListener(
        GOLDPLUS, [this](engine::EventCustom* event) { goldPlus(*static_cast<int*>(event->getUserData())); }, 2);
    goldShockListener_ = dispatcher->addCustomEventListener(
        GOLDSHOCK, [this](engine::EventCustom*) { bounceIcon(); }, 3);
    changeGold(0);
    return true;
}

void GoldUI::changeGold(int gold) {
    gold_ = gold;
    show(gold_ - coming_);
}

// With a balance of 105 and 5 coins coming the number reads 100, then climbs by one per landing to
// 105.
void GoldUI::coinsComing(int n) {
    coming_ += n;
    show(gold_ - coming_);
}

void GoldUI::coinLanded() {
    // A landing that was never announced changes nothing, so the number cannot climb past the
    // balance.
    if (coming_ > 0) --coming_;
    show(gold_ - coming_);
}

void GoldUI::show(int gold) { goldnum_->setString(std::to_string(gold)); }

void GoldUI::goldPlus(int n) {
    // Repeated calls build on each other because the sum is read back from the text: 12 plus 5
    // shows 17, and another 5 shows 22.
    show(std::atoi(goldnum_->getString().c_str()) + n);
    bounceIcon();
}

engine::Point GoldUI::getIconPos() const {
    // The position is relative to the icon's parent, so the parent has to do the conversion.
    return goldlabel_->getParent()->convertToWorldSpace(goldlabel_->getPosition());
}

void GoldUI::stopFollowingGold() { engine::EventDispatcher::removeListener(goldChangeListener_); }

// Absolute scales: the icon ends at 1.0 whatever its layout scale was.
void GoldUI::bounceIcon() { goldlabel_->runAction(Shake::create(1)); }
