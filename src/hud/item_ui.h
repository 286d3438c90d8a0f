#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace engine::ui {
class Button;
}

// The item bar along the bottom edge: the bomb, magic and shock buttons. It
// decides nothing: a press becomes "itemclick" on the bar's own dispatcher,
// where the play scene listens. It also tells where each button is on screen,
// bounces a button's label when a bought pack lands on it, and holds the
// widgets the play scene shows and hides while items are in use.
class ItemUI : public engine::Layer {
public:
    // 0: the panel alone; 1: the whole bar with its buttons.
    using Type = int;

    // On the bar's dispatcher; payload: pointer to a string, "bomb", "magic" or "shock".
    static const std::string ITEM_CLICK;
    // Global; payload: pointer to an int item-bar code, 6 shock, 7 bomb, 8 magic.
    static const std::string ITEMSHOCK;
    // Global, no payload, posted by clickPlus.
    static const std::string MAINITEMUI;
    static const std::string GAMEITEMUI;

    static ItemUI* create(Type type);
    ~ItemUI() override;
    bool init(Type type);

    void clickBomb(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void clickMagic(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void clickShock(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    // Asks for the item shop; no button of the bar is bound to it.
    void clickPlus(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    // Listens on the bar's own dispatcher at fixed priority 1.
    void addListener(const std::string& name, std::function<void(engine::EventCustom*)> callback);
    // A button's world position by its code (6 shock, 7 bomb, 8 magic); (0, 0) otherwise.
    engine::Point getPos(int code) const;

    const std::string layoutFile = "csb/game/item.csb";
    const std::string bg1Name = "bg1";
    const std::string bombName = "bomb";
    const std::string magicName = "magic";
    const std::string shockName = "shock";
    const std::string text1Name = "text1";
    const std::string text4Name = "text4";
    const std::string magicgrayName = "magicgray";

private:
    // The button of an item-bar code, or null.
    engine::ui::Button* buttonOf(int code) const;
    void bounceLabel(int code);
    void postClick(engine::ui::Widget::TouchEventType type, std::string item);

    engine::ui::Widget* panel_ = nullptr;
    engine::ui::Button* bomb_ = nullptr;
    engine::ui::Button* magic_ = nullptr;
    engine::ui::Button* shock_ = nullptr;
    engine::ui::Button* magicgray_ = nullptr;
    engine::ui::Widget* bg1_ = nullptr;
    engine::ui::Widget* text1_ = nullptr;
    engine::ui::Widget* text4_ = nullptr;
    engine::RefPtr<engine::EventDispatcher> dispatcher_;
    engine::ListenerHandle itemShockListener_;
};
