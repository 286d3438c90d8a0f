/*
 * Drives popup::Modals with key presses and taps on the running scene of PopupTest, and checks
 * what it reports as top, whether it holds the game and where a back press goes. Dialogs enter
 * either straight through `stack` or through `keys->open`, which can make them wait. slide() lets
 * an animation finish, so a check before it sees a dialog or confirmation still moving, and one
 * after it sees it settled or gone.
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

// The rule of what stands over a scene, in one place (popup::Modals): the
// quit confirmation lies over a hint, a hint over the dialog stack; a dialog
// closing for good no longer holds the game, one handing over still does; and
// the back key answers whatever is on top. The scene's confirmation goes at
// z 1000.
class OneModalOnTop : public PopupTest {
protected:
    // `keys` is built on `root`, which exists only once the base SetUp has run. TearDown goes the
    // other way round and destroys `keys` first.
    void SetUp() override {
        PopupTest::SetUp();
        keys = std::make_unique<popup::Modals>(root, 1000);
    }
    void TearDown() override {
        keys.reset();
        PopupTest::TearDown();
    }

    // Counts direct children of `root` by name, so a confirmation still sliding out counts until
    // it is removed. quitShown() differs: it turns false at the "no".
    size_t quits() const {
        size_t n = 0;
        for (engine::Node* child : root->getChildren()) n += child->getName() == "quit";
        return n;
    }
    bool ended() const { return engine::Director::getInstance()->isEnded(); }
    void pressKey(KeyCode key) {
        engine::Director::getInstance()->queueKey(key, true);
        engine::Director::getInstance()->queueKey(key, false);
        advance();
    }

    std::unique_ptr<popup::Modals> keys;
};

using Top = popup::Modals::Top;

// The three are raised as confirmation, dialog, hint, so the expected order cannot come from which
// one was opened last.
TEST_F(OneModalOnTop, TheConfirmationLiesOverAHintAndAHintOverTheDialogs) {
    EXPECT_EQ(keys->top(), Top::None);
    EXPECT_TRUE(keys->clear());
    pressBack();
    EXPECT_EQ(keys->top(), Top::Quit);
    stack->addTopPop(SamplePop::create());
    slide();
    keys->setHintUp(true);
    EXPECT_EQ(keys->top(), Top::Quit);
    EXPECT_TRUE(keys->anyUp());
    EXPECT_FALSE(keys->clear());
    slide();
    tap(centreOf(engine::ui::Helper::seekWidgetByName(root->getChildByName("quit"), "no")));
    EXPECT_EQ(keys->top(), Top::Hint);
    keys->setHintUp(false);
    EXPECT_EQ(keys->top(), Top::Dialog);
}

TEST_F(OneModalOnTop, EachSceneCountsOnlyTheConfirmationItRaised) {
    // Another scene's, as when the menu's back key comes in the same frame as Play.
    popup::Quit::create();
    EXPECT_EQ(keys->top(), Top::None);
    EXPECT_FALSE(keys->holds().held());
    pressBack();
    EXPECT_TRUE(keys->quitShown());
    EXPECT_TRUE(keys->holds().heldBy(popup::Holds::Owner::Quit));
    // Sent by hand and without a payload, like the event of a confirmation `keys` did not raise:
    // the name alone must not make it drop its own.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(popup::Quit::MOVEOUT);
    EXPECT_TRUE(keys->quitShown()) << "another one's \"no\"";
    slide();
    tap(centreOf(engine::ui::Helper::seekWidgetByName(root->getChildByName("quit"), "no")));
    EXPECT_FALSE(keys->quitShown());
    EXPECT_FALSE(keys->holds().held());
    EXPECT_FALSE(ended());
}

TEST_F(OneModalOnTop, ADialogClosingForGoodNoLongerHoldsTheGameOneHandingOverStillDoes) {
    auto* closing = SamplePop::create();
    stack->addTopPop(closing);
    slide();
    // Until the slide ends the three answers part: popNum() is still 1, anyUp() is already false,
    // clear() is not yet true.
    stack->closeTopPop();
    EXPECT_EQ(stack->popNum(), 1) << "still sliding out";
    EXPECT_FALSE(keys->anyUp()) << "the game comes back as it leaves";
    EXPECT_FALSE(keys->clear()) << "but no new dialog lands before it is gone";
    slide();
    EXPECT_TRUE(keys->clear());

    auto* outgoing = SamplePop::create();
    stack->addTopPop(outgoing);
    slide();
    // Not even for a moment between the one going and the next one landing.
    bool letGo = false;
    // The callback also catches a release that is taken back within one frame, which the check of
    // top() after each frame would miss.
    keys->holds().onChange([&] { letGo = letGo || !keys->holds().held(); });
    outgoing->handTo([] { return SamplePop::create(); });
    // Two slides of 31 frames, 62 in all, cover the outgoing dialog leaving and the next one
    // arriving.
    for (int frame = 0; frame < 2 * kSlideFrames; ++frame) {
        advance();
        EXPECT_EQ(keys->top(), Top::Dialog) << "frame " << frame;
    }
    EXPECT_FALSE(letGo) << "the board was let go during the hand-over";
    // The callback refers to the local `letGo`, while `keys` lives on until TearDown, so it has to
    // be taken off before the test returns.
    keys->holds().onChange(nullptr);
}

TEST_F(OneModalOnTop, TheBackKeyAnswersTheConfirmationOverADialog) {
    pressBack();
    ASSERT_EQ(quits(), 1u);
    // A dialog that comes up under the confirmation (a stage ending meanwhile).
    auto* pop = SamplePop::create();
    stack->addTopPop(pop);
    slide();
    pressBack();
    EXPECT_TRUE(ended()) << "the confirmation is on top";
    EXPECT_EQ(pop->closes, 0) << "the dialog under it is left alone";
}

TEST_F(OneModalOnTop, ADialogOpenedDuringASlideWaitsAndLandsOnceTheSlideEnds) {
    auto* first = SamplePop::create();
    keys->open(first);
    auto* second = SamplePop::create();
    // stack->addTopPop would refuse a dialog at this moment; open() keeps it and adds it later.
    keys->open(second);
    EXPECT_EQ(stack->popNum(), 1);
    EXPECT_TRUE(keys->dialogOpen());
    slide();
    // One frame beyond the slide gives the waiting dialog time to land.
    advance();
    ASSERT_EQ(stack->popNum(), 2);
    EXPECT_EQ(stack->topPop(), second);

    // The same while the top one slides out: it lands alone once that is gone.
    slide();
    stack->closeTopPop();
    stack->closeTopPop();
    auto* third = SamplePop::create();
    keys->open(third);
    slide();
    advance();
    EXPECT_EQ(stack->topPop(), third);
}

TEST_F(OneModalOnTop, WhatWaitsForAnEmptyStackRunsOnceTheLastDialogHasGone) {
    int ran = 0;
    keys->whenStackEmpty([&] { ++ran; });
    EXPECT_EQ(ran, 1) << "at once on an empty stack";
    stack->addTopPop(SamplePop::create());
    slide();
    stack->closeTopPop();
    // The dialog is still leaving, so the stack is not empty yet: the count stays at 1 and reaches
    // 2 only after the slide.
    keys->whenStackEmpty([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    slide();
    advance();
    EXPECT_EQ(ran, 2);
}

TEST_F(OneModalOnTop, AnOpenDialogIsClosedFirstAndAPressDuringItsSlideIsSwallowed) {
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
    // The dialog is released when this slide ends, so `pop` and its counter must not be read
    // afterwards.
    slide();
    ASSERT_EQ(stack->popNum(), 0);

    pressBack();
    EXPECT_EQ(quits(), 1u);
}

TEST_F(OneModalOnTop, WithNoDialogTheConfirmationComesUpAndAgainTheAppEnds) {
    pressBack();
    ASSERT_EQ(quits(), 1u);
    EXPECT_EQ(root->getChildByName("quit")->getLocalZOrder(), 1000);
    EXPECT_TRUE(keys->quitShown());
    EXPECT_FALSE(ended());

    // No slide() comes between the two presses: the second one is answered although the
    // confirmation has only just appeared.
    pressBack();
    EXPECT_TRUE(ended());
    EXPECT_EQ(quits(), 1u);
    EXPECT_EQ(clicks(), 0u) << "ends without asking the Java side";
}

TEST_F(OneModalOnTop, AfterNoTheNextPressBringsUpANewConfirmationWhileTheOldOneLeaves) {
    pressBack();
    slide();
    engine::Node* old = root->getChildByName("quit");
    engine::ui::Widget* no = engine::ui::Helper::seekWidgetByName(old, "no");
    tap(centreOf(no));
    EXPECT_FALSE(keys->quitShown());

    // Both confirmations are now children named "quit", so they are told apart by count and not by
    // getChildByName.
    pressBack();
    EXPECT_EQ(quits(), 2u);
    EXPECT_TRUE(keys->quitShown());
    EXPECT_FALSE(ended());
    slide();
    EXPECT_EQ(quits(), 1u) << "the old one has gone";
}

TEST_F(OneModalOnTop, OnlyTheBackKeysReleaseActs) {
    // The press goes in without its release, so nothing may come up.
    engine::Director::getInstance()->queueKey(KeyCode::Back, true);
    advance();
    EXPECT_EQ(quits(), 0u);
    for (KeyCode other : {KeyCode::Enter, KeyCode::Space, KeyCode::Menu, KeyCode::Unknown}) pressKey(other);
    EXPECT_EQ(quits(), 0u);
}

TEST_F(OneModalOnTop, TheScenesOwnStepRunsOnlyWithNoDialogAndCanStopTheKey) {
    // Without this reset the new Modals would be built while the old one still exists, because
    // make_unique runs before the assignment destroys the old object.
    keys.reset();
    int asked = 0;
    bool handled = true;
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
    // With false returned the key goes on to raise the confirmation, this time at the z of 10
    // given above.
    handled = false;
    pressBack();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(root->getChildByName("quit")->getLocalZOrder(), 10);
}

TEST_F(OneModalOnTop, OnceGoneItHearsNothing) {
    keys.reset();
    pressBack();
    EXPECT_EQ(quits(), 0u);
    // No expectation follows: the creation and the frame after it only have to run through with
    // `keys` destroyed.
    popup::Quit::create();
    advance();
}

}  // namespace
