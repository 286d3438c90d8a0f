/*
 * Builds the practice game's pause dialog from its layout file, slides it in, and makes each
 * button one way of leaving. Going back runs through the dialog stack, restarting slides the
 * dialog out from its own handler, and skipping hands its place to the skip confirmation. Each way
 * out first asks beginLeaving and posts its event before any slide begins.
 */
#include "tutorial/teach_pause.h"

#include "cache/music.h"
#include "engine/event/event_dispatcher.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_reader.h"
#include "popup/pop_up.h"
#include "tutorial/skip.h"

namespace popup {

const std::string TeachPause::BACKGAME = "backgame";
const std::string TeachPause::SKIPTEACH = "skipteach";
const std::string TeachPause::RESUMETEACH = "resumeteach";

namespace {

constexpr int kLayoutZ = 1;
constexpr int kLayoutTag = 11;

}  // namespace

TeachPause* TeachPause::create() { return engine::createAutoreleased<TeachPause>(); }

TeachPause::TeachPause()
    : PopBase("TeachPause"), layoutName("csb/popup/teachpause.csb"),
      panelName("pause"),
      backName("backgame"),
      skipName("Button_1"),
      resumeName("resume"),
      duration(0.5f) {}

TeachPause::~TeachPause() = default;

bool TeachPause::init() {
    if (!Layer::init()) return false;
    inTransition = true;
    addMask();

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    layout = engine::ui::LayoutReader::createNode(layoutName);
    // One and a half screen heights up, so the layout starts above the visible area and slideIn
    // has a way to bring it down.
    layout->setPosition(visible.width / 2, visible.height * 1.5f);
    addChild(layout, kLayoutZ, kLayoutTag);
    if (engine::Node* panel = findNode(layout, panelName, layoutName)) {
        bind(findWidget(panel, backName, layoutName), &TeachPause::clickReback);
        bind(findWidget(panel, skipName, layoutName), &TeachPause::clickSkipTeach);
        bind(findWidget(panel, resumeName, layoutName), &TeachPause::clickResume);
    }
    slideIn(layout, duration);
    return true;
}

void TeachPause::clickReback(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    // Posts nothing itself: BACKGAME comes from closePop, which the back key shares. Without a
    // stack, nothing closes.
    if (PopUp* stack = getStack()) stack->closeTopPop();
}

void TeachPause::closePop() {
    if (!beginLeaving(Leaving::Closing)) return;
    post(BACKGAME);
    slideOutAndPop(layout, duration);
}

void TeachPause::clickSkipTeach(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    // Asked before the post, so a refused leaving sends no event and opens no second dialog.
    if (!beginLeaving(Leaving::HandingOver)) return;
    post(SKIPTEACH);
    click();
    handOver(layout, duration, [] { return Skip::create(true); });
}

void TeachPause::clickResume(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    if (!beginLeaving(Leaving::Closing)) return;
    // The practice scene answers this event with its reset; BACKGAME is not posted on this path.
    post(RESUMETEACH);
    click();
    slideOutAndPop(layout, duration);
}

}  // namespace popup
