/*
 * Turns a caught letter into stored progress, a rising reward panel and two flights, one for the
 * letter and one for the coin. getLetter picks the slot, stores the catch and starts the panel;
 * reveal then sends out the letter and coin, and addKiRsip and coinArrived finish each flight.
 * held_ changes at the catch while a slot's opacity changes at the landing, so the two differ
 * while a letter is in the air. Flights are aimed in world space because their nodes have
 * different parents. The gold amount picks the show: 1 flies the panel's coin, 10 schedules a
 * stream of clones, 0 only fades.
 */
#include "hud/ki_rsip_ui.h"

#include <algorithm>
#include <new>

#include "data/ki_rsip.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/runtime/director.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text_atlas.h"
#include "engine/ui/widget.h"
#include "hud/gold_ui.h"

namespace {

// The same order as Slot below, whose values index slots_ and held_; reordering one without the
// other would light the wrong letters.
const std::array<const char*, 6> kSlotNames = {"k", "i1", "r", "s", "i2", "p"};
enum Slot { kK, kI1, kR, kS, kI2, kP };
// A reward waits this long when another one is showing.
constexpr float kQueueWait = 1.5f;
constexpr float kFade = 0.5f;
constexpr float kBonusInterval = 0.1f;
// The word's bonus flies as one coin a gold.
constexpr unsigned kBonusCoins = data::KiRsip::WORD_GOLD;
const std::string kMoveCoinKey = "moveCoin";

engine::Point screenCentre() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return {visible.width * 0.5f, visible.height * 0.5f};
}

}  // namespace

KiRsipUI* KiRsipUI::create(bool teach) {
    auto* widget = new (std::nothrow) KiRsipUI();
    if (!widget) return nullptr;
    // Set before init, which ends in changeKiRsip and there chooses between the record and an
    // empty word.
    widget->teach_ = teach;
    if (!widget->init()) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

bool KiRsipUI::init() {
    if (!Layer::init()) return false;
    const engine::ui::LayoutLookup lookup("KiRsipUI", layoutFile, engine::ui::LayoutLookup::StandIn);
    root_ = engine::ui::LayoutReader::createNode(layoutFile);
    slotPanel_ = lookup.child<engine::Node>(root_.get(), "panel");
    // Raw pointers: root_ owns the tree they hang in. They must all be filled before changeKiRsip,
    // which writes to each one.
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i] = lookup.child<engine::Node>(slotPanel_, kSlotNames[i]);
    addChild(root_.get());
    changeKiRsip();
    return true;
}

// The plate's centre is worked out in this widget's space, then scaled to the parent's. With the
// root at 0, the panel at 100, width 200 and anchor 0, the centre is 100 + 200 * 0.5 = 200; at
// scale 0.5 it lies 100 from the widget, so centring on 320 puts the widget at 220. A scale on
// root_ itself is not counted.
void KiRsipUI::centreOn(float x) {
    const float plateCentre = root_->getPositionX() + slotPanel_->getPositionX() +
                              slotPanel_->getContentSize().width * (0.5f - slotPanel_->getAnchorPoint().x);
    setPositionX(x - plateCentre * getScaleX());
}

void KiRsipUI::changeKiRsip() {
    if (teach_) {
        setKirsipNull();
        return;
    }
    // Held and lit are set together here, so no slot waits for a landing.
    held_ = storedSlots();
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i]->setOpacity(held_[i] ? kLit : kDim);
}

std::array<bool, 6> KiRsipUI::storedSlots() const {
    const kirsipDBRowTag row = data::KiRsip::getInstance()->getKiRsip();
    std::array<bool, 6> held{};
    held[kK] = row["k"].asInt() == 1;
    held[kR] = row["r"].asInt() == 1;
    held[kS] = row["s"].asInt() == 1;
    held[kP] = row["p"].asInt() == 1;
    // The two I's share one column holding a count: 1 holds i1 alone, 2 holds i1 and i2.
    const int i = row["i"].asInt();
    held[kI1] = i == 1 || i == 2;
    held[kI2] = i == 2;
    return held;
}

void KiRsipUI::setKirsipNull() {
    for (engine::Node* slot : slots_) slot->setOpacity(kDim);
    held_ = {};
}

engine::Node* KiRsipUI::slotFor(const std::string& letter) const {
    if (letter == "K") return slots_[kK];
    if (letter == "I") return isLit(slots_[kI1]) ? slots_[kI2] : slots_[kI1];
    if (letter == "R") return slots_[kR];
    if (letter == "S") return slots_[kS];
    if (letter == "P") return slots_[kP];
    return nullptr;
}

int KiRsipUI::freeSlot(const std::string& letter) const {
    auto freeOf = [this](int slot) { return held_[static_cast<size_t>(slot)] ? -1 : slot; };
    if (letter == "K") return freeOf(kK);
    if (letter == "I") return held_[kI1] ? freeOf(kI2) : kI1;
    if (letter == "R") return freeOf(kR);
    if (letter == "S") return freeOf(kS);
    if (letter == "P") return freeOf(kP);
    return -1;
}

bool KiRsipUI::allLit() const {
    for (const engine::Node* slot : slots_) {
        if (!isLit(slot)) return false;
    }
    return true;
}

KiRsipUI::Reward KiRsipUI::loadReward() const {
    const engine::ui::LayoutLookup lookup("KiRsipUI", rewardFile, engine::ui::LayoutLookup::StandIn);
    Reward reward;
    reward.root = engine::ui::LayoutReader::createNode(rewardFile);
    reward.panel = lookup.child<engine::Node>(reward.root, "panel");
    reward.num = lookup.child<engine::ui::TextAtlas>(reward.panel, "num");
    reward.letter = lookup.child<engine::Sprite>(reward.panel, "KI");
    reward.coin = lookup.child<engine::ui::Widget>(reward.panel, "coin");
    reward.bg = lookup.child<engine::Node>(reward.panel, "bg");
    return reward;
}

engine::Node* KiRsipUI::host() {
    if (getParent()) return getParent();
    engine::log("KiRsipUI: the letter widget has no parent; its rewards show on itself");
    return this;
}

engine::Node* KiRsipUI::flyLayer() {
    engine::Node* parent = host();
    if (engine::Node* fly = parent->getChildByName("fly")) return fly;
    engine::log("KiRsipUI: the parent has no \"fly\" layer; the reward shows beside the letters");
    return parent;
}

engine::Point KiRsipUI::worldPosition(const engine::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// The distance is fixed when this is called: a node at (10, 20) whose target converts to (110, 70)
// moves by (100, 50). The node must therefore already have its parent and its starting position.
engine::MoveBy* KiRsipUI::flightTo(const engine::Node* node, const engine::Point& world) {
    // Aimed in world space: the widget, the slot plate, the reward panel and the
    // counter each sit wherever their owners put them (the row is centred on
    // the window, the counter keeps to its corner).
    const engine::Node* parent = node->getParent();
    const engine::Point to = parent ? parent->convertToNodeSpace(world) : world;
    return engine::MoveBy::create(kFlight, to - node->getPosition());
}

// Looked up at each use, so no pointer to the counter is kept between coins. A child of that name
// but another type also gives null.
GoldUI* KiRsipUI::goldCounter() { return dynamic_cast<GoldUI*>(host()->getChildByName("goldUI")); }

engine::Point KiRsipUI::coinTarget(engine::Node* coin) {
    if (GoldUI* gold = goldCounter()) return gold->getIconPos();
    engine::log("KiRsipUI: the parent has no gold counter \"goldUI\"; the coin stays where it is");
    return worldPosition(coin);
}

void KiRsipUI::getLetter(const std::string& letter) {
    const int slot = freeSlot(letter);
    const auto heldBefore = static_cast<size_t>(std::count(held_.begin(), held_.end(), true));
    int gold = data::KiRsip::LETTER_GOLD;
    if (!teach_) {
        // Stored with its gold at the catch; the coins only show it.
        gold = data::KiRsip::getInstance()->collectLetter(letter);
        held_ = storedSlots();
        // The counter holds the stored gold back until its coins land.
        if (GoldUI* counter = goldCounter()) counter->coinsComing(gold);
    } else if (slot >= 0) {
        held_[static_cast<size_t>(slot)] = true;
        // With five held, the sixth makes 5 + 1 = 6 and completes the word. A repeated letter has
        // slot -1, never gets here and keeps the single-letter gold.
        if (heldBefore + 1 == held_.size()) {
            // Emptied at the catch, so the next letter starts a new word even while this one is
            // still flying to its slot.
            held_ = {};
            gold = data::KiRsip::WORD_GOLD;
        }
    }

    Reward reward = loadReward();
    engine::Node* fly = flyLayer();
    if (fly->getChildrenCount() == 0) {
        fly->addChild(reward.root);
    } else {
        // Held by the call-back until it is in the tree.
        engine::RefPtr<engine::Node> held(reward.root);
        // 1.5 s is the 0.5 s rise, 0.5 s hold and 0.5 s fade of a panel's background, so a reward
        // caught together with another appears as that one clears. The wait runs once; the layer
        // is not checked again when it ends.
        runAction(
            engine::Sequence::create(engine::DelayTime::create(kQueueWait),
                                     engine::CallFunc::create([this, held] { flyLayer()->addChild(held.get()); })));
    }

    // A counted reference, so moveCoin can clone the coin even after its panel has left the tree.
    coin_ = reward.coin;
    const engine::Point centre = screenCentre();
    // Starts unseen 150 below the centre; the 300 rise below ends it 150 above.
    reward.panel->setOpacity(0);
    reward.panel->setPosition(centre + engine::Point(0, -150));

    // Only the word bonus writes its number; a single letter shows the text the layout carries.
    if (gold == data::KiRsip::WORD_GOLD) reward.num->setString("+" + std::to_string(gold));
    // Nothing was stored: no gold is promised.
    reward.num->setVisible(gold > 0);
    // A letter whose slot is held already, or that could not be stored, fades in place.
    const engine::Point target =
        slot >= 0 && gold > 0 ? slots_[static_cast<size_t>(slot)]->getPosition() : engine::Point(0, 0);
    reward.letter->setTexture("pic/public/KI_" + letter + ".png");
    // The panel lives under "fly", not under this widget: its call-backs hold the widget.
    reward.panel->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kFade, {0, 300}), engine::FadeIn::create(kFade)),
        engine::DelayTime::create(kFade),
        engine::CallFunc::create([self = engine::RefPtr<KiRsipUI>(this), reward, letter, target, gold] {
            self->reveal(reward, letter, target, gold);
        })));
}

void KiRsipUI::reveal(const Reward& reward, const std::string& letter, const engine::Point& target, int gold) {
    engine::RefPtr<KiRsipUI> self(this);
    reward.num->runAction(engine::FadeOut::create(kFade));
    reward.bg->runAction(engine::FadeOut::create(kFade));

    // The letter's action is started first, so it arrives before a coin ending in the same frame.
    engine::Sprite* picture = reward.letter;
    // (0, 0) is getLetter's mark for "no slot", which relies on the layout keeping its slots off
    // the panel's origin.
    if (target == engine::Point(0, 0)) {
        picture->runAction(engine::FadeOut::create(kFade));
    } else {
        // Converted now rather than at the catch, so the flight aims at where the slot panel
        // stands when the letter sets off.
        const engine::Point slot = slotPanel_->convertToWorldSpace(target);
        picture->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(kFlight, 1.0f), flightTo(picture, slot)),
            engine::CallFunc::create([self, picture, letter, target] {
                self->addKiRsip(letter, target);
                // Hidden, not removed: the picture goes with the reward's root, which the coin's
                // action takes down.
                picture->setVisible(false);
            })));
    }

    engine::Node* root = reward.root;
    engine::ui::Widget* coin = reward.coin;
    // The single coin flies as long as the letter does, and its landing both counts the gold and
    // ends the reward.
    if (gold == 1) {
        coin->runAction(
            engine::Sequence::create(flightTo(coin, coinTarget(coin)),
                                     engine::CallFunc::create([self, root] {
                                         self->coinArrived();
                                         root->removeFromParent();
                                     })));
        return;
    }
    // For 0 or 10 gold the coin fades instead. 0.5 s of fade and 1.0 s of delay keep the root for
    // 1.5 s, past the end of the letter's 1.0 s flight.
    coin->runAction(engine::Sequence::create(engine::FadeOut::create(kFade), engine::DelayTime::create(kFlight),
                                             engine::CallFunc::create([root] { root->removeFromParent(); })));
    if (gold == data::KiRsip::WORD_GOLD) schedule([this](float dt) { moveCoin(dt); }, kMoveCoinKey, kBonusInterval, kBonusCoins);
}

void KiRsipUI::moveCoin(float) {
    engine::ui::Widget* coin = coin_->clone();
    // The source coin has been fading since reveal, so a clone may start out transparent.
    coin->setOpacity(kLit);
    // The height the reward panel rose to: -150 + 300 = 150 above the centre.
    coin->setPosition(screenCentre() + engine::Point(0, 150));
    // Added before flightTo is called, which needs the parent to convert the counter's world
    // position.
    host()->addChild(coin, 100);
    engine::RefPtr<KiRsipUI> self(this);
    coin->runAction(engine::Sequence::create(flightTo(coin, coinTarget(coin)),
                                             engine::CallFunc::create([self, coin] {
                                                 coin->removeFromParent();
                                                 self->coinArrived();
                                             })));
}

void KiRsipUI::coinArrived() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (teach_) {
        // The payload points at a local, so it is valid only during the dispatch.
        int one = 1;
        dispatcher->dispatchCustomEvent(GoldUI::GOLDPLUS, &one);
        return;
    }
    // Stored at the catch: the coin only shows it on the counter.
    if (GoldUI* counter = goldCounter()) counter->coinLanded();
    dispatcher->dispatchCustomEvent(GoldUI::GOLDSHOCK);
}

void KiRsipUI::addKiRsip(const std::string& letter, const engine::Point& pos) {
    // Lit before allLit is asked, so the sixth letter to land counts itself and sets off the large
    // central burst instead of the small one at its slot.
    if (engine::Node* slot = slotFor(letter)) slot->setOpacity(kLit);
    if (allLit()) {
        setKirsipNull();
        const engine::Size& size = slotPanel_->getContentSize();
        addBurst({size.width / 2, size.height / 2}, 1.5f);
    } else {
        addBurst(pos, 0.5f);
    }
}

// The bursts go into the slot panel: `at` is in its space, as the slots are.
void KiRsipUI::addBurst(const engine::Point& at, float scale) {
    engine::ParticleSystem* burst = engine::ParticleSystem::create("particle/dead.plist");
    // Each landing adds a new burst; this takes it out of the slot panel once it has played.
    burst->setAutoRemoveOnFinish(true);
    burst->setScale(scale);
    burst->setAnchorPoint({0.5f, 0.5f});
    burst->setPosition(at);
    slotPanel_->addChild(burst);
}
