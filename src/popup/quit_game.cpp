/*
 * Shows the give-up confirmation and leads it to one of two ends. "No" goes through the stack's
 * closeTopPop(), which calls closePop() here unless the dialog is sliding, and the panel is then
 * handed over to a new pause dialog. "Yes" skips the stack, gives the game up and has the menu
 * opened a frame later. Both ends ask beginLeaving() first and do not leave when it refuses.
 */
#include "popup/quit_game.h"

#include "app/scenes.h"
#include "data/game.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_reader.h"
#include "popup/pause.h"
#include "popup/pop_up.h"

namespace popup {

const std::string QuitGame::FUNCPAUSE = "pauselayer";
const std::string QuitGame::ENDGAMETOMAIN = "endgametomain";

namespace {

constexpr int kRootZ = 2;

}  // namespace

QuitGame* QuitGame::create() { return engine::createAutoreleased<QuitGame>(); }

QuitGame::QuitGame()
    : PopBase("QuitGame"),
      layoutName("csb/popup/quitgame.csb"), yesName("yes"), noName("no"), duration(0.5f) {}

QuitGame::~QuitGame() = default;

bool QuitGame::init() {
    if (!Layer::init()) return false;
    inTransition = true;
    addMask();

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Node* root = engine::ui::LayoutReader::createNode(layoutName);
    addChild(root, kRootZ);
    // At a visible height of 1920 the root is put at 960 + 1920 = 2880, out of view above.
    root->setPosition(visible.width / 2, visible.height / 2 + visible.height);
    panel = findNode(root, "panel", layoutName);
    // slideIn() and handOver() need a node to move, so the root takes the panel's part.
    if (!panel) panel = root;
    findWidget(panel, "label", layoutName);
    slideIn(panel, duration);

    bind(findWidget(panel, yesName, layoutName), &QuitGame::yesClick);
    bind(findWidget(panel, noName, layoutName), &QuitGame::noClick);
    return true;
}

void QuitGame::noClick(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    if (PopUp* stack = getStack()) stack->closeTopPop();
}

void QuitGame::closePop() {
    if (!beginLeaving(Leaving::HandingOver)) return;
    click();
    handOver(panel, duration, [] { return Pause::create(false); });
    post(FUNCPAUSE);
}

void QuitGame::yesClick(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    // Once: a second "yes" would clear and leave again.
    if (!beginLeaving(Leaving::Away)) return;
    nextFrame([] { Scenes::toMenu(); });
    data::Game::getInstance()->giveUp();
    post(ENDGAMETOMAIN);
}

}  // namespace popup
