/*
 * Gives the menu's panels their way back to the menu, their widget lookup, the click sound and
 * delayed actions. Log lines carry owner_, so a message from a shared helper still tells which
 * panel it concerns.
 */
#include "menu/menu_panel.h"

#include "cache/music.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/ui/layout_lookup.h"
#include "menu/main.h"

namespace {

constexpr int kClickEffect = 1;

}  // namespace

Main* MenuPanel::menu() {
    // Read at call time: the result is null until the panel has been added to a Main, as during
    // the panel's own init.
    auto* main = dynamic_cast<Main*>(getParent());
    if (!main) engine::log("%s: the panel is not on a main menu", owner_.c_str());
    return main;
}

engine::ui::Widget* MenuPanel::widgetNamed(engine::Node* root, const std::string& file, const std::string& name) const {
    const engine::ui::LayoutLookup lookup(owner_, file, engine::ui::LayoutLookup::StandIn);
    return lookup.seek<engine::ui::Widget>(root, name);
}

engine::ui::Widget* MenuPanel::widgetOfCode(engine::Node* root, const std::string& file, const std::string& name,
                                            int code) const {
    if (name.empty()) {
        engine::log("%s: no widget has the code %d", owner_.c_str(), code);
        return nullptr;
    }
    return widgetNamed(root, file, name);
}

void MenuPanel::click() { cache::Music::getInstance()->playEffect(kClickEffect); }

engine::FiniteTimeAction* MenuPanel::after(float delay, engine::FiniteTimeAction* action) {
    return engine::Sequence::create(engine::DelayTime::create(delay), action);
}
