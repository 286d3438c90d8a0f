#pragma once

#include <memory>
#include <string>

#include "app/scenes.h"
#include "engine/scene/layer.h"

namespace engine {
class Scene;
namespace ui {
class Widget;
}
}  // namespace engine

namespace popup {
class Modals;
}

class Background;

// The main-menu layer: the backdrop, the menu panel ("gateway"), the settings
// panel ("setting", waiting off screen), the dialog stack ("popup") and a
// touch-blocking layer that swallows every touch while the panels switch.
// It owns the back key: an open dialog closes first, a switch in progress
// ignores the key, the settings panel goes back to the menu, and only then
// the quit confirmation comes up (pressed again, the app ends).
class Main : public engine::Layer, public SceneLeaving {
public:
    // A fresh main menu in a new scene.
    static engine::Scene* createScene();
    static Main* create();
    Main();
    ~Main() override;
    bool init() override;
    // The menu's counters stop following the gold: what the next scene
    // changes does not show on the menu fading out.
    void leavingScene() override;

    // The engine's node search (engine::ui::Helper::seekNodeByName), under
    // the name the menu has always offered it by.
    static engine::Node* seekNodeByName(engine::Node* root, const std::string& name);

    // The menu panel's settings button: the settings panel slides in.
    void clickSetting();
    // The settings panel's back button: back to the menu, unless a switch runs.
    void clickMain();
    // The incoming panel's entrance has ended.
    void switchToSetting();
    void switchToMain();

    bool isInSetting() const { return inSetting; }
    bool isSwitching() const { return switching; }
    bool isQuitShown() const;

private:
    // The back key's turn once no dialog was open; true when it was used here.
    bool panelsTakeBackKey();
    void setBlocking(bool on);
    template <class Panel>
    Panel* panelNamed(const std::string& name) const;

    bool inSetting = false;
    bool switching = false;
    engine::ui::Widget* touchLayer = nullptr;
    // Follows the quit confirmation's "movein" and "moveout" for quitShown.
    std::unique_ptr<popup::Modals> modals_;
    Background* background = nullptr;
};
