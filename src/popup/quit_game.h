#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "popup/pop_base.h"

namespace popup {

// The give-up confirmation, opened from the pause menu: "yes" ends the game
// in progress (the current game and every checkpoint) and leaves for the main
// menu; "no" and the back key bring a normal pause menu back.
class QuitGame : public PopBase {
public:
    static const std::string FUNCPAUSE;
    static const std::string ENDGAMETOMAIN;

    static QuitGame* create();
    QuitGame();
    ~QuitGame() override;
    bool init() override;
    void closePop() override;
    bool pausesPlay() const override { return true; }

    void yesClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void noClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

private:
    std::string layoutName;
    std::string yesName;
    std::string noName;
    // The sliding panel; the root stays one height up.
    engine::Node* panel = nullptr;
    float duration;
};

}  // namespace popup
