#include "popup/item_info.h"

#include "data/user.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/runtime/director.h"
#include "engine/ui/helper.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include "popup/pop_up.h"

namespace popup {

const std::string ItemInfo::USEITEM_BACK_GAME = "useitem_back_game";
const std::string ItemInfo::BACK_GAME = "iteminfobackgame";

namespace {

constexpr int kRootZ = 100;
// The gold plate keeps this far from the screen's edges.
constexpr float kTipInset = 36;

struct ItemLook {
    const char* picture;
    // What the item shows besides the common parts.
    const char* shown[3];
    // Whether the dialog opens by itself before the item is used.
    bool (data::User::*getShow)();
    void (data::User::*setShow)(bool);
};

const ItemLook& lookOf(ItemInfo::ItemType type) {
    static const ItemLook looks[] = {
        {"pic/ui/bomb.png", {"itemmoreinfo3", "iteminfo2", nullptr}, &data::User::getShowBomb,
         &data::User::setShowBomb},
        {"pic/ui/lightning.png", {"itemmoreinfo1", "iteminfo6", "buganduse"}, &data::User::getShowShock,
         &data::User::setShowShock},
        {"pic/ui/magic.png", {"itemmoreinfo4", "iteminfo3", "buganduse"}, &data::User::getShowRage,
         &data::User::setShowRage},
    };
    return looks[type];
}

void moveRight(engine::Node* node, float by) {
    if (node) node->setPositionX(node->getPositionX() + by);
}

}  // namespace

ItemInfo* ItemInfo::create(ItemType type) { return engine::createAutoreleased<ItemInfo>(type); }

ItemInfo::ItemInfo()
    : PopBase("ItemInfo"), layoutName("csb/popup/goldshopcu.csb"),
      closeName("close"),
      goldnumName("goldnum"),
      itemName_("item"),
      buganduseName("buganduse"),
      goldPanelName("goldPanel"),
      tipName("tip"),
      itemlayerName("itemlayer"),
      duration(0.5f) {}

ItemInfo::~ItemInfo() { engine::EventDispatcher::removeListener(goldChangeListener_); }

std::string ItemInfo::itemName(ItemType type) {
    switch (type) {
        case BOMB: return "bomb";
        case SHOCK: return "shock";
        case MAGIC: return "magic";
    }
    return "";
}

bool ItemInfo::init(ItemType type) {
    if (!Layer::init()) return false;
    itemType = type;
    inTransition = true;
    // A touch outside the panels closes the dialog.
    bind(addMask(), &ItemInfo::closeBtnClick);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    root = engine::ui::LayoutReader::createNode(layoutName);
    root->setPosition(0, visible.height);
    addChild(root, kRootZ);
    goldPanel = findNode(root, goldPanelName, layoutName);
    if (goldPanel) goldPanel->setPosition(visible.width * 0.5f, visible.height - 30);
    tip = findNode(root, tipName, layoutName);
    if (tip) placeTip();
    itemlayer = findNode(root, itemlayerName, layoutName);

    bind(findWidget(itemlayer, buganduseName, layoutName), &ItemInfo::buyAndUse);
    bind(findWidget(itemlayer, "buganduse_Copy", layoutName), &ItemInfo::buyAndUse);
    bind(findWidget(itemlayer, "touch", layoutName), &ItemInfo::showPopup);
    showGold();
    engine::ui::Widget* close = findWidget(goldPanel, closeName, layoutName);
    bind(close, &ItemInfo::closeBtnClick);
    setShown(close, true);

    slideIn(root, duration);
    goldChangeListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        data::User::GOLD_CHANGE, [this](engine::EventCustom*) { showGold(); }, 1);

    setShown(findNode(goldPanel, "bottomText", layoutName), true);
    setShown(findNode(goldPanel, "bottomText_0", layoutName), false);
    setItemUI(type);
    return true;
}

// The gold plate hangs right and down from the tip's point. It rests in the
// bottom-left corner, which the play scene leaves empty: the clock, the pause
// button, the score, the item bar and the gold counter stay in sight.
void ItemInfo::placeTip() {
    float height = 100;
    if (engine::Node* plate = findNode(tip, "plate", layoutName)) height = plate->getContentSize().height;
    tip->setPosition(kTipInset, kTipInset + height);
}

void ItemInfo::showGold() {
    engine::Node* label = tip ? findNode(tip, "label", layoutName) : nullptr;
    const std::string gold = std::to_string(data::User::getInstance()->getGold());
    if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(label)) {
        atlas->setString(gold);
    } else if (auto* text = dynamic_cast<engine::ui::Text*>(label)) {
        text->setString(gold);
    } else if (label) {
        engine::log("ItemInfo: %s has a gold label that shows neither text nor digits", layoutName.c_str());
    }
}

void ItemInfo::setItemUI(ItemType type) {
    auto* item = dynamic_cast<engine::ui::ImageView*>(findWidget(itemlayer, itemName_, layoutName));
    auto* goldnum = dynamic_cast<engine::ui::Text*>(findWidget(itemlayer, goldnumName, layoutName));
    engine::ui::Widget* buganduse = findWidget(itemlayer, buganduseName, layoutName);
    engine::ui::Widget* buganduseCopy = findWidget(itemlayer, "buganduse_Copy", layoutName);
    engine::Node* bottomText = findNode(goldPanel, "bottomText", layoutName);

    const ItemLook& look = lookOf(type);
    if (item) item->loadTexture(look.picture);
    for (const char* name : look.shown) {
        if (name) setShown(findWidget(itemlayer, name, layoutName), true);
    }
    setShown(buganduseCopy, false);
    if (type == BOMB) {
        // Information only: the bomb is dropped with a double tap, for 5 gold.
        if (goldnum) goldnum->setString("X5");
        moveRight(goldnum, 40);
        setShown(buganduse, false);
        setShown(bottomText, false);
    } else {
        moveRight(item, 20);
        setShown(findNode(itemlayer, "Sprite_13", layoutName), false);
    }
}

void ItemInfo::closeBtnClick(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    if (PopUp* stack = getStack()) stack->closeTopPop();
}

void ItemInfo::buyAndUse(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    // Used only together with a close that starts now: not while the dialog
    // slides in (the game would stay paused), nor twice on one dialog.
    if (inTransition) return;
    if (PopUp* stack = getStack()) stack->closeTopPop();
    std::string name = itemName(itemType);
    post(USEITEM_BACK_GAME, &name);
}

void ItemInfo::closePop() {
    if (!beginLeaving(Leaving::Closing)) return;
    slideOutAndPop(goldPanel ? goldPanel : root, duration);
    if (tip) tip->runAction(slideOutMove(duration));
    post(GAMESUME);
}

void ItemInfo::showPopup(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    data::User* user = data::User::getInstance();
    const ItemLook& look = lookOf(itemType);
    const bool shows = (user->*look.getShow)();
    (user->*look.setShow)(!shows);
    // The tick means the dialog will not open by itself before this item.
    setShown(findNode(itemlayer, "on", layoutName), shows);
}

}  // namespace popup
