/*
 * Checks the way from a catch to its results: points, pictures flying to the score, letters, bonus
 * seconds, and what the end of the clock does to the stage. Catches are mostly handed in as lists
 * of candies whose status says how they were caught, while a few tests draw the chain by touch. An
 * event recorder counts the arrivals that come seconds later, so tests that reuse it clear it
 * after each start. The later tests follow the stage's end through the offer, success and failed
 * dialogs and compare the stored row with the checkpoint. The target of stage 1 is met with 100
 * points and missed with 40, which the tests use to choose the ending.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "cache/music.h"
#include "data/game.h"
#include "data/ki_rsip.h"
#include "data/user.h"
#include "engine/platform/audio_engine.h"
#include "engine/runtime/director.h"
#include "engine/scene/label.h"
#include "engine/ui/helper.h"
#include "game/game_entity.h"
#include "field_fixture.h"
#include "game_fixture.h"
#include "hud/score_ui.h"
#include "hud/time_fly.h"
#include "popup/fail.h"
#include "popup/pause.h"
#include "popup/success.h"
#include "popup/time_item.h"

namespace {

using game_testing::Candy;
using game_testing::GameTest;
// Short names for the ways a candy can be caught; the status decides both its points and the
// number of pictures it sends.
constexpr int kChain = Fish::kChained;
constexpr int kLoop = Fish::kLoop;
constexpr int kIn = Fish::kEnclosed;
constexpr int kBomb = Fish::kBombed;
constexpr int kRage = Fish::kRaged;

// Adds an event recorder and builders for lists of caught candies to the game fixture.
class ScoringTest : public GameTest {
protected:
    // Listening starts before any stage does, so no arrival is missed. The counts grow over
    // several stages in one test unless events.clear() is called.
    void SetUp() override {
        GameTest::SetUp();
        events.listen(ScoreUI::SCOREUISHOCK);
        events.listen(TimeFly::TIMEPLUS, 1);
    }
    // Every flying candy on its way reaches the score.
    size_t picturesArrived() {
        advanceSeconds(4);
        return events.count(ScoreUI::SCOREUISHOCK);
    }
    // Builds a list of equal candies; kind is 1 unless the test needs another.
    static std::vector<Candy> many(int count, int status, int kind = 1) {
        return std::vector<Candy>(static_cast<size_t>(count), Candy(kind, status));
    }
    // The first list is taken by value and extended, so the lists passed in stay unchanged and can
    // be nested in further calls.
    static std::vector<Candy> join(std::vector<Candy> a, const std::vector<Candy>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // Returns the numbers of the two stage-end sounds in the order they were played: 5 for a
    // cleared stage, 2 for a failed one. Other effects are left out, so sounds of catches and
    // buttons do not disturb the comparison.
    std::vector<int> effects() const {
        std::vector<int> out;
        for (const auto& call : engine::AudioEngine::getInstance()->recordedCalls()) {
            if (call.kind != engine::AudioEngine::Call::Kind::Effect) continue;
            for (int n : {2, 5}) {
                if (call.path == cache::Music::prefix + "/" + cache::Music::getSoundEffectStringByEnum(n)) out.push_back(n);
            }
        }
        return out;
    }
};

// A chain candy is worth 2 points, or 6 in shine mode, so five give 10 or 30. A loop of 4 around 3
// gives 4 * 4 + 3 * 3 = 25. In the mixed case the two chain candies give 4 and the three bombed
// ones add nothing.
TEST_F(ScoringTest, CatchesScoreByTheirKindOfCatch) {
    struct Case {
        const char* what;
        std::vector<Candy> caught;
        bool shine;
        int points;
    };
    const std::vector<Case> cases = {
        {"chain of 5", many(5, kChain), false, 10},
        {"chain of 5 in shine mode", many(5, kChain), true, 30},
        {"loop of 4 around 3", join(many(4, kLoop), many(3, kIn)), false, 25},
        {"loop of 4 around the shine candy and 2", join(join(many(4, kLoop), many(2, kIn)), {Candy(-1, kIn)}), true,
         270},
        {"a chain counts before the bomb", join(many(2, kChain), many(3, kBomb)), false, 4},
        {"bomb of 6", many(6, kBomb), false, 18},
        {"one candy in rage", many(1, kRage), false, 2},
        {"the shine candy caught in rage, no loop", join(many(2, kRage), {Candy(-1, kRage)}), false, 6},
        {"nothing", {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own stage, so the points count from 0.
        start(1, 0);
        // Must come before the catch, because the mode at that moment sets the points.
        if (c.shine) game->getGameEntity()->shining();
        catchCandies(c.caught);
        EXPECT_EQ(game->getRunningScore(), c.points);
        EXPECT_EQ(label("cuscore"), std::to_string(c.points));
    }
}

// Five chain candies add 10 to a score that is 5 below the largest int, so a plain sum would
// overflow. The endless label shows just the points of its own run, 10, while the running score is
// held at the limit in both modes.
TEST_F(ScoringTest, AStoredScoreNearTheTopOfIntStopsThere) {
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless" : "stages");
        start(7400, INT_MAX - 5, 61, endless);
        catchCandies(many(5, kChain));
        EXPECT_EQ(game->getRunningScore(), INT_MAX);
        EXPECT_EQ(label("cuscore"), endless ? "10" : "2147483647");
        EXPECT_EQ(label("totlenum"), "2147483600") << "the target of a stage past int does not wrap";
    }
}

TEST_F(ScoringTest, EachCandySendsPicturesToTheScore) {
    struct Case {
        std::vector<Candy> caught;
        bool shine;
        size_t pictures;
    };
    // 2 small pictures a chain candy, 6 in shine mode; a loop member 4 and an
    // enclosed candy n (3 here); 18 for an enclosed candy around the shine
    // candy in shine mode is one big and 8 small.
    for (const Case& c : {Case{many(5, kChain), false, 10}, Case{many(5, kChain), true, 30},
                          Case{join(many(4, kLoop), many(3, kIn)), false, 16 + 9},
                          Case{join(join(many(4, kLoop), many(2, kIn)), {Candy(-1, kIn)}), true,
                               4 * (2 + 4) + 3 * (1 + 8) + 5}}) {
        start(1, 0);
        // Drops the arrivals of the previous case, which would otherwise be added to this one.
        events.clear();
        if (c.shine) game->getGameEntity()->shining();
        catchCandies(c.caught);
        EXPECT_EQ(picturesArrived(), c.pictures);
    }
}

// Two letters are caught at once: the chained one is recorded in the stored letters, the one
// caught in rage is not.
TEST_F(ScoringTest, LettersGoToTheLetterWidgetUnlessCaughtInRage) {
    start();
    catchCandies({Candy(1, kChain, "K"), Candy(1, kChain), Candy(1, kRage, "R")});
    auto row = data::KiRsip::getInstance()->getKiRsip();
    EXPECT_EQ(row["k"].asInt(), 1);
    EXPECT_EQ(row["r"].asInt(), 0);
}

// The word's letters come in two catches 0.2 seconds apart, so the second one arrives while
// pictures of the first are still on their way. The gold must still grow by the full 15, and the
// letter count must be back at 0 as the finished word uses its letters up.
TEST_F(ScoringTest, AWordFinishedWhileItsLettersStillFlyPaysItsBonus) {
    start();
    const int gold = data::User::getInstance()->getGold();
    catchCandies({Candy(1, kChain, "K"), Candy(1, kChain, "I"), Candy(1, kChain, "I"), Candy(1, kChain, "R")});
    advanceSeconds(0.2f);
    catchCandies({Candy(2, kChain, "S"), Candy(2, kChain, "P")});
    advanceSeconds(8);
    EXPECT_EQ(data::User::getInstance()->getGold(), gold + 5 + 10);
    EXPECT_EQ(label("goldnum"), std::to_string(gold + 15));
    EXPECT_EQ(data::KiRsip::getInstance()->getKiRsip()["i"].asInt(), 0);
}

// The bonus is given when a catch takes the score across a hundred: 95 + 10 = 105 earns one, 0 +
// 98 earns none. Going from 90 to 340 crosses three hundreds and still earns a single one. The
// endless mode gives none.
TEST_F(ScoringTest, OneThreeSecondBonusPerCatchThatReachesAHundred) {
    struct Case {
        int score;
        int catchSize;  // chain candies, 2 points each
        bool endless;
        int bonuses;
    };
    for (const Case& c : {Case{95, 5, false, 1}, Case{90, 125, false, 1}, Case{0, 49, false, 0},
                          Case{99, 1, false, 1}, Case{95, 5, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.score << " + " << 2 * c.catchSize << (c.endless ? " endless" : ""));
        start(1, c.score, 61, c.endless);
        events.clear();
        // Read before the catch, so the check at the end measures just the bonus seconds.
        const double limit = game->getTimeLimit();
        catchCandies(many(c.catchSize, kChain));
        advanceSeconds(1.4f);
        // The bonus does not fly at once: 1.4 seconds after the catch the flying layer is still
        // empty.
        EXPECT_EQ(game->getChildByName("fly")->getChildren().size(), 0u);
        advanceSeconds(5);
        EXPECT_EQ(static_cast<int>(events.count(TimeFly::TIMEPLUS)), c.bonuses);
        EXPECT_DOUBLE_EQ(game->getTimeLimit(), limit + 3 * c.bonuses);
    }
}

// Calls showTime() directly, so no clock has to run. Fractions are cut off, so 60.6 reads as 1
// minute 0. A zero is shown in front of a single digit: 125 gives 02:05, 75 gives 01:15 without
// the second zero. Values too large for an int stop at its maximum in both labels.
TEST_F(ScoringTest, ClockShowsMinutesAndSecondsWithLeadingZeros) {
    start();
    struct Case {
        double seconds;
        const char* minute;
        const char* second;
        bool minuteZero;
        bool secondZero;
    };
    for (const Case& c : {Case{61, "1", "1", true, true}, Case{9, "0", "9", true, true},
                          Case{60.6, "1", "0", true, true}, Case{125, "2", "5", true, true}, Case{75, "1", "15", true, false},
                          Case{600, "10", "0", false, true},
                          Case{1e12, "2147483647", "2147483647", false, false},
                          // A clock that has run out shows no negative digit.
                          Case{-1, "0", "0", true, true}, Case{-65, "0", "0", true, true}}) {
        SCOPED_TRACE(c.seconds);
        game->showTime(c.seconds);
        EXPECT_EQ(label("minute"), c.minute);
        EXPECT_EQ(label("second"), c.second);
        EXPECT_EQ(engine::ui::Helper::seekWidgetByName(game, "minutezero")->isVisible(), c.minuteZero);
        EXPECT_EQ(engine::ui::Helper::seekWidgetByName(game, "secondzero")->isVisible(), c.secondZero);
    }
}

// Starting at 13 leaves room to see the label hidden at 11 before it appears at 10.
TEST_F(ScoringTest, LastTenSecondsCountDownInTheMiddle) {
    start(1, 0, 13);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    runClockTo(11);
    EXPECT_FALSE(game->getCountdownLabel()->isVisible());
    runClockTo(10);
    engine::Label* number = game->getCountdownLabel();
    EXPECT_TRUE(number->isVisible());
    EXPECT_EQ(number->getString(), "10");
    // The number starts above the upper edge of the screen and has reached the middle 0.4 seconds
    // later.
    EXPECT_GT(number->getPositionY(), visible.height);
    advanceSeconds(0.4f);
    EXPECT_NEAR(number->getPositionY(), visible.height / 2, 1);
    runClockTo(9);
    EXPECT_EQ(number->getString(), "9");
    EXPECT_EQ(number->getOpacity(), 80);
    // No clock countdown while the rage runs.
    game->getGameEntity()->setGameFirst();
    game->getGameEntity()->useRage();
    runClockTo(8);
    // The rage uses the same label for its own countdown, so the clock must not write its 8 there.
    EXPECT_NE(number->getString(), "8");
}

// With 100 points the stage is won when the clock reaches 0. The result is stored at that moment,
// before the dialog opens, so leaving in between loses nothing.
TEST_F(ScoringTest, StageReachingItsTargetIsCleared) {
    start(1, 100, 2);
    runClockTo(0);
    // Stored at once, as one change: the score, the next stage, its full clock.
    auto row = data::Game::getInstance()->getUserGame();
    EXPECT_EQ(row["score"].asInt(), 100);
    EXPECT_EQ(row["stage"].asInt(), 2);
    EXPECT_EQ(row["time"].asInt(), 61);
    EXPECT_FALSE(data::User::getInstance()->getFirstLevel());
    EXPECT_EQ(topDialog<popup::Success>(), nullptr);
    // A trip to the background stores the game again: the won clock still reads 00:00.
    post(GameApplication::GAMEPAUSE);
    post(GameApplication::GAMERESUME);
    // The stored time is already the next stage's 61, and this checks that the display does not
    // pick it up.
    EXPECT_EQ(label("minute") + ":" + label("second"), "0:0");
    slide();
    tapDialogWidget("backgame");
    advanceSeconds(1.3f);
    // The sound is played once, although the trip to the background came in between.
    EXPECT_EQ(effects(), std::vector<int>{5});
    ASSERT_NE(topDialog<popup::Success>(), nullptr);
    EXPECT_EQ(stack()->popNum(), 1);
}

// Three candies in a row would add 6 points. Whether the finger was down before the end or came
// down after it, the score has to stay at the 100 that was stored, or the record and the next
// stage would disagree.
TEST_F(ScoringTest, AChainOnTheBoardWhenTheClockRunsOutOrDrawnJustAfterScoresNothing) {
    struct Case {
        const char* what;
        // Frames after the end at which the finger comes down; 0: it is down already.
        int late;
    } cases[] = {{"in progress at the end", 0}, {"drawn the frame after", 1}, {"drawn five frames after", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(1, 100, 2);
        GameEntity* field = game->getGameEntity();
        field_testing::parkBoard(field, scene->getPhysicsWorld());
        const std::vector<engine::Point> row = {{600, 600}, {900, 600}, {1200, 600}};
        for (const engine::Point& at : row) field_testing::placeCandy(field, 2, at);
        if (c.late == 0) {
            touchDown(row[0]);
            touchMove(row[0]);
            touchMove(row[1]);
            // Two candies are chained when the clock ends, so there really is a chain to drop.
            ASSERT_EQ(field->getChain().size(), 2u);
        }
        while (!field->isOver()) advance();
        if (c.late > 0) {
            // The loop above stops in the frame that ended the stage. With late at 1 no further
            // frame is stepped, and with 5 there are four more before the touch.
            advance(c.late - 1);
            touchDown(row[0]);
            for (const engine::Point& at : row) touchMove(at);
        }
        touchUp(row[2]);
        advanceSeconds(1.5f);
        ASSERT_NE(topDialog<popup::Success>(), nullptr);
        // What the next stage starts from: the score the clock ran out on.
        EXPECT_EQ(game->getRunningScore(), 100);
        EXPECT_EQ(label("cuscore"), "100");
        EXPECT_EQ(data::Game::getInstance()->getUserGame()["score"].asInt(), 100);
        // Passing -1 reads the checkpoint instead of the current game; both have to hold the same
        // score.
        EXPECT_EQ(data::Game::getInstance()->getUserGame(-1)["score"].asInt(), 100);
    }
}

// The stage is short of its target, so the clock's end brings the offer of more time instead of a
// result. The open chain must be dropped without points, and its candies must be free again if
// play goes on.
TEST_F(ScoringTest, AChainInProgressWhenTheClockRunsOutUnderTheTargetIsLetGoForTheOffer) {
    data::Game* record = data::Game::getInstance();
    start(1, 40, 2);
    const int checkpoint = record->getUserGame(-1)["score"].asInt();
    GameEntity* field = game->getGameEntity();
    field_testing::parkBoard(field, scene->getPhysicsWorld());
    const std::vector<engine::Point> row = {{600, 600}, {900, 600}, {1200, 600}};
    // Keeps the pointers so that the check after the offer finds these very candies and not new
    // ones at the same places.
    std::vector<Fish*> chained;
    for (const engine::Point& at : row) chained.push_back(field_testing::placeCandy(field, 2, at));
    touchDown(row[0]);
    for (const engine::Point& at : row) touchMove(at);
    ASSERT_EQ(field->getChain().size(), 3u);

    while (!topDialog<popup::TimeItem>()) advance();
    // The finger is lifted with the dialog already open, which must not complete the chain.
    touchUp(row[2]);
    advanceSeconds(1.5f);
    EXPECT_EQ(game->getRunningScore(), 40);
    EXPECT_EQ(label("cuscore"), "40");
    EXPECT_EQ(record->getUserGame()["score"].asInt(), 40);
    EXPECT_EQ(record->getUserGame(-1)["score"].asInt(), checkpoint);
    EXPECT_TRUE(field->getChain().empty());

    // Taking the offer, the same candies are there to catch.
    topDialog<popup::TimeItem>()->clickTime(nullptr, engine::ui::Widget::TouchEventType::Ended);
    // Long enough for the seconds to fly to the clock and the field to be released.
    advanceSeconds(6.5f);
    ASSERT_FALSE(fieldPaused());
    for (Fish* fish : chained) {
        EXPECT_TRUE(field->getBoard().contains(fish));
        EXPECT_TRUE(fish->isCanCatch());
    }
    touchDown(row[0]);
    for (const engine::Point& at : row) touchMove(at);
    touchUp(row[2]);
    advanceSeconds(1.5f);
    // The same three candies now count once: 40 + 6 = 46.
    EXPECT_EQ(game->getRunningScore(), 46);
}

// Goes on to stage 2 inside the same scene. The score is carried over, while target, clock and
// board are new.
TEST_F(ScoringTest, NextFromTheStageClearedDialogRunsTheNextStage) {
    start(1, 100, 2);
    // Taken before the clear, because the label is overwritten when the next stage starts.
    const std::string firstTarget = label("totlenum");
    runClockTo(0);
    advanceSeconds(1.3f);
    slide();
    tapDialogWidget("nextBtn");
    EXPECT_EQ(label("levelnum"), "2");
    EXPECT_EQ(label("totlenum"), std::to_string(data::Game::getTotleScore()));
    EXPECT_NE(label("totlenum"), firstTarget);
    EXPECT_EQ(game->getRunningScore(), 100);
    EXPECT_DOUBLE_EQ(game->getTimeLimit(), 61);
    slide();
    EXPECT_EQ(stack()->popNum(), 0);

    // The new stage's clock runs on a new board.
    EXPECT_GE(game->getGameEntity()->getBoard().size(), 1u);
    advanceSeconds(3);
    EXPECT_LT(game->getRemainTime(), 61);
    // A loose range, since the clock moves in whole seconds and need not start with the tap.
    EXPECT_GT(game->getRemainTime(), 55);
    EXPECT_EQ(label("second"), std::to_string(game->getRemainTime()));
}

// The clock of the won stage stands at 0. Leaving must not write that 0 over the 61 seconds stored
// for the next stage.
TEST_F(ScoringTest, LeavingAfterAClearKeepsTheNextStagesFullClock) {
    start(1, 100, 2);
    runClockTo(0);
    advanceSeconds(1.3f);
    leave();
    auto row = data::Game::getInstance()->getUserGame();
    EXPECT_EQ(row["stage"].asInt(), 2);
    EXPECT_EQ(row["time"].asInt(), 61);
    EXPECT_EQ(row["score"].asInt(), 100);
}

// Follows a stage that misses its target twice. The first end of the clock brings the offer, the
// second one the failed dialog, and a retry makes the offer available again.
TEST_F(ScoringTest, ShortStageOffersTwentySecondsOnceThenFails) {
    start(1, 40, 2);
    runClockTo(0);
    EXPECT_TRUE(fieldPaused());
    auto* offer = topDialog<popup::TimeItem>();
    ASSERT_NE(offer, nullptr);

    // The dialog's continue.
    slide();
    offer->clickTime(nullptr, engine::ui::Widget::TouchEventType::Ended);
    advanceSeconds(1.4f);
    EXPECT_EQ(stack()->popNum(), 0);
    // The dialog has gone but the field waits until the twenty seconds have reached the clock.
    // Releasing it earlier would let it run with no time left.
    EXPECT_TRUE(fieldPaused());
    advanceSeconds(5);
    EXPECT_FALSE(fieldPaused());
    // The 2 seconds of the start plus the 20 offered.
    EXPECT_DOUBLE_EQ(game->getTimeLimit(), 22);

    runClockTo(0);
    EXPECT_EQ(topDialog<popup::TimeItem>(), nullptr);
    EXPECT_EQ(stack()->popNum(), 0);
    advanceSeconds(1.3f);
    ASSERT_NE(topDialog<popup::Fail>(), nullptr);
    EXPECT_EQ(stack()->popNum(), 1);
    // A single failure sound: the end that led to the offer played none.
    EXPECT_EQ(effects(), std::vector<int>{2});

    // The failed dialog's retry starts the stage again, with the offer back.
    slide();
    topDialog<popup::Fail>()->clickResume(nullptr, engine::ui::Widget::TouchEventType::Ended);
    EXPECT_FALSE(fieldPaused());
    EXPECT_DOUBLE_EQ(game->getTimeLimit(), 61);
    EXPECT_EQ(game->getRunningScore(), 0);
    EXPECT_EQ(data::Game::getInstance()->getUserGame()["score"].asInt(), 0);
    slide();
    EXPECT_EQ(stack()->popNum(), 0);
    runClockTo(0);
    EXPECT_NE(topDialog<popup::TimeItem>(), nullptr);
}

// "Try again" returns to the score saved when the last stage was cleared, not to the one reached
// since. With a checkpoint at 250 the stored 400 plus 8 new points fall back to 250; without one,
// 96 plus 8 fall back to 96.
TEST_F(ScoringTest, ContinueAfterFailingGoesBackToTheScorePlayRestartsFrom) {
    const struct {
        const char* what;
        bool checkpoint;
        int storedScore;
        int restartsFrom;
    } cases[] = {{"to the checkpoint", true, 400, 250}, {"without a checkpoint, to the record", false, 96, 96}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data::Game* record = data::Game::getInstance();
        record->getUserGame();
        record->cleatUserGameLog();
        if (c.checkpoint) {
            record->setStage(2);
            record->setScore(250);
            // Clearing stage 2 saves the 250 points as the checkpoint for stage 3.
            record->stageClear();
        }
        start(3, c.storedScore, 61);
        catchCandies(many(4, kChain));
        std::string reback = "reback";
        post(popup::Fail::RESUMEGAME, &reback);
        EXPECT_EQ(game->getRunningScore(), c.restartsFrom);
        EXPECT_EQ(label("cuscore"), std::to_string(c.restartsFrom));
        EXPECT_EQ(record->getUserGame()["stage"].asInt(), 3);
    }
}

// Try again and a replay each store one change: when the file refuses the
// last write of either (the full clock), nothing of it is stored, and the
// stage comes back as it was left, never half started again.
TEST_F(ScoringTest, TryAgainAndAReplayAreStoredWholeOrNotAtAll) {
    const char* const refuseTheClock =
        "CREATE TRIGGER `refuse` BEFORE UPDATE OF `time` ON `user_game` BEGIN SELECT RAISE(ABORT, 'refused'); END";
    using Row = std::vector<std::string>;
    // Returns the first row as text, which is why the expected values below are strings.
    auto stored = [this] {
        return raw().rows("SELECT `stage`, `score`, `time`, `useTimeItem`, `useRage` FROM `user_game`").at(0);
    };
    data::Game* record = data::Game::getInstance();
    record->getUserGame();
    // Stage 2 cleared with 250, stage 3 played to 400 with the +20 s and magic taken.
    record->setStage(2);
    record->setScore(250);
    record->stageClear();
    start(3, 400, 12);
    // Both flags are set so that a half-stored restart would show in them as well as in the score.
    record->setUseTimeItem(true);
    record->setUseRage(true);
    ASSERT_TRUE(raw().exec(refuseTheClock));
    std::string reback = "reback";
    post(popup::Fail::RESUMEGAME, &reback);
    EXPECT_EQ(stored(), (Row{"3", "400", "12", "1", "1"})) << "Try again";
    ASSERT_TRUE(raw().exec("DROP TRIGGER `refuse`"));
    // The same event again with the trigger gone, which shows that the refused attempt did not
    // block a later one.
    post(popup::Fail::RESUMEGAME, &reback);
    EXPECT_EQ(stored(), (Row{"3", "250", "61", "0", "0"})) << "Try again, stored";

    // Stage 3 won with 450: the record holds stage 4.
    record->setScore(450);
    // From here there are two clears on record. The replay has to find the 250 that stage 3 began
    // with, not the 450 it ended with.
    record->stageClear();
    start(4, 450, 61);
    stack()->addTopPop(popup::Success::create());
    slide();
    ASSERT_TRUE(raw().exec(refuseTheClock));
    tapDialogWidget("replayBtn");
    advance();
    EXPECT_EQ(stored(), (Row{"4", "450", "61", "0", "0"})) << "a replay: the stage is not set back alone";
    ASSERT_TRUE(raw().exec("DROP TRIGGER `refuse`"));
    slide();
    stack()->addTopPop(popup::Success::create());
    slide();
    tapDialogWidget("replayBtn");
    advance();
    EXPECT_EQ(stored(), (Row{"3", "250", "61", "0", "0"})) << "a replay, stored";
    EXPECT_EQ(game->getRunningScore(), 250);
}

// The flag for the used offer is stored with the game. Leaving and continuing must not bring the
// offer back; a fresh attempt must.
TEST_F(ScoringTest, TheTwentySecondOfferIsMadeOnceAStageAcrossLeavingAndContinuing) {
    data::Game* record = data::Game::getInstance();
    start(2, 40, 2);
    runClockTo(0);
    ASSERT_NE(topDialog<popup::TimeItem>(), nullptr);
    slide();
    topDialog<popup::TimeItem>()->clickTime(nullptr, engine::ui::Widget::TouchEventType::Ended);
    // Set with the click, before the seconds arrive, so leaving in between cannot earn a second
    // offer.
    EXPECT_TRUE(record->isUseTimeItem());
    advanceSeconds(3.6f);
    ASSERT_EQ(events.count(TimeFly::TIMEPLUS), 1u);
    // Leaving as the seconds land keeps them.
    EXPECT_EQ(game->getRemainTime(), 20);
    EXPECT_EQ(label("second"), "20");
    leave();
    EXPECT_EQ(record->getUserGame()["time"].asInt(), 20);
    EXPECT_TRUE(record->isUseTimeItem());

    // Continued, the stage ends short again: no second offer.
    start(2, 40, 2);
    runClockTo(0);
    EXPECT_EQ(topDialog<popup::TimeItem>(), nullptr);
    advanceSeconds(1.3f);
    ASSERT_NE(topDialog<popup::Fail>(), nullptr);
    EXPECT_TRUE(record->isUseTimeItem());
    // Quitting from the failed dialog and continuing fails again at once.
    leave();
    // The stage was left with its clock at 0, and that 0 is what it continues with.
    start(2, 40, record->getUserGame()["time"].asInt());
    EXPECT_EQ(game->getRemainTime(), 0);
    // Lets the clock post its first second, at which the stage ends again.
    advanceSeconds(1.1f);
    EXPECT_EQ(topDialog<popup::TimeItem>(), nullptr);
    advanceSeconds(1.3f);
    ASSERT_NE(topDialog<popup::Fail>(), nullptr);

    // Each fresh attempt forgets the offer taken.
    const struct {
        const std::string* event;
        const char* command;
    } restarts[] = {{&popup::Fail::RESUMEGAME, "reback"}, {&popup::Success::NEXTLEVEL, "next"},
                    {&popup::Pause::GIVEUP, "giveup"}};
    for (const auto& r : restarts) {
        SCOPED_TRACE(r.command);
        // Set again in each round, since the round before has just cleared it.
        record->setUseTimeItem(true);
        std::string command = r.command;
        post(*r.event, &command);
        EXPECT_FALSE(record->isUseTimeItem());
    }
}

// A time bonus earned shortly before a restart must not land on the clock of the new attempt. Each
// restart is tried twice, with the bonus waiting and with it in flight.
TEST_F(ScoringTest, ATimeBonusStaysInItsStageAttempt) {
    const struct {
        const std::string* event;
        const char* command;
    } restarts[] = {{&popup::Success::NEXTLEVEL, "next"}, {&popup::Fail::RESUMEGAME, "reback"},
                    {&popup::Pause::GIVEUP, "giveup"}};
    for (const auto& r : restarts) {
        // Still waiting to fly, and flying to the clock.
        for (float after : {0.5f, 2.5f}) {
            SCOPED_TRACE(testing::Message() << r.command << " " << after << " s after the catch");
            // Five candies take the score from 95 to 105, which earns the bonus. The K among them
            // also sets off a reward of its own.
            start(2, 95, 30);
            events.clear();
            catchCandies({Candy(1, kChain, "K"), Candy(1, kChain), Candy(1, kChain), Candy(1, kChain),
                          Candy(1, kChain)});
            advanceSeconds(after);
            const double limit = game->getTimeLimit();
            std::string command = r.command;
            post(*r.event, &command);
            // The letter's reward shares the flying layer and is no time bonus: it stays.
            if (after < 1) {
                EXPECT_EQ(game->getChildByName("fly")->getChildrenCount(), 1u);
            }
            const double restarted = game->getTimeLimit();
            // Either a full clock or the one from before is accepted, so this holds for an event
            // that does not restart the clock itself.
            EXPECT_TRUE(restarted == 61 || restarted == limit) << restarted;
            // Long enough for the bonus to have reached the clock if the restart had not removed
            // it.
            advanceSeconds(4);
            EXPECT_EQ(events.count(TimeFly::TIMEPLUS), 0u);
            EXPECT_DOUBLE_EQ(game->getTimeLimit(), restarted);
        }
    }
}

// Sixty candies at 2 points make 120. The restart has to reset both the number kept by the game
// and the label.
TEST_F(ScoringTest, EndlessRestartClearsTheEndlessScore) {
    start(1, 0, 61, true);
    catchCandies(many(60, kChain));
    EXPECT_EQ(label("cuscore"), "120");
    std::string restart = "endlessresume";
    post(popup::Pause::RESUMEENDLESS, &restart);
    EXPECT_EQ(game->getEndlessScore(), 0);
    EXPECT_EQ(label("cuscore"), "0");
}

// When the failure comes by event, the dialog and its sound are there at once, without the delay
// that follows a clock running out.
TEST_F(ScoringTest, FailedByEventOpensTheFailedDialog) {
    start();
    post(popup::TimeItem::FAILGAME);
    EXPECT_NE(topDialog<popup::Fail>(), nullptr);
    EXPECT_EQ(effects(), std::vector<int>{2});
}

}  // namespace
