/*
 * Exercises schema changes on a real save file and checks that no player data is lost on the way.
 * An upgrade compares the CREATE TABLE text stored in the database with the wanted text and
 * rebuilds the table when they differ, carrying the rows over. The tests make changes through the
 * game's own connection, then look at the file through a separate raw connection and at the log
 * lines the change left. Later tests take their definitions from the shipped table list, or from a
 * damaged copy of it put in front of the shipped assets before a restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/game.h"
#include "data/ki_rsip.h"
#include "data/records.h"
#include "data/user.h"
#include "storage/db_connector.h"
#include "storage/db_sqlite.h"
#include "storage/table.h"
#include "support/built_assets.h"
#include "support/storage_harness.h"

namespace {

using testing_support::RawDB;
using testing_support::StorageTest;

// This text is also compared with what `sqlite_master` holds after an upgrade, so its spacing and
// quoting are part of the expected result.
const std::string kGame =
    "CREATE TABLE `user_game` (`id` INTEGER PRIMARY KEY AUTOINCREMENT, `uid` INTEGER, `stage` INTEGER DEFAULT 1, "
    "`score` INTEGER DEFAULT 0, `time` INTEGER DEFAULT 61, `useTimeItem` INTEGER DEFAULT 0, `useRage` INTEGER "
    "DEFAULT 0)";
// The same with one column more, as a later version of the app might ship it.
const std::string kGameWithBonus =
    "CREATE TABLE `user_game` (`id` INTEGER PRIMARY KEY AUTOINCREMENT, `uid` INTEGER, `stage` INTEGER DEFAULT 1, "
    "`score` INTEGER DEFAULT 0, `time` INTEGER DEFAULT 61, `useTimeItem` INTEGER DEFAULT 0, `useRage` INTEGER "
    "DEFAULT 0, `bonus` INTEGER DEFAULT 7)";
const std::string kLog =
    "CREATE TABLE `user_game_log` (`id` INTEGER PRIMARY KEY AUTOINCREMENT, `user_game_id` INTEGER, `stage` "
    "INTEGER, `score` INTEGER, `time` INTEGER)";

// Opens the game's connection once per test, after the storage harness is set up. A test that
// calls storage.restart() and goes on with `db` has to open it again first, as the tests below do.
class UpgradeTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        db = DBConnector::getInstance()->open();
    }

    DBSqlite* db = nullptr;
};

// Everything between the two ends is compared character by character. A second blank inside,
// lower-case keywords or a closing semicolon therefore count as a changed definition, while six
// kinds of white space around the text do not. Text made of blanks alone equals empty text.
TEST(CompareSql, IgnoresOnlyBlanksAtBothEnds) {
    struct Case {
        std::string stored;
        std::string wanted;
        bool same;
    };
    const Case cases[] = {
        {"CREATE TABLE `a` (`x`)", "CREATE TABLE `a` (`x`)", true},
        {"CREATE TABLE `a` (`x`)", " \t\n\r\v\fCREATE TABLE `a` (`x`)\n  ", true},
        {"CREATE TABLE `a` (`x`)", "CREATE TABLE `a`  (`x`)", false},
        {"CREATE TABLE `a` (`x`)", "create table `a` (`x`)", false},
        {"CREATE TABLE `a` (`x`)", "CREATE TABLE `a` (`x`);", false},
        {"", "   ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        EXPECT_EQ(DBSqlite::compareSql(c.stored, c.wanted), c.same);
    }
}

TEST_F(UpgradeTest, CreatesAMissingTableWithoutMigrating) {
    db->upgrade("user_game", kGame);
    EXPECT_TRUE(db->exist("user_game"));
    // Creating a table is silent. The success line is kept for a rebuild of a table that was
    // already there, which lets the other tests count rebuilds by that line.
    EXPECT_FALSE(logs().contains("upgrade success"));
}

TEST_F(UpgradeTest, UnchangedDefinitionTouchesNothing) {
    db->upgrade("user_game", kGame);
    ASSERT_TRUE(db->query("INSERT INTO `user_game` (`uid`, `stage`) VALUES (1, 4)"));
    // One raw connection stays open across the loop because SQLite's data version can only be
    // compared with earlier values from the same connection. It moves when another connection,
    // here the game's, commits a change, so an equal number shows that nothing was written.
    RawDB raw = this->raw();
    for (const std::string& text : {kGame, "\n  " + kGame + " \t\r\n"}) {
        const int version = raw.dataVersion();
        db->upgrade("user_game", text);
        EXPECT_EQ(raw.dataVersion(), version) << "the table was written";
    }
    EXPECT_TRUE(logs().lines().empty());
    EXPECT_EQ(raw.rows("SELECT `id`, `stage` FROM `user_game`"), (std::vector<std::vector<std::string>>{{"1", "4"}}));
}

TEST_F(UpgradeTest, AddedColumnKeepsEveryRowAndTakesItsDefault) {
    db->upgrade("user_game", kGame);
    // The ids 3 and 8 leave a gap so that renumbered rows would show. The NULL score has to arrive
    // as NULL, although the column's default is 0: defaults are for columns the old table lacked,
    // such as `bonus`, which becomes 7 in both rows.
    ASSERT_TRUE(db->query("INSERT INTO `user_game` VALUES (3, 1, 4, 450, 20, 1, 0), (8, 1, 5, NULL, 61, 0, 1)"));
    db->upgrade("user_game", kGameWithBonus);
    EXPECT_EQ(logs().count("upgrade success"), 1u);
    EXPECT_EQ(raw().rows("SELECT * FROM `user_game` ORDER BY `id`"),
              (std::vector<std::vector<std::string>>{{"3", "1", "4", "450", "20", "1", "0", "7"},
                                                     {"8", "1", "5", "NULL", "61", "0", "1", "7"}}));
    // The raw reader prints a missing value as the word NULL, so the type is asked for as well, to
    // tell a real null from text that spells it.
    EXPECT_EQ(raw().one("SELECT typeof(`score`) FROM `user_game` WHERE `id`=8"), "null");
    // The stored text has to end up equal to the wanted one. Any difference would make the next
    // comparison fail and the table be rebuilt again.
    EXPECT_EQ(raw().one("SELECT `sql` FROM `sqlite_master` WHERE `name`='user_game'"), kGameWithBonus);
}

TEST_F(UpgradeTest, AllCheckpointsSurviveInIdOrder) {
    db->upgrade("user_game_log", kLog);
    RawDB raw = this->raw();
    // Row i gets id 2i, stage i and score 10i, for i from 1 to 250. The last row is therefore id
    // 500 with stage 250 and score 2500, and the stages add up to 250 * 251 / 2 = 31375, a sum
    // that would change if a row were lost and another doubled.
    ASSERT_TRUE(raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250) "
                         "INSERT INTO `user_game_log` SELECT i * 2, 1, i, i * 10, 1000 + i FROM n"));
    db->upgrade("user_game_log", kLog + " ");
    EXPECT_FALSE(logs().contains("upgrade success")) << "blanks at the end are no change";
    db->upgrade("user_game_log", "CREATE TABLE `user_game_log` (`id` INTEGER PRIMARY KEY AUTOINCREMENT, "
                                 "`user_game_id` INTEGER, `stage` INTEGER, `score` INTEGER, `time` INTEGER, "
                                 "`note` TEXT DEFAULT '')");
    EXPECT_EQ(logs().count("upgrade success"), 1u);
    EXPECT_EQ(raw.one("SELECT COUNT(*) FROM `user_game_log`"), "250");
    EXPECT_EQ(raw.rows("SELECT `id`, `stage`, `score` FROM `user_game_log` ORDER BY `id` DESC LIMIT 1"),
              (std::vector<std::vector<std::string>>{{"500", "250", "2500"}}));
    EXPECT_EQ(raw.one("SELECT SUM(`stage`) FROM `user_game_log`"), "31375");
}

TEST_F(UpgradeTest, OldTableWithoutIdIsMigratedInRowOrder) {
    ASSERT_TRUE(db->query("CREATE TABLE `user_game` (`uid` INTEGER, `stage` INTEGER, `score` INTEGER)"));
    // The row with the higher stage goes in first, so ids 1 and 2 can only match the expected rows
    // if they follow the order of insertion and not the values. `time` does not exist in the old
    // table and takes its default, 61.
    ASSERT_TRUE(db->query("INSERT INTO `user_game` VALUES (1, 6, 700), (1, 2, 100)"));
    logs().clear();
    db->upgrade("user_game", kGame);
    EXPECT_EQ(logs().lines(), std::vector<std::string>{"upgrade success"});
    EXPECT_EQ(raw().rows("SELECT `id`, `uid`, `stage`, `score`, `time` FROM `user_game` ORDER BY `id`"),
              (std::vector<std::vector<std::string>>{{"1", "1", "6", "700", "61"}, {"2", "1", "2", "100", "61"}}));
    logs().clear();
    db->upgrade("user_game", kGame);
    EXPECT_TRUE(logs().lines().empty()) << "migrated once, not at every start";
}

TEST_F(UpgradeTest, DroppedColumnKeepsTheSharedOnes) {
    db->upgrade("user_game_log", kLog);
    // Each row has a `time`, 100 and 200, which the new definition no longer holds. The other four
    // values have to stay in their own columns.
    ASSERT_TRUE(db->query("INSERT INTO `user_game_log` VALUES (4, 1, 3, 250, 100), (9, 1, 4, 450, 200)"));
    logs().clear();
    db->upgrade("user_game_log", "CREATE TABLE `user_game_log` (`id` INTEGER PRIMARY KEY AUTOINCREMENT, "
                                 "`user_game_id` INTEGER, `stage` INTEGER, `score` INTEGER)");
    EXPECT_EQ(logs().lines(), std::vector<std::string>{"upgrade success"});
    EXPECT_EQ(raw().rows("SELECT * FROM `user_game_log` ORDER BY `id`"),
              (std::vector<std::vector<std::string>>{{"4", "1", "3", "250"}, {"9", "1", "4", "450"}}));
    // The key keeps growing from the carried rows.
    ASSERT_TRUE(db->query("INSERT INTO `user_game_log` (`stage`) VALUES (5)"));
    // The highest id carried over is 9, so the new row gets 10.
    EXPECT_EQ(raw().one("SELECT MAX(`id`) FROM `user_game_log`"), "10");
}

// A definition that cannot keep every row changes nothing: one line, the old
// table and all its rows as they were.
TEST_F(UpgradeTest, RebuildThatLosesRowsChangesNothing) {
    struct Case {
        const char* what;
        std::string createSql;
    };
    // Each definition fails for a different reason against the two rows below, (uid 1, stage 9)
    // and (uid 1, stage 3). The CHECK accepts stage 3 but refuses 9, and UNIQUE refuses the second
    // uid 1, so both fail only once rows are copied. The second case is valid SQL that makes a
    // table under another name, which has to be undone as well.
    const Case cases[] = {
        {"cannot be built", "CREATE TABLE `user_game` (`id` INTEGER PRIMARY KEY, `stage` INTEGER,"},
        {"builds another table", "CREATE TABLE `user_gamf` (`id` INTEGER PRIMARY KEY, `stage` INTEGER)"},
        {"shares no column", "CREATE TABLE `user_game` (`a` INTEGER, `b` INTEGER)"},
        {"a constraint the rows break", "CREATE TABLE `user_game` (`id` INTEGER PRIMARY KEY, `uid` INTEGER, `stage` "
                                        "INTEGER CHECK (`stage` < 5), `score` INTEGER)"},
        {"a key the rows repeat", "CREATE TABLE `user_game` (`id` INTEGER, `uid` INTEGER UNIQUE, `stage` INTEGER)"},
    };
    db->upgrade("user_game", kGame);
    ASSERT_TRUE(db->query("INSERT INTO `user_game` (`uid`, `stage`) VALUES (1, 9), (1, 3)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, since every failure must account for exactly one line of its own.
        logs().clear();
        db->upgrade("user_game", c.createSql);
        ASSERT_EQ(logs().lines().size(), 1u);
        EXPECT_TRUE(logs().contains("upgrade of user_game failed (")) << logs().lines()[0];
        EXPECT_TRUE(logs().contains("), the table is left as it was"));
        EXPECT_EQ(raw().rows("SELECT `id`, `stage` FROM `user_game` ORDER BY `id`"),
                  (std::vector<std::vector<std::string>>{{"1", "9"}, {"2", "3"}}));
        EXPECT_EQ(raw().one("SELECT `sql` FROM `sqlite_master` WHERE `name`='user_game'"), kGame);
        // In LIKE an underscore matches any one character, so the pattern finds `user_game`, the
        // misnamed `user_gamf` and any helper table or index with such a name. A count of 1 means
        // the failed attempt left nothing behind.
        EXPECT_EQ(raw().one("SELECT COUNT(*) FROM `sqlite_master` WHERE `name` LIKE '%user_gam%'"), "1");
    }
}

TEST_F(UpgradeTest, NoDefinitionNeverDrops) {
    db->upgrade("user_game", kGame);
    ASSERT_TRUE(db->query("INSERT INTO `user_game` (`uid`, `stage`) VALUES (1, 2)"));
    // A name the list does not know yields empty text and a log line.
    EXPECT_EQ(Table::getInstance()->getTableByName("user_gmae"), "");
    EXPECT_EQ(logs().lines(), std::vector<std::string>{"table list has no definition of table user_gmae"});
    // Empty text is just what a failed lookup returns, so passing it on must leave the table and
    // its row alone. Blanks alone are treated the same way.
    db->upgrade("user_game", "");
    db->upgrade("user_game", " \n ");
    EXPECT_EQ(raw().one("SELECT `stage` FROM `user_game`"), "2");
}

class SchemaListTest : public UpgradeTest {};

TEST_F(SchemaListTest, HoldsTheTenTablesWithTheirColumns) {
    struct Case {
        std::string table;
        std::string columns;
    };
    const Case cases[] = {
        {"user", "uid,name,gold,date"},
        {"user_setting",
         "uid,bgm,se,guide,first,firstlevel,firstthress,firstfail,firstletter,firstfullletter,firstshing,"
         "firsttimeitem,firstbomb,SHOWBOMB,SHOWSHOCK,SHOWRAGE"},
        {"user_game", "id,uid,stage,score,time,useTimeItem,useRage"},
        {"user_game_log", "id,user_game_id,stage,score,time"},
        {"game_save", "id,uid,stage,score,date"},
        {"game_fish", "id,type,x,y,award,time"},
        {"user_item", "uid,item_id,num,date"},
        {"user_item_log", "uid,item_id,num,method,date"},
        {"goods", "gid,goodid,name,num,price,goodtype,pricetype"},
        {"kirsip", "uid,k,i,r,s,p"},
    };
    RawDB raw = this->raw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        db->createTable(c.table);
        ASSERT_TRUE(db->exist(c.table));
        // Joins the column names in their declared order, so one comparison covers missing, extra,
        // renamed and reordered columns, and upper or lower case too.
        EXPECT_EQ(raw.one("SELECT group_concat(name) FROM pragma_table_info('" + c.table + "')"), c.columns);
        // Numbers written as quoted text must still match bare integers.
        EXPECT_EQ(raw.one("SELECT COUNT(*) FROM pragma_table_info('" + c.table + "') WHERE type = ''"), "0");
    }
    EXPECT_TRUE(logs().lines().empty());
}

TEST_F(SchemaListTest, CurrentGameTablesAreNotRebuiltAtTheNextStart) {
    Table* tables = Table::getInstance();
    // Brings both tables to the shipped definitions first, so the second round after the restart
    // has nothing left to change.
    for (const char* table : {"user_game", "user_game_log"}) db->upgrade(table, tables->getTableByName(table));
    storage.restart();
    db = DBConnector::getInstance()->open();
    RawDB raw = this->raw();
    // Taken after the game's connection is open again, so whatever opening writes is not counted
    // against the upgrades.
    const int version = raw.dataVersion();
    for (const char* table : {"user_game", "user_game_log"}) {
        db->upgrade(table, Table::getInstance()->getTableByName(table));
    }
    EXPECT_EQ(raw.dataVersion(), version);
    EXPECT_FALSE(logs().contains("upgrade success"));
}

// The second insert repeats the first and is refused. The third differs only in `item_id` and is
// accepted, so one player can hold several items but only one row for each.
TEST_F(SchemaListTest, ItemRowsAreUnique) {
    db->createTable("user_item");
    RawDB raw = this->raw();
    EXPECT_TRUE(raw.exec("INSERT INTO `user_item` (`uid`, `item_id`, `num`) VALUES (1, 2, 5)"));
    EXPECT_FALSE(raw.exec("INSERT INTO `user_item` (`uid`, `item_id`, `num`) VALUES (1, 2, 5)"));
    EXPECT_TRUE(raw.exec("INSERT INTO `user_item` (`uid`, `item_id`, `num`) VALUES (1, 3, 5)"));
}

TEST_F(SchemaListTest, MalformedListDropsNothing) {
    db->upgrade("user_game", kGame);
    ASSERT_TRUE(db->query("INSERT INTO `user_game` (`uid`, `stage`) VALUES (1, 4)"));
    const std::string folder = storage.path("bad-assets");
    std::filesystem::create_directory(folder);
    // The list breaks off after a key, before its definition and the closing tags. The stream is a
    // temporary, so the file is written and closed by the end of this statement, before anything
    // reads it.
    std::ofstream(folder + "/sql.xml") << "<plist><array><dict><key>user_game</key>";
    storage.useAssetsFrom(folder);
    // The folder is switched before the restart, so that the list is read afresh from the damaged
    // copy.
    storage.restart();
    logs().clear();

    db = DBConnector::getInstance()->open();
    // The lookup gives empty text here, and the upgrade has to take that as "no change" and not as
    // a table to drop.
    db->upgrade("user_game", Table::getInstance()->getTableByName("user_game"));
    // Every later lookup keeps to what the one reading found, and the damaged
    // list is its one line.
    for (const char* table : {"user", "user_setting", "game_save", "kirsip"}) {
        EXPECT_EQ(Table::getInstance()->getTableByName(table), "");
    }
    EXPECT_EQ(logs().count("sql.xml is not a valid property list"), 1u);
    EXPECT_EQ(logs().lines().size(), 1u) << ::testing::PrintToString(logs().lines());
    EXPECT_EQ(raw().one("SELECT `stage` FROM `user_game`"), "4");
}

// A first start on a damaged list: the list is the one line about it, and the
// tables it could not define cost no line at each read or write that finds
// them missing; the game plays on defaults.
TEST_F(SchemaListTest, AFirstStartOnAMalformedListTellsTheListOnce) {
    const std::string folder = storage.path("bad-assets");
    std::filesystem::create_directory(folder);
    std::ofstream(folder + "/sql.xml") << "garbage<<";
    storage.useAssetsFrom(folder);
    storage.restart();
    // Removed after the restart and before Records::open(), so the game meets no save file at all
    // and no tables from an earlier start.
    std::filesystem::remove(storage.path("save.db"));
    logs().clear();

    data::Records::open();
    EXPECT_EQ(data::User::getInstance()->getGold(), 50);
    data::Game::getInstance()->getUserGame();
    data::KiRsip::getInstance()->getKiRsip();
    // Reading was covered by the calls above; this one also tries to store something without a
    // table to hold it.
    data::KiRsip::getInstance()->addLetter("K");
    EXPECT_EQ(logs().count("sql.xml is not a valid property list"), 1u);
    EXPECT_EQ(logs().count("no such table"), 0u) << ::testing::PrintToString(logs().lines());
}

// A definition SQLite refuses (a doubled comma) costs its table, one line,
// at every start; the other nine are made, get their first rows and are used.
TEST_F(SchemaListTest, ARefusedDefinitionCostsThatTableAloneAtEveryStart) {
    const char* const tables[] = {"user",      "user_setting", "user_game", "user_game_log", "game_save",
                                  "game_fish", "user_item",    "user_item_log", "goods",     "kirsip"};
    // Each pass damages a fresh copy of this text, so exactly one definition is broken at a time.
    const std::string shipped = testing_support::fileBytes(testing_support::builtAssetsFolder() + "/sql.xml");
    const std::string folder = storage.path("assets");
    std::filesystem::create_directory(folder);
    storage.useAssetsFrom(folder);
    for (const std::string refused : tables) {
        SCOPED_TRACE(refused);
        std::string list = shipped;
        // Turns the first comma after the table's opening parenthesis into two, which is a syntax
        // error in SQL. The closing backtick in the search keeps "user" from matching `user_game`.
        // If the text were not found, insert() would throw, so the test could not go on with an
        // undamaged list.
        list.insert(list.find(',', list.find("CREATE TABLE `" + refused + "` (")), ",");
        std::ofstream(folder + "/sql.xml") << list;
        storage.restart();
        std::filesystem::remove(storage.path("save.db"));
        // The save file is removed once per refused table, outside this loop. Start 1 creates the
        // file, start 2 finds the nine tables already in it, and both have to report the tenth in
        // the same way.
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            storage.restart();
            logs().clear();
            data::Records::open();
            const std::string line = "table " + refused + " could not be created";
            ASSERT_FALSE(logs().lines().empty());
            // The failed creation has to come first, ahead of any line about playing on defaults.
            EXPECT_NE(logs().lines().front().find(line), std::string::npos) << logs().lines().front();
            EXPECT_EQ(logs().count(line), 1u);
            // The statements that find it missing say nothing more; only the
            // player's and the current game's records say they play on defaults.
            EXPECT_EQ(logs().count("no such table"), 0u) << ::testing::PrintToString(logs().lines());
            // For the other seven tables the failed creation is the only line allowed.
            const bool read = refused == "user" || refused == "user_setting" || refused == "user_game";
            if (!read) {
                EXPECT_EQ(logs().lines().size(), 1u);
            }
            // This local hides the fixture's `db`, which was opened before the restarts.
            RawDB db = raw();
            for (const std::string table : tables) {
                EXPECT_EQ(db.one("SELECT COUNT(*) FROM `sqlite_master` WHERE `name`='" + table + "'"),
                          table == refused ? "0" : "1")
                    << table;
            }
            // With the table missing the query fails, and the raw reader returns empty text for
            // it.
            EXPECT_EQ(db.one("SELECT `gold` FROM `user`"), refused == "user" ? "" : "50");
            if (refused != "goods") {
                // The count has to be 3 at the second start as well, so the first rows are put in
                // once and not added again.
                EXPECT_EQ(db.one("SELECT COUNT(*) FROM `goods`"), "3");
            }
            if (refused != "kirsip") {
                EXPECT_EQ(db.one("SELECT COUNT(*) FROM `kirsip`"), "1");
            }
            if (refused != "user_game") {
                EXPECT_EQ(db.one("SELECT `stage` FROM `user_game`"), "1");
            }
        }
        // And used: a letter and its gold are stored where their tables are.
        const bool stored = refused != "kirsip" && refused != "user" && refused != "user_setting";
        // Refusing any one of the three tables makes collecting return 0, even when the letter's
        // own table exists.
        EXPECT_EQ(data::KiRsip::getInstance()->collectLetter("K"), stored ? 1 : 0);
        EXPECT_EQ(logs().count("no such table"), 0u) << ::testing::PrintToString(logs().lines());
        if (stored) {
            // The starting gold of 50 and 1 for the letter.
            EXPECT_EQ(raw().one("SELECT `gold` FROM `user`"), "51");
        }
    }
}

}  // namespace
