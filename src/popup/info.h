#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "popup/pop_base.h"

namespace popup {

// An information panel with one close button, opened on a stack like any
// dialog. Its close hands the game back ("gamesume").
class Info : public PopBase {
public:
    static Info* create();
    Info();
    ~Info() override;
    bool init() override;
    // The close button and the back key; the button clicks, the close does not.
    void closePop() override;

    void closeBtnClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

private:
    std::string layoutName;
    // The layout's root, the sliding node.
    engine::Node* root = nullptr;
    std::string closeBtnName;
    float duration;
};

}  // namespace popup
