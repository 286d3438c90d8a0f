/*
 * Checks the stage-cleared dialog on a popup stack: its layout, and what next, replay, save and
 * the back key post, store and open. openAfterClearing(n) stores stage n + 1 before the dialog
 * opens, since by then the record points at the next stage. From there next leaves the stage
 * alone, while replay steps it back by one and writes it before telling the scene. The events land
 * in said as pairs of name and text.
 */
#include <gtest/gtest.h>

#include "data/game.h"
#include "popup/save.h"
#include "popup/success.h"
#include "popup_test.h"

namespace {

using engine::Point;
using Said = std::vector<std::pair<std::string, std::string>>;

class SuccessTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // Registered after the base SetUp. An event whose name is not in this list would never
        // show up in said.
        for (const char* name : {"nextlevel", "resumegame_success", "resumegame_replay"}) listenText(name);
    }
    // A stage cleared: the record already holds the next one.
    popup::Success* openAfterClearing(int stage) {
        data::Game::getInstance()->getUserGame();  // the first row, to write into
        data::Game::getInstance()->setStage(stage + 1);
        success = popup::Success::create();
        stack->addTopPop(success);
        slide();
        return success;
    }
    engine::Node* layoutRoot() const { return success->getChildByTag(11); }
    // Reads the record anew on each call, so it shows what was stored and not what the dialog
    // believes.
    static int storedStage() { return data::Game::getInstance()->getUserGame()["stage"].asInt(); }

    popup::Success* success = nullptr;
};

TEST_F(SuccessTest, TheRootSlidesFromAboveToTheCentreOverTheMask) {
    success = popup::Success::create();
    stack->addTopPop(success);
    const float w = visibleWidth(), h = visibleHeight();
    ASSERT_NE(layoutRoot(), nullptr);
    EXPECT_EQ(layoutRoot()->getLocalZOrder(), 2);
    EXPECT_EQ(layoutRoot()->getPosition(), Point(w / 2, h / 2 + h));
    EXPECT_EQ(success->getChildByTag(popup::PopBase::MASK_TAG)->getLocalZOrder(), 0);
    slide();
    EXPECT_NEAR(layoutRoot()->getPositionY(), h / 2, 0.01);
    EXPECT_FALSE(success->isInTransition());
    for (const char* name : {"nextBtn", "saveBtn", "replayBtn"}) {
        ASSERT_NE(widget(name), nullptr) << name;
        EXPECT_TRUE(widget(name)->isVisible()) << name;
    }
}

TEST_F(SuccessTest, NextAndTheBackKeyClickOncePostNextlevelAndSlideOut) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "nextBtn");
        said.clear();
        // Sets the click count back to zero for the second round; recording is switched on again
        // after the reset.
        engine::AudioEngine::getInstance()->resetForTests();
        engine::AudioEngine::getInstance()->setRecording(true);
        openAfterClearing(3);
        if (backKey) {
            EXPECT_TRUE(stack->closeTopPop());
        } else {
            tapWidget("nextBtn");
        }
        EXPECT_EQ(clicks(), 1u);
        EXPECT_EQ(said, (Said{{"nextlevel", "next"}}));
        // The event is already out while the dialog is still on the stack, so a listener runs
        // before the dialog is gone.
        EXPECT_EQ(stack->popNum(), 1) << "posted as the slide starts";
        // The key is consumed but posts no second event, as the count of 1 after the slide
        // confirms.
        EXPECT_TRUE(stack->closeTopPop()) << "swallowed";
        slide();
        EXPECT_EQ(stack->popNum(), 0);
        EXPECT_EQ(said.size(), 1u);
        EXPECT_EQ(storedStage(), 4) << "the stage is left as stored";
    }
}

TEST_F(SuccessTest, ReplayStepsTheStoredStageBackThenTellsTheScene) {
    const struct {
        int cleared;
        const char* event;
    } cases[] = {{1, "resumegame_success"}, {5, "resumegame_replay"}, {2, "resumegame_replay"}};
    // Clearing stage 1 stores 2 and replay steps back to 1, the one case that posts
    // resumegame_success. Clearing 5 stores 6, steps back to 5 and posts resumegame_replay.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cleared);
        said.clear();
        int stageWhenTold = 0;
        // Reads the stage inside the event itself. A check after the tap could not tell whether
        // the write came before or after the post.
        engine::ListenerHandle handle = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            c.event, [&stageWhenTold](engine::EventCustom*) { stageWhenTold = storedStage(); });
        openAfterClearing(c.cleared);
        tapWidget("replayBtn");
        EXPECT_EQ(said, (Said{{c.event, "reback"}}));
        EXPECT_EQ(stageWhenTold, c.cleared) << "stored before the event";
        EXPECT_TRUE(success->isInTransition());
        slide();
        EXPECT_EQ(stack->popNum(), 0);
        // The listener holds a reference to stageWhenTold, which ends with this pass; left
        // registered, it would write to a dead variable when the event comes again.
        engine::EventDispatcher::removeListener(handle);
    }
}

// Clearing 5 stores 6, and the first replay makes it 5. A second step would leave 4 and a second
// event. The back key adds no click, so the two clicks are the two touches.
TEST_F(SuccessTest, ASecondReplayTouchOrTheBackKeyAfterItStepsNothingBackAgain) {
    openAfterClearing(5);
    tapWidget("replayBtn");
    EXPECT_TRUE(stack->closeTopPop()) << "the same moment: swallowed";
    advance();
    tapWidget("replayBtn");
    advance(3);
    EXPECT_EQ(storedStage(), 5);
    EXPECT_EQ(said, (Said{{"resumegame_replay", "reback"}}));
    EXPECT_EQ(clicks(), 2u) << "each touch still clicks";
}

TEST_F(SuccessTest, ReplayWithAStoredStageBelowTwoDoesNothingAndTheDialogStaysUsable) {
    // Stores stage 1, which has no earlier stage to step back to. Replay must not start the slide
    // out either, or the next button would no longer answer.
    openAfterClearing(0);
    tapWidget("replayBtn");
    advance();
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(storedStage(), 1);
    EXPECT_FALSE(success->isInTransition());
    tapWidget("nextBtn");
    EXPECT_EQ(said, (Said{{"nextlevel", "next"}}));
}

TEST_F(SuccessTest, SaveClicksAndHandsOverToTheSaveListLeavingTheStageAsStored) {
    openAfterClearing(2);
    tapWidget("saveBtn");
    EXPECT_EQ(clicks(), 1u);
    EXPECT_TRUE(said.empty());
    // Saving steps nothing back: clearing 2 stored 3, and 3 it stays.
    EXPECT_EQ(storedStage(), 3);
    slide();
    EXPECT_EQ(stack->popNum(), 1);
    ASSERT_FALSE(stack->getChildren().empty());
    EXPECT_NE(dynamic_cast<popup::Save*>(stack->getChildren().back()), nullptr);
}

TEST_F(SuccessTest, ClosingWritesNoDebugLine) {
    openAfterClearing(1);
    stack->closeTopPop();
    slide();
    // One more step after the slide, so that a late destruction would still be caught in the log.
    advance();
    EXPECT_FALSE(logs().contains("~Success"));
}

}  // namespace
