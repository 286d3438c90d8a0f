#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "popup/pop_base.h"

namespace popup {

// Asks whether to leave the app. The one dialog that is never stacked: a
// scene's back key adds it to the scene's root layer as "quit". It tells the
// scenes that it shows ("movein", already from create()) and that it has
// gone ("moveout", as "no" is touched); "yes" hands the quit to the Java
// activity and leaves the confirmation as it is.
class Quit : public PopBase {
public:
    static const std::string MOVEIN;
    static const std::string MOVEOUT;

    static Quit* create();
    Quit();
    ~Quit() override;
    bool init() override;
    // Never called by a stack; only marks the dialog as moving.
    void closePop() override;

    void yesClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void noClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

private:
    std::string layoutName;
    // The sliding panel.
    engine::Node* replay = nullptr;
    std::string replayName;
    std::string labelName;
    std::string yesName;
    std::string noName;
    float duration;
};

}  // namespace popup
