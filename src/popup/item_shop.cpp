/*
 * Sells packs of three items for gold. The bars' own texts hold the current choice: each tap reads
 * "id", "num" and "label" back as pack, quantity and total, so no field mirrors them. The plus and
 * minus buttons change quantity and total together; a tap on "money" turns them into a stored
 * purchase, resets the bar and sends a copy of the icon to the item bar, with an event posted on
 * landing. Strip widths are computed from the written counts, so they are refreshed after those.
 */
#include "popup/item_shop.h"

#include <algorithm>
#include <cstdlib>

#include "cache/music.h"
#include "data/change.h"
#include "data/item.h"
#include "data/shop.h"
#include "data/user.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/runtime/director.h"
#include "engine/ui/helper.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include "hud/item_ui.h"
#include "popup/pop_up.h"

namespace popup {

const std::string ItemShop::GAMERESUME = "gamesesume";

namespace {

constexpr int kRootZ = 2;
// Above kRootZ, so the bought icon passes over the shop's panel.
constexpr int kFlightZ = 100;
constexpr float kFlight = 1.0f;
// Both the step of a quantity and the least that can be bought.
constexpr int kPack = 5;
constexpr int kMostQuantity = 100;
// Caps only the display: an owned count of 1200 shows as 999, while the stored count stays as it
// is. It also keeps the count to the three digits the strips can widen for.
constexpr int kMostShown = 999;
// The strips behind a count, and how much wider they grow for a further digit.
constexpr float kStripWide = 98;
constexpr float kStripHigh = 75;
constexpr float kBlackWide = 240;
constexpr float kBlackHigh = 140;
constexpr float kDigitWide = 33;
// Items bought here are logged with this kind.
constexpr int kBoughtInShop = 1;

// Each bar, the owned item it shows, and its two strips.
struct BarInfo {
    const char* name;
    int item;
    const char* strip;
    const char* black;
};
constexpr BarInfo kBars[] = {
    {"bar", 1, "blue", "black1"},
    {"bar_0", 2, "red", "black2"},
    {"bar_1", 3, "yellow", "black3"},
};

using Type = engine::ui::Widget::TouchEventType;

// A bar's text or picture-digit text, "" for anything else.
std::string readText(engine::Node* bar, const char* name) {
    engine::ui::Widget* widget = engine::ui::Helper::seekWidgetByName(bar, name);
    if (auto* text = dynamic_cast<engine::ui::Text*>(widget)) return text->getString();
    if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(widget)) return atlas->getString();
    return "";
}

// A missing widget, another kind of widget or a text that does not start with a number reads as 0.
int readNumber(engine::Node* bar, const char* name) { return std::atoi(readText(bar, name).c_str()); }

// A name that leads to neither kind of text is passed over silently.
void writeNumber(engine::Node* bar, const char* name, int value) {
    engine::ui::Widget* widget = engine::ui::Helper::seekWidgetByName(bar, name);
    if (auto* text = dynamic_cast<engine::ui::Text*>(widget)) text->setString(std::to_string(value));
    if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(widget)) atlas->setString(std::to_string(value));
}

// The owned count as a bar shows it.
int shownCount(int item) { return std::min(data::Item::getInstance()->getUserItemNumByItemID(item), kMostShown); }

// The item bar's code of an owned item: 6 shock, 7 bomb, 8 magic.
int itemBarCode(int item) { return item + 5; }

}  // namespace

ItemShop* ItemShop::create() { return engine::createAutoreleased<ItemShop>(); }

ItemShop::ItemShop()
    : PopBase("ItemShop"),
      layoutName("csb/popup/itemshop.csb"), closeName("close"), itemPanelName("itemPanel"), tipName("tip"),
      duration(0.5f) {}

// The gold listener captures this; left registered, it would run on a destroyed shop at the next
// gold change.
ItemShop::~ItemShop() { engine::EventDispatcher::removeListener(goldChangeListener_); }

bool ItemShop::init() {
    if (!Layer::init()) return false;
    inTransition = true;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    // Unlike the usual mask, a plain picture: touches beside the shop go on.
    addMask()->setTouchEnabled(false);

    engine::Node* root = engine::ui::LayoutReader::createNode(layoutName);
    root->setPosition(0, visible.height);
    addChild(root, kRootZ);
    const engine::ui::LayoutLookup places("ItemShop", layoutName, engine::ui::LayoutLookup::StandIn);
    panel = places.seek<engine::Node>(root, itemPanelName);
    tip = places.seek<engine::Node>(root, tipName);
    panel->setPosition(visible.width / 2, visible.height - 30);
    tip->setPosition(36, visible.height - 36);
    writeNumber(tip, "label", data::User::getInstance()->getGold());

    for (const BarInfo& info : kBars) {
        engine::ui::Widget* bar = findWidget(panel, info.name, layoutName);
        if (!bar) continue;
        // The local name hides the member function bind inside the loop, so the call within must
        // say this->bind.
        const auto bind = [this](engine::Node* parent, const char* name,
                                 void (ItemShop::*handler)(engine::ui::Widget*, Type)) {
            this->bind(lookup(layoutName).child<engine::ui::Widget>(parent, name), handler);
        };
        bind(bar, "money", &ItemShop::goodsClick);
        // Both buttons call their touch area "touch", so each is looked up under its own button
        // and not from the bar.
        bind(bar->getChildByName("add"), "touch", &ItemShop::addClick);
        bind(bar->getChildByName("min"), "touch", &ItemShop::minClick);
        writeNumber(bar, "itemnum", shownCount(info.item));
    }
    // Runs after the loop because it reads back the counts just written there.
    refreshItemBar();

    bind(findWidget(panel, closeName, layoutName), &ItemShop::closeBtnClick);
    slideIn(root, duration);

    goldChangeListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        data::User::GOLD_CHANGE,
        [this](engine::EventCustom*) { writeNumber(tip, "label", data::User::getInstance()->getGold()); }, 1);
    return true;
}

void ItemShop::addClick(engine::ui::Widget* sender, Type type) { step(sender, type, 1); }

void ItemShop::minClick(engine::ui::Widget* sender, Type type) { step(sender, type, -1); }

void ItemShop::step(engine::ui::Widget* sender, Type type, int packs) {
    if (type != Type::Ended) return;
    // The sender is the "touch" inside "add" or "min", so the bar is two levels up; for "money" in
    // goodsClick it is one.
    engine::Node* bar = sender->getParent()->getParent();
    const int quantity = readNumber(bar, "num");
    // Quantities stay between 5 and 100: a plus at 100 or a minus at 5 changes nothing and makes
    // no click.
    if (packs > 0 ? quantity >= kMostQuantity : quantity <= kPack) return;
    const int price = data::Shop::getInstance()->getGoodById(readNumber(bar, "id"))["price"].asInt();
    // The price is for one pack of 5. At a price of 50, a plus takes 5 for 50 to 10 for 100, and a
    // minus takes it back. The total is stepped, not recomputed, so it is right only if the label
    // starts out matching the quantity.
    writeNumber(bar, "label", readNumber(bar, "label") + packs * price);
    writeNumber(bar, "num", quantity + packs * kPack);
    click();
}

void ItemShop::goodsClick(engine::ui::Widget* sender, Type type) {
    if (type != Type::Ended) return;
    engine::Node* bar = sender->getParent();
    const int pack = readNumber(bar, "id");
    const int quantity = readNumber(bar, "num");
    // The sum charged is the one on display; it is not worked out again from the catalogue price.
    const int total = readNumber(bar, "label");
    const kirsipDBRowTag goods = data::Shop::getInstance()->getGoodById(pack);
    // Without its catalogue row the pack would take the gold and give nothing.
    if (goods.isEmpty()) {
        engine::log("ItemShop: no pack %d in the catalogue; nothing is sold", pack);
        return;
    }
    // The bar's "id" names the pack's catalogue row; the owned item it adds to is that row's
    // "goodid".
    const int item = goods["goodid"].asInt();
    {
        // The gold and the items it buys are stored together or not at all.
        data::Change purchase("a purchase");
        // The sign is tested before the cast, which would turn a negative total into a huge
        // amount. When goldReduce refuses, the method ends before any item is added.
        if (total < 0 || !data::User::getInstance()->goldReduce(static_cast<unsigned>(total))) return;
        data::Item::getInstance()->add(item, quantity, kBoughtInShop);
        // Not stored: neither the gold nor the items changed.
        if (!purchase.commit()) return;
    }

    // The bar changes only after the commit, so it never shows a purchase that was not stored. It
    // goes back to one pack at the catalogue price, whatever quantity was bought.
    writeNumber(bar, "num", kPack);
    writeNumber(bar, "label", goods["price"].asInt());
    writeNumber(tip, "label", data::User::getInstance()->getGold());
    writeNumber(bar, "itemnum", shownCount(item));
    click();
    refreshItemBar();
    fly(bar, itemBarCode(item));
}

// Only for show: the purchase is already stored, so a missing icon or item bar costs no more than
// the flight and its event.
void ItemShop::fly(engine::Node* bar, int code) {
    engine::ui::Widget* item = engine::ui::Helper::seekWidgetByName(bar, "item");
    engine::ui::Widget* icon = engine::ui::Helper::seekWidgetByName(item ? item : bar, "icon");
    // The scene's root layer, which holds the dialog stack; in the main menu
    // the item bar lies in its panel.
    engine::Node* layer = getParent() ? getParent()->getParent() : nullptr;
    engine::Node* home = layer ? layer->getChildByName("gateway") : nullptr;
    auto* itemBar = dynamic_cast<ItemUI*>(layer ? (home ? home : layer)->getChildByName("itemUI") : nullptr);
    if (!icon || !itemBar) {
        engine::log("ItemShop: no %s for the bought item's flight", icon ? "item bar" : "icon");
        return;
    }

    engine::ui::Widget* flying = icon->clone();
    // The icon's position is relative to its parent, while the copy becomes a child of the shop,
    // so the point is converted through world space.
    flying->setPosition(convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition())));
    addChild(flying, kFlightZ);
    // The target is worked out once, as the flight starts; the copy does not follow an item bar
    // that moves meanwhile.
    flying->runAction(engine::Sequence::create(
        engine::MoveTo::create(kFlight, convertToNodeSpace(itemBar->getPos(code))), engine::CallFunc::create([flying, code] {
            // Copied to a local before the node is removed, so the event's payload does not depend
            // on the lambda's capture, which is also const here.
            int landed = code;
            flying->removeFromParent();
            post(ItemUI::ITEMSHOCK, &landed);
        })));
}

void ItemShop::refreshItemBar() {
    for (const BarInfo& info : kBars) {
        engine::Node* bar = engine::ui::Helper::seekWidgetByName(panel, info.name);
        if (!bar) continue;
        const int count = readNumber(bar, "itemnum");
        // One digit adds nothing, two add 33 and three add 66: a count of 7 gives a strip 98 wide,
        // 42 gives 131 and 120 gives 164.
        const float extra = count <= 9 ? 0 : count <= 99 ? kDigitWide : 2 * kDigitWide;
        if (engine::ui::Widget* strip = engine::ui::Helper::seekWidgetByName(bar, info.strip)) {
            strip->setContentSize({kStripWide + extra, kStripHigh});
        }
        if (engine::ui::Widget* black = engine::ui::Helper::seekWidgetByName(bar, info.black)) {
            black->setContentSize({kBlackWide + extra, kBlackHigh});
        }
    }
}

void ItemShop::closeBtnClick(engine::ui::Widget*, Type type) {
    if (!isEnded(type)) return;
    click();
    if (PopUp* stack = getStack()) stack->closeTopPop();
}

void ItemShop::closePop() {
    if (!beginLeaving(Leaving::Closing)) return;
    // The root slid in as a whole, but panel and tip leave by separate moves of equal duration.
    // Only the panel's move is the one that also pops the dialog.
    slideOutAndPop(panel, duration);
    tip->runAction(slideOutMove(duration));
    post(GAMERESUME);
}

}  // namespace popup
