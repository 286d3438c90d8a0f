#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "popup/pop_base.h"

namespace popup {

// The failed dialog: the stage ended short of its target. The player plays it
// again ("resumegame_fail") or leaves for the main menu, which ends the game
// in progress. A player's first failure offers only the retry, with a guide
// label.
class Fail : public PopBase {
public:
    static const std::string RESUMEGAME;
    static const std::string ENDGAMETOMAIN;

    static Fail* create();
    Fail();
    ~Fail() override;
    // The first-failure layout, once the dialog is in the running scene.
    void onEnter() override;
    bool init() override;
    // "closeBtn" and the back key: the current game is cleared and the main
    // menu replaces the scene on the next frame; the dialog does not slide.
    void closePop() override;
    bool afterStage() const override { return true; }

    void clickResume(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void clickMainMenu(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

private:
    std::string layoutName;
    std::string panelName;
    std::string replayBtnName;
    std::string closeBtnName;
    std::string panel26Name;

    // The layout's root, the sliding node.
    engine::Node* root = nullptr;
    engine::Node* panel26 = nullptr;
    engine::ui::Widget* closeBtn = nullptr;
    engine::Node* guidelabel = nullptr;
    engine::ui::Widget* replayBtn = nullptr;
    engine::ui::Widget* replayBtnCopy = nullptr;
    engine::Node* line = nullptr;
};

}  // namespace popup
