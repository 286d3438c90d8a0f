/*
 * Tests who gets the back key: an open dialog first, then the scene's own step if there is one,
 * and last the quit confirmation, where a second press ends the app. The Modals object listens for
 * as long as it exists, so creating and destroying it switches the handling on and off. A press
 * during a dialog's slide is used up without doing anything.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/helper.h"
#include "popup/modals.h"
#include "popup/quit.h"
#include "popup_test.h"
#include "sample_pop.h"

namespace {

using engine::KeyCode;

// The back key of a scene whose confirmation goes at z 1000.
class ModalsTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        keys = std::make_unique<popup::Modals>(root, 1000);
    }
    // The Modals object was given the root node, so it goes before the base class takes the scene
    // down.
    void TearDown() override {
        keys.reset();
        PopupTest::TearDown();
    }

    // Counts by name, because an old confirmation may still be leaving while a new one is up;
    // getChildByName would return just one of them.
    size_t quits() const {
        size_t n = 0;
        for (engine::Node* child : root->getChildren()) n += child->getName() == "quit";
        return n;
    }
    bool ended() const { return engine::Director::getInstance()->isEnded(); }
    void pressKey(KeyCode key) {
        // Press and release are queued together and handled in the single frame that follows.
        engine::Director::getInstance()->queueKey(key, true);
        engine::Director::getInstance()->queueKey(key, false);
        advance();
    }

    std::unique_ptr<popup::Modals> keys;
};

TEST_F(ModalsTest, AnOpenDialogIsClosedFirstAndAPressDuringItsSlideIsSwallowed) {
    auto* pop = SamplePop::create();
    stack->addTopPop(pop);
    pressBack();
    EXPECT_EQ(pop->closes, 0) << "sliding in";
    slide();

    pressBack();
    EXPECT_EQ(pop->closes, 1);
    pressBack();
    EXPECT_EQ(pop->closes, 1) << "sliding out";
    EXPECT_EQ(quits(), 0u);
    slide();
    ASSERT_EQ(stack->popNum(), 0);

    // With the stack empty, the same key gets through to the confirmation, so the 0 before was due
    // to the dialog.
    pressBack();
    EXPECT_EQ(quits(), 1u);
}

TEST_F(ModalsTest, WithNoDialogTheConfirmationComesUpAndAgainTheAppEnds) {
    pressBack();
    ASSERT_EQ(quits(), 1u);
    EXPECT_EQ(root->getChildByName("quit")->getLocalZOrder(), 1000);
    EXPECT_TRUE(keys->quitShown());
    EXPECT_FALSE(ended());

    pressBack();
    EXPECT_TRUE(ended());
    EXPECT_EQ(quits(), 1u);
    EXPECT_EQ(clicks(), 0u) << "ends without asking the Java side";
}

TEST_F(ModalsTest, AfterNoTheNextPressBringsUpANewConfirmationWhileTheOldOneLeaves) {
    pressBack();
    slide();
    engine::Node* old = root->getChildByName("quit");
    engine::ui::Widget* no = engine::ui::Helper::seekWidgetByName(old, "no");
    tap(centreOf(no));
    // The confirmation stops counting as shown as soon as No is tapped, though its node stays in
    // the tree until it has slid away. That is why the next press opens another one and doesn't
    // end the app.
    EXPECT_FALSE(keys->quitShown());

    pressBack();
    EXPECT_EQ(quits(), 2u);
    EXPECT_TRUE(keys->quitShown());
    EXPECT_FALSE(ended());
    slide();
    EXPECT_EQ(quits(), 1u) << "the old one has gone";
}

TEST_F(ModalsTest, OnlyTheBackKeysReleaseActs) {
    // Only the press is queued, with no release, so nothing may happen.
    engine::Director::getInstance()->queueKey(KeyCode::Back, true);
    advance();
    EXPECT_EQ(quits(), 0u);
    for (KeyCode other : {KeyCode::Enter, KeyCode::Space, KeyCode::Menu, KeyCode::Unknown}) pressKey(other);
    EXPECT_EQ(quits(), 0u);
}

TEST_F(ModalsTest, TheScenesOwnStepRunsOnlyWithNoDialogAndCanStopTheKey) {
    // The old object has to go first. Assigning straight away would construct the new one while
    // the old still listened to the same key.
    keys.reset();
    int asked = 0;
    bool handled = true;
    // The return value decides what follows: true stops the key here, false lets it go on to the
    // confirmation. It is captured by reference, so changing handled later affects the same
    // callback.
    keys = std::make_unique<popup::Modals>(root, 10, [&] {
        ++asked;
        return handled;
    });
    stack->addTopPop(SamplePop::create());
    slide();
    pressBack();
    EXPECT_EQ(asked, 0);
    slide();

    pressBack();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(quits(), 0u);
    handled = false;
    // The step is asked again, making 2, and this time the confirmation appears at the z given to
    // this object, 10.
    pressBack();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(root->getChildByName("quit")->getLocalZOrder(), 10);
}

TEST_F(ModalsTest, OnceGoneItHearsNothing) {
    keys.reset();
    pressBack();
    EXPECT_EQ(quits(), 0u);
    // No expectation follows; a confirmation created while no Modals exists merely has to get
    // through a frame.
    popup::Quit::create();
    advance();
}

}  // namespace
