#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/ui/widget.h"
#include "popup/pop_base.h"

namespace engine::ui {
class ListView;
}

namespace popup {

// The load-a-game list of the main menu: one row per stored save, showing
// its database id, stage and score. A touched row becomes the current game
// and a new play scene starts at its stage with a full clock.
class LoadSave : public PopBase {
public:
    static LoadSave* create();
    LoadSave();
    ~LoadSave() override;
    bool init() override;
    // The close button and the back key; it clicks. The main menu stays as it was.
    void closePop() override;

    // Fills the list afresh from the stored saves.
    void refreshSave();
    void closeBtnClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    // Every row: loads its save.
    void goodsClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

private:
    std::string layoutName;
    // The dialog's own copy of the layout's panel; it slides.
    engine::ui::Widget* panel = nullptr;
    engine::ui::ListView* list = nullptr;
    // The loaded layout, never shown: the source of the panel and the rows.
    engine::RefPtr<engine::Node> layoutRoot;
    std::string closeName;
    float duration;
};

}  // namespace popup
