/*
 * Shows the dialog after a failed game, in a reduced form for the player's first failure. It is
 * left in one of two ways, resuming or going to the main menu, and beginLeaving lets just one of
 * them through. The game hears of the choice by a posted event, whose name is a public constant
 * here.
 */
#include "popup/fail.h"

#include "app/scenes.h"
#include "data/game.h"
#include "data/user.h"
#include "engine/base/log.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_reader.h"
#include "popup/pop_up.h"

namespace popup {

const std::string Fail::RESUMEGAME = "resumegame_fail";
const std::string Fail::ENDGAMETOMAIN = "endgametomain";

namespace {

constexpr int kRootZ = 2;
constexpr int kRootTag = 11;
constexpr unsigned char kMaskOpacity = 204;
constexpr float kSlide = 0.5f;

}  // namespace

Fail* Fail::create() { return engine::createAutoreleased<Fail>(); }

Fail::Fail()
    : PopBase("Fail"), layoutName("csb/popup/fail.csb"),
      panelName("fail"),
      replayBtnName("replayBtn"),
      closeBtnName("closeBtn"),
      panel26Name("Panel_26") {}

Fail::~Fail() = default;

bool Fail::init() {
    if (!Layer::init()) return false;
    inTransition = true;
    addMask(kMaskOpacity);

    root = engine::ui::LayoutReader::createNode(layoutName);
    engine::Node* panel = findNode(root, panelName, layoutName);
    replayBtn = findWidget(panel, replayBtnName, layoutName);
    replayBtnCopy = findWidget(panel, "replayBtn_Copy", layoutName);
    closeBtn = findWidget(panel, closeBtnName, layoutName);
    guidelabel = findNode(panel, "guidelabel", layoutName);
    line = findNode(panel, "line", layoutName);
    engine::ui::Widget* button3 = findWidget(panel, "Button_3", layoutName);
    panel26 = lookup(layoutName).child<engine::Node>(replayBtn, panel26Name);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    addChild(root, kRootZ, kRootTag);
    // Starts one visible height above the middle of the screen, ready for slideIn to bring it
    // down.
    root->setPosition(visible.width / 2, visible.height / 2 + visible.height);
    slideIn(root, kSlide);

    bind(replayBtnCopy, &Fail::clickResume);
    bind(button3, &Fail::clickResume);
    bind(closeBtn, &Fail::clickMainMenu);

    setShown(findNode(panel26, "bottomText", layoutName), true);
    setShown(findNode(panel26, "bottomText_0", layoutName), false);
    return true;
}

void Fail::onEnter() {
    Layer::onEnter();
    // A first failure offers just the guide label and the copied replay button, with no close
    // button. Otherwise the line and Panel_26 are shown and the guide is hidden, while the close
    // button and both replay buttons keep the state they already had.
    if (data::User::getInstance()->getFirstFail()) {
        setShown(panel26, false);
        setShown(closeBtn, false);
        setShown(line, false);
        setShown(replayBtn, false);
        setShown(guidelabel, true);
        setShown(replayBtnCopy, true);
    } else {
        setShown(line, true);
        setShown(panel26, true);
        setShown(guidelabel, false);
    }
}

void Fail::clickResume(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    // One retry: a second touch while the dialog slides would restart twice.
    if (!beginLeaving(Leaving::Closing)) return;
    std::string reback = "reback";
    // The event carries a pointer to a local string, so a listener may read it during the call but
    // must not keep it.
    post(RESUMEGAME, &reback);
    slideOutAndPop(root, kSlide);
}

void Fail::clickMainMenu(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    // Takes the same road as the back key, so closePop is the one place where the game is given
    // up.
    if (PopUp* stack = getStack()) stack->closeTopPop();
}

void Fail::closePop() {
    if (!beginLeaving(Leaving::Away)) return;
    // The scene change is put off to the next frame, so the game is cleared and the event posted
    // while this dialog's scene is still the current one.
    nextFrame([] { Scenes::toMenu(); });
    data::Game::getInstance()->clearUserGame();
    post(ENDGAMETOMAIN);
}

}  // namespace popup
