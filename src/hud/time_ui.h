#pragma once

#include <string>
#include <vector>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace engine {
class EventCustom;
namespace ui {
class Button;
class TextAtlas;
}  // namespace ui
}  // namespace engine

// The clock in the top-left corner: minutes and seconds with their leading
// zeros, or the endless sign, and the pause button. The owner writes the time
// and binds the pause button; the clock switches its look for endless mode and
// shakes when a time bonus arrives.
class TimeUI : public engine::Layer {
public:
    // Posted when a time bonus reaches the clock; the payload is ignored.
    static const std::string TIMEUISHOCK;

    static TimeUI* create();
    ~TimeUI() override;
    bool init() override;

    // Endless mode shows the endless sign in place of the clock.
    void setEndless(bool endless);
    // Handler for whole seconds as an int payload: minutes and seconds.
    void timeChange(engine::EventCustom* event);
    // A pause button handler of the clock's own: a click, then a pause menu
    // of the clock's mode over the clock. Nothing binds it: the play scene
    // binds its own handler, which opens the menu on its dialog stack.
    void clickPause(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

    const std::string layoutFile = "csb/game/timeui.csb";
    const std::string pausebtnName = "pausebtn";
    const std::string minuteName = "minute";
    const std::string secondName = "second";
    const std::string minutezeroName = "minutezero";
    const std::string secondzeroName = "secondzero";
    const std::string endlessName = "endless";
    const std::string colonName = "colon";

private:
    // The five nodes of the clock face, which shake together.
    std::vector<engine::Node*> clockNodes() const;

    engine::ui::Widget* panel_ = nullptr;
    engine::ui::Button* pausebtn_ = nullptr;
    engine::ui::TextAtlas* second_ = nullptr;
    engine::ui::TextAtlas* minute_ = nullptr;
    engine::Node* secondzero_ = nullptr;
    engine::Node* minutezero_ = nullptr;
    engine::Node* colon_ = nullptr;
    engine::Node* endless_ = nullptr;
    float scale_ = 1;
    bool isEndless_ = false;
    engine::ListenerHandle shockListener_;
};
