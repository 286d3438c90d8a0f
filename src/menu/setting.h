#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "menu/menu_panel.h"

// The main menu's settings panel: the music and sound-effect switches, a
// help button and a back button. It waits off screen (its parent places it
// one visible size down and left, and it lays its buttons out one visible
// size up and right of that) and slides in and out on the menu's word.
// Building it applies the stored switches, which starts the menu music.
class Setting : public MenuPanel {
public:
    static Setting* create();
    Setting();
    ~Setting() override;
    bool init() override;

    // Loads the layout into `panel`.
    engine::Node* getPanel();
    // The node names of the button codes 0 to 3 ("" for another code).
    static std::string getButtonNameByEnum(int code);
    // A button by code or name; a missing one gives a log line and an empty
    // stand-in. Null for a code without a name.
    engine::ui::Widget* getButtonFromPanel(int code);
    engine::ui::Widget* getButtonFromPanel(const std::string& name);
    // A switch part: 10 / 20 the knob of the sound-effect / music switch,
    // 11 / 21 its "on" label, 12 / 22 its "off" label. Null for another code.
    engine::Node* getElementFromButton(int code);

    // Stores the switch, shows it, and starts the menu music or pauses the music.
    void setBGM(bool on);
    void setBGM();
    void setSoundEffect(bool on);
    void setSoundEffect();

    void moveIn();
    void moveOut();

    void bgmBtnClick(engine::ui::Widget* sender, TouchType type);
    void soundEffectBtnClick(engine::ui::Widget* sender, TouchType type);
    void helpBtnClick(engine::ui::Widget* sender, TouchType type);
    void backBtnClick(engine::ui::Widget* sender, TouchType type);

private:
    // Knob at its place and the matching label shown; `button` 1 for the
    // sound effects, 2 for the music.
    void showSwitch(int button, bool on);

    engine::Node* panel = nullptr;
    std::string csb = "csb/main/setting.csb";
    int buttonGap = 150;
    int knobOffX = 44;
    int knobOnX = 132;
};
