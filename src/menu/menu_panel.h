#pragma once

#include <string>

#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace engine {
class FiniteTimeAction;
}

class Main;

// What the main menu's two panels share: they live on the menu's root layer,
// click on their buttons and slide their nodes after set delays.
class MenuPanel : public engine::Layer {
public:
    using TouchType = engine::ui::Widget::TouchEventType;

protected:
    // `owner` names the panel in log lines.
    explicit MenuPanel(std::string owner) : owner_(std::move(owner)) {}

    // The menu this panel is on; null, with a log line, when it is on none.
    Main* menu();
    // `handler` of the panel hears the widget's touches.
    template <class Panel>
    void bind(engine::ui::Widget* widget, void (Panel::*handler)(engine::ui::Widget*, TouchType)) {
        auto* panel = static_cast<Panel*>(this);
        widget->addTouchEventListener(
            [panel, handler](engine::ui::Widget* sender, TouchType type) { (panel->*handler)(sender, type); });
    }
    // The widget `name` below `root`, read from `file`; a missing one gives a
    // log line and an empty stand-in.
    engine::ui::Widget* widgetNamed(engine::Node* root, const std::string& file, const std::string& name) const;
    // The same for the widget of a code, `name` being the code's; a code
    // without a name gives a log line and null.
    engine::ui::Widget* widgetOfCode(engine::Node* root, const std::string& file, const std::string& name,
                                     int code) const;
    // The button click sound.
    static void click();
    // `action` once `delay` seconds have passed.
    static engine::FiniteTimeAction* after(float delay, engine::FiniteTimeAction* action);

private:
    std::string owner_;
};
