#pragma once

#include <string>

#include "engine/event/event_dispatcher.h"
#include "engine/ui/widget.h"
#include "popup/pop_base.h"

namespace popup {

// Explains one item during play, with the player's gold beside it. The
// player may switch off its opening by itself, and use shock or magic at
// once ("useitem_back_game"); its close hands the game back ("gamesume").
class ItemInfo : public PopBase {
public:
    enum ItemType { BOMB = 0, SHOCK = 1, MAGIC = 2 };

    // Payload: the item's name, "bomb", "shock" or "magic".
    static const std::string USEITEM_BACK_GAME;
    // Declared for the play scene; nothing posts it.
    static const std::string BACK_GAME;

    static ItemInfo* create(ItemType type);
    ItemInfo();
    ~ItemInfo() override;
    bool init(ItemType type);
    // "close", the mask, the use button and the back key; silent.
    void closePop() override;

    // The per-item picture, texts and buttons.
    void setItemUI(ItemType type);

    void closeBtnClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void buyAndUse(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void showPopup(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

    // The name events use for an item.
    static std::string itemName(ItemType type);

private:
    // Writes the player's gold into the gold label.
    void showGold();
    void placeTip();

    ItemType itemType = BOMB;
    std::string layoutName;
    engine::ListenerHandle goldChangeListener_;
    // The layout's root, which slides in.
    engine::Node* root = nullptr;
    engine::Node* goldPanel = nullptr;
    engine::Node* tip = nullptr;
    engine::Node* itemlayer = nullptr;
    std::string closeName;
    std::string goldnumName;
    std::string itemName_;
    std::string buganduseName;
    std::string goldPanelName;
    std::string tipName;
    std::string itemlayerName;
    float duration;
};

}  // namespace popup
