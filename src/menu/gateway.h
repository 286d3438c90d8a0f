#pragma once

#include <array>
#include <string>

#include "engine/event/event_dispatcher.h"
#include "engine/ui/widget.h"
#include "menu/menu_panel.h"

namespace engine::ui {
struct FrameEvent;
}

namespace popup {
class PopUp;
}

class GoldUI;
// The main menu's own panel: the start button (labelled start, continue or
// tutorial by the stored game), the endless and load buttons, the settings
// and help corner buttons, the gold counter and the letter widget. Its
// layout's timeline brings the buttons in; at its "end" the corner buttons
// and the counters follow, and on a first play a dark overlay points at the
// start button. It slides out while the settings panel shows.
class Gateway : public MenuPanel {
public:
    static Gateway* create();
    Gateway();
    ~Gateway() override;
    bool init() override;

    // Loads the layout into `panel`.
    engine::Node* getPanel();
    // The node names of the widget codes ("" for a code without one).
    static std::string getWidgetNameByEnum(int code);
    // A widget of the panel by code or name; a missing one gives a log line
    // and an empty stand-in. Null for a code without a name.
    engine::ui::Widget* getWidgetFromPanel(int code);
    engine::ui::Widget* getWidgetFromPanel(const std::string& name);

    // The settings panel comes in: everything leaves the screen.
    void moveOut();
    // The settings panel goes: everything comes back, and the menu is the
    // one shown once the start group has landed.
    void moveIn();

    void startBtnClick(engine::ui::Widget* sender, TouchType type);
    void endlessBtnClick(engine::ui::Widget* sender, TouchType type);
    void saveClick(engine::ui::Widget* sender, TouchType type);
    void settingBtnClick(engine::ui::Widget* sender, TouchType type);
    void helpBtnClick(engine::ui::Widget* sender, TouchType type);
    void infoBtnClick(engine::ui::Widget* sender, TouchType type);
    void moreButtonBtnClick(engine::ui::Widget* sender, TouchType type);

    // The first-play tutorial step for a stored tutorial progress.
    static int tutorialStep(int guide);

    // As the menu is left: its gold counter and this panel stop following
    // the gold.
    void stopFollowingGold();

private:
    void chooseStartLabel();
    void bindButtons();
    void placeForEntrance();
    void playEntrance();
    void onFrameEvent(const engine::ui::FrameEvent& event);
    // The gold counter and the letter widget, which enter together.
    std::array<engine::Node*, 2> counters() const;
    // How far the letter row, at the top, rises to leave the screen.
    float letterRowLift() const;
    void showFirstPlayOverlay();
    // Back with the menu panel, fading in as when it was laid.
    void showOverlayAgain();
    // Whether the overlay or the start button itself shows the start label.
    void labelStartFromOverlay(bool fromOverlay);
    // A plain node of the panel; a missing one gives a log line and a stand-in.
    engine::Node* part(const std::string& name);
    // The widget below `button` that takes its touches.
    engine::ui::Widget* touchOf(const std::string& button);
    // The menu's dialog stack, or null off a menu.
    popup::PopUp* stack();

    engine::Node* panel = nullptr;
    std::string csb = "csb/main/gateway.csb";
    float moveDelay = 0.6f;
    float moveStep = 0.2f;
    float moveTime = 0.5f;
    GoldUI* goldUI = nullptr;
    engine::ListenerHandle goldChangeListener_;
    // The first-play overlay (a child), once it is laid.
    engine::Node* overlay = nullptr;
    // The rise of the letter row's last slide out, undone by the slide in.
    float letterLift = 0;
};
