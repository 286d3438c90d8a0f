/*
 * Drives the failure dialog on a test stack through its two ways out, retry and leaving for the
 * main menu. The fixture subscribes to the two text events the dialog posts, so a test opens the
 * dialog, lets the slide finish, taps or presses back, and then compares the recorded pairs in
 * order. Leaving is followed further, into the database rows and the running scene, because the
 * game must be cleared before the event goes out and the scene may change no earlier than the next
 * frame.
 */
#include <gtest/gtest.h>

#include "data/game.h"
#include "data/user.h"
#include "engine/ui/helper.h"
#include "menu/main.h"
#include "popup/fail.h"
#include "popup_test.h"

namespace {

using engine::Point;
using Said = std::vector<std::pair<std::string, std::string>>;

class FailTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        listenText("resumegame_fail");
        listenText("endgametomain");
    }
    // The first-failure flag is written before the dialog is created, since it decides which
    // widgets the dialog shows. The slide is left to the caller, so a test can still look at the
    // starting position.
    popup::Fail* open(bool firstFail) {
        data::User::getInstance()->setFirstFail(firstFail);
        dialog = popup::Fail::create();
        stack->addTopPop(dialog);
        return dialog;
    }
    engine::Node* node(const std::string& name) const { return engine::ui::Helper::seekNodeByName(dialog, name); }
    engine::Node* layoutRoot() const { return dialog->getChildByTag(11); }
    // True once another scene than the fixture's is running and its single child is a Main. A
    // running cross-fade or an extra child would make it false.
    bool mainMenuRuns() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running != scene && running && running->getChildrenCount() == 1 &&
               dynamic_cast<Main*>(running->getChildren().at(0));
    }

    popup::Fail* dialog = nullptr;
};

TEST_F(FailTest, TheRootSlidesInOverADarkerMask) {
    open(false);
    const float w = visibleWidth(), h = visibleHeight();
    ASSERT_NE(layoutRoot(), nullptr);
    EXPECT_EQ(layoutRoot()->getLocalZOrder(), 2);
    // Starts one full height above the centre: with h = 1000 the root goes from y 1500 to y 500.
    EXPECT_EQ(layoutRoot()->getPosition(), Point(w / 2, h / 2 + h));
    slide();
    EXPECT_NEAR(layoutRoot()->getPositionY(), h / 2, 0.01);
    EXPECT_EQ(dialog->getChildByTag(popup::PopBase::MASK_TAG)->getOpacity(), 204);
    EXPECT_TRUE(node("bottomText")->isVisible());
    EXPECT_FALSE(node("bottomText_0")->isVisible());
}

TEST_F(FailTest, TheFirstFailureOffersOnlyTheRetry) {
    // Both passes share one stack and one record. The dialog must therefore be gone at the end of
    // the first pass, and the two retries add up to two entries.
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first failure" : "later");
        open(first);
        slide();
        for (const char* name : {"Panel_26", "closeBtn", "line", "replayBtn"}) {
            EXPECT_EQ(node(name)->isVisible(), !first) << name;
        }
        EXPECT_EQ(node("guidelabel")->isVisible(), first);
        EXPECT_TRUE(node("replayBtn_Copy")->isVisible());
        tapWidget("replayBtn_Copy");
        slide();
        ASSERT_EQ(stack->popNum(), 0);
    }
    EXPECT_EQ(said, (Said{{"resumegame_fail", "reback"}, {"resumegame_fail", "reback"}}));
}

TEST_F(FailTest, RetryClicksTellsTheSceneOnceAndSlidesAway) {
    open(false);
    slide();
    const Point retry = centreOf(widget("replayBtn_Copy"));
    // Both taps make the click sound, but the first has already started the closing, so the event
    // is posted once.
    tap(retry);
    tap(retry);
    EXPECT_EQ(clicks(), 2u);
    EXPECT_EQ(said, (Said{{"resumegame_fail", "reback"}}));
    EXPECT_TRUE(stack->closeTopPop()) << "swallowed";
    slide();
    EXPECT_EQ(stack->popNum(), 0);
    EXPECT_EQ(said.size(), 1u);
    EXPECT_FALSE(mainMenuRuns());
}

TEST_F(FailTest, LeavingClearsTheCurrentGameThenTheMainMenuTakesOverOnTheNextFrame) {
    data::Game* game = data::Game::getInstance();
    game->getUserGame();
    game->setStage(4);
    game->setScore(900);
    game->addUserGameLog();
    // goldHeard counts two events, gold and time, so one dispatch of each later makes 2.
    int goldHeard = 0, letterHeard = 0;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addCustomEventListener("userGoldChange", [&goldHeard](engine::EventCustom*) { ++goldHeard; });
    dispatcher->addCustomEventListener("userTimeChange", [&goldHeard](engine::EventCustom*) { ++goldHeard; });
    dispatcher->addCustomEventListener("userLetterChange", [&letterHeard](engine::EventCustom*) { ++letterHeard; });

    open(false);
    slide();
    // Starts at -1 so that a listener that never ran can't be mistaken for one that found 0 rows.
    // The count is read inside the dispatch, which is what proves the order of clearing and
    // posting.
    int rowsWhenTold = -1;
    dispatcher->addCustomEventListener("endgametomain", [&](engine::EventCustom*) {
        rowsWhenTold = std::stoi(raw().one("SELECT COUNT(*) FROM user_game"));
    });
    // Two back-key presses in the same moment.
    EXPECT_TRUE(stack->closeTopPop());
    EXPECT_TRUE(stack->closeTopPop());
    EXPECT_EQ(clicks(), 0u) << "silent";
    EXPECT_EQ(said, (Said{{"endgametomain", ""}}));
    EXPECT_EQ(rowsWhenTold, 0) << "cleared before it is posted";
    EXPECT_EQ(raw().one("SELECT COUNT(*) FROM user_game_log"), "1") << "checkpoints stay";
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene) << "not from inside the close";
    EXPECT_EQ(goldHeard, 0);

    advance();
    EXPECT_TRUE(mainMenuRuns());
    EXPECT_EQ(said.size(), 1u);
    // With their payloads: the main menu that took over reads them.
    int value = 0;
    // Dispatched by hand after the scene change: the counters rise only if the listeners added by
    // this test outlived the dialog.
    dispatcher->dispatchCustomEvent("userGoldChange", &value);
    dispatcher->dispatchCustomEvent("userTimeChange", &value);
    dispatcher->dispatchCustomEvent("userLetterChange");
    // The play scene removes its own listeners as it is left; the dialog removes nobody's.
    EXPECT_EQ(goldHeard, 2);
    EXPECT_EQ(letterHeard, 1);
    EXPECT_EQ(data::Game::getInstance()->getUserGame()["stage"].asInt(), 1) << "a new game starts at stage 1";
}

TEST_F(FailTest, TheCloseButtonLeavesSilentlyForTheMainMenu) {
    open(false);
    slide();
    // Unlike the back-key test, no further frame is needed, because the tap itself runs the frame
    // in which the scene changes.
    tapWidget("closeBtn");
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(said, (Said{{"endgametomain", ""}}));
    EXPECT_TRUE(mainMenuRuns()) << "at the end of the frame that took the touch";
}

}  // namespace
