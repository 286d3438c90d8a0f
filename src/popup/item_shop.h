#pragma once

#include <string>

#include "engine/event/event_dispatcher.h"
#include "engine/ui/widget.h"
#include "popup/pop_base.h"

namespace popup {

// The item shop of the play scene: one bar per item pack (shock, bomb,
// magic) with the number owned, a quantity stepping by 5 from 5 to 100, its
// price in gold and a buy button; the player's gold at the top left. A
// purchase takes the gold, adds the items and flies the item's icon to its
// button on the item bar. Quantity, price and counts live only in the bars'
// texts. Closing hands the game back.
//
// Nothing in the game opens it: only the item bar's clickPlus asks for it,
// and no button is bound to that.
class ItemShop : public PopBase {
public:
    // Posted as the close starts; the play scene resumes on it.
    static const std::string GAMERESUME;

    static ItemShop* create();
    ItemShop();
    ~ItemShop() override;
    bool init() override;
    // The close button and the back key; silent (the button clicks itself).
    void closePop() override;

    // The plus and minus of a bar (the sender is the "touch" inside them).
    void addClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void minClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    // A bar's buy button.
    void goodsClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    // Widens each bar's strips for the digits of the count it shows.
    void refreshItemBar();
    void closeBtnClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

private:
    // Steps a bar's quantity by `packs` packs of 5, within 5 to 100.
    void step(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type, int packs);
    // The bought icon's flight from its bar to the item bar's button.
    void fly(engine::Node* bar, int code);

    std::string layoutName;
    // The panel with the bars, and the gold display.
    engine::Node* panel = nullptr;
    engine::Node* tip = nullptr;
    std::string closeName;
    std::string itemPanelName;
    std::string tipName;
    float duration;
    engine::ListenerHandle goldChangeListener_;
};

}  // namespace popup
