/*
 * Runs the card that confirms saving into a new slot. Both ways out pass through beginLeaving, so
 * the first one taken wins, and both end in handOver, which slides the card away and takes a
 * function that makes the next dialog.
 */
#include "popup/empty_save.h"

#include "cache/music.h"
#include "data/game.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_reader.h"
#include "popup/pop_up.h"
#include "popup/save.h"
#include "popup/save_layout.h"

namespace popup {

namespace {

constexpr int kRootZ = 2;
// The card's resting place above the screen's middle.
constexpr float kPanelRise = 441;

using Type = engine::ui::Widget::TouchEventType;

}  // namespace

EmptySave* EmptySave::create() { return engine::createAutoreleased<EmptySave>(); }

EmptySave::EmptySave()
    : PopBase("EmptySave"),
      layoutName("csb/popup/emptysave.csb"), emptyPanelName("emptyPanel"), yesName("yes"), noName("no"),
      duration(0.5f) {}

EmptySave::~EmptySave() = default;

bool EmptySave::init() {
    if (!Layer::init()) return false;
    inTransition = true;
    bind(addMask(), &EmptySave::noClick);

    engine::Node* root = engine::ui::LayoutReader::createNode(layoutName);
    addChild(root, kRootZ);
    panel = SaveLayout::confirmationPanel(root, emptyPanelName, layoutName);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // At a visible height of 2000 the card starts at 1000 + 441 + 2000 = 3441, one screen above
    // its resting place at 1441.
    panel->setPosition(visible.width / 2, visible.height / 2 + kPanelRise + visible.height);
    slideIn(panel, duration);

    bind(findWidget(panel, yesName, layoutName), &EmptySave::yesClick);
    bind(findWidget(panel, noName, layoutName), &EmptySave::noClick);
    SaveLayout::showConfirmation(panel);
    return true;
}

void EmptySave::yesClick(engine::ui::Widget*, Type type) {
    // The type is tested first, so touch events other than the end do not use up the one chance to
    // leave. A second touch stops here and cannot add a second save.
    if (!isEnded(type) || !beginLeaving(Leaving::HandingOver)) return;
    click();
    // A save that was not stored must not look saved: back to the list, where
    // the row is still empty, with a line that says so.
    const bool stored = data::Game::getInstance()->addGameSave();
    // Captured by value, as the local is gone once this handler returns.
    handOver(panel, duration, [stored] { return Save::afterSaving(stored); });
}

void EmptySave::noClick(engine::ui::Widget*, Type type) {
    if (!isEnded(type)) return;
    // No click here: closePop makes the sound, and a second one would double it.
    if (PopUp* stack = getStack()) stack->closeTopPop();
}

void EmptySave::closePop() {
    if (!beginLeaving(Leaving::HandingOver)) return;
    handOver(panel, duration, [] { return Save::create(); });
    click();
}

}  // namespace popup
