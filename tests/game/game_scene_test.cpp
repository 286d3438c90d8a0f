/*
 * Runs the whole play scene and checks how it is built from the stored game, who may pause and
 * resume it, and what it stores when it is left or sent to the background. start() takes stage,
 * score, seconds and mode; the tests then post the events that dialogs and the application send,
 * or tap the widgets themselves. Results are read from the labels, the dialog stack and the stored
 * row, some of them straight from the database. The data singletons are shared with the scene, so
 * a test that writes to them changes what the scene will load or keep.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/game_application.h"
#include "app/scenes.h"
#include "data/game.h"
#include "data/user.h"
#include "engine/event/notification_center.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/audio_engine.h"
#include "engine/runtime/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/helper.h"
#include "game/game_entity.h"
#include "hud/item_ui.h"
#include "popup/item_shop.h"
#include "game_fixture.h"
#include "hud/time_ui.h"
#include "menu/main.h"
#include "popup/fail.h"
#include "popup/item_info.h"
#include "popup/pause.h"
#include "popup/pop_base.h"
#include "popup/quit.h"
#include "popup/quit_game.h"

namespace {

using game_testing::Candy;
using game_testing::GameTest;

// Looks through the recorded audio calls for a music start whose path contains the given name, so
// a folder in front of it does not matter. It tells that the music was started at some point, not
// that it is the one playing now.
bool musicPlayed(const std::string& file) {
    for (const auto& call : engine::AudioEngine::getInstance()->recordedCalls()) {
        if (call.kind == engine::AudioEngine::Call::Kind::PlayMusic && call.path.find(file) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(GameTest, BuildsFromTheStoredGameAndStartsTheFieldOnEntering) {
    start(3, 450, 40);
    // The physics world must have no gravity, or the candies would be pulled across the board.
    EXPECT_EQ(scene->getPhysicsWorld()->getGravity().x, 0);
    EXPECT_EQ(scene->getPhysicsWorld()->getGravity().y, 0);
    ASSERT_NE(stack(), nullptr);
    // Drawing order from the back: field at 2, flying pictures at 99, dialogs at 100. The quit
    // confirmation goes above them all at 1000.
    EXPECT_EQ(stack()->getLocalZOrder(), 100);
    EXPECT_EQ(game->getChildByName("fly")->getLocalZOrder(), 99);
    EXPECT_NE(game->getChildByName("goldUI"), nullptr);
    EXPECT_NE(game->getChildByName("itemUI"), nullptr);
    ASSERT_NE(game->getGameEntity(), nullptr);
    EXPECT_EQ(game->getGameEntity()->getLocalZOrder(), 2);
    EXPECT_EQ(game->getGameEntity()->getParent(), game);
    EXPECT_EQ(game->getRunningScore(), 450);
    EXPECT_DOUBLE_EQ(game->getTimeLimit(), 40);
    EXPECT_EQ(label("cuscore"), "450");
    EXPECT_EQ(label("levelnum"), "3");
    EXPECT_EQ(label("totlenum"), std::to_string(data::Game::getTotleScore()));
    EXPECT_FALSE(game->getCountdownLabel()->isVisible());
    // The label is hidden and holds 11, one more than the first number the countdown shows.
    EXPECT_EQ(game->getCountdownLabel()->getString(), "11");
    EXPECT_TRUE(musicPlayed("bgm.mp3"));
}

// Both ways to pause are tried in both modes. Either must leave exactly one pause menu on the
// stack, with the buttons that suit the mode.
TEST_F(GameTest, PauseButtonAndGoingToTheBackgroundOpenThePauseMenuOfTheMode) {
    using Type = engine::ui::Widget::TouchEventType;
    const struct {
        bool endless;
        bool background;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.endless ? "endless" : "normal") + (c.background ? ", background" : ", button"));
        start(1, 0, 61, c.endless);
        if (c.background) {
            post(GameApplication::GAMEPAUSE);
        } else {
            auto* button = dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekWidgetByName(game, "pausebtn"));
            ASSERT_NE(button, nullptr);
            // The first phase of a touch must do nothing; the menu opens when the finger is lifted
            // on the button.
            game->pauseClick(button, Type::Began);
            EXPECT_FALSE(fieldPaused());
            EXPECT_EQ(stack()->popNum(), 0);
            game->pauseClick(button, Type::Ended);
        }
        EXPECT_TRUE(fieldPaused());
        ASSERT_NE(topDialog<popup::Pause>(), nullptr);
        EXPECT_EQ(stack()->popNum(), 1);
        // An endless run is restarted, never given up.
        EXPECT_EQ(engine::ui::Helper::seekWidgetByName(stack(), "resume")->isVisible(), c.endless);
        // The two buttons exclude each other: endless shows "resume", the stage mode "giveup".
        EXPECT_EQ(engine::ui::Helper::seekWidgetByName(stack(), "giveup")->isVisible(), !c.endless);

        // With the menu up, going to the background and coming back change nothing.
        slide();
        // A second pause event must not stack another menu on the first, and the resume event must
        // not start the field behind the open menu.
        post(GameApplication::GAMEPAUSE);
        post(GameApplication::GAMERESUME);
        EXPECT_EQ(stack()->popNum(), 1);
        EXPECT_TRUE(fieldPaused());

        // The back key closes the menu, which hands the game back as it leaves.
        pressBack();
        EXPECT_FALSE(fieldPaused());
        // The press was used up by the menu; the same key opens the quit confirmation when no
        // dialog is up.
        EXPECT_EQ(game->getChildByName("quit"), nullptr);
        slide();
        EXPECT_EQ(stack()->popNum(), 0);
    }
}

// The field may run again only when no dialog is left. Two are stacked, and neither a resume event
// nor closing the upper one may release it early.
TEST_F(GameTest, OnlyTheLastClosingDialogHandsTheGameBack) {
    start();
    for (int i = 0; i < 2; ++i) {
        stack()->addTopPop(popup::ItemInfo::create(popup::ItemInfo::SHOCK));
        EXPECT_TRUE(fieldPaused()) << "from the moment it is up";
        slide();
    }
    ASSERT_EQ(stack()->popNum(), 2);
    post(popup::PopBase::GAMESUME);
    EXPECT_TRUE(fieldPaused()) << "both still open";
    stack()->closeTopPop();
    EXPECT_TRUE(fieldPaused()) << "the one below stays open";
    slide();
    stack()->closeTopPop();
    // The field is released at the close itself; no further frames are stepped before this check.
    EXPECT_FALSE(fieldPaused());
}

// This pause has an owner. The resume events of dialogs and of the quit confirmation must not lift
// it; the one that the pause menu sends on its way back to the game does.
TEST_F(GameTest, GamePauseHoldsTheBoardUntilThePauseMenusBackToTheGame) {
    start();
    post(Game::GAMEPAUSE);
    EXPECT_TRUE(fieldPaused());
    post(popup::PopBase::GAMESUME);
    post(popup::Quit::MOVEOUT);
    EXPECT_TRUE(fieldPaused()) << "no other owner's release resumes it";
    post(popup::Pause::BACK_YOUXI);
    EXPECT_FALSE(fieldPaused());
}

TEST_F(GameTest, TheItemBarsShopEventPausesAndOpensTheItemShop) {
    start();
    post(ItemUI::GAMEITEMUI);
    EXPECT_TRUE(fieldPaused());
    EXPECT_NE(topDialog<popup::ItemShop>(), nullptr);
}

// Follows the back key through its two steps: the first press asks, the second one, with the
// question showing, ends the application.
TEST_F(GameTest, BackKeyOpensTheQuitConfirmationThenEndsTheApp) {
    start();
    pressBack();
    auto* quit = game->getChildByName("quit");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->getLocalZOrder(), 1000);
    EXPECT_TRUE(game->isQuitShown());
    EXPECT_TRUE(fieldPaused());
    // Another scene's confirmation saying "moveout" is not this one's "no".
    post(popup::Quit::MOVEOUT);
    EXPECT_TRUE(game->isQuitShown());
    slide();
    // Searched inside the confirmation because it is a child of the game and not part of the
    // dialog stack.
    tapDialogWidgetIn(quit, "no");
    EXPECT_FALSE(game->isQuitShown());
    EXPECT_FALSE(fieldPaused());
    // Nor does another scene's "movein" make a confirmation of this one.
    post(popup::Quit::MOVEIN);
    // If the foreign event had marked the confirmation as shown, the press after it would end the
    // application at once. It must open the confirmation instead.
    pressBack();
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    EXPECT_TRUE(game->isQuitShown());
    pressBack();
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

// The pause event went out before this scene existed to hear it, so the scene has to ask for the
// application's state while it is being set up.
TEST_F(GameTest, AStageMadeWhileTheAppIsInTheBackgroundWaitsInItsPauseMenu) {
    // Play and the trip to the background in one frame: the host tells the
    // app first, then the tap builds the stage.
    GameApplication app;
    app.enteredBackground();
    start();
    EXPECT_TRUE(fieldPaused());
    EXPECT_NE(topDialog<popup::Pause>(), nullptr);
    app.willEnterForeground();
    advanceSeconds(2);
    EXPECT_TRUE(fieldPaused()) << "it waits in the menu";
    // Two seconds of frames have passed and the clock still holds its full 61, so no time ran
    // behind the menu.
    EXPECT_EQ(game->getRemainTime(), 61);
}

// A stored stage game of 300 points lies underneath. The endless run must start from 0, show its
// own widgets and leave the stored row alone.
TEST_F(GameTest, EndlessModeStartsFromTheNotification) {
    start(2, 300, 61, true);
    EXPECT_TRUE(game->getIsEndless());
    ASSERT_NE(game->getGameEntity(), nullptr);
    EXPECT_TRUE(musicPlayed("gateway.mp3"));
    EXPECT_EQ(label("cuscore"), "0");
    EXPECT_TRUE(engine::ui::Helper::seekWidgetByName(game, "endless")->isVisible());
    // Asks for visibility in the whole tree, since the level number may be hidden through a node
    // above it.
    EXPECT_FALSE(engine::ui::Helper::seekWidgetByName(game, "levelnum")->isVisibleInTree());
    // Only one field, made by the notification.
    int fields = 0;
    // Each comparison adds 0 or 1, so the sum is the number of fields among the children.
    for (engine::Node* child : game->getChildren()) fields += dynamic_cast<GameEntity*>(child) != nullptr;
    EXPECT_EQ(fields, 1);
    // The stored seconds no longer reach the clock; the endless run stores nothing.
    data::Game::getInstance()->setTime(5);
    EXPECT_NE(label("second"), "5");
    // Three chain candies at two points each give 6.
    catchCandies({{1}, {1}, {1}});
    EXPECT_EQ(game->getEndlessScore(), 6);
    EXPECT_EQ(label("cuscore"), "6");
    // A marker value: leaving would replace the 33 with the clock's seconds if the endless run
    // stored anything.
    data::Game::getInstance()->setTime(33);
    leave();
    auto row = data::Game::getInstance()->getUserGame();
    EXPECT_EQ(row["time"].asInt(), 33);
    EXPECT_EQ(row["score"].asInt(), 300);
}

// Each case catches three candies worth 6 points in all, so a start at 100 has to be stored as
// 106. The seconds stored are those on the clock when the scene is left, and giving up replaces
// both values with those of a fresh start.
TEST_F(GameTest, LeavingStoresTheSecondsShownAndTheRunningScore) {
    struct Case {
        const char* what;
        int seconds;  // stored when the stage was continued
        int runTo;    // remaining seconds to let the clock reach; `seconds`: leave at once
        // Sends the failed dialog's event for going to the main menu before the scene is left.
        // Leaving must not write the old score and seconds back over the cleared ones.
        bool abandoned;
        int storedTime;
        int storedScore;
    };
    for (const Case& c : {Case{"at once", 61, 61, false, 61, 106}, Case{"continued, at once", 10, 10, false, 10, 106},
                          Case{"midway", 61, 55, false, 55, 106}, Case{"continued, midway", 10, 7, false, 7, 106},
                          Case{"given up", 61, 55, true, 61, 0},
                          // Bonus seconds past the full clock come back as they were shown.
                          Case{"continued past the full clock, at once", 64, 64, false, 64, 106},
                          Case{"continued past the full clock, midway", 64, 62, false, 62, 106}}) {
        SCOPED_TRACE(c.what);
        start(2, 100, c.seconds);
        // The clock shows the stored seconds before its first tick.
        EXPECT_EQ(label("minute"), std::to_string(c.seconds / 60));
        // With 64 stored seconds the clock reads 1 minute and 4 seconds, since 64 / 60 is 1 and 64
        // % 60 is 4.
        EXPECT_EQ(label("second"), std::to_string(c.seconds % 60));
        catchCandies({{2}, {2}, {2}});
        runClockTo(c.runTo);
        if (c.abandoned) post(popup::Fail::ENDGAMETOMAIN);
        leave();
        auto row = data::Game::getInstance()->getUserGame();
        EXPECT_EQ(row["time"].asInt(), c.storedTime);
        EXPECT_EQ(row["score"].asInt(), c.storedScore);
    }
}

// Uses a database trigger to make one of the two writes fail. Score and seconds must be stored
// together, so the refused score has to take the seconds down with it.
TEST_F(GameTest, GoingToTheBackgroundStoresWhatLeavingWouldAsOneChange) {
    start(2, 100, 61);
    catchCandies({{2}, {2}, {2}});
    runClockTo(55);
    // The file refuses the score: the seconds are not stored without it.
    ASSERT_TRUE(raw().exec("CREATE TRIGGER `refuse` BEFORE UPDATE OF `score` ON `user_game` BEGIN "
                           "SELECT RAISE(ABORT, 'refused'); END"));
    post(GameApplication::GAMEPAUSE);
    using Rows = std::vector<std::vector<std::string>>;
    // Read through a separate raw connection to the data, so this is what the table holds and not
    // what the game objects remember.
    EXPECT_EQ(raw().rows("SELECT `time`, `score` FROM `user_game`"), (Rows{{"61", "100"}}));
    ASSERT_TRUE(raw().exec("DROP TRIGGER `refuse`"));
    // The scene is taken out of the background first, so that the next pause event counts as a new
    // trip.
    post(GameApplication::GAMERESUME);
    post(GameApplication::GAMEPAUSE);
    // Stored while the game still stands in its pause menu.
    EXPECT_NE(topDialog<popup::Pause>(), nullptr);
    EXPECT_EQ(raw().rows("SELECT `time`, `score` FROM `user_game`"), (Rows{{"55", "106"}}));

    // The endless run stores nothing, in the background as when it is left.
    start(3, 500, 40, true);
    catchCandies({{2}, {2}, {2}});
    post(GameApplication::GAMEPAUSE);
    EXPECT_EQ(raw().rows("SELECT `stage`, `time`, `score` FROM `user_game`"), (Rows{{"3", "40", "500"}}));
}

// Goes the whole way by taps: out of the stage through its pause menu and into the main menu,
// which must offer to continue a kept game or to start a cleared one. A first stage with only 6
// points already counts as a game to continue.
TEST_F(GameTest, LeavingThroughThePauseMenuKeepsTheGameAndGivingUpThereClearsIt) {
    // The menu that takes over reads the stored game while it is built.
    data::User::getInstance()->setFirst(false);
    const struct {
        const char* what;
        int stage, score, seconds, runTo;
        bool giveUp;
        int storedTime, storedScore, storedStage;
        const char* startLabel;
    } cases[] = {{"main menu", 2, 100, 61, 55, false, 55, 106, 2, "goon"},
                 {"main menu at once from a continued stage", 2, 100, 10, 10, false, 10, 106, 2, "goon"},
                 {"main menu from a first stage played a while", 1, 0, 61, 55, false, 55, 6, 1, "goon"},
                 {"given up", 2, 100, 61, 55, true, 61, 0, 1, "starton"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.stage, c.score, c.seconds);
        catchCandies({{2}, {2}, {2}});
        runClockTo(c.runTo);
        // The handler is called without a button; the touch phase is what matters to it here.
        game->pauseClick(nullptr, engine::ui::Widget::TouchEventType::Ended);
        slide();
        if (c.giveUp) {
            // Giving up takes two steps. The pause menu leads to a second dialog, and its "yes" is
            // what clears the game.
            tapDialogWidget("giveup");
            slide();
            ASSERT_NE(topDialog<popup::QuitGame>(), nullptr);
            slide();
            tapDialogWidget("yes");
        } else {
            tapDialogWidget("backmenu");
        }
        // The dialog replaces the scene on the next frame; the play scene goes with it.
        advance(3);
        // The scene that owned the game is gone, so the pointer is cleared before anything can use
        // it.
        game = nullptr;
        auto* menu = dynamic_cast<Main*>(engine::Director::getInstance()->getRunningScene()->getChildren().front());
        ASSERT_NE(menu, nullptr);
        auto row = data::Game::getInstance()->getUserGame();
        EXPECT_EQ(row["time"].asInt(), c.storedTime);
        EXPECT_EQ(row["score"].asInt(), c.storedScore);
        EXPECT_EQ(row["stage"].asInt(), c.storedStage);
        // Exactly one of the two start buttons may show, so both are checked against the expected
        // name.
        for (const char* label : {"starton", "goon"}) {
            EXPECT_EQ(engine::ui::Helper::seekNodeByName(menu, label)->isVisible(), std::string(label) == c.startLabel)
                << label;
        }
    }
}

// The menu is built inside the call that leaves the play scene. Storing at the end of the frame
// would be too late, because the menu would already have read the old row.
TEST_F(GameTest, LeftThePlaySceneStopsListeningAndStoresBeforeTheNextSceneIsBuilt) {
    data::User::getInstance()->setFirst(false);
    start(2, 100, 61);
    catchCandies({{2}, {2}, {2}});
    runClockTo(55);
    int othersHeard = 0;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // A listener for the same event from outside the scene. It shows whether the scene removes
    // just its own listeners or everything registered under that name.
    const engine::ListenerHandle other = dispatcher->addCustomEventListener(
        data::Game::SCORE_CHANGE, [&othersHeard](engine::EventCustom*) { ++othersHeard; });

    Scenes::toMenu();
    // Built in the same call, the menu offers to continue the stored game.
    auto* menu = dynamic_cast<Main*>(engine::Director::getInstance()->getPendingScene()->getChildren().front());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(engine::ui::Helper::seekNodeByName(menu, "goon")->isVisible());
    auto row = data::Game::getInstance()->getUserGame();
    EXPECT_EQ(row["time"].asInt(), 55);
    EXPECT_EQ(row["score"].asInt(), 106);
    // The play scene still stands until the frame ends, but hears nothing more;
    // someone else's listener of the same name stays.
    othersHeard = 0;
    // A score the scene cannot have, so the label would show at once that the event was still
    // heard.
    int score = 999;
    post(data::Game::SCORE_CHANGE, &score);
    EXPECT_EQ(label("cuscore"), "106");
    EXPECT_EQ(othersHeard, 1);
    // The callback refers to a local variable and has to be removed before that variable goes out
    // of scope.
    engine::EventDispatcher::removeListener(other);
    advance();
    game = nullptr;
}

TEST_F(GameTest, EachPlaySceneLaysItsBoardOnItsOwnWorld) {
    // The second is built while the first has still to enter, as the next
    // scene of a cross-fade is.
    engine::Scene* first = Game::createScene();
    engine::Scene* second = Game::createScene();
    // Nothing runs the second scene in this test, so this reference is what keeps it alive until
    // the last check.
    engine::RefPtr<engine::Scene> keep(second);
    runScene(first);
    advance();
    // Entering is what fills the board. The bodies must go to the world of the scene that entered,
    // not to the one created last.
    EXPECT_FALSE(first->getPhysicsWorld()->getAllBodies().empty());
    EXPECT_TRUE(second->getPhysicsWorld()->getAllBodies().empty());
}

TEST_F(GameTest, ListenersGoWithTheScene) {
    start();
    leave();
    const size_t afterGame = engine::Director::getInstance()->getEventDispatcher()->getListenerCount();
    leave();
    EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->getListenerCount(), afterGame);
    // Zero observers in the notification center: a callback left there would point into a
    // destroyed scene.
    EXPECT_EQ(engine::NotificationCenter::getInstance().getObserverCount(), 0u);
}

}  // namespace
