#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "popup/pop_base.h"

namespace popup {

// Asks whether to leave the tutorial. "yes" during first play marks the
// tutorial finished and starts the first stage; afterwards it returns to the
// main menu. Opened from the practice game's pause dialog (`fromTeach`), its
// close brings that dialog back.
class Skip : public PopBase {
public:
    static Skip* create(bool fromTeach);
    Skip();
    ~Skip() override;
    bool init(bool fromTeach);
    void closePop() override;
    bool pausesPlay() const override { return true; }

    void yesClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void noClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

    // Set by a creator that adds the dialog to its own layer rather than to
    // a dialog stack: the dialog then closes itself and leaves its parent.
    void setDetached(bool on) { detached = on; }
    bool isDetached() const { return detached; }
    bool isFromTeach() const { return fromTeach; }

private:
    bool fromTeach = false;
    bool detached = false;
    std::string layoutName;
    engine::Node* layout = nullptr;
    std::string panelName;
    std::string yesName;
    std::string noName;
    float duration;
};

}  // namespace popup
