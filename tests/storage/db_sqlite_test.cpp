/*
 * Runs DBSqlite, DBConnector and DBTransaction on a real save file in the test's storage. The
 * fixture opens the shared connection and fills a small table with NULLs in it, and only then
 * clears the log and listens for DB_ERR, so a test sees just the lines and events of its own
 * statements. Reads are checked for neutral results where nothing matches or the SQL fails.
 * Changes are checked through a raw connection, which sees only what has been committed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/platform/file_utils.h"
#include "storage/db_connector.h"
#include "storage/db_sqlite.h"
#include "storage/db_transaction.h"
#include "support/storage_harness.h"

namespace {

using testing_support::StorageTest;

class DBSqliteTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        db = DBConnector::getInstance()->open();
        ASSERT_TRUE(db->query("CREATE TABLE `t` (`id` INTEGER PRIMARY KEY, `name` TEXT, `n` INTEGER)"));
        // The primary key numbers these rows 1, 2 and 3; the tests rely on those ids and on the
        // NULLs in rows 2 and 3.
        ASSERT_TRUE(db->query("INSERT INTO `t` (`name`, `n`) VALUES ('a', 1), ('b', NULL), (NULL, 3)"));
        logs().clear();
        events.listen(DBSqlite::DB_ERR, 1);
    }

    DBSqlite* db = nullptr;
};

TEST_F(DBSqliteTest, EmptyNameAndSaveDbShareOneConnection) {
    auto* connector = DBConnector::getInstance();
    EXPECT_EQ(connector->open(""), db);
    EXPECT_EQ(connector->open("save.db"), db);
    EXPECT_NE(connector->open("other.db"), db);
    // With true as the second argument the caller gets a connection of its own and has to delete
    // it. It does not replace the shared one, as the next open() shows.
    DBSqlite* fresh = connector->open("", true);
    EXPECT_NE(fresh, db);
    EXPECT_EQ(connector->open(), db);
    delete fresh;
    EXPECT_TRUE(std::filesystem::exists(storage.path("save.db")));
}

TEST_F(DBSqliteTest, ReadsRowsInOrderWithNullCellsAsEmptyText) {
    auto rows = db->getAll("SELECT * FROM `t` ORDER BY `id`");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].getNames(), (std::vector<std::string>{"id", "name", "n"}));
    EXPECT_EQ(rows[0]["name"].asString(), "a");
    // A NULL cell and an empty text both read as ""; isNull() tells them apart.
    EXPECT_EQ(rows[1]["n"].asString(), "");
    EXPECT_TRUE(rows[1]["n"].isNull());
    EXPECT_EQ(rows[2]["id"].asInt(), 3);

    kirsipDBRowTag row = db->getRow("SELECT * FROM `t` ORDER BY `id` DESC");
    EXPECT_EQ(row["n"].asInt(), 3);
    EXPECT_EQ(row["name"].asString(), "");
    EXPECT_EQ(db->getOne("SELECT `name` FROM `t` ORDER BY `id`").asString(), "a");
    EXPECT_EQ(db->getOne("SELECT `name` FROM `t` WHERE `id`=3").asString(), "");
    EXPECT_TRUE(logs().lines().empty());
}

TEST_F(DBSqliteTest, NoMatchGivesEmptyResults) {
    const std::string none = "SELECT * FROM `t` WHERE `id`=99";
    EXPECT_TRUE(db->getAll(none).empty());
    EXPECT_TRUE(db->getRow(none).isEmpty());
    EXPECT_EQ(db->getOne(none).asInt(), 0);
    EXPECT_EQ(db->getOne(none).asString(), "");
    // A statement that yields no rows is not a failure for getOne: the result is empty and nothing
    // is logged or posted.
    EXPECT_EQ(db->getOne("UPDATE `t` SET `n`=4 WHERE `id`=1").asString(), "");
    EXPECT_TRUE(logs().lines().empty());
    EXPECT_TRUE(events.entries().empty());
}

TEST_F(DBSqliteTest, JoinFoldsTheRepeatedColumn) {
    ASSERT_TRUE(db->query("CREATE TABLE `u` (`id` INTEGER, `gold` INTEGER)"));
    ASSERT_TRUE(db->query("INSERT INTO `u` VALUES (1, 50)"));
    kirsipDBRowTag row = db->getRow("SELECT * FROM `t` `a`, `u` `b` WHERE `a`.id = `b`.id");
    // Both tables have an `id`, yet the name appears once, at its first place, and `gold` follows
    // the columns of `t`.
    EXPECT_EQ(row.getNames(), (std::vector<std::string>{"id", "name", "n", "gold"}));
    EXPECT_EQ(row["gold"].asInt(), 50);
}

TEST_F(DBSqliteTest, EveryFailureLogsOneLinePostsTheCodeAndReturnsNeutral) {
    const std::string bad = "SELECT * FROM `missing`";
    struct Case {
        const char* what;
        std::function<bool()> neutral;
        std::string line;
    };
    // Only the line of query() carries the SQL. The 1 is SQLite's general error code, which the
    // event carries too.
    const Case cases[] = {
        {"query", [&] { return !db->query(bad); },
         "query failed, number:1, msg:no such table: missing, sql:" + bad},
        {"getAll", [&] { return db->getAll(bad).empty(); }, "select table all failed, number:1, msg:no such table: missing"},
        {"getRow", [&] { return db->getRow(bad).isEmpty(); }, "select table row failed, number:1, msg:no such table: missing"},
        {"getOne", [&] { return db->getOne(bad).asString().empty(); },
         "select table one failed, number:1, msg:no such table: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logs().clear();
        events.clear();
        EXPECT_TRUE(c.neutral());
        EXPECT_EQ(logs().lines(), std::vector<std::string>{c.line});
        ASSERT_EQ(events.entries().size(), 1u);
        EXPECT_EQ(events.entries()[0].ints, std::vector<int>{1});
    }
}

TEST_F(DBSqliteTest, TextValuesAreQuotedSafely) {
    // The quote in "it's" would end the SQL text early, and the rest would run as statements that
    // drop `t`. Only escape() keeps it a plain value.
    const std::string name = "it's '); DROP TABLE `t`; --";
    ASSERT_TRUE(db->query("INSERT INTO `t` (`name`) VALUES ('" + DBSqlite::escape(name) + "')"));
    EXPECT_EQ(db->getOne("SELECT `name` FROM `t` ORDER BY `id` DESC LIMIT 1").asString(), name);
    EXPECT_TRUE(db->exist("t"));
    EXPECT_EQ(db->insertID(), 4);
}

TEST_F(DBSqliteTest, ExistAnswersWithoutLogging) {
    EXPECT_TRUE(db->exist("t"));
    EXPECT_FALSE(db->exist("missing"));
    // If the name were pasted in unescaped, the condition '1'='1' would hold for any table and the
    // answer would be true.
    EXPECT_FALSE(db->exist("t' OR '1'='1"));
    EXPECT_TRUE(logs().lines().empty());
}

TEST_F(DBSqliteTest, AChangeIsStoredWholeOrRolledBackWithOneLine) {
    // Reads through a second connection, so changes not yet committed stay unseen. group_concat
    // skips the NULL of row 2, hence "1,3" for three rows.
    auto stored = [&] { return raw().one("SELECT group_concat(`n`) FROM (SELECT `n` FROM `t` ORDER BY `id`)"); };
    {
        DBTransaction change(db, "a change");
        EXPECT_TRUE(db->query("UPDATE `t` SET `n`=7 WHERE `id`=1"));
        {
            // The inner transaction joins the outer one: its end stores nothing yet. The outer one
            // is stored when its scope ends, without a call to commit().
            DBTransaction part(db, "a part of it");
            EXPECT_TRUE(db->query("UPDATE `t` SET `n`=8 WHERE `id`=3"));
        }
        EXPECT_EQ(stored(), "1,3") << "nothing is stored before the whole change";
    }
    EXPECT_EQ(stored(), "7,8");
    EXPECT_TRUE(logs().lines().empty());

    {
        DBTransaction change(db, "a failing change");
        EXPECT_TRUE(db->query("UPDATE `t` SET `n`=9 WHERE `id`=1"));
        EXPECT_FALSE(db->query("UPDATE `missing` SET `n`=1"));
        EXPECT_TRUE(db->query("UPDATE `t` SET `n`=9 WHERE `id`=3"));
        // One failed statement spoils the whole change: the updates before and after it succeeded,
        // but both are undone and the file stays at 7,8.
        EXPECT_FALSE(change.commit());
    }
    EXPECT_EQ(stored(), "7,8");
    EXPECT_EQ(logs().count("query failed"), 1u);
    EXPECT_EQ(logs().count("a failing change rolled back: nothing of it is stored"), 1u);
    EXPECT_EQ(logs().lines().size(), 2u);

    // Once SQLite has ended the transaction itself, nothing more of the change runs.
    logs().clear();
    {
        DBTransaction change(db, "an interrupted change");
        EXPECT_TRUE(db->query("UPDATE `t` SET `n`=5 WHERE `id`=1"));
        // Id 1 is taken, and OR ROLLBACK makes SQLite end the transaction on that conflict. If the
        // next UPDATE were let through, it would run outside any transaction and be stored by
        // itself.
        EXPECT_FALSE(db->query("INSERT OR ROLLBACK INTO `t` (`id`) VALUES (1)"));
        EXPECT_FALSE(db->query("UPDATE `t` SET `n`=5 WHERE `id`=3"));
        EXPECT_TRUE(db->getAll("SELECT * FROM `t`").empty());
    }
    EXPECT_EQ(stored(), "7,8");
    EXPECT_EQ(logs().count("an interrupted change rolled back"), 1u);
    // The failed INSERT and the rollback give one line each; the statements turned away afterwards
    // add none.
    EXPECT_EQ(logs().lines().size(), 2u);
}

TEST_F(DBSqliteTest, FailedOpenIsReportedOnceAndTheGamePlaysOnInMemory) {
    const std::string folder = storage.path("no/such/folder/");
    // The folder does not exist, so the open fails with SQLite's code 14. "other.db" is used
    // because the fixture already holds save.db open.
    engine::FileUtils::getInstance()->setWritablePath(folder);
    DBSqlite* broken = DBConnector::getInstance()->open("other.db");
    EXPECT_EQ(logs().lines(), std::vector<std::string>{
                                  "open database failed,  number14: " + folder +
                                  "other.db cannot be read (unable to open database file: No such file or directory); "
                                  "the game plays on in memory and stores nothing"});
    ASSERT_EQ(events.entries().size(), 1u);
    EXPECT_EQ(events.entries()[0].ints, std::vector<int>{14});
    // Asking again gives the same in-memory connection, so what was written to it during play is
    // still there.
    EXPECT_EQ(DBConnector::getInstance()->open("other.db"), broken);
    EXPECT_TRUE(broken->inMemory());

    logs().clear();
    EXPECT_TRUE(broken->query("CREATE TABLE `x` (`a` INTEGER)"));
    EXPECT_TRUE(broken->query("INSERT INTO `x` VALUES (3)"));
    EXPECT_EQ(broken->getOne("SELECT `a` FROM `x`").asInt(), 3);
    EXPECT_TRUE(logs().lines().empty());
    EXPECT_FALSE(std::filesystem::exists(storage.path("no")));
}

}  // namespace
