/*
 * Plays whole practice games in their own scene and checks score, clock, dialogs and the change to
 * the next scene. A test begins with start(), which runs a new scene and returns its game layer;
 * score() then hands catches straight to the game, while simulated time drives the clock. The
 * pause and quit dialogs are worked by touching their named buttons or by posting the events that
 * the game listens to. Field, music and remaining time are read before and after, to show what a
 * pause holds and what a restart clears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_application.h"
#include "engine/event/event.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/audio_engine.h"
#include "game/background.h"
#include "engine/scene/sprite.h"
#include "engine/scene/label.h"
#include "engine/ui/text_atlas.h"
#include "game/fish.h"
#include "popup/quit.h"
#include "tutorial/teach_game.h"
#include "tutorial/teach_pause.h"
#include "tutorial_test.h"

namespace {

class TeachGameTest : public TutorialTest {
protected:
    // Runs two frames before looking for the layer; the result is null if the running scene has no
    // TeachGame among its children.
    TeachGame* start(TeachEntity::Level level) {
        runScene(TeachGame::createScene(level));
        advance(2);
        return running<TeachGame>();
    }
    // Hands the game a catch of `chained` linked candies (or, with `enclosed`,
    // a loop of `chained` around `enclosed`), as the field reports it; the
    // candies lie on the game's layer, where their flights start.
    static void score(TeachGame* game, int chained, int enclosed = -1) {
        // The event carries a pointer to this local list. That works because setScore() is called
        // directly and returns before the list goes out of scope.
        engine::RefVector<Fish> caught;
        for (int i = 0; i < chained; ++i) {
            auto* fish = new Fish(0, 1, 100, 100, "");
            game->addChild(fish);
            fish->stop();
            // With the default of -1 this is a plain chain and no candy is marked as part of a
            // loop; 0 would mark a loop around nothing.
            if (enclosed >= 0) fish->beRound();
            caught.pushBack(fish);
        }
        for (int i = 0; i < enclosed; ++i) {
            auto* fish = new Fish(0, 2, 100, 100, "");
            game->addChild(fish);
            fish->beCapture();
            caught.pushBack(fish);
        }
        engine::EventCustom event(TeachEntity::FISH_CATCHED, &caught);
        game->setScore(&event);
    }
    static std::string shownScore(TeachGame* game) {
        auto* number = dynamic_cast<engine::ui::TextAtlas*>(engine::ui::Helper::seekWidgetByName(game, "cuscore"));
        // A missing number yields "?", which equals no score, so the caller's comparison fails
        // instead of a null pointer being used.
        return number ? number->getString() : "?";
    }
    static engine::Node* flyLayer(TeachGame* game) { return game->getChildByName("fly"); }
    // The practice game's music pauses with its play, as the play scene's does.
    static bool musicPlays() { return engine::AudioEngine::getInstance()->isBackgroundMusicPlaying(); }
    // Null when the game has no child of that name or the child is of another type.
    popup::PopUp* stackOf(TeachGame* game) { return dynamic_cast<popup::PopUp*>(game->getChildByName("popup")); }
};

TEST_F(TeachGameTest, OnlyTheSecondPracticeGameEarnsTimeOncePerCatch) {
    for (auto level : {TeachEntity::PLAIN, TeachEntity::BONUS}) {
        SCOPED_TRACE(level);
        TeachGame* game = start(level);
        ASSERT_NE(game->getField(), nullptr);
        // A chain of two earns 4 points, so 49 of them give 196: past 100, still short of 200.
        for (int i = 0; i < 49; ++i) score(game, 2);
        EXPECT_EQ(game->getScore(), 196);
        EXPECT_EQ(shownScore(game), "196");
        // The second practice game gets 3 seconds for passing a hundred, 61 + 3 = 64; the first
        // stays at 61.
        const double bonus = level == TeachEntity::BONUS ? 3.0 : 0.0;
        EXPECT_DOUBLE_EQ(game->getTotalTime(), 61.0 + bonus) << "a hundred crossed once";
        // A loop of four around eight: 16 + 64 points, across two hundreds at once.
        score(game, 4, 8);
        // 196 + 80 = 276 passes 200, which earns the second bonus: 61 + 2 * 3 = 67.
        EXPECT_EQ(game->getScore(), 276);
        EXPECT_DOUBLE_EQ(game->getTotalTime(), 61.0 + 2 * bonus);
        score(game, 0);
        EXPECT_EQ(game->getScore(), 276) << "an empty catch changes nothing";
        EXPECT_DOUBLE_EQ(game->getTotalTime(), 61.0 + 2 * bonus);
        // Two bonuses have been earned by now, yet the layer holds one picture; in the first
        // practice game it holds none.
        EXPECT_EQ(flyLayer(game)->getChildrenCount(), level == TeachEntity::BONUS ? 1u : 0u)
            << "the second bonus picture waits for the first";
    }
}

TEST_F(TeachGameTest, TheClockCountsDownAndItsEndLeadsToTheNextStep) {
    // The plain game leads to step 4 of the guide and the bonus game to step 5.
    for (auto [level, step] : {std::pair{TeachEntity::PLAIN, 4}, std::pair{TeachEntity::BONUS, 5}}) {
        SCOPED_TRACE(step);
        // A game of its own for each case.
        engine::Director::getInstance()->reset();
        TeachGame* game = start(level);
        advanceSeconds(49.5f);
        EXPECT_FALSE(game->getCountdownLabel()->isVisible());
        // The remaining time follows the last posted tick, not the current frame, and is cut to
        // whole seconds: a tick at 49.02 would leave 11.98, shown as 11.
        EXPECT_EQ(game->getRemainTime(), static_cast<int>(61.0 - game->getField()->getLastPostedTime()));
        // Now 51.5 seconds in, the last tick is at about 51, which leaves 10 or less.
        advanceSeconds(2);
        EXPECT_TRUE(game->getCountdownLabel()->isVisible()) << "the last ten seconds";
        EXPECT_LE(game->getRemainTime(), 10);
        // At 60.5 seconds the tick at about 60 has left less than one second, which cuts to 0 and
        // ends the game.
        advanceSeconds(9);
        EXPECT_LT(game->getRemainTime(), 1) << "over at the first tick under one second";
        EXPECT_EQ(running<TeachGame>(), game) << "1.2 s of the board's end first";
        advanceSeconds(1.2f + 0.4f + 0.1f);
        Guide* guide = running<Guide>();
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->getStep(), step);
    }
}

TEST_F(TeachGameTest, ThePauseDialogResumesOrRestartsThePracticeGame) {
    TeachGame* game = start(TeachEntity::BONUS);
    // Gives the game 80 points, so that going back (score kept) and restarting (score cleared) can
    // be told apart.
    score(game, 4, 8);
    advanceSeconds(3);
    engine::ui::Widget* pause = engine::ui::Helper::seekWidgetByName(game, "pausebtn");
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(musicPlays());
    tap(centreOf(pause));
    EXPECT_TRUE(game->getField()->isPausedByEngine());
    EXPECT_FALSE(musicPlays());
    ASSERT_EQ(stackOf(game)->popNum(), 1);
    slide();
    touchWidget(stackOf(game), "backgame");
    EXPECT_FALSE(game->getField()->isPausedByEngine()) << "back to the game";
    EXPECT_TRUE(musicPlays());
    EXPECT_EQ(game->getScore(), 80);
    slide();

    tap(centreOf(pause));
    slide();
    // The button named "resume" starts the round again, with score, time and board new; "backgame"
    // is the one that continues it.
    touchWidget(stackOf(game), "resume");
    EXPECT_FALSE(game->getField()->isPausedByEngine());
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(shownScore(game), "0");
    EXPECT_DOUBLE_EQ(game->getTotalTime(), 61.0);
    EXPECT_EQ(game->getField()->getBoard().size(), 20u) << "a new board";
}

TEST_F(TeachGameTest, InTheBackgroundThePracticeGameWaitsInItsPauseDialogAndItsClockLosesNoSecond) {
    TeachGame* game = start(TeachEntity::PLAIN);
    advanceSeconds(2);
    const double before = game->getField()->getLastPostedTime();
    // Posts the application's events directly, so the test needs no real change to the background.
    const auto post = [](const std::string& name) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
    };
    post(GameApplication::GAMEPAUSE);
    EXPECT_TRUE(game->getField()->isPausedByEngine());
    // Longer than the whole 61 seconds: if this time counted, the game would be over.
    advanceSeconds(75);
    post(GameApplication::GAMERESUME);
    advanceSeconds(1);
    // The return to the foreground does not start the field again; only the dialog's button below
    // does.
    EXPECT_TRUE(game->getField()->isPausedByEngine()) << "waiting in the dialog";
    ASSERT_EQ(stackOf(game)->popNum(), 1);
    EXPECT_NE(dynamic_cast<popup::TeachPause*>(stackOf(game)->topPop()), nullptr);
    EXPECT_EQ(game->getRemainTime(), static_cast<int>(61 - before));
    touchWidget(stackOf(game), "backgame");
    EXPECT_FALSE(game->getField()->isPausedByEngine());
    advanceSeconds(1.5f);
    // Ticks come once a second, so the last one may lag; the tolerance accepts 0.5 to 2.5 seconds
    // of progress, far from the 75 spent waiting.
    EXPECT_NEAR(game->getField()->getLastPostedTime(), before + 1.5, 1.0) << "not a second lost";
}

TEST_F(TeachGameTest, TheBackKeyBringsUpTheQuitConfirmationAndPausesTheGame) {
    TeachGame* game = start(TeachEntity::PLAIN);
    pressBack();
    // The confirmation is a direct child of the game, apart from the dialog stack that holds the
    // pause dialog.
    auto* quit = dynamic_cast<popup::Quit*>(game->getChildByName("quit"));
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(game->isQuitShown());
    EXPECT_TRUE(game->getField()->isPausedByEngine());
    EXPECT_FALSE(musicPlays());
    slide();
    touchWidget(quit, "no");
    // Refusing to quit has to undo everything that the back key did: the flag, the paused field
    // and the silent music.
    EXPECT_FALSE(game->isQuitShown());
    EXPECT_FALSE(game->getField()->isPausedByEngine());
    EXPECT_TRUE(musicPlays());
}

TEST_F(TeachGameTest, TheQuitConfirmationCoversTheClockAndThePauseButtonDoesNothingUnderIt) {
    TeachGame* game = start(TeachEntity::PLAIN);
    advanceSeconds(2);
    pressBack();
    engine::Node* quit = game->getChildByName("quit");
    ASSERT_NE(quit, nullptr);
    EXPECT_GT(quit->getLocalZOrder(), 100) << "over the clock and score widgets and the dialog stack";
    slide();
    engine::ui::Widget* pause = engine::ui::Helper::seekWidgetByName(game, "pausebtn");
    tap(centreOf(pause));
    // The tap may be stopped by the confirmation lying on top, so the handler is also called
    // directly to show that it refuses by itself.
    game->pauseClick(pause, engine::ui::Widget::TouchEventType::Ended);
    EXPECT_EQ(stackOf(game)->popNum(), 0) << "no pause dialog under the confirmation";
    // A double "no" hands the game back once: the paused seconds are not
    // given back twice, so the clock shows no jump up.
    const int before = game->getRemainTime();
    // Five seconds pass under the confirmation. Giving them back twice would put the clock several
    // seconds above the value read before.
    advanceSeconds(5);
    engine::ui::Widget* no = engine::ui::Helper::seekWidgetByName(quit, "no");
    tap(centreOf(no));
    tap(centreOf(no));
    EXPECT_FALSE(game->getField()->isPausedByEngine());
    advanceSeconds(1.5f);
    EXPECT_LE(game->getRemainTime(), before) << "no jump in the clock";
    // The 1.5 seconds played since then cost a tick or two, so a drop of up to 3 is accepted.
    EXPECT_GE(game->getRemainTime(), before - 3);
}

TEST_F(TeachGameTest, AfterTheClockEndsTheEndStepWinsOverARestart) {
    // Both orders: the pause dialog is open when the clock would end (it
    // cannot: the clock stands), or the clock has ended when the pause
    // button or a late restart comes.
    TeachGame* game = start(TeachEntity::PLAIN);
    advanceSeconds(61.5f);
    ASSERT_LT(game->getRemainTime(), 1);
    engine::ui::Widget* pause = engine::ui::Helper::seekWidgetByName(game, "pausebtn");
    tap(centreOf(pause));
    EXPECT_EQ(stackOf(game)->popNum(), 0) << "the pause button is off once the clock has ended";
    // Stands for a restart that arrives late. If it were obeyed, the remaining time would jump
    // back to about 61.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(popup::TeachPause::RESUMETEACH);
    EXPECT_LT(game->getRemainTime(), 1) << "no restart begins only to be faded away";
    advanceSeconds(1.2f + 0.4f + 0.1f);
    EXPECT_NE(running<Guide>(), nullptr);

    // The second half needs a game whose clock is still running, so it starts over with a reset
    // director.
    engine::Director::getInstance()->reset();
    game = start(TeachEntity::PLAIN);
    advanceSeconds(50);
    pause = engine::ui::Helper::seekWidgetByName(game, "pausebtn");
    tap(centreOf(pause));
    slide();
    // About 11 seconds were left at the pause, so 30 more would end the game if the clock ran on.
    advanceSeconds(30);
    EXPECT_GE(game->getRemainTime(), 1) << "paused, the clock cannot end";
    touchWidget(stackOf(game), "resume");
    EXPECT_DOUBLE_EQ(game->getTotalTime(), 61.0);
    advanceSeconds(3);
    // Three seconds after the restart about 58 remain; a clock that had kept its old time would
    // show about 11.
    EXPECT_GT(game->getRemainTime(), 55) << "the restart runs";
}

TEST_F(TeachGameTest, ARestartShowsANewBackdropAndItsCountdownDropsInAgainAtTen) {
    TeachGame* game = start(TeachEntity::PLAIN);
    // The backdrop is found by its type among the game's children; if there is none, the cast of
    // null gives null and the assertion below stops the test.
    auto* background = dynamic_cast<Background*>(
        [&]() -> engine::Node* {
            for (engine::Node* child : game->getChildren()) {
                if (dynamic_cast<Background*>(child)) return child;
            }
            return nullptr;
        }());
    ASSERT_NE(background, nullptr);
    // Steps frame by frame to stop at the very first one that shows ten. The limit of 3600 frames
    // keeps the loop from running forever if the clock stands still.
    for (int i = 0; i < 60 * 60 && game->getRemainTime() > 10; ++i) advance();
    ASSERT_EQ(game->getCountdownLabel()->getString(), "10");
    engine::ui::Widget* pause = engine::ui::Helper::seekWidgetByName(game, "pausebtn");
    tap(centreOf(pause));
    slide();
    touchWidget(stackOf(game), "resume");
    ASSERT_NE(background->getPicture(), nullptr);
    // Compares the texture on screen with the name picked, so a new pick that was not drawn would
    // be noticed.
    EXPECT_EQ(background->getPicture()->getTexture()->getPath(), background->getRandomPictureName())
        << "the new pick is on screen";
    slide();
    for (int i = 0; i < 60 * 60 && game->getRemainTime() > 10; ++i) advance();
    ASSERT_EQ(game->getRemainTime(), 10);
    // The drop-in from above the screen runs again, as in the first round.
    EXPECT_EQ(game->getCountdownLabel()->getString(), "10");
    // Checked on the frame in which ten appears: a label still in the upper half has just begun
    // its fall, while one left over from the first round would already be in place.
    EXPECT_GT(game->getCountdownLabel()->getPositionY(), engine::Director::getInstance()->getVisibleSize().height / 2);
}

TEST_F(TeachGameTest, TheNextScenesListenersOfThePauseDialogsEventsOutliveTheOldPracticeGame) {
    start(TeachEntity::PLAIN);
    // The next scene is built, and listens, while the old one still runs.
    engine::Scene* nextScene = TeachGame::createScene(TeachEntity::BONUS);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    std::vector<std::string> heard;
    std::vector<engine::ListenerHandle> handles;
    for (const std::string* name :
         {&popup::TeachPause::RESUMETEACH, &popup::TeachPause::SKIPTEACH, &popup::TeachPause::BACKGAME}) {
        // name is copied into the listener because the loop variable changes; the string it points
        // to is a static member and stays valid.
        handles.push_back(dispatcher->addCustomEventListener(
            *name, [&heard, name](engine::EventCustom*) { heard.push_back(*name); }, 1));
    }
    // The old game goes away here, after the listeners were added, so whatever it removes on
    // leaving could take them along.
    runScene(nextScene);
    advance(2);
    TeachGame* next = running<TeachGame>();
    ASSERT_NE(next, nullptr);

    for (const std::string* name :
         {&popup::TeachPause::RESUMETEACH, &popup::TeachPause::SKIPTEACH, &popup::TeachPause::BACKGAME}) {
        dispatcher->dispatchCustomEvent(*name);
    }
    // Each event must be heard exactly once and in order. If the old game dropped every listener
    // of these names instead of its own, entries would be missing.
    EXPECT_EQ(heard, (std::vector<std::string>{popup::TeachPause::RESUMETEACH, popup::TeachPause::SKIPTEACH,
                                               popup::TeachPause::BACKGAME}));
    // The listeners refer to the local vector heard, so they have to be removed before the test
    // returns.
    for (const engine::ListenerHandle& handle : handles) engine::EventDispatcher::removeListener(handle);

    // The new practice game's own pause dialog still hands it back.
    tap(centreOf(engine::ui::Helper::seekWidgetByName(next, "pausebtn")));
    ASSERT_TRUE(next->getField()->isPausedByEngine());
    slide();
    touchWidget(stackOf(next), "backgame");
    EXPECT_FALSE(next->getField()->isPausedByEngine());
}

}  // namespace
