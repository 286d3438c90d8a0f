/*
 * Loads the panel above the screen and slides it in over the mask. The button's handler does not
 * leave by itself: it clicks and asks the stack to close its top dialog, while closePop slides the
 * panel out and posts GAMESUME.
 */
#include "popup/info.h"

#include "cache/music.h"
#include "engine/event/event_dispatcher.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_reader.h"
#include "popup/pop_up.h"

namespace popup {

namespace {

constexpr int kRootZ = 100;
constexpr int kRootTag = 11;

}  // namespace

Info* Info::create() { return engine::createAutoreleased<Info>(); }

Info::Info() : PopBase("Info"), layoutName("csb/popup/info.csb"), closeBtnName("closebtn"), duration(0.5f) {}

Info::~Info() = default;

bool Info::init() {
    if (!Layer::init()) return false;
    inTransition = true;
    addMask();

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    root = engine::ui::LayoutReader::createNode(layoutName);
    // For a visible height of 640, y is 960: the slide starts 320 above the top edge.
    root->setPosition(visible.width / 2, visible.height * 1.5f);
    addChild(root, kRootZ, kRootTag);
    bind(findWidget(root, closeBtnName, layoutName), &Info::closeBtnClick);
    slideIn(root, duration);
    return true;
}

void Info::closeBtnClick(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    if (PopUp* stack = getStack()) stack->closeTopPop();
}

void Info::closePop() {
    // If leaving is refused, neither the slide nor the post happens.
    if (!beginLeaving(Leaving::Closing)) return;
    slideOutAndPop(root, duration);
    post(GAMESUME);
}

}  // namespace popup
