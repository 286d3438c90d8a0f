#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/ui/widget.h"
#include "popup/pop_base.h"

namespace engine::ui {
class ListView;
}

namespace popup {

// The save-slot list, opened from the stage-cleared dialog: one row per
// stored save (numbered by its place in the list), then empty rows for a new
// slot: one while at most nine saves are stored, three rows at least, none
// at ten. A row leads to its confirmation, the close back to a new
// stage-cleared dialog; each hand-over leaves the stack before the next
// dialog comes.
class Save : public PopBase {
public:
    static Save* create();
    Save();
    ~Save() override;
    bool init() override;
    // The close button and the back key; it clicks.
    void closePop() override;
    bool afterStage() const override { return true; }

    // Fills the list afresh from the stored saves.
    void refreshSave();
    // In place of the title: the game the player chose to save was not stored.
    void showNotSaved();
    // What a confirmation's yes hands over to: a new stage-cleared dialog once
    // the save is stored, else a new list that says it was not, its rows as
    // they were.
    static PopBase* afterSaving(bool stored);
    void closeBtnClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    // Every row, used or empty: dims while pressed, and a release opens the
    // row's confirmation.
    void goodsClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

private:
    std::string layoutName;
    // The dialog's own copy of the layout's panel; it slides.
    engine::ui::Widget* panel = nullptr;
    engine::ui::ListView* list = nullptr;
    // The loaded layout, never shown: the source of the panel and the rows.
    engine::RefPtr<engine::Node> layoutRoot;
    std::string closeName;
    std::string emptybarName;
    float duration;
};

}  // namespace popup
