/*
 * Checks the current game that data::Game stores: its defaults, its setters, clearing a stage,
 * trying again, and reading damaged values. The setters write the row and post an event, while
 * stageClear() moves the row to the next stage and adds a checkpoint to `user_game_log` without
 * posting. getUserGame(-1) goes back to the checkpoint of the stage being played, if this game has
 * one. The tests compare the returned row, the posted events and the tables as raw() sees them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <climits>
#include <utility>

#include "data/game.h"
#include "support/storage_harness.h"

namespace {

using data::Game;
using testing_support::StorageTest;

using Rows = std::vector<std::vector<std::string>>;

class GameTest : public StorageTest {
protected:
    // Unlike the save tests, this does not read the current game, so a test that needs the row has
    // to call getUserGame() itself before it writes to the table directly.
    void SetUp() override {
        StorageTest::SetUp();
        game = Game::getInstance();
        events.listen(Game::SCORE_CHANGE, 1);
        events.listen(Game::STAGE_CHANGE, 1);
        events.listen(Game::TIME_CHANGE, 1);
    }

    using Posted = std::vector<std::pair<std::string, int>>;
    // Keeps the order of posting, so a comparison also checks which event came first. at(0) throws
    // if an event was recorded without an int, where [0] would read past the end.
    Posted posted() const {
        Posted out;
        for (const auto& entry : events.entries()) out.emplace_back(entry.name, entry.ints.at(0));
        return out;
    }

    Game* game = nullptr;
};

TEST_F(GameTest, FreshGameStartsAtStageOne) {
    kirsipDBRowTag row = game->getUserGame();
    EXPECT_EQ(row["stage"].asInt(), 1);
    EXPECT_EQ(row["score"].asInt(), 0);
    EXPECT_EQ(row["time"].asInt(), 61);
    EXPECT_EQ(row["useTimeItem"].asString(), "0");
    EXPECT_EQ(row["useRage"].asString(), "0");
    EXPECT_EQ(Game::getTotleScore(), 100);
    EXPECT_EQ(raw().one("SELECT COUNT(*) FROM `user_game`"), "1");
    EXPECT_TRUE(logs().lines().empty());
}

TEST_F(GameTest, UseTimeItemWritesTheShortFirstRow) {
    // This first read also creates the row, which the query below finds with its defaults.
    EXPECT_FALSE(game->isUseTimeItem());
    EXPECT_EQ(raw().rows("SELECT `uid`, `stage`, `score`, `time`, `useTimeItem`, `useRage` FROM `user_game`"),
              (Rows{{"1", "1", "0", "61", "0", "0"}}));
    game->setUseTimeItem(true);
    EXPECT_TRUE(game->isUseTimeItem());
    game->setUseRage(true);
    EXPECT_FALSE(game->isUseRage());
    EXPECT_EQ(raw().one("SELECT `useRage` FROM `user_game`"), "1");
}

TEST_F(GameTest, SettersWriteAndPostInOrder) {
    game->getUserGame();
    game->setScore(450);
    game->setStage(3);
    game->setTime(20);
    EXPECT_EQ(posted(), (Posted{{Game::SCORE_CHANGE, 450}, {Game::STAGE_CHANGE, 3}, {Game::TIME_CHANGE, 20}}));
    EXPECT_EQ(raw().rows("SELECT `stage`, `score`, `time` FROM `user_game`"), (Rows{{"3", "450", "20"}}));
}

TEST_F(GameTest, StageClearAdvancesAndLeavesACheckpoint) {
    game->getUserGame();
    game->setStage(3);
    game->setScore(450);
    game->setTime(12);
    game->addFish(1, 10, 20, "");
    // Drops what the setters posted, so the empty list below speaks for stageClear() alone.
    events.clear();
    game->stageClear();
    EXPECT_TRUE(events.entries().empty());
    EXPECT_EQ(raw().rows("SELECT `stage`, `score`, `time` FROM `user_game`"), (Rows{{"4", "450", "61"}}));
    // A checkpoint names the stage reached and the score it starts with: clearing stage 3 with 450
    // logs stage 4 with 450. Its `time` is the moment of writing in Unix seconds, here noon UTC on
    // the harness clock, and not the seconds left to play.
    EXPECT_EQ(raw().rows("SELECT `user_game_id`, `stage`, `score`, `time` FROM `user_game_log`"),
              (Rows{{raw().one("SELECT `id` FROM `user_game`"), "4", "450", "1798804800"}}));
    EXPECT_TRUE(game->getFishes().empty());
}

TEST_F(GameTest, TargetScoreOfEachStage) {
    const int targets[] = {100, 200, 300, 500, 800, 1200, 1600, 2100, 2700, 3400, 4200, 5000};
    game->getUserGame();
    for (int stage = 1; stage <= 12; ++stage) {
        // getTotleScore() is static and takes no stage, so the stage has to be stored first for
        // the target to follow it.
        game->setStage(stage);
        EXPECT_EQ(Game::getTotleScore(), targets[stage - 1]) << "stage " << stage;
    }
    // Stored stages far past play: the target never wraps, it stops at the
    // largest multiple of 100 an int holds. A stage below 1 is read as 1.
    const std::pair<int, int> stored[] = {{7328, 2147397300}, {7329, 2147483600}, {100000, 2147483600},
                                          {INT_MAX, 2147483600}, {0, 100},          {-1, 100},
                                          {INT_MIN, 100}};
    // 7328 is the last listed stage with a target of its own; from 7329 up to INT_MAX they all
    // share the ceiling of 2147483600.
    for (const auto& [stage, target] : stored) {
        game->setStage(stage);
        EXPECT_EQ(Game::getTotleScore(), target) << "stage " << stage;
    }
}

TEST_F(GameTest, RetryRestoresTheCheckpointOfTheStage) {
    struct Scenario {
        const char* what;
        std::vector<std::pair<int, int>> checkpoints;  // stage reached, score it starts with
        int stage;
        int score;
        bool restored;
        int restoredStage;
        int restoredScore;
    };
    // The second scenario shows that the stage picks the checkpoint and not its age: the newest
    // row is stage 4 with 450, yet a replay of stage 3 gets 250. With an empty log the game stays
    // as it was, score 300 and time 9 included.
    const Scenario scenarios[] = {
        {"retry at stage 4", {{2, 100}, {3, 250}, {4, 450}}, 4, 800, true, 4, 450},
        {"replay of stage 3 after clearing it", {{2, 100}, {3, 250}, {4, 450}}, 3, 900, true, 3, 250},
        {"retry with an empty log", {}, 3, 300, false, 3, 300},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        // The game row is kept from one scenario to the next, so the log must be emptied or older
        // checkpoints would match.
        game->cleatUserGameLog();
        game->getUserGame();
        game->setStage(s.stage);
        game->setScore(s.score);
        game->setTime(9);
        for (const auto& [stage, score] : s.checkpoints) {
            // The checkpoints are tied to game id 1, the id of the first row made in a new store.
            // With another id they would belong to a different game and not be restored.
            ASSERT_TRUE(raw().exec("INSERT INTO `user_game_log` (`user_game_id`, `stage`, `score`, `time`) VALUES (1, " +
                                   std::to_string(stage) + ", " + std::to_string(score) + ", 0)"));
        }
        game->addFish(1, 10, 20, "");
        events.clear();

        kirsipDBRowTag row = game->getUserGame(-1);
        EXPECT_EQ(row["stage"].asInt(), s.restoredStage);
        EXPECT_EQ(row["score"].asInt(), s.restoredScore);
        EXPECT_EQ(row["time"].asInt(), s.restored ? 61 : 9);
        if (s.restored) {
            EXPECT_EQ(posted(), (Posted{{Game::SCORE_CHANGE, s.restoredScore},
                                        {Game::STAGE_CHANGE, s.restoredStage},
                                        {Game::TIME_CHANGE, 61}}));
        } else {
            EXPECT_TRUE(events.entries().empty());
        }
        // Candies go only when a checkpoint is restored. Without one they stay on the board, and
        // the call below removes them before the next scenario.
        EXPECT_EQ(game->getFishes().empty(), s.restored);
        game->clearFish();
    }
}

// Try again after loading a save: the loaded game's stage and score, not
// those of whatever run wrote the newest checkpoints.
TEST_F(GameTest, RetryAfterLoadingASaveRestartsTheLoadedStage) {
    struct Scenario {
        const char* what;
        int savedStage;
        int savedScore;
    };
    const Scenario scenarios[] = {
        {"a late stage over an early run's log", 9, 1800},
        {"an early stage over a later run's log", 3, 300},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        game->giveUp();
        game->getUserGame();
        // Another run: stages 2 to 5 cleared.
        for (int stage = 1; stage <= 4; ++stage) {
            game->setScore(stage * 150);
            game->stageClear();
        }
        game->addGameSave(s.savedStage, s.savedScore);
        // Saves from an earlier scenario are still stored, so the new slot is the highest id and
        // not always 1.
        const int slot = std::stoi(raw().one("SELECT MAX(`id`) FROM `game_save`"));
        game->getUserGame(slot);
        // Loading leaves one checkpoint, that of the loaded stage. This is what lets a retry find
        // 9 with 1800, a stage the other run never reached.
        EXPECT_EQ(raw().rows("SELECT `stage`, `score` FROM `user_game_log`"),
                  (Rows{{std::to_string(s.savedStage), std::to_string(s.savedScore)}}));
        // Played and failed; then Try again.
        game->setScore(s.savedScore + 40);
        game->setTime(0);
        kirsipDBRowTag row = game->getUserGame(-1);
        EXPECT_EQ(row["stage"].asInt(), s.savedStage);
        EXPECT_EQ(row["score"].asInt(), s.savedScore);
        EXPECT_EQ(row["time"].asInt(), 61);
        // Cleared, then replayed: the loaded stage's checkpoint again.
        game->stageClear();
        // Clearing has added a checkpoint for the next stage, so going back to the saved stage
        // must pass over the newest row.
        game->setStage(s.savedStage);
        EXPECT_EQ(game->getUserGame(-1)["score"].asInt(), s.savedScore);
    }
}

TEST_F(GameTest, CheckpointsOfAnEndedGameAreNotRestored) {
    game->getUserGame();
    game->setStage(2);
    game->setScore(150);
    game->stageClear();
    game->clearUserGame();
    game->getUserGame();
    // The ended game left a checkpoint for exactly this stage, with 150, and clearUserGame() does
    // not empty the log. The stage alone must therefore not be enough to match: the checkpoint has
    // to belong to the current game.
    game->setStage(3);
    game->setScore(999);
    EXPECT_EQ(game->getUserGame(-1)["score"].asInt(), 999) << "nothing of the ended game is restored";
}

TEST_F(GameTest, UnusableStoredValuesReadAsAPlayableGame) {
    // The first three members are SQL literals pasted into the UPDATE, so 'abc' keeps its quotes
    // and NULL has none. The last three are what the game must read back.
    struct Case {
        const char* stage;
        const char* score;
        const char* time;
        int readStage;
        int readScore;
        int readTime;
    };
    // Text that is no number reads as the default, too large a number stops at INT_MAX, and 3.9
    // loses its fraction. For the time, NULL means the full 61 but -1 means 0. The upper limit is
    // not fixed: 200 is cut to 81 at score 0 and to 93 at stage 3 with 450.
    const Case cases[] = {
        {"'abc'", "'x'", "NULL", 1, 0, 61},
        {"0", "-20", "-1", 1, 0, 0},
        {"'7'", "'450'", "'30'", 7, 450, 30},
        {"99999999999", "99999999999", "99", INT_MAX, INT_MAX, 99},
        {"NULL", "NULL", "3.9", 1, 0, 3},
        // Bonus seconds past the full clock, as far as the score lets play reach.
        {"1", "0", "64", 1, 0, 64},
        {"1", "0", "200", 1, 0, 81},
        {"3", "450", "200", 3, 450, 93},
    };
    game->getUserGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " " + c.score + " " + c.time);
        ASSERT_TRUE(raw().exec(std::string("UPDATE `user_game` SET `stage`=") + c.stage + ", `score`=" + c.score +
                               ", `time`=" + c.time));
        kirsipDBRowTag row = game->getUserGame();
        EXPECT_EQ(row["stage"].asInt(), c.readStage);
        EXPECT_EQ(row["score"].asInt(), c.readScore);
        EXPECT_EQ(row["time"].asInt(), c.readTime);
    }
    game->setTime(-1);
    EXPECT_EQ(raw().one("SELECT `time` FROM `user_game`"), "0") << "a negative time is never stored";
    // The next stage has to be counted from the value as read, 1. Adding 1 in SQL would give 1 and
    // not 2, because SQLite takes 'abc' as 0.
    ASSERT_TRUE(raw().exec("UPDATE `user_game` SET `stage`='abc'"));
    game->stageClear();
    EXPECT_EQ(raw().one("SELECT `stage` FROM `user_game`"), "2") << "clearing the stage played as 1";
}

// A damaged or hand-edited value is played as the game can, and said once.
TEST_F(GameTest, AStoredValueThatCannotBePlayedIsToldOnce) {
    game->getUserGame();
    ASSERT_TRUE(raw().exec("UPDATE `user_game` SET `time`=100000, `score`=-5"));
    logs().clear();
    // The row is not repaired by reading, so each pass meets the same bad values; the counts below
    // prove that repeated reads do not repeat the message.
    for (int read = 0; read < 3; ++read) EXPECT_EQ(game->getUserGame()["time"].asInt(), 81);
    EXPECT_EQ(logs().count("stored user_game.time \"100000\" cannot be played; it is read as 81"), 1u);
    EXPECT_EQ(logs().count("stored user_game.score \"-5\" cannot be played; it is read as 0"), 1u);
    EXPECT_EQ(logs().lines().size(), 2u) << ::testing::PrintToString(logs().lines());
    // What play can reach says nothing.
    ASSERT_TRUE(raw().exec("UPDATE `user_game` SET `time`=64, `score`=450"));
    logs().clear();
    game->getUserGame();
    EXPECT_TRUE(logs().lines().empty()) << ::testing::PrintToString(logs().lines());
}

TEST_F(GameTest, ClearedGameStartsAgainAtStageOne) {
    game->getUserGame();
    game->setStage(6);
    game->stageClear();
    // Ending the game removes its row but leaves the log, which has a call of its own to empty it.
    game->clearUserGame();
    EXPECT_EQ(raw().one("SELECT COUNT(*) FROM `user_game`"), "0");
    EXPECT_EQ(game->getUserGame()["stage"].asInt(), 1);
    EXPECT_EQ(raw().one("SELECT COUNT(*) FROM `user_game_log`"), "1");
    game->cleatUserGameLog();
    EXPECT_EQ(raw().one("SELECT COUNT(*) FROM `user_game_log`"), "0");
}

TEST_F(GameTest, CurrentGameSurvivesARestart) {
    game->getUserGame();
    game->setStage(5);
    game->setScore(900);
    game->stageClear();
    storage.restart();
    // The instance is fetched again after the restart, as `game` was taken before it.
    kirsipDBRowTag row = Game::getInstance()->getUserGame();
    EXPECT_EQ(row["stage"].asInt(), 6);
    EXPECT_EQ(row["score"].asInt(), 900);
    EXPECT_EQ(raw().one("SELECT `stage` FROM `user_game_log`"), "6");
    EXPECT_FALSE(logs().contains("upgrade success"));
}

// Another program reading the file (a backup, a look with the sqlite3 tool)
// never holds up a stage clear: it sees the file as it was, the game stores
// on, and no write fails.
TEST_F(GameTest, AStageClearIsStoredWhileAnotherProgramReadsTheFile) {
    game->getUserGame();
    game->setStage(3);
    testing_support::RawDB reader = raw();
    ASSERT_TRUE(reader.exec("BEGIN"));
    // SQLite's plain BEGIN takes no snapshot yet; this first SELECT does. Without it the reader
    // would hold nothing and the test would prove little.
    ASSERT_EQ(reader.one("SELECT `stage` FROM `user_game`"), "3");
    logs().clear();
    game->stageWon(450);
    EXPECT_TRUE(logs().lines().empty());
    EXPECT_EQ(reader.one("SELECT `stage` FROM `user_game`"), "3") << "the reader keeps the file as it began reading";
    // Ending the transaction gives up the old snapshot, so the same reader now sees stage 4.
    ASSERT_TRUE(reader.exec("COMMIT"));
    EXPECT_EQ(reader.rows("SELECT `stage`, `score`, `time` FROM `user_game`"), (Rows{{"4", "450", "61"}}));
    EXPECT_EQ(raw().one("SELECT `stage` FROM `user_game_log` ORDER BY `id` DESC LIMIT 1"), "4");
}

}  // namespace
