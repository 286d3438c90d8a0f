/*
 * Builds the time-up dialog from its layout in init and lets onEnter choose between the first-time
 * and the usual look, by a flag init has read. The player leaves it one of two ways: clickTime
 * posts the continue and slides out, while clickFail asks the stack to close the top dialog and
 * closePop hands over to Fail. Both ways pass beginLeaving, so the first one taken decides.
 */
#include "popup/time_item.h"

#include "data/user.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_reader.h"
#include "popup/fail.h"
#include "popup/pop_up.h"

namespace popup {

const std::string TimeItem::TIMEPLUS = "againgame";
const std::string TimeItem::FAILGAME = "failgame";

namespace {

constexpr int kRootZ = 1;
constexpr int kRootTag = 1;
constexpr float kSlide = 0.5f;

}  // namespace

TimeItem* TimeItem::create() { return engine::createAutoreleased<TimeItem>(); }

TimeItem::TimeItem()
    : PopBase("TimeItem"), layoutName("csb/popup/time.csb"),
      panelName("panel"),
      timeName("time"),
      failName("fail"),
      goldName("gold"),
      label15Name("Label_15"),
      label18Name("Label_18"),
      label14Name("Label_14"),
      image10Name("Image_10"),
      button1Name("Button_1"),
      guidetextName("guidetext") {}

TimeItem::~TimeItem() = default;

bool TimeItem::init() {
    if (!Layer::init()) return false;
    // Read once and kept, since onEnter picks the layout by it later.
    firstTime = data::User::getInstance()->getFirstTimeItem();
    inTransition = true;
    addMask();

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    root = engine::ui::LayoutReader::createNode(layoutName);
    // One visible height above the centre: with a height of 640 the root sits at y = 320 + 640 =
    // 960.
    root->setPosition(visible.width / 2, visible.height / 2 + visible.height);
    addChild(root, kRootZ, kRootTag);
    engine::Node* panel = findNode(root, panelName, layoutName);
    // The root stays up; the panel's move brings it into view.
    slideIn(panel ? panel : root, kSlide);

    time = findWidget(panel, timeName, layoutName);
    fail = findWidget(panel, failName, layoutName);
    gold = findNode(panel, goldName, layoutName);
    label15 = findNode(panel, label15Name, layoutName);
    label18 = findNode(panel, label18Name, layoutName);
    label14 = findNode(panel, label14Name, layoutName);
    image10 = findNode(panel, image10Name, layoutName);
    engine::ui::Widget* button1 = findWidget(panel, button1Name, layoutName);
    guidetext = findNode(panel, guidetextName, layoutName);

    // Both widgets lead to the same handler, which therefore has to guard against being run twice.
    bind(button1, &TimeItem::clickTime);
    bind(time, &TimeItem::clickTime);
    bind(fail, &TimeItem::clickFail);

    setShown(findNode(label18, "bottomText", layoutName), true);
    setShown(findNode(label18, "bottomText_0", layoutName), false);
    return true;
}

// The usual branch leaves "fail", label15 and image10 as the layout has them; only the first-time
// branch hides them.
void TimeItem::onEnter() {
    Layer::onEnter();
    if (firstTime) {
        setShown(gold, false);
        setShown(label18, false);
        setShown(label15, false);
        setShown(image10, false);
        setShown(fail, false);
        if (fail) fail->setEnabled(false);
        setShown(guidetext, true);
        // The continue alone, where the price tag stood beside it.
        if (time && label15) {
            // With label15 at x 300 and 80 wide, the continue moves to 220, and label14 follows to
            // the same x.
            time->setPositionX(label15->getPositionX() - label15->getContentSize().width);
            if (label14) label14->setPositionX(time->getPositionX());
        }
    } else {
        setShown(gold, true);
        setShown(label18, true);
        setShown(guidetext, false);
    }
}

void TimeItem::clickTime(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    // Once the dialog slides, neither "Button_1" nor a late touch continues again.
    if (!beginLeaving(Leaving::Closing)) return;
    if (time) time->setEnabled(false);
    post(TIMEPLUS);
    slideOutAndPop(root, kSlide);
}

void TimeItem::clickFail(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    // beginLeaving is left to closePop: taken here already, it would make closePop return at once
    // and no failed dialog would come.
    if (PopUp* stack = getStack()) stack->closeTopPop();
}

void TimeItem::closePop() {
    if (!beginLeaving(Leaving::HandingOver)) return;
    // Fail is passed as a callable, so handOver decides when it is created.
    handOver(root, kSlide, [] { return Fail::create(); });
}

}  // namespace popup
