/*
 * Shows a yes/no dialog that slides in from above the view. "Yes" leaves for another scene, while
 * "no" closes the dialog through its stack or, when detached, through closePop. Both yesClick and
 * closePop must pass beginLeaving first, which lets only one way out go ahead.
 */
#include "tutorial/skip.h"

#include "app/scenes.h"
#include "cache/music.h"
#include "data/user.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_reader.h"
#include "popup/pop_up.h"
#include "tutorial/teach_pause.h"

namespace popup {

namespace {

constexpr int kLayoutZ = 2;
constexpr int kLayoutTag = 11;

}  // namespace

Skip* Skip::create(bool fromTeach) { return engine::createAutoreleased<Skip>(fromTeach); }

Skip::Skip()
    : PopBase("Skip"),
      layoutName("csb/guide/skip.csb"), panelName("panel"), yesName("yes"), noName("no"), duration(0.5f) {}

Skip::~Skip() = default;

bool Skip::init(bool fromTeachPause) {
    if (!Layer::init()) return false;
    // Reset here, so setDetached has to be called after create.
    detached = false;
    fromTeach = fromTeachPause;
    addMask();

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    layout = engine::ui::LayoutReader::createNode(layoutName);
    // Starts one full screen above the centre: at a height of 1080, y is 1620 instead of 540.
    layout->setPosition(visible.width / 2, visible.height * 1.5f);
    addChild(layout, kLayoutZ, kLayoutTag);
    if (engine::Node* panel = findNode(layout, panelName, layoutName)) {
        bind(findWidget(panel, yesName, layoutName), &Skip::yesClick);
        bind(findWidget(panel, noName, layoutName), &Skip::noClick);
    }
    slideIn(layout, duration);
    return true;
}

void Skip::yesClick(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    // One way out: a second "yes" would replace the scene again.
    if (!beginLeaving(Leaving::Away)) return;
    data::User* user = data::User::getInstance();
    // A first-time player who skips gets the same stored state as one who finishes the last slide,
    // and goes straight to play; others return to the menu.
    if (user->getFirst()) {
        user->setGuide(5);
        user->setFirst(false);
        Scenes::toPlay(Scenes::Via::Tutorial);
    } else {
        Scenes::toMenu();
    }
}

void Skip::noClick(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    if (detached) {
        closePop();
    } else if (PopUp* stack = getStack()) {
        stack->closeTopPop();
    }
    click();
}

void Skip::closePop() {
    if (!beginLeaving(fromTeach ? Leaving::HandingOver : Leaving::Closing)) return;
    // Tested before fromTeach, so a detached dialog removes itself even if it was opened from the
    // pause.
    if (detached) {
        slideOut(layout, duration, true, [this] {
            // Set before the removal, which may destroy this dialog; no member may be touched
            // after it.
            inTransition = false;
            removeFromParentAndCleanup(true);
        });
    } else if (fromTeach) {
        handOver(layout, duration, [] { return TeachPause::create(); });
    } else {
        slideOutAndPop(layout, duration);
    }
}

}  // namespace popup
