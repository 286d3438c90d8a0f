#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/layer.h"

namespace engine::ui {
class TextAtlas;
class Widget;
}  // namespace engine::ui

// The gold counter: a coin icon and the number beside it, flush with the
// bottom-right corner. It follows the player's gold, can count up on its own
// (the tutorial's coins, which the player record never sees) and bounces its
// icon when a coin arrives.
class GoldUI : public engine::Layer {
public:
    // Payload: pointer to an int, the gold to add to the shown number.
    static const std::string GOLDPLUS;
    // No payload: a coin reached the counter.
    static const std::string GOLDSHOCK;

    static GoldUI* create();
    ~GoldUI() override;
    bool init() override;

    // Shows `gold` ("%d").
    void changeGold(int gold);
    // Adds n to the shown number (a number it cannot read counts as 0) and
    // bounces the icon; the player record is not touched.
    void goldPlus(int n);
    // The icon's place in world coordinates, where coins fly.
    engine::Point getIconPos() const;

    const std::string layoutFile = "csb/game/gold.csb";
    const std::string goldnumName = "goldnum";
    const std::string goldmenuName = "goldmenu";

private:
    void bounceIcon();

    engine::ui::TextAtlas* goldnum_ = nullptr;
    engine::ui::Widget* goldmenu_ = nullptr;
    engine::ui::Widget* goldlabel_ = nullptr;
    engine::ListenerHandle goldChangeListener_;
    engine::ListenerHandle goldPlusListener_;
    engine::ListenerHandle goldShockListener_;
    engine::Node* root_ = nullptr;
};
