/*
 * Exercises the pause menu and the confirmation behind its give-up button, from a tap or back key
 * to the events posted, the stack, the stored game and the running scene. SetUp stores a game in
 * progress and listens for the four texts the two dialogs may post, which arrive in `said` in
 * order. Ways out that stay in the game are followed on `stack`; those that leave are checked by
 * mainMenuRuns() and by what is left in storage.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/game.h"
#include "engine/ui/helper.h"
#include "menu/main.h"
#include "popup/pause.h"
#include "popup/quit_game.h"
#include "popup_test.h"

namespace {

using engine::Point;
using Said = std::vector<std::pair<std::string, std::string>>;

class PauseTest : public PopupTest {
protected:
    // Stage 3 and score 450 are what the stored game must still show after "backmenu". The log
    // entry gives the "yes" test a checkpoint to find cleared.
    void SetUp() override {
        PopupTest::SetUp();
        for (const char* name : {"backyouxi", "resumeendless", "pauselayer", "endgametomain"}) listenText(name);
        data::Game* game = data::Game::getInstance();
        game->getUserGame();
        game->setStage(3);
        game->setScore(450);
        game->addUserGameLog();
    }
    // Returns the menu settled, since a button tapped or a close asked during the slide-in would
    // not take effect.
    popup::Pause* open(bool endless) {
        auto* pause = popup::Pause::create(endless);
        stack->addTopPop(pause);
        slide();
        return pause;
    }
    // Null unless exactly one dialog is on the stack and it is a Dialog. A check for the next
    // dialog therefore also proves that the previous one has gone.
    template <class Dialog>
    Dialog* top() const {
        return stack->popNum() == 1 ? dynamic_cast<Dialog*>(stack->getChildren().at(0)) : nullptr;
    }
    // The test's own scene must have been replaced, and the new one must hold a single child of
    // type Main.
    bool mainMenuRuns() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running != scene && running && running->getChildrenCount() == 1 &&
               dynamic_cast<Main*>(running->getChildren().at(0));
    }
    // Someone else's listeners of names the play scene listens to: a dialog
    // that leaves for the main menu removes none of them (the play scene
    // removes its own as it is left).
    void listenAsOthers() {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const char* name : {"nextlevel", "userStageChange", "userGoldChange", "userLetterChange"}) {
            dispatcher->addCustomEventListener(name, [this](engine::EventCustom*) { ++othersHeard; });
        }
    }
    // Dispatches each of the four names once, so with listenAsOthers() in place `othersHeard` must
    // come to 4; a lower count means a listener was removed. The payloads point to locals and are
    // valid only during the dispatch.
    void postAll() {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // With their payloads: the main menu that may run by now reads the gold.
        std::string command = "next";
        int value = 0;
        dispatcher->dispatchCustomEvent("nextlevel", &command);
        for (const char* name : {"userStageChange", "userGoldChange", "userLetterChange"}) {
            dispatcher->dispatchCustomEvent(name, &value);
        }
    }
    static int storedStage() { return data::Game::getInstance()->getUserGame()["stage"].asInt(); }

    int othersHeard = 0;
};

TEST_F(PauseTest, TheEndlessMenuRestartsAndTheNormalMenuGivesUp) {
    for (bool endless : {true, false}) {
        SCOPED_TRACE(endless ? "endless" : "normal");
        popup::Pause* pause = open(endless);
        engine::Node* layoutRoot = pause->getChildByTag(11);
        ASSERT_NE(layoutRoot, nullptr);
        EXPECT_EQ(layoutRoot->getLocalZOrder(), 1);
        EXPECT_NEAR(layoutRoot->getPositionY(), visibleHeight() / 2, 0.01);
        EXPECT_EQ(widget("giveup")->isVisible(), !endless);
        EXPECT_EQ(widget("giveup")->isEnabled(), !endless);
        EXPECT_EQ(widget("giveuplabel")->isVisible(), !endless);
        EXPECT_EQ(widget("resume")->isVisible(), endless);
        EXPECT_EQ(widget("resume")->isEnabled(), endless);
        EXPECT_EQ(widget("resumelabel")->isVisible(), endless);
        // Only a stage is kept for later: each menu's note says what leaving does.
        EXPECT_EQ(widget("note")->isVisible(), !endless);
        EXPECT_EQ(widget("endlessnote")->isVisible(), endless);
        // This is the button the current mode hides. Its own centre is probed, so a refusal comes
        // from its state and not from a missed position.
        const Point lower = centreOf(widget(endless ? "giveup" : "resume"));
        EXPECT_FALSE(widget(endless ? "giveup" : "resume")->acceptsTouchAt(lower));
        // The stack must be empty again before the next pass, as a second menu would land on top
        // of this one.
        stack->closeTopPop();
        slide();
        ASSERT_EQ(stack->popNum(), 0);
    }
}

TEST_F(PauseTest, BackgameClicksTheBackKeyDoesNotAndBothResumeTheGame) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "backgame");
        // Events and recorded sounds outlive a pass of the loop; without clearing them the second
        // pass would also count the first one's.
        said.clear();
        engine::AudioEngine::getInstance()->resetForTests();
        engine::AudioEngine::getInstance()->setRecording(true);
        open(false);
        if (backKey) {
            stack->closeTopPop();
        } else {
            tapWidget("backgame");
        }
        EXPECT_EQ(clicks(), backKey ? 0u : 1u);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(said, (Said{{"backyouxi", ""}}));
        EXPECT_EQ(stack->popNum(), 1) << "posted as it starts to leave";
        slide();
        EXPECT_EQ(stack->popNum(), 0);
    }
}

TEST_F(PauseTest, BackgameWhileTheMenuSlidesInOnlyClicks) {
    stack->addTopPop(popup::Pause::create(false));
    // At 0.3 of the half second the menu is still moving. tapWidget reads the button's place at
    // that moment, so the tap hits and clicks, but no event follows.
    advanceSeconds(0.3f);
    tapWidget("backgame");
    EXPECT_EQ(clicks(), 1u);
    EXPECT_TRUE(said.empty());
    slide();
    EXPECT_EQ(stack->popNum(), 1);
}

TEST_F(PauseTest, GiveupHandsOverToTheConfirmationWithoutFadingTheMask) {
    popup::Pause* pause = open(false);
    engine::Node* mask = pause->getChildByTag(popup::PopBase::MASK_TAG);
    tapWidget("giveup");
    EXPECT_EQ(clicks(), 1u);
    // 15 frames here and 16 below make the 31 of one slide. The mask is still at 127 halfway,
    // where a plain close would have faded it to about 64.
    advance(15);
    EXPECT_EQ(mask->getOpacity(), 127);
    EXPECT_TRUE(stack->closeTopPop()) << "swallowed";
    advance(16);
    ASSERT_NE(top<popup::QuitGame>(), nullptr);
    EXPECT_EQ(top<popup::QuitGame>()->getLocalZOrder(), 1);
    EXPECT_TRUE(said.empty()) << "the game stays paused";
}

TEST_F(PauseTest, BackmenuLeavesForTheMainMenuAndKeepsTheStoredGame) {
    listenAsOthers();
    open(false);
    tapWidget("backmenu");
    EXPECT_EQ(clicks(), 1u);
    // Leaving posts none of the four texts, and the stage and score read below are the ones SetUp
    // stored.
    EXPECT_TRUE(said.empty());
    EXPECT_TRUE(mainMenuRuns());
    postAll();
    EXPECT_EQ(othersHeard, 4);
    EXPECT_EQ(storedStage(), 3);
    EXPECT_EQ(data::Game::getInstance()->getUserGame()["score"].asInt(), 450);
}

TEST_F(PauseTest, ResumeInTheEndlessMenuRestartsAndLeavesTheStackAtOnce) {
    open(true);
    tapWidget("resume");
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(said, (Said{{"resumeendless", "endlessresume"}}));
    // No slide() before this check: unlike "backgame", the restart takes the menu off without an
    // animation.
    EXPECT_EQ(stack->popNum(), 0);
    EXPECT_EQ(stack->getChildrenCount(), 0u) << "the mask goes with it";
}

TEST_F(PauseTest, NoOrTheBackKeyOnTheConfirmationClicksAndBringsANormalMenuBack) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "no");
        said.clear();
        engine::AudioEngine::getInstance()->resetForTests();
        engine::AudioEngine::getInstance()->setRecording(true);
        stack->addTopPop(popup::QuitGame::create());
        auto* confirmation = top<popup::QuitGame>();
        engine::Node* layoutRoot = confirmation->getChildren().at(confirmation->getChildrenCount() - 1);
        EXPECT_EQ(layoutRoot->getLocalZOrder(), 2);
        slide();
        // Only the panel inside the root moves. With a visible height of 1242 the root stays at
        // 1863 while the panel comes to rest at 621.
        EXPECT_EQ(layoutRoot->getPositionY(), visibleHeight() * 1.5f) << "the root stays up";
        EXPECT_NEAR(centreOf(engine::ui::Helper::seekNodeByName(layoutRoot, "panel")).y, visibleHeight() / 2, 0.01);
        if (backKey) {
            stack->closeTopPop();
        } else {
            tapWidget("no");
        }
        // The back key clicks here too, whereas on the pause menu it is silent.
        EXPECT_EQ(clicks(), 1u);
        EXPECT_EQ(said, (Said{{"pauselayer", ""}}));
        slide();
        auto* pause = top<popup::Pause>();
        ASSERT_NE(pause, nullptr);
        EXPECT_TRUE(widget("giveup")->isVisible()) << "a normal-mode menu";
        // The menu that came back is itself sliding in, and a close asked before it settles would
        // be swallowed.
        slide();
        stack->closeTopPop();
        slide();
        ASSERT_EQ(stack->popNum(), 0);
    }
}

TEST_F(PauseTest, YesEndsTheGameWithItsCheckpointsAndLeavesForTheMainMenu) {
    listenAsOthers();
    stack->addTopPop(popup::QuitGame::create());
    slide();
    // A start value other than 0, so the check below also fails if the listener never runs.
    size_t rowsWhenTold = 99;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "endgametomain", [&](engine::EventCustom*) {
            // Counted inside the dispatch, which shows the order: both tables must already be
            // empty when the event goes out, not just by the end of the tap.
            rowsWhenTold =
                raw().rows("SELECT * FROM user_game").size() + raw().rows("SELECT * FROM user_game_log").size();
        });
    tapWidget("yes");
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(said, (Said{{"endgametomain", ""}}));
    EXPECT_EQ(rowsWhenTold, 0u) << "cleared before it is posted";
    EXPECT_TRUE(mainMenuRuns());
    postAll();
    EXPECT_EQ(othersHeard, 4);
    EXPECT_EQ(storedStage(), 1) << "a new game begins at stage 1";
}

}  // namespace
