#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "popup/pop_base.h"

namespace popup {

// The practice game's pause dialog: back to the game, skip the tutorial (the
// skip confirmation takes its place), or restart the practice game.
class TeachPause : public PopBase {
public:
    static const std::string BACKGAME;
    static const std::string SKIPTEACH;
    static const std::string RESUMETEACH;

    static TeachPause* create();
    TeachPause();
    ~TeachPause() override;
    bool init() override;
    // "backgame" and the back key: the game goes on as the dialog leaves.
    void closePop() override;
    bool pausesPlay() const override { return true; }

    void clickReback(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void clickSkipTeach(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void clickResume(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

private:
    std::string layoutName;
    engine::Node* layout = nullptr;
    std::string panelName;
    std::string backName;
    std::string skipName;
    std::string resumeName;
    float duration;
};

}  // namespace popup
