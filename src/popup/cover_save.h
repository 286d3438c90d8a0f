#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "popup/pop_base.h"

namespace popup {

// Asks whether to save the game over the save at a place in the save list,
// showing that save. "yes" overwrites it with the current game's stage and
// score (it keeps its id and its place) and hands back to a new
// stage-cleared dialog, or, when the overwrite was not stored, to a new save
// list that says so; "no", a touch beside the card and the back key go back
// to a new save list.
class CoverSave : public PopBase {
public:
    // `position`: the row's place in the save list, from 1.
    static CoverSave* create(int position);
    CoverSave();
    ~CoverSave() override;
    bool init(int position);
    // "no", the mask and the back key; silent ("no" clicks itself).
    void closePop() override;
    bool afterStage() const override { return true; }

    void yesClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void noClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

private:
    std::string layoutName;
    // The card that slides.
    engine::Node* panel = nullptr;
    std::string coverPanelName;
    std::string yesName;
    std::string noName;
    float duration;
    int position = 0;
    // The database id of the save shown, or 0 when that place holds none.
    int shownId = 0;
};

}  // namespace popup
