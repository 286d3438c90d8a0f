/*
 * Builds the menu screen and moves it between two states, menu panel or settings panel. A click
 * handler blocks touches, sends one panel out and the other in, and raises switching; the matching
 * switchTo call at the end lowers both again and records which panel is now up. The back key
 * arrives through modals_, which is given panelsTakeBackKey to ask first.
 */
#include "menu/main.h"

#include "app/scenes.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/helper.h"
#include "engine/ui/widget.h"
#include "game/background.h"
#include "menu/gateway.h"
#include "menu/setting.h"
#include "popup/modals.h"
#include "popup/pop_up.h"

namespace {

// Higher than the touch layer's 4, so the quit confirmation lies over everything init adds.
constexpr int kQuitZ = 10;
const std::string kGateway = "gateway";
const std::string kSetting = "setting";

}  // namespace

engine::Scene* Scenes::Build::menu() { return Main::createScene(); }

engine::Scene* Main::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(Main::create());
    return scene;
}

Main* Main::create() { return engine::createAutoreleased<Main>(); }

Main::Main() = default;

// Defined here, where popup::Modals is a complete type, because the unique_ptr has to be able to
// delete it.
Main::~Main() = default;

bool Main::init() {
    if (!Layer::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    background = Background::create();
    background->changeBgState(Background::MAIN);
    addChild(background, 0);

    // Built first: it applies the stored music switch, which starts the menu music.
    Setting* setting = Setting::create();
    setting->setPosition(-visible.width, -visible.height);
    addChild(setting, 2, kSetting);
    addChild(Gateway::create(), 1, kGateway);
    addChild(popup::PopUp::create(), 3, "popup");

    touchLayer = engine::ui::Widget::create();
    touchLayer->setContentSize(visible);
    touchLayer->setPosition(visible.width / 2, visible.height / 2);
    touchLayer->setTouchEnabled(false);
    addChild(touchLayer, 4, "touchLayer");

    modals_ = std::make_unique<popup::Modals>(this, kQuitZ, [this] { return panelsTakeBackKey(); });
    return true;
}

bool Main::isQuitShown() const { return modals_ && modals_->quitShown(); }

bool Main::panelsTakeBackKey() {
    // The touch layer does not stop keys. A key released during a switch is used up here, so it
    // neither turns the panels round nor leads on to the quit confirmation.
    if (switching) return true;
    if (!inSetting) return false;
    clickMain();
    return true;
}

template <class Panel>
Panel* Main::panelNamed(const std::string& name) const {
    return dynamic_cast<Panel*>(getChildByName(name));
}

void Main::setBlocking(bool on) { touchLayer->setTouchEnabled(on); }

// No guard: the touch layer swallows every further touch until the switch ends.
void Main::clickSetting() {
    setBlocking(true);
    if (auto* gateway = panelNamed<Gateway>(kGateway)) gateway->moveOut();
    if (auto* setting = panelNamed<Setting>(kSetting)) setting->moveIn();
    switching = true;
}

void Main::clickMain() {
    // Setting::moveOut reckons its targets from where the buttons stand, so starting it while they
    // still move would send them to the wrong places.
    if (switching) return;
    setBlocking(true);
    if (auto* setting = panelNamed<Setting>(kSetting)) setting->moveOut();
    if (auto* gateway = panelNamed<Gateway>(kGateway)) gateway->moveIn();
    switching = true;
}

void Main::switchToSetting() {
    setBlocking(false);
    inSetting = true;
    switching = false;
}

void Main::switchToMain() {
    setBlocking(false);
    inSetting = false;
    switching = false;
}

void Main::leavingScene() {
    if (auto* gateway = panelNamed<Gateway>(kGateway)) gateway->stopFollowingGold();
}

engine::Node* Main::seekNodeByName(engine::Node* root, const std::string& name) {
    return engine::ui::Helper::seekNodeByName(root, name);
}
