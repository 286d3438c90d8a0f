/*
 * Sends touches through the dispatcher to widgets in a scene and checks who is told what, then
 * checks searching by name and cloning. Listeners append a line per call to one shared list, so
 * its order shows both the phases a widget reports and which of several receivers came first. The
 * clone tests build on the same fixture to show that a copy answers touches apart from its source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener.h"
#include "engine/runtime/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/helper.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/loading_bar.h"
#include "ui_test.h"

using namespace engine;
using namespace engine::ui;
using Type = Widget::TouchEventType;

namespace {

// The switch has no default; a value outside the four phases falls through to "?".
const char* phaseName(Type type) {
    switch (type) {
        case Type::Began: return "began";
        case Type::Moved: return "moved";
        case Type::Ended: return "ended";
        case Type::Canceled: return "canceled";
    }
    return "?";
}

}  // namespace

class WidgetTouch : public UiTest {
protected:
    // The base set-up must come first, since it makes the scene the button is added to.
    void SetUp() override {
        UiTest::SetUp();
        // A 40 x 20 button centred at (200, 100).
        button = Button::create("pic/red.png");
        button->setPosition(200, 100);
        record(button, "button");
        scene->addChild(button);
    }

    void record(Widget* widget, const std::string& who) {
        // The name is captured by value because the listener is called long after this function
        // has returned.
        widget->addTouchEventListener([this, who](Widget* sender, Type type) {
            calls.push_back(who + ":" + phaseName(type));
            senders.push_back(sender);
        });
    }

    // A scene-wide listener drawn below everything: what reaches it was not taken.
    void listenBelow() {
        auto listener = std::make_shared<EventListenerTouchOneByOne>();
        listener->onTouchBegan = [this](Touch*, Event*) {
            calls.push_back("below");
            // Refusing the touch means the listener hears nothing more of it, so a tap that gets
            // here adds "below" once and no line for its end.
            return false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    }

    Button* button = nullptr;
    // Lines of all receivers in the order they were called.
    std::vector<std::string> calls;
    // Filled by record() only; the listener below adds to the calls without adding a sender.
    std::vector<Widget*> senders;
};

TEST_F(WidgetTouch, AButtonReportsBeganMovedAndEndedWithItselfAsSender) {
    touchDown({200, 100});
    EXPECT_TRUE(button->isHighlighted());
    // The button spans 180 to 220 by 90 to 110, so this move stays inside and the release counts
    // as ended.
    touchMove({205, 102});
    touchUp({205, 102});
    EXPECT_EQ(calls, (std::vector<std::string>{"button:began", "button:moved", "button:ended"}));
    EXPECT_EQ(senders, (std::vector<Widget*>{button, button, button}));
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(WidgetTouch, ReleasedElsewhereOrCancelledGivesCanceled) {
    touchDown({200, 100});
    touchMove({400, 400});
    EXPECT_FALSE(button->isHighlighted());  // slid off: the pressed look goes
    touchMove({200, 100});
    EXPECT_TRUE(button->isHighlighted());
    touchMove({400, 400});
    // Where the finger is let go decides the last phase, not whether it slid off and came back
    // before.
    touchUp({400, 400});
    EXPECT_EQ(calls.back(), "button:canceled");

    calls.clear();
    touchDown({200, 100});
    Director::getInstance()->cancelTouch();
    // The phase is checked after one more frame has run.
    advance();
    EXPECT_EQ(calls, (std::vector<std::string>{"button:began", "button:canceled"}));
}

TEST_F(WidgetTouch, TheTouchMustBeginInsideTheBoxInWorldSpace) {
    Node* holder = Node::create();
    holder->setPosition(1000, 500);
    holder->setScale(2);
    // The button leaves the scene before it joins the holder, so that it has one parent at a time.
    button->removeFromParent();
    holder->addChild(button);
    scene->addChild(holder);
    // Box: 40 x 20 around (200, 100) in the holder, so 80 x 40 around (1400, 700).
    tap({1400 + 39, 700 + 19});
    // One unit beyond the half width of 40, where the tap before it was one unit within both
    // halves.
    tap({1400 + 41, 700});
    // The button's position in its parent, which is no longer its place in the world: nothing may
    // answer here.
    tap({200, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"button:began", "button:ended"}));
}

// One way to keep the button from taking touches. The label names the test case; the change gets
// the button and its parent, as a case may work on either.
struct Blocked {
    const char* label;
    std::function<void(Button*, Node*)> change;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Blocked;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Blocked& blocked, std::ostream* out) { *out << blocked.label; }

class WidgetsThatTakeNothing : public WidgetTouch, public testing::WithParamInterface<Blocked> {};

TEST_P(WidgetsThatTakeNothing, AndTheTouchGoesToWhatLiesBelow) {
    // The extra parent is there for the case that hides an ancestor and not the button itself.
    Node* holder = Node::create();
    button->removeFromParent();
    holder->addChild(button);
    scene->addChild(holder);
    listenBelow();
    GetParam().change(button, holder);
    tap({200, 100});
    // One line proves both halves: the button reported nothing, and the touch went on to the
    // scene's listener.
    EXPECT_EQ(calls, (std::vector<std::string>{"below"}));
}

// The label becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores, and it must differ from case to case.
INSTANTIATE_TEST_SUITE_P(Cases, WidgetsThatTakeNothing,
                         testing::Values(Blocked{"disabled", [](Button* b, Node*) { b->setEnabled(false); }},
                                         Blocked{"hidden", [](Button* b, Node*) { b->setVisible(false); }},
                                         Blocked{"hidden_ancestor", [](Button*, Node* h) { h->setVisible(false); }},
                                         Blocked{"touch_off", [](Button* b, Node*) { b->setTouchEnabled(false); }}),
                         [](const testing::TestParamInfo<Blocked>& info) { return std::string(info.param.label); });

TEST_F(WidgetTouch, OpacityDoesNotMatterAndANotBrightButtonStillTakesTouches) {
    button->setOpacity(0);
    button->setBright(false);
    tap({200, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"button:began", "button:ended"}));
}

TEST_F(WidgetTouch, SwallowingKeepsTheTouchFromListenersBelow) {
    listenBelow();
    tap({200, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"button:began", "button:ended"}));
    calls.clear();
    button->setSwallowTouches(false);
    tap({200, 100});
    // The button is still asked first. Both receivers hear the start, but the one below refuses
    // the touch, so the end goes to the button alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"button:began", "below", "button:ended"}));
}

TEST_F(WidgetTouch, TheTopmostWidgetIsAskedFirst) {
    // A full-screen mask above the button at opacity 0 takes the touch.
    auto* mask = ImageView::create("pic/red.png");
    // The 40 x 20 picture grows to 4000 x 2000, which covers the button's place.
    mask->setScale(100);
    mask->setPosition(1104, 621);
    mask->setOpacity(0);
    // Set explicitly for the image, where the button of the fixture takes touches without such a
    // call.
    mask->setTouchEnabled(true);
    record(mask, "mask");
    // The button was added with no z of its own, so 10 puts the mask above it.
    scene->addChild(mask, 10);
    tap({200, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"mask:began", "mask:ended"}));
}

TEST_F(WidgetTouch, AHandlerMayRemoveItsWidget) {
    // This takes the place of the listener set by the fixture: the list below holds no
    // "button:began".
    button->addTouchEventListener([this](Widget* sender, Type type) {
        calls.push_back(phaseName(type));
        // The removal happens while the touch is still being delivered, and the release that
        // follows must reach no one.
        if (type == Type::Began) sender->removeFromParent();
    });
    touchDown({200, 100});
    touchUp({200, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"began"}));
}

TEST_F(WidgetTouch, SeekWidgetByNameFollowsTheNodeSearchsOrderOverWidgetsOnly) {
    // root > [plain "bar" > [widget "deep" > [widget "bar"]], widget "bar", widget "other"]
    Node* root = LayoutReader::createNodeFromString(R"({"root": {"type": "panel", "name": "root", "children": [
        {"type": "node", "name": "bar", "children": [
            {"type": "panel", "name": "deep", "children": [{"type": "image", "name": "bar", "tag": 1}]}]},
        {"type": "image", "name": "bar", "tag": 2},
        {"type": "button", "name": "other"}]}})",
                                                    "seek.csb");
    // The plain node "bar" bears the name but is no widget, so it is passed over while its
    // children are still searched. That leads through "deep" to the image with tag 1.
    Widget* found = Helper::seekWidgetByName(root, "bar");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getTag(), 1);  // deep in the earlier child wins over the later direct child
    // The node search stops at that plain node, which was given no tag in the layout.
    EXPECT_EQ(Helper::seekNodeByName(root, "bar")->getTag(), Node::kInvalidTag);  // the plain node
    EXPECT_EQ(Helper::seekWidgetByName(root, "root"), root);
    EXPECT_EQ(Helper::seekWidgetByName(root, "other"), Helper::seekNodeByName(root, "other"));
    EXPECT_EQ(Helper::seekWidgetByName(root, "none"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(nullptr, "bar"), nullptr);
    // Any node may be the root.
    EXPECT_EQ(Helper::seekWidgetByName(root->getChildByName("bar"), "bar")->getTag(), 1);
}

// Takes over the recorded button, so a test can compare a source that has a listener with its
// copy.
class WidgetClone : public WidgetTouch {};

TEST_F(WidgetClone, IsADeepCopySearchableBeforeItIsAdded) {
    Node* root = LayoutReader::createNodeFromString(R"({"root": {"type": "node", "children": [
        {"type": "panel", "name": "savePanel", "size": [300, 200], "background": [9, 8, 7, 6], "opacity": 200,
         "children": [
           {"type": "node", "name": "group", "position": [3, 4], "z": 2, "visible": false, "children": [
             {"type": "sprite", "name": "icon", "picture": "pic/green.png", "flipX": true, "opacity": 9},
             {"type": "image", "name": "fly", "picture": "pic/frame.png", "capInsets": [4, 4, 16, 16],
              "size": [232, 90], "touchEnabled": true, "swallow": false}]},
           {"type": "button", "name": "close", "normal": "pic/red.png", "pressed": "pic/green.png",
            "enabled": false, "tag": 5},
           {"type": "loading-bar", "name": "bar", "picture": "pic/yellow.png", "percent": 30}]}]}})",
                                                    "clone.csb");
    // The cast is unchecked and relies on "savePanel" being of type panel in the layout above.
    auto* original = static_cast<Layout*>(Helper::seekNodeByName(root, "savePanel"));
    // Checked at run time: the copy must be a Layout again, not a bare widget.
    auto* copy = dynamic_cast<Layout*>(original->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getName(), "savePanel");
    EXPECT_EQ(copy->getContentSize(), Size(300, 200));
    EXPECT_EQ(copy->getBackgroundColor(), Color4B(9, 8, 7, 6));
    EXPECT_EQ(copy->getOpacity(), 200);

    // A plain node between widgets is copied too, with its place, z and visibility, and so is what
    // hangs below it.
    Node* group = Helper::seekNodeByName(copy, "group");
    ASSERT_NE(group, nullptr);
    // Equal values alone would also hold if both trees shared the node, so the pointers are
    // compared as well.
    EXPECT_NE(group, Helper::seekNodeByName(original, "group"));
    EXPECT_EQ(group->getPosition(), Point(3, 4));
    EXPECT_EQ(group->getLocalZOrder(), 2);
    EXPECT_FALSE(group->isVisible());
    auto* icon = dynamic_cast<Sprite*>(Helper::seekNodeByName(copy, "icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon, Helper::seekNodeByName(original, "icon"));
    EXPECT_EQ(icon->getTexture()->getPath(), "pic/green.png");
    EXPECT_TRUE(icon->isFlippedX());
    EXPECT_EQ(icon->getOpacity(), 9);
    auto* fly = dynamic_cast<ImageView*>(Helper::seekWidgetByName(copy, "fly"));
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->getTexturePath(), "pic/frame.png");
    EXPECT_EQ(fly->getCapInsets(), Rectangle(4, 4, 16, 16));
    EXPECT_EQ(fly->getContentSize(), Size(232, 90));
    // The size came from the layout, and the copy must remember that it was set and not taken from
    // the picture.
    EXPECT_TRUE(fly->hasCustomSize());
    EXPECT_TRUE(fly->isTouchEnabled());
    EXPECT_FALSE(fly->isSwallowTouches());
    auto* close = dynamic_cast<Button*>(Helper::seekWidgetByName(copy, "close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPressedPath(), "pic/green.png");
    EXPECT_FALSE(close->isEnabled());
    EXPECT_EQ(close->getTag(), 5);
    auto* bar = dynamic_cast<LoadingBar*>(Helper::seekWidgetByName(copy, "bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 30);

    // Independent both ways.
    fly->setContentSize(Size(10, 10));
    // The copy's image and the original's group are changed, and each is then checked on the other
    // side.
    fly->loadTexture("pic/blue.png");
    Helper::seekNodeByName(original, "group")->setPosition(50, 50);
    EXPECT_EQ(static_cast<ImageView*>(Helper::seekNodeByName(original, "fly"))->getContentSize(), Size(232, 90));
    EXPECT_EQ(static_cast<ImageView*>(Helper::seekNodeByName(original, "fly"))->getTexturePath(), "pic/frame.png");
    EXPECT_EQ(group->getPosition(), Point(3, 4));
}

TEST_F(WidgetClone, CopiesTheTouchSwitchesButNotTheHandler) {
    // Turned away from the default, under which touches are swallowed, so that the copy can only
    // have this value from its source.
    button->setSwallowTouches(false);
    auto* copy = static_cast<Button*>(button->clone());
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_FALSE(copy->isSwallowTouches());
    copy->setPosition(600, 100);
    scene->addChild(copy);
    tap({600, 100});
    // The copy has no listener yet, although its source has one.
    EXPECT_TRUE(calls.empty());
    record(copy, "copy");
    tap({600, 100});
    // The source keeps its own listener after the copy is given one.
    tap({200, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"copy:began", "copy:ended", "button:began", "button:ended"}));
}

TEST_F(WidgetClone, ANaturalSizeStaysNaturalInTheCopy) {
    auto* image = ImageView::create("pic/red.png");
    auto* copy = static_cast<ImageView*>(image->clone());
    EXPECT_FALSE(copy->hasCustomSize());
    // The picture changes from 40 x 20 to 100 x 10. A copy that had stored the first size as a
    // custom one would not follow it.
    copy->loadTexture("pic/yellow.png");
    EXPECT_EQ(copy->getContentSize(), Size(100, 10));
}
