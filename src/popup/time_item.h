#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "popup/pop_base.h"

namespace popup {

// The time-up dialog: a stage ended short of its target, and once a stage
// the player may take 20 more seconds ("againgame"); giving up hands over to
// the failed dialog. A player's first time-up offers only the continue, with
// a guide text.
class TimeItem : public PopBase {
public:
    static const std::string TIMEPLUS;
    // Declared for the play scene; nothing posts it.
    static const std::string FAILGAME;

    static TimeItem* create();
    TimeItem();
    ~TimeItem() override;
    // The first-time layout, once the dialog is in the running scene.
    void onEnter() override;
    bool init() override;
    // "fail" and the back key: hand over to the failed dialog.
    void closePop() override;

    void clickTime(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void clickFail(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

private:
    std::string layoutName;
    std::string panelName;
    std::string timeName;
    std::string failName;
    std::string goldName;
    std::string label15Name;
    std::string label18Name;
    std::string label14Name;
    std::string image10Name;
    std::string button1Name;
    std::string guidetextName;
    bool firstTime = false;

    // The layout's root: it stays up while "panel" slides in, and slides out.
    engine::Node* root = nullptr;
    engine::ui::Widget* time = nullptr;
    engine::ui::Widget* fail = nullptr;
    engine::Node* gold = nullptr;
    engine::Node* label15 = nullptr;
    engine::Node* label18 = nullptr;
    engine::Node* label14 = nullptr;
    engine::Node* image10 = nullptr;
    engine::Node* guidetext = nullptr;
};

}  // namespace popup
