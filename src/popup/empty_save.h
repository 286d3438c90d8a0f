#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "popup/pop_base.h"

namespace popup {

// Asks whether to save the game in a new slot. "yes" stores the current
// game's stage and score as a new save and hands back to a new stage-cleared
// dialog (or, when nothing could be stored, to a new save list that says
// so); "no", a touch beside the card and the back key go back to a new save
// list.
class EmptySave : public PopBase {
public:
    static EmptySave* create();
    EmptySave();
    ~EmptySave() override;
    bool init() override;
    // "no", the mask and the back key; it clicks.
    void closePop() override;
    bool afterStage() const override { return true; }

    void yesClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void noClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

private:
    std::string layoutName;
    // The card that slides.
    engine::Node* panel = nullptr;
    std::string emptyPanelName;
    std::string yesName;
    std::string noName;
    float duration;
};

}  // namespace popup
