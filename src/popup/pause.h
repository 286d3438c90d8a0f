#pragma once

#include <string>
#include <vector>

#include "engine/ui/widget.h"
#include "popup/pop_base.h"

namespace popup {

// The pause menu of a game in progress: back to the game ("backyouxi"), to
// the main menu (the game stays stored), and give up (normal stages, through
// the give-up confirmation) or restart (endless mode, "resumeendless").
class Pause : public PopBase {
public:
    static const std::string BACK_YOUXI;
    // Payload "endlessresume".
    static const std::string RESUMEENDLESS;
    // Declared for the play scene; nothing posts it.
    static const std::string GIVEUP;

    // `endless`: the menu of an endless run.
    static Pause* create(bool endless);
    Pause();
    ~Pause() override;
    bool init(bool endless);
    // "backgame" and the back key: the game resumes while the menu leaves.
    void closePop() override;
    bool pausesPlay() const override { return true; }

    void clickReback(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void clickMainMenu(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void clickGiveup(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void clickResume(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

private:
    std::string layoutName;
    std::string backgameName;
    std::string backmenuName;
    std::string resumeName;
    std::string giveupName;
    std::string resumelabelName;
    std::string giveuplabelName;
    // The layout's root, the sliding node.
    engine::Node* root = nullptr;
};

}  // namespace popup
