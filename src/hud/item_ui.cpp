/*
 * Places the item bar at the bottom centre and turns finished taps on its buttons into named
 * clicks. Those clicks go through a dispatcher the bar owns, so only listeners added with
 * addListener on this bar receive them. Traffic with the rest of the game uses the director's
 * dispatcher instead: clickPlus sends two events there, and ITEMSHOCK comes in from there to
 * bounce a label. Integer item codes select the button for getPos and bounceLabel.
 */
#include "hud/item_ui.h"

#include "cache/music.h"
#include "engine/action/interval_actions.h"
#include "engine/event/event.h"
#include "engine/runtime/director.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/layout_reader.h"
#include "hud/shake.h"

const std::string ItemUI::ITEM_CLICK = "itemclick";
const std::string ItemUI::ITEMSHOCK = "itemshock";
const std::string ItemUI::MAINITEMUI = "mainitemui";
const std::string ItemUI::GAMEITEMUI = "gameitemui";

namespace {
constexpr int kShock = 6;
constexpr int kBomb = 7;
constexpr int kMagic = 8;
constexpr int kClickSound = 1;
}  // namespace

ItemUI* ItemUI::create(Type type) { return engine::createAutoreleased<ItemUI>(type); }

ItemUI::~ItemUI() { engine::EventDispatcher::removeListener(itemShockListener_); }

bool ItemUI::init(Type type) {
    if (!Layer::init()) return false;
    // Created before the early return for type 0, so addListener works on every kind of bar.
    dispatcher_ = engine::RefPtr<engine::EventDispatcher>(new engine::EventDispatcher());
    dispatcher_->release();  // the RefPtr holds the one reference
    dispatcher_->setEnabled(true);

    const engine::ui::LayoutLookup lookup("ItemUI", layoutFile, engine::ui::LayoutLookup::StandIn);
    engine::Node* root = engine::ui::LayoutReader::createNode(layoutFile);
    panel_ = lookup.seek<engine::ui::Widget>(root, "panel");
    addChild(root);
    // Half of each width centres the panel: a 600 wide panel on a 720 wide screen starts at 360 -
    // 300 = 60.
    panel_->setPosition(
        engine::Director::getInstance()->getVisibleSize().width / 2 - panel_->getContentSize().width / 2, 0);
    // A bar of type 0 stops at the placed panel: its buttons are not looked up and nothing listens
    // for taps or ITEMSHOCK.
    if (type == 0) return true;

    bomb_ = lookup.widget<engine::ui::Button>(panel_, bombName);
    shock_ = lookup.widget<engine::ui::Button>(panel_, shockName);
    magic_ = lookup.widget<engine::ui::Button>(panel_, magicName);
    magicgray_ = lookup.widget<engine::ui::Button>(panel_, magicgrayName);
    text1_ = lookup.widget<engine::ui::Widget>(panel_, text1Name);
    text1_->setVisible(false);
    text4_ = lookup.widget<engine::ui::Widget>(panel_, text4Name);
    text4_->setVisible(false);
    using engine::ui::Widget;
    bomb_->addTouchEventListener([this](Widget* sender, Widget::TouchEventType t) { clickBomb(sender, t); });
    shock_->addTouchEventListener([this](Widget* sender, Widget::TouchEventType t) { clickShock(sender, t); });
    magic_->addTouchEventListener([this](Widget* sender, Widget::TouchEventType t) { clickMagic(sender, t); });
    // The gray button posts the same "magic" as the normal one, so a listener cannot tell from the
    // click which of the two was tapped.
    magicgray_->addTouchEventListener([this](Widget* sender, Widget::TouchEventType t) { clickMagic(sender, t); });
    bg1_ = lookup.widget<engine::ui::Widget>(panel_, bg1Name);
    itemShockListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        ITEMSHOCK, [this](engine::EventCustom* event) { bounceLabel(*static_cast<int*>(event->getUserData())); }, 1);
    return true;
}

void ItemUI::postClick(engine::ui::Widget::TouchEventType type, std::string item) {
    // Began, moved and cancelled touches are dropped, so one tap posts one click.
    if (type != engine::ui::Widget::TouchEventType::Ended) return;
    // The payload points at this function's own parameter, which is gone once postClick returns. A
    // listener that needs the name later must copy the string.
    dispatcher_->dispatchCustomEvent(ITEM_CLICK, &item);
}

void ItemUI::clickBomb(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) { postClick(type, "bomb"); }

void ItemUI::clickMagic(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) { postClick(type, "magic"); }

void ItemUI::clickShock(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) { postClick(type, "shock"); }

void ItemUI::clickPlus(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::Ended) return;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchCustomEvent(MAINITEMUI);
    dispatcher->dispatchCustomEvent(GAMEITEMUI);
    cache::Music::getInstance()->playEffect(kClickSound);
}

void ItemUI::addListener(const std::string& name, std::function<void(engine::EventCustom*)> callback) {
    // The listener's handle is not kept, so a callback added here cannot be taken off again
    // through this class. Whatever it captures has to last as long as the bar can post clicks.
    dispatcher_->addCustomEventListener(name, std::move(callback), 1);
}

engine::ui::Button* ItemUI::buttonOf(int code) const {
    switch (code) {
        case kShock: return shock_;
        case kBomb: return bomb_;
        case kMagic: return magic_;
        // Callers must check for null, which stands for a code that has no button.
        default: return nullptr;
    }
}

engine::Point ItemUI::getPos(int code) const {
    engine::ui::Button* button = buttonOf(code);
    // An unknown code yields the world origin, which a caller cannot tell from a real position
    // there.
    if (!button) return {0, 0};
    return button->getParent()->convertToWorldSpace(button->getPosition());
}

void ItemUI::bounceLabel(int code) {
    static const char* const kLabels[] = {"shocklabel", "bomblabel", "magiclabel"};
    engine::ui::Button* button = buttonOf(code);
    // This check also guards the array index below: a code of 9 leaves here instead of reading
    // past the third label.
    if (!button) return;
    const engine::ui::LayoutLookup lookup("ItemUI", layoutFile, engine::ui::LayoutLookup::StandIn);
    // The label order has to follow the codes, which run without gaps from kShock: code 7 gives
    // index 1, "bomblabel". A new item needs its code, its case in buttonOf and its label in the
    // same order.
    lookup.child<engine::Node>(button, kLabels[code - kShock])->runAction(Shake::create(1));
}
