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
// icon when a coin arrives. Gold that is stored already while its coins still
// fly is held back from the number until each coin lands, so the number
// counts up as they arrive and ends on the stored balance.
class GoldUI : public engine::Layer {
public:
    // Payload: pointer to an int, the gold to add to the shown number.
    static const std::string GOLDPLUS;
    // No payload: a coin reached the counter.
    static const std::string GOLDSHOCK;

    static GoldUI* create();
    ~GoldUI() override;
    bool init() override;

    // Shows `gold` ("%d"), less the coins still on their way.
    void changeGold(int gold);
    // `n` coins of gold already stored set out for the counter.
    void coinsComing(int n);
    // One of them landed: the number shows it.
    void coinLanded();
    // Adds n to the shown number (a number it cannot read counts as 0) and
    // bounces the icon; the player record is not touched.
    void goldPlus(int n);
    // The icon's place in world coordinates, where coins fly.
    engine::Point getIconPos() const;
    // From now on the player's gold changes no more show here.
    void stopFollowingGold();

    const std::string layoutFile = "csb/game/gold.csb";
    const std::string goldnumName = "goldnum";
    const std::string goldmenuName = "goldmenu";

private:
    void bounceIcon();
    void show(int gold);

    engine::ui::TextAtlas* goldnum_ = nullptr;
    engine::ui::Widget* goldmenu_ = nullptr;
    engine::ui::Widget* goldlabel_ = nullptr;
    engine::ListenerHandle goldChangeListener_;
    engine::ListenerHandle goldPlusListener_;
    engine::ListenerHandle goldShockListener_;
    engine::Node* root_ = nullptr;
    // The balance last written to the counter, and the coins of it still flying.
    int gold_ = 0;
    int coming_ = 0;
};
