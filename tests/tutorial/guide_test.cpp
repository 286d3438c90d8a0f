/*
 * Takes the slideshow through its five steps and checks which timeline segment plays, which scene
 * comes next and what progress is stored. Some tests tap and let frames pass, so the timeline
 * fires its own events; others hand an event straight to frameEvent() to reach a step's end
 * without waiting. Stored progress is a resume point and not a step number: entering step 4 stores
 * 2, entering step 5 stores 3, and finishing stores 5 and clears the first-play flag.
 */
#include <gtest/gtest.h>

#include "engine/ui/timeline.h"
#include "engine/ui/helper.h"
#include "game/game.h"
#include "popup/pop_up.h"
#include "popup/quit.h"
#include "tutorial/newbie_teach.h"
#include "tutorial/skip.h"
#include "tutorial/teach_game.h"
#include "tutorial_test.h"

namespace {

using engine::ui::FrameEvent;

class GuideTest : public TutorialTest {
protected:
    // Frames of a timeline segment at the slideshow's speed 0.8, with one to spare.
    void playFrames(int timelineFrames) { advance(static_cast<int>(timelineFrames / 0.8f) + 2); }
    static popup::PopUp* stackOf(Guide* guide) { return dynamic_cast<popup::PopUp*>(guide->getChildByName("popup")); }
    static engine::Node* skipButton(Guide* guide) { return engine::ui::Helper::seekNodeByName(guide, "skip"); }
};

TEST_F(GuideTest, StepOneMovesOnToStepTwoByItsTapAndItsEndEvent) {
    Guide* guide = startGuide(1);
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->getStepTimeline(), nullptr);
    EXPECT_EQ(guide->getStep(), 1);
    EXPECT_EQ(guide->getStepTimeline()->getEndFrame(), 30);
    EXPECT_TRUE(guide->getStepTimeline()->isPlaying());

    // Five frames at speed 0.8 are about four timeline frames, so the tap lands well inside the
    // 30-frame opening.
    advance(5);
    tapBackdrop();
    // The tap jumps to the page's close at once, without waiting for the opening.
    EXPECT_EQ(guide->getTapCount(), 2);
    EXPECT_EQ(guide->getStepTimeline()->getStartFrame(), 30);
    EXPECT_EQ(guide->getStepTimeline()->getEndFrame(), 60);

    // The tap counter starts at 1 on each step and counts ignored taps too, so it cannot tell
    // which page is showing; the segment does.
    tapBackdrop();
    EXPECT_EQ(guide->getTapCount(), 3) << "taps still count";
    EXPECT_EQ(guide->getStepTimeline()->getStartFrame(), 30) << "a second tap does nothing";

    // 30 timeline frames take 30 / 0.8 = 37.5 screen frames, played as 37 + 2 = 39. That reaches
    // the "end" at frame 60, which opens step 2 and sets the counter back to 1.
    playFrames(30);
    EXPECT_EQ(guide->getStep(), 2);
    EXPECT_EQ(guide->getTapCount(), 1);
    // Step 2's "break" at the end of its opening starts the looped demonstration.
    playFrames(30);
    EXPECT_TRUE(guide->getStepTimeline()->isLooping());
    EXPECT_EQ(guide->getStepTimeline()->getStartFrame(), 30);
    EXPECT_EQ(guide->getStepTimeline()->getEndFrame(), 190);
}

TEST_F(GuideTest, TheTapsAtStepsTwoAndFourHandOverToTheirExercises) {
    for (int step : {2, 4}) {
        SCOPED_TRACE(step);
        Guide* guide = startGuide(step);
        advance(10);
        tapBackdrop();
        engine::Node* stepLine = engine::ui::Helper::seekNodeByName(guide, "line");
        ASSERT_NE(stepLine, nullptr);
        // A few frames are enough for the chain to dim while the old scene is still running.
        advance(7);
        EXPECT_EQ(stepLine->getOpacity(), 50) << "the demonstration's chain dims";
        EXPECT_EQ(running<Guide>(), guide) << "the step fades out first";
        // The step's own fade and the cross-fade between scenes take 0.4 seconds each, with a
        // little to spare.
        advanceSeconds(0.4f + 0.4f + 0.05f);
        auto* teach = running<NewbieTeach>();
        ASSERT_NE(teach, nullptr);
        EXPECT_EQ(teach->getLevel(), step == 2 ? NewbieTeach::LINE : NewbieTeach::ROUND);
    }
}

TEST_F(GuideTest, FrameEventsFollowTheStepTable) {
    Guide* guide = startGuide(1);
    // Step 1 acts on "end" alone: a "break", an empty name and an unknown one leave it where it
    // is.
    guide->frameEvent({10, "break"});
    guide->frameEvent({10, ""});
    guide->frameEvent({10, "other"});
    EXPECT_EQ(guide->getStep(), 1);
    guide->frameEvent({60, "end"});
    EXPECT_EQ(guide->getStep(), 2);
    guide->frameEvent({60, "end"});
    EXPECT_EQ(guide->getStep(), 3) << "an end at step 2 also moves on";
    // A "break" starts a loop only on the steps with a demonstration, 2 and 4, so step 3 plays on.
    guide->frameEvent({10, "break"});
    EXPECT_EQ(guide->getStep(), 3);
    EXPECT_FALSE(guide->getStepTimeline()->isLooping());

    // From step 3 to step 4, whose loop runs to frame 175.
    guide->nextStep();
    guide->frameEvent({30, "break"});
    EXPECT_TRUE(guide->getStepTimeline()->isLooping());
    EXPECT_EQ(guide->getStepTimeline()->getEndFrame(), 175);
}

TEST_F(GuideTest, TheEndsOfStepsThreeAndFourOpenThePracticeGames) {
    for (auto [step, level] : {std::pair{3, TeachEntity::PLAIN}, std::pair{4, TeachEntity::BONUS}}) {
        SCOPED_TRACE(step);
        Guide* guide = startGuide(step);
        // The step reacts to the event's name. Step 4's layout holds only a "break", so its "end"
        // is handed in here.
        guide->frameEvent({150, "end"});
        advanceSeconds(0.45f);
        auto* game = running<TeachGame>();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getLevel(), level);
    }
}

TEST_F(GuideTest, EnteringStepsFourAndFiveStoresWhereAFirstTimePlayerResumes) {
    // The resume point is written only for a first-time player, so both starting values have to
    // hold before the steps are entered.
    ASSERT_TRUE(user()->getFirst());
    ASSERT_EQ(user()->getGuide(), 1);
    for (int step = 1; step <= 3; ++step) startGuide(step);
    advance(30);
    EXPECT_EQ(user()->getGuide(), 1) << "leaving at steps 1 to 3 starts again at step 1";

    Guide* guide = startGuide(4);
    advance(30);
    EXPECT_EQ(user()->getGuide(), 2);
    EXPECT_TRUE(skipButton(guide)->isVisible());
    guide = startGuide(5);
    advance(30);
    EXPECT_EQ(user()->getGuide(), 3);
    EXPECT_FALSE(skipButton(guide)->isVisible()) << "the last step cannot be skipped";

    storage.restart();
    EXPECT_EQ(data::User::getInstance()->getGuide(), 3);
    EXPECT_TRUE(data::User::getInstance()->getFirst());
}

TEST_F(GuideTest, AReplayFromTheHelpButtonStoresNothingUntilTheEndOfStepFive) {
    // A player who has finished. Entering step 4 or 5 as a first-time player would store 2 or 3,
    // so a 5 that stays shows that nothing was written.
    user()->setGuide(5);
    user()->setFirst(false);
    startGuide(4);
    advance(30);
    EXPECT_EQ(user()->getGuide(), 5);
    Guide* guide = startGuide(5);
    advance(30);
    EXPECT_EQ(user()->getGuide(), 5);

    user()->setGuide(3);  // so that the end's write shows
    guide->frameEvent({390, "end"});
    EXPECT_EQ(user()->getGuide(), 5);
    EXPECT_FALSE(user()->getFirst());
}

TEST_F(GuideTest, StepFiveTakesFiveTapsAndItsEndFinishesTheTutorial) {
    Guide* guide = startGuide(5);
    // 40 frames at speed 0.8 are 32 timeline frames, just past the opening's 30.
    advance(40);
    // Start and end frame of the segment each tap plays; every page starts where the one before it
    // ended.
    const int pages[][2] = {{30, 120}, {120, 210}, {210, 300}, {300, 360}, {360, 390}};
    for (const auto& page : pages) {
        tapBackdrop();
        EXPECT_EQ(guide->getStepTimeline()->getStartFrame(), page[0]);
        EXPECT_EQ(guide->getStepTimeline()->getEndFrame(), page[1]);
        // The last page is left unplayed: its "end" at frame 390 would finish the tutorial before
        // the extra tap below. A page of 90 frames plays for 112 + 2 = 114.
        if (page[0] != 360) playFrames(page[1] - page[0]);
        EXPECT_EQ(user()->getGuide(), 3);
    }
    tapBackdrop();
    // The counter began at 1, so the five page taps and this extra one make 7.
    EXPECT_EQ(guide->getTapCount(), 7);
    EXPECT_EQ(guide->getStepTimeline()->getStartFrame(), 360) << "a seventh tap does nothing";

    playFrames(30);
    // The progress is stored when the "end" fires, before the cross-fade to the game is over.
    EXPECT_EQ(user()->getGuide(), 5);
    EXPECT_FALSE(user()->getFirst());
    advanceSeconds(0.45f);
    EXPECT_NE(running<Game>(), nullptr) << "the first stage";
    storage.restart();
    EXPECT_EQ(data::User::getInstance()->getGuide(), 5);
    EXPECT_FALSE(data::User::getInstance()->getFirst());
}

TEST_F(GuideTest, EverySlideshowPlaysTheMenuMusicAndShowsItsHintsAtTheTop) {
    Guide* guide = startGuide(1);
    bool menuMusic = false;
    for (const auto& call : engine::AudioEngine::getInstance()->recordedCalls()) {
        // One matching call anywhere in the record is enough; other sounds and their order do not
        // matter.
        menuMusic |= call.kind == engine::AudioEngine::Call::Kind::PlayMusic && call.path == "music/gateway.mp3";
    }
    EXPECT_TRUE(menuMusic);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Point skip = centreOf(skipButton(guide));
    EXPECT_NEAR(skip.x, visible.width - 71, 0.5f);
    EXPECT_NEAR(skip.y, visible.height - 71, 0.5f);
    const engine::Point hint = centreOf(engine::ui::Helper::seekNodeByName(guide, "next"));
    EXPECT_NEAR(hint.x, visible.width / 2, 0.5f);
    EXPECT_NEAR(hint.y, skip.y, 0.5f);
}

TEST_F(GuideTest, TheSkipButtonOpensTheConfirmationAndTheBackKeyFollowsTheDialogRule) {
    Guide* guide = startGuide(2);
    // A real tap at the button's place, not a call to its handler, so it also shows that the
    // backdrop below does not count it.
    tap(centreOf(skipButton(guide)));
    EXPECT_EQ(clicks(), 1u);
    popup::PopUp* stack = stackOf(guide);
    ASSERT_EQ(stack->popNum(), 1);
    EXPECT_EQ(guide->getTapCount(), 1) << "the skip button takes its tap";
    advance(kSlideFrames);

    // Each press of the back key deals with one layer: the first closes the dialog, the second
    // shows the quit prompt, the third ends the program.
    pressBack();
    advance(kSlideFrames);
    EXPECT_EQ(stack->popNum(), 0);
    pressBack();
    EXPECT_NE(guide->getChildByName("quit"), nullptr);
    EXPECT_TRUE(guide->isQuitShown());
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    pressBack();
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

}  // namespace
