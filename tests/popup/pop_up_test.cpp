/*
 * Pins down how popup::PopUp stacks dialogs and how popup::PopBase slides them in and out, with
 * SamplePop as the dialog under test. Timing is checked by frame, where a slide takes 31: the
 * first shows the start and the next 30 move it. A dialog refuses to be covered or closed while it
 * moves, so tests settle it with slide() before the next step. SamplePop::alive and `closes` show
 * which dialogs were released and which were asked to close.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/runtime/gl_view.h"
#include "engine/ui/button.h"
#include "popup_test.h"
#include "sample_pop.h"

namespace {

using engine::Point;

class PopUpTest : public PopupTest {
protected:
    // Returns at once with the dialog still at the start of its slide-in; openSettled() is for
    // tests that need it at rest.
    SamplePop* open() {
        SamplePop* pop = SamplePop::create();
        stack->addTopPop(pop);
        return pop;
    }
    // Open and wait until it has settled.
    SamplePop* openSettled() {
        SamplePop* pop = open();
        slide();
        return pop;
    }
    // Reads the dialog itself, so it may be asked only about one that has not been released yet.
    bool onStack(popup::PopBase* pop) const { return pop->getParent() == stack; }
};

TEST_F(PopUpTest, DialogsStackInOpeningOrderAtRisingZ) {
    SamplePop* first = openSettled();
    SamplePop* second = openSettled();
    EXPECT_EQ(stack->popNum(), 2);
    // The z follows the place in the stack, counted from 1.
    EXPECT_EQ(first->getLocalZOrder(), 1);
    EXPECT_EQ(second->getLocalZOrder(), 2);
    EXPECT_EQ(first->getTag(), engine::Node::kInvalidTag);

    // Only the top one is asked to close.
    EXPECT_TRUE(stack->closeTopPop());
    EXPECT_EQ(second->closes, 1);
    EXPECT_EQ(first->closes, 0);
    slide();
    EXPECT_EQ(stack->popNum(), 1);
    EXPECT_TRUE(onStack(first));
    EXPECT_EQ(SamplePop::alive, 1) << "the closed dialog is released";
}

TEST_F(PopUpTest, ADialogIsRefusedWhileTheTopOneSlidesInOrOut) {
    struct Case {
        const char* when;
        std::function<void(SamplePop*)> prepare;
    };
    // Each entry brings the top dialog into one kind of movement; the loop then tries to add a
    // second dialog and expects the same refusal.
    const Case cases[] = {
        {"in the frame the top one opened", [](SamplePop*) {}},
        {"while the top one slides in", [this](SamplePop*) { advanceSeconds(0.3f); }},
        {"while the top one slides out", [this](SamplePop*) {
             slide();
             stack->closeTopPop();
             advance();
         }},
    };
    for (const Case& c : cases) {
        SamplePop* top = open();
        c.prepare(top);
        SamplePop* refused = SamplePop::create();
        stack->addTopPop(refused);
        EXPECT_EQ(stack->popNum(), 1) << c.when;
        // Has to be read before the next frame, which releases the refused dialog. After that only
        // the top one is left, hence `alive` at 1.
        EXPECT_EQ(refused->getParent(), nullptr) << c.when;
        advance();
        EXPECT_EQ(SamplePop::alive, 1) << c.when << ": the refused dialog is dropped at the end of the frame";
        // Clear the stack for the next case.
        slide();
        // In the slide-out case the slide above has already emptied the stack, and this call finds
        // nothing to close.
        stack->closeTopPop();
        slide();
        ASSERT_EQ(stack->popNum(), 0) << c.when;
    }
}

TEST_F(PopUpTest, CloseTopPopIsFalseOnlyWithNoDialogAndSwallowsRequestsDuringSlides) {
    EXPECT_FALSE(stack->closeTopPop());

    SamplePop* pop = open();
    advanceSeconds(0.3f);
    EXPECT_TRUE(stack->closeTopPop()) << "sliding in";
    EXPECT_EQ(pop->closes, 0);

    // 0.3 and 0.3 make 0.6 seconds, more than the half second of the slide, so the dialog is at
    // rest and takes the request.
    advanceSeconds(0.3f);
    EXPECT_TRUE(stack->closeTopPop());
    EXPECT_EQ(pop->closes, 1);
    advance();
    EXPECT_TRUE(stack->closeTopPop()) << "sliding out";
    EXPECT_EQ(pop->closes, 1);
    EXPECT_EQ(stack->popNum(), 1) << "still on the stack while it slides out";

    slide();
    EXPECT_EQ(stack->popNum(), 0);
    // False is the answer that lets a caller do something else with the back key; a swallowed
    // request still returns true.
    EXPECT_FALSE(stack->closeTopPop());
    stack->popBack();  // on an empty stack: nothing
    EXPECT_EQ(stack->popNum(), 0);
}

TEST_F(PopUpTest, TheSlideInDropsOneHeightInHalfASecondWithAnOvershoot) {
    const float h = visibleHeight();
    const float restY = h / 2;
    SamplePop* pop = open();
    EXPECT_TRUE(pop->isInTransition());
    EXPECT_FLOAT_EQ(pop->panel->getPositionY(), restY + h);
    float lowest = pop->panel->getPositionY();
    // The loop runs 30 frames, and the dialog must be in transition after each of them. The 31st,
    // after the loop, brings it to rest.
    for (int frame = 1; frame < kSlideFrames; ++frame) {
        advance();
        lowest = std::min(lowest, pop->panel->getPositionY());
        ASSERT_TRUE(pop->isInTransition()) << "frame " << frame;
    }
    // A slide without overshoot would have its lowest point at restY itself and fail here.
    EXPECT_LT(lowest, restY - 50) << "back-out overshoots below the resting place";
    advance();
    EXPECT_NEAR(pop->panel->getPositionY(), restY, 0.01);
    EXPECT_FALSE(pop->isInTransition());
}

TEST_F(PopUpTest, TheSlideOutRisesSlowlyFirstFadesTheMaskAndPopsAtItsEnd) {
    const float h = visibleHeight();
    SamplePop* pop = openSettled();
    ASSERT_EQ(pop->mask()->getOpacity(), 127);
    stack->closeTopPop();
    EXPECT_TRUE(pop->isInTransition());
    // The first of the 16 frames shows the start, so 15 of the 30 moving frames have passed, which
    // is half the slide.
    advance(16);
    // Ease-in of rate 2.5: a quarter of a second in, 0.5^2.5 of the way.
    EXPECT_NEAR(pop->panel->getPositionY() - h / 2, h * std::pow(0.5f, 2.5f), 3);
    // The fade runs evenly: half of 127 is 63.5. The panel, eased in, has covered only about 0.18
    // of its way by then, some 220 of 1242.
    EXPECT_NEAR(pop->mask()->getOpacity(), 64, 2);
    EXPECT_EQ(stack->popNum(), 1);
    // 16 and 14 make 30 frames, one short of the end, so the dialog is still there; the next frame
    // pops it.
    advance(14);
    EXPECT_EQ(stack->popNum(), 1);
    advance();
    EXPECT_EQ(stack->popNum(), 0);
    EXPECT_EQ(stack->getChildrenCount(), 0u);
    EXPECT_EQ(SamplePop::alive, 0);
}

TEST_F(PopUpTest, TheMaskCoversTheVisibleAreaFadesInAndSwallowsEveryTouch) {
    struct Case {
        float frameWidth;  // of a 621-pixel-high frame
        float visibleWidth;
    };
    // The design height of 1242 is twice the frame's 621, so the visible width is twice the
    // frame's too: 1104 gives 2208 and 1300 gives 2600.
    for (const Case c : {Case{1104, 2208}, Case{1300, 2600}}) {
        SCOPED_TRACE(c.visibleWidth);
        engine::GLView* view = engine::GLView::create("test");
        view->setFrameSize(c.frameWidth, 621);
        view->setDesignResolutionSize(2208, 1242, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance()->setOpenGLView(view);
        ASSERT_FLOAT_EQ(visibleWidth(), c.visibleWidth);

        int taps = 0;
        auto* below = engine::ui::Button::create("pic/ui/btn_green_normal.png");
        below->setPosition(150, 150);
        // Counts completed taps only. The listener refers to this pass's `taps`, and the button is
        // removed at the end of the pass, before the counter goes.
        below->addTouchEventListener([&taps](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
            taps += type == engine::ui::Widget::TouchEventType::Ended;
        });
        root->addChild(below, 0);

        SamplePop* pop = open();
        auto* mask = pop->mask();
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->getLocalZOrder(), 0);
        EXPECT_EQ(mask->getOpacity(), 0);
        // The larger ratio wins, so one uniform scale covers both directions: 2208 / 256 is 8.625,
        // against about 4.85 for the height.
        EXPECT_FLOAT_EQ(mask->getScale(), std::max(c.visibleWidth / 256, 1242.0f / 256));
        EXPECT_EQ(mask->getPosition(), Point(c.visibleWidth / 2, 621));
        const engine::Rectangle covered = mask->getBoundingBox();
        EXPECT_LE(covered.getMinX(), 0);
        EXPECT_GE(covered.getMaxX(), c.visibleWidth);
        EXPECT_LE(covered.getMinY(), 0);
        EXPECT_GE(covered.getMaxY(), 1242);
        slide();
        EXPECT_EQ(mask->getOpacity(), 127);

        tap({150, 150});
        EXPECT_EQ(taps, 0) << "the mask takes the touch";
        EXPECT_EQ(pop->closes, 0) << "a touch outside the panel does nothing";

        stack->closeTopPop();
        slide();
        tap({150, 150});
        EXPECT_EQ(taps, 1) << "reachable again once the dialog has gone";
        below->removeFromParent();
    }
}

TEST_F(PopUpTest, AHandOverLeavesTheNextDialogAloneOnTheStackAtZ1AndTheSceneDimmedThroughout) {
    SamplePop* outgoing = openSettled();
    SamplePop* next = nullptr;
    // The factory is kept until the slide-out ends, and `next` stays null until then. The
    // hand-over asked right after it must be ignored.
    outgoing->handTo([&next] { return next = SamplePop::create(); });
    outgoing->handTo([] { return SamplePop::create(); });
    advance(16);
    EXPECT_EQ(stack->popNum(), 1);
    EXPECT_TRUE(onStack(outgoing));
    EXPECT_TRUE(stack->closeTopPop()) << "a back key meanwhile is swallowed";
    EXPECT_EQ(outgoing->closes, 0);
    EXPECT_EQ(outgoing->mask()->getOpacity(), 127);
    EXPECT_EQ(next, nullptr) << "made only when the slide-out ends";

    // Every frame of the hand-over shows the scene dimmed: the next mask
    // starts where the outgoing one stood, not from 0.
    for (int frame = 0; frame < 15; ++frame) {
        advance();
        // Once `next` exists the outgoing dialog is off the stack and about to be released, so its
        // mask must no longer be the one read.
        const SamplePop* shown = next ? next : outgoing;
        EXPECT_EQ(shown->mask()->getOpacity(), 127) << "frame " << frame;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(stack->popNum(), 1);
    EXPECT_TRUE(onStack(next));
    EXPECT_EQ(next->getLocalZOrder(), 1);
    EXPECT_EQ(stack->getChildrenCount(), 1u);
    EXPECT_TRUE(next->isInTransition()) << "the next one slides in";
    advance();
    EXPECT_EQ(SamplePop::alive, 1) << "the second hand-over asked during the slide did nothing";

    slide();
    stack->closeTopPop();
    slide();
    ASSERT_EQ(stack->popNum(), 0);
}

TEST_F(PopUpTest, ADialogCanLeaveTheStackFromItsOwnButtonsHandler) {
    SamplePop* pop = openSettled();
    const Point button = pop->panel->convertToWorldSpace({SamplePop::kPanelWide / 2, SamplePop::kPanelHigh / 2});
    // The handler takes the dialog off the stack while its own button is still handling the touch.
    // No slide() follows: stack and dialog must both be clear when the tap is over.
    tap(button);
    EXPECT_EQ(stack->popNum(), 0);
    EXPECT_EQ(SamplePop::alive, 0);

    SamplePop* again = open();
    EXPECT_TRUE(onStack(again));
    EXPECT_EQ(again->getLocalZOrder(), 1);
}

TEST_F(PopUpTest, ANullDialogIsIgnoredWithALogLine) {
    stack->addTopPop(nullptr);
    EXPECT_EQ(stack->popNum(), 0);
    // False shows that the null left no entry behind that would count as an open dialog.
    EXPECT_FALSE(stack->closeTopPop());
    EXPECT_EQ(logs().count("PopUp::addTopPop: no dialog to add"), 1u);
}

}  // namespace
