#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "popup/pop_base.h"

namespace popup {

// The stage-cleared dialog. The cleared stage is already stored (the record
// holds the next one) when it opens; it offers the next stage, the save-slot
// list, or the stage just played once more, and tells the play scene which
// through its events.
class Success : public PopBase {
public:
    // Payload "next": on to the stage the record holds.
    static const std::string NEXTLEVEL;
    // Payload "reback": replay of the first stage (the record held 2).
    static const std::string RESUMEGAME;
    // Payload "reback": replay of a later stage.
    static const std::string REPLAYGAME;

    static Success* create();
    Success();
    ~Success() override;
    bool init() override;
    // "nextBtn" and the back key: click, "nextlevel", slide out.
    void closePop() override;
    bool afterStage() const override { return true; }

    void clickReback(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void clickSave(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void clickResume(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

private:
    // On the frame after the replay button: steps the stored stage back and
    // tells the play scene.
    void replay();

    std::string layoutName;
    std::string panelName;
    std::string nextBtnName;
    std::string saveBtnName;
    std::string replayBtnName;
    // The layout's root, the sliding node.
    engine::Node* root = nullptr;
};

}  // namespace popup
