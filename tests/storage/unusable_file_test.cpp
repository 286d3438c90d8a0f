#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/game.h"
#include "data/records.h"
#include "data/user.h"
#include "engine/platform/file_utils.h"
#include "storage/db_connector.h"
#include "storage/db_sqlite.h"
#include "support/storage_harness.h"
#include "support/test_vfs.h"

namespace {

using testing_support::RawDB;
using testing_support::StorageTest;
using testing_support::TestVfs;

// Whether this process is really refused a write to `path` (root never is).
bool deniedToWrite(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return true;
    std::fclose(file);
    return false;
}

// A save the player cannot lose: 777 gold, stage 6.
class UnusableFileTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        data::Records::open();
        data::User::getInstance()->setGold(777);
        data::Game::getInstance()->setStage(6);
        storage.restart();
        stored = testing_support::fileBytes(storage.path("save.db"));
        logs().clear();
        events.listen(DBSqlite::DB_ERR, 1);
    }

    void TearDown() override {
        // Permissions back, so the folder can be removed.
        std::error_code ignored;
        std::filesystem::permissions(storage.dir(), std::filesystem::perms::owner_all, ignored);
        std::filesystem::permissions(storage.path("save.db"), std::filesystem::perms::owner_all, ignored);
        StorageTest::TearDown();
    }

    // The game starts, plays (gold, a stage clear, a letter's gold) and leaves
    // the file exactly as it was, saying why in one line.
    void expectPlayedInMemory(const std::string& line, int gold) {
        data::Records::open();
        EXPECT_EQ(data::User::getInstance()->getGold(), gold);
        EXPECT_TRUE(data::User::getInstance()->goldPlus(3));
        data::Game::getInstance()->stageClear();
        EXPECT_EQ(data::User::getInstance()->getGold(), gold + 3);
        EXPECT_EQ(logs().lines(), std::vector<std::string>{line});
        EXPECT_EQ(events.entries().size(), 1u);
        EXPECT_TRUE(DBConnector::getInstance()->open()->inMemory());
        storage.restart();
        EXPECT_TRUE(testing_support::fileBytes(storage.path("save.db")) == stored) << "the stored file was written";
    }

    std::string readOnlyLine() const {
        return "database " + storage.path("save.db") +
               " is read-only (attempt to write a readonly database); the game plays on a copy in memory and stores "
               "nothing";
    }

    std::string stored;
};

TEST_F(UnusableFileTest, ReadOnlyFilePlaysOnACopyOfWhatIsStored) {
    // As the game leaves it (a write-ahead log's mode, with neither log nor
    // index beside it, none of which can be made), and as older releases did.
    {
        TestVfs vfs;
        vfs.denyWrites(true);
        expectPlayedInMemory("database " + storage.path("save.db") +
                                 " is read-only (no write-ahead log can be opened beside it); the game plays on a "
                                 "copy in memory and stores nothing",
                             777);
    }
    ASSERT_TRUE(raw().exec("PRAGMA journal_mode=DELETE"));
    stored = testing_support::fileBytes(storage.path("save.db"));
    logs().clear();
    events.clear();
    {
        TestVfs vfs;
        vfs.denyWrites(true);
        expectPlayedInMemory(readOnlyLine(), 777);
    }
    EXPECT_EQ(raw().one("SELECT `stage` FROM `user_game`"), "6");
}

TEST_F(UnusableFileTest, ReadOnlyFileByItsPermissions) {
    chmod(storage.path("save.db").c_str(), 0444);
    if (!deniedToWrite(storage.path("save.db"))) GTEST_SKIP() << "this user may write a read-only file (root)";
    expectPlayedInMemory(readOnlyLine(), 777);
}

TEST_F(UnusableFileTest, ReadOnlyFolderWithTheFileInIt) {
    chmod(storage.dir().c_str(), 0555);
    if (!deniedToWrite(storage.path("journal-probe"))) GTEST_SKIP() << "this user may write a read-only folder (root)";
    // Neither the write-ahead log nor its index can be made there.
    expectPlayedInMemory("database " + storage.path("save.db") +
                             " is read-only (no write-ahead log can be opened beside it); the game plays on a copy "
                             "in memory and stores nothing",
                         777);
}

TEST_F(UnusableFileTest, FolderWhereNoFileCanBeCreated) {
    std::filesystem::remove(storage.path("save.db"));
    stored.clear();
    TestVfs vfs;
    vfs.denyWrites(true);
    data::Records::open();
    EXPECT_EQ(data::User::getInstance()->getGold(), 50);
    EXPECT_EQ(data::Game::getInstance()->getUserGame()["stage"].asInt(), 1);
    EXPECT_EQ(logs().lines().size(), 1u);
    EXPECT_TRUE(logs().contains("open database failed,  number14: " + storage.path("save.db") + " cannot be read ("));
    EXPECT_FALSE(std::filesystem::exists(storage.path("save.db")));
}

// Another process writing: its lock outlasts the wait at open.
TEST_F(UnusableFileTest, FileLockedForWritingPlaysOnACopy) {
    RawDB other(storage.path("save.db"));
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    ASSERT_TRUE(other.exec("UPDATE `user` SET `gold`=1"));
    expectPlayedInMemory("database " + storage.path("save.db") +
                             " is locked by another process; the game plays on a copy in memory and stores nothing",
                         777);
    other.exec("ROLLBACK");
}

// Only a file with a rollback journal (as older releases left it) can be
// locked for reading: with the write-ahead log, a writer never stops a reader.
TEST_F(UnusableFileTest, FileLockedForReadingToo) {
    RawDB other(storage.path("save.db"));
    ASSERT_TRUE(other.exec("PRAGMA journal_mode=DELETE"));
    stored = testing_support::fileBytes(storage.path("save.db"));
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    expectPlayedInMemory(
        "database " + storage.path("save.db") + " is locked by another process; the game plays on in memory and stores "
                                                "nothing",
        50);
    other.exec("ROLLBACK");
    EXPECT_EQ(raw().one("SELECT `gold` FROM `user`"), "777");
}

}  // namespace
