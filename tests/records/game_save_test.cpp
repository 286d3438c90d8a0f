/*
 * Checks the save slots and the candy rows that data::Game keeps in SQLite. Calls go through the
 * game object, while raw() looks at the same tables directly, plants rows the game would not write
 * itself, or breaks a table to force a failure. Loading a slot replaces the current game and posts
 * its values, and a slot that does not exist must leave both rows and listeners alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/game.h"
#include "engine/base/clock.h"
#include "engine/platform/file_utils.h"
#include "support/storage_harness.h"

namespace {

using data::Game;
using testing_support::StorageTest;

using Rows = std::vector<std::vector<std::string>>;

class GameSaveTest : public StorageTest {
protected:
    // Reading the current game creates its row when there is none, so the setters in the tests
    // have a row to write to.
    void SetUp() override {
        StorageTest::SetUp();
        game = Game::getInstance();
        game->getUserGame();
    }

    Game* game = nullptr;
};

TEST_F(GameSaveTest, ListsTheTenOldestSaves) {
    // More than the store itself ever writes, as an older file may hold.
    for (int i = 1; i <= 12; ++i) {
        // Written past addGameSave(), which stops at ten. Ids run from 1 to 12, so the list must
        // end at id 10 and leave out 11 and 12.
        ASSERT_TRUE(raw().exec("INSERT INTO `game_save` (`uid`, `stage`, `score`, `date`) VALUES (1, " +
                               std::to_string(i) + ", " + std::to_string(i * 100) + ", '2027-01-01 12:00:00')"));
    }
    auto saves = game->getGameSaves();
    ASSERT_EQ(saves.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(saves[i]["id"].asInt(), i + 1);
        EXPECT_EQ(saves[i]["stage"].asInt(), i + 1);
        EXPECT_EQ(saves[i]["score"].asInt(), (i + 1) * 100);
    }
    EXPECT_EQ(saves[0]["uid"].asInt(), 1);
    EXPECT_EQ(saves[0]["date"].asString(), "2027-01-01 12:00:00");
}

TEST_F(GameSaveTest, TheStoreRefusesAnEleventhSave) {
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(game->addGameSave(i, i * 100)) << i;
    logs().clear();
    EXPECT_FALSE(game->addGameSave(11, 1100));
    EXPECT_FALSE(game->addGameSave());
    EXPECT_EQ(raw().one("SELECT COUNT(*) FROM `game_save`"), "10");
    EXPECT_EQ(logs().count("10 saves are stored already: no new save"), 2u);
}

// An empty list does not say why it is empty. The return value does: true when there are no saves,
// false when the table cannot be read.
TEST_F(GameSaveTest, UnreadableSavesAreToldApartFromNone) {
    std::vector<kirsipDBRowTag> saves;
    EXPECT_TRUE(game->readGameSaves(saves));
    EXPECT_TRUE(saves.empty());
    ASSERT_TRUE(raw().exec("DROP TABLE `game_save`"));
    EXPECT_FALSE(game->readGameSaves(saves));
    EXPECT_TRUE(saves.empty());
}

TEST_F(GameSaveTest, OverwritingKeepsIdAndDate) {
    for (int i = 1; i <= 4; ++i) game->addGameSave(i, i * 10);
    // The hour shows which dates get written: the fifth save is stamped 13:00, while the third,
    // overwritten after the clock moved, keeps 12:00.
    engine::Clock::get().advance(3600);
    game->setStage(5);
    game->setScore(900);
    game->addGameSave();
    EXPECT_TRUE(game->modifyGameSave(3));
    EXPECT_FALSE(game->modifyGameSave(6)) << "no save has that id";
    EXPECT_EQ(raw().rows("SELECT * FROM `game_save` ORDER BY `id`"),
              (Rows{{"1", "1", "1", "10", "2027-01-01 12:00:00"},
                    {"2", "1", "2", "20", "2027-01-01 12:00:00"},
                    {"3", "1", "5", "900", "2027-01-01 12:00:00"},
                    {"4", "1", "4", "40", "2027-01-01 12:00:00"},
                    {"5", "1", "5", "900", "2027-01-01 13:00:00"}}));
}

TEST_F(GameSaveTest, LoadingASlotPostsScoreStageTimeAndStartsTheStageAfresh) {
    game->addGameSave(2, 100);
    game->addGameSave(4, 700);
    game->setTime(15);
    // The game it replaces had taken the +20 s and used magic.
    game->setUseTimeItem(true);
    game->setUseRage(true);
    game->addFish(1, 10, 20, "K");
    // Listening starts after the setters above, so only what loading posts is recorded. The 1 is
    // the number of ints kept from each event.
    events.listen(Game::SCORE_CHANGE, 1);
    events.listen(Game::STAGE_CHANGE, 1);
    events.listen(Game::TIME_CHANGE, 1);

    kirsipDBRowTag row = game->getUserGame(2);
    EXPECT_EQ(row["stage"].asInt(), 4);
    EXPECT_EQ(row["score"].asInt(), 700);
    EXPECT_EQ(row["time"].asInt(), 61);
    EXPECT_EQ(row["useTimeItem"].asInt(), 0);
    EXPECT_EQ(row["useRage"].asInt(), 0);
    EXPECT_FALSE(game->isUseTimeItem());
    ASSERT_EQ(events.names(), (std::vector<std::string>{Game::SCORE_CHANGE, Game::STAGE_CHANGE, Game::TIME_CHANGE}));
    EXPECT_EQ(events.entries()[0].ints, std::vector<int>{700});
    EXPECT_EQ(events.entries()[1].ints, std::vector<int>{4});
    EXPECT_EQ(events.entries()[2].ints, std::vector<int>{61});
    EXPECT_TRUE(game->getFishes().empty());
    EXPECT_EQ(game->getGameSaves().size(), 2u);
}

TEST_F(GameSaveTest, MissingSlotChangesNothing) {
    game->setStage(3);
    events.listen(Game::SCORE_CHANGE);
    events.listen(Game::STAGE_CHANGE);
    // One handle serves both readings, since SQLite's data version can be compared only within a
    // connection. An equal number means nothing else committed a change.
    auto db = raw();
    const int version = db.dataVersion();
    EXPECT_EQ(game->getUserGame(99)["stage"].asInt(), 3);
    EXPECT_TRUE(events.entries().empty());
    EXPECT_EQ(db.dataVersion(), version);
}

TEST_F(GameSaveTest, CandyRows) {
    game->delFish(17);
    EXPECT_TRUE(logs().lines().empty());
    const int first = game->addFish(3, 100, 200, "K");
    // The apostrophe would end an SQL text too early if it went into the statement unescaped.
    const int second = game->addFish(-1, 5, 6, "it's");
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
    auto fishes = game->getFishes();
    ASSERT_EQ(fishes.size(), 2u);
    EXPECT_EQ(fishes[0]["award"].asString(), "K");
    EXPECT_EQ(fishes[1]["award"].asString(), "it's");
    EXPECT_EQ(fishes[1]["type"].asInt(), -1);
    game->delFish(first);
    EXPECT_EQ(game->getFishes().size(), 1u);
}

TEST_F(GameSaveTest, FailedCandyInsertReturnsNoId) {
    // A successful insert leaves SQLite's last insert id above 0, and a failed one does not reset
    // it. The 0 below therefore shows that addFish() looks at the failure and does not just pass
    // that id on.
    game->addGameSave(1, 0);
    ASSERT_TRUE(raw().exec("DROP TABLE `game_fish`"));
    EXPECT_EQ(game->addFish(1, 2, 3, ""), 0);
    EXPECT_EQ(logs().count("query failed, number:1, msg:no such table: game_fish"), 1u);
}

TEST_F(GameSaveTest, CandyTableWithoutADefinitionIsNotDropped) {
    game->addFish(1, 2, 3, "");
    // The shipped table list without its candy table.
    std::ifstream in(engine::FileUtils::getInstance()->fullPathForFilename("sql.xml"));
    std::string list((std::istreambuf_iterator<char>(in)), {});
    const size_t key = list.find("<key>game_fish</key>");
    ASSERT_NE(key, std::string::npos);
    // Cuts from the key through the end of its closing tag, whose length is 9: with the key at 100
    // and the tag at 300, 209 characters go.
    list.erase(key, list.find("</string>", key) + 9 - key);
    std::filesystem::create_directory(storage.path("assets"));
    // The unnamed stream closes at the end of this statement, so the list is fully on disk before
    // the restart reads it.
    std::ofstream(storage.path("assets/sql.xml")) << list;
    storage.useAssetsFrom(storage.path("assets"));
    storage.restart();

    Game::getInstance()->stageClear();
    EXPECT_EQ(logs().count("table list has no definition of table game_fish"), 1u);
    // The candy survives: a table that could not be created again is left as it is.
    EXPECT_EQ(raw().one("SELECT COUNT(*) FROM `game_fish`"), "1");
}

}  // namespace
