#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <vector>

#include "data/game.h"
#include "data/item.h"
#include "data/records.h"
#include "data/user.h"
#include "engine/base/clock.h"
#include "storage/db_connector.h"
#include "storage/db_sqlite.h"
#include "support/storage_harness.h"
#include "support/test_vfs.h"

namespace {

using testing_support::StorageTest;

// The manual clock stands at 2027-01-01 12:00:00, local time in UTC.
const char* const kAside = "save.db.damaged-20270101-120000";

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class DamagedFileTest : public StorageTest {
protected:
    // Puts the damaged bytes in place of save.db and starts the game on it.
    void expectSetAsideAndFresh(const std::string& damaged) {
        writeBytes(storage.path("save.db"), damaged);
        logs().clear();
        data::User* user = data::User::getInstance();
        EXPECT_EQ(user->getGold(), 50);
        EXPECT_EQ(raw().one("SELECT `gold` FROM `user`"), "50");
        EXPECT_TRUE(testing_support::fileBytes(storage.path(kAside)) == damaged) << "moved aside byte for byte";
        EXPECT_EQ(logs().count("is damaged"), 1u);
        EXPECT_TRUE(logs().contains(std::string("moved aside as ") + storage.path(kAside)));
        EXPECT_FALSE(logs().contains("failed"));
    }
};

TEST_F(DamagedFileTest, RandomBytesAreSetAside) {
    std::string bytes(5000, '\0');
    for (char& byte : bytes) byte = static_cast<char>(lrand48());
    expectSetAsideAndFresh(bytes);
}

// Damage past the header and the table list: only a check of every page
// finds it. What still reads is carried into the fresh file: every table
// whose rows all read, each whole; the set-aside copy stays as it was found.
TEST_F(DamagedFileTest, DamageInTheDataIsFoundAtOpenAndWhatStillReadsIsKept) {
    data::Game::getInstance()->getUserGame();
    data::Game::getInstance()->setStage(4);
    data::Game::getInstance()->addGameSave(3, 700);
    data::Item::getInstance()->add(1, 7, 1);
    // Spans several pages, so the file has data pages after the tables' roots.
    data::User::getInstance()->setName(std::string(20000, 'n'));
    data::User::getInstance()->setGold(640);
    const int pageSize = std::stoi(raw().one("PRAGMA page_size"));
    const int gameRoot = std::stoi(raw().one("SELECT `rootpage` FROM `sqlite_master` WHERE `name`='user_game'"));
    storage.restart();
    const std::string whole = testing_support::fileBytes(storage.path("save.db"));
    ASSERT_GT(whole.size(), 4u * static_cast<size_t>(pageSize));

    struct Case {
        const char* what;
        std::string bytes;
        const char* lost;  // as the line names them
        int gold, stage, saves, shocks;
    };
    std::string garbage = whole;
    garbage.replace(static_cast<size_t>(gameRoot - 1) * pageSize, 16, std::string(16, '\x5a'));
    const Case cases[] = {
        {"16 garbage bytes on the current game's root page", garbage, "user_game could not be read", 640, 1, 1, 7},
        // The player's long name ends on the last page: its row is cut off, and
        // does not come back with zeros for its gold.
        {"cut in the middle of the last page", whole.substr(0, whole.size() - pageSize / 2),
         "user could not be read", 50, 4, 1, 7},
        {"cut through the data pages", whole.substr(0, whole.size() / 2 / pageSize * pageSize),
         "user, user_item_log could not be read", 50, 4, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storage.restart();
        std::filesystem::remove(storage.path(kAside));
        writeBytes(storage.path("save.db"), c.bytes);
        logs().clear();
        data::Records::open();
        EXPECT_EQ(logs().count("is damaged"), 1u);
        EXPECT_TRUE(logs().contains(std::string("moved aside as ") + storage.path(kAside)));
        EXPECT_TRUE(logs().contains(c.lost)) << logs().lines().back();
        EXPECT_EQ(logs().lines().size(), 2u);
        EXPECT_EQ(data::User::getInstance()->getGold(), c.gold);
        EXPECT_EQ(raw().one("SELECT `gold` FROM `user`"), std::to_string(c.gold));
        kirsipDBRowTag game = data::Game::getInstance()->getUserGame();
        EXPECT_EQ(game["stage"].asInt(), c.stage);
        EXPECT_EQ(game["time"].asInt(), 61);
        EXPECT_EQ(data::Game::getInstance()->getGameSaves().size(), static_cast<size_t>(c.saves));
        EXPECT_EQ(data::Item::getInstance()->getUserItemNumByItemID(1), c.shocks);
        EXPECT_EQ(raw().one("PRAGMA quick_check"), "ok");
        storage.restart();
        // The copy is never written, nor given a log or an index beside it.
        EXPECT_TRUE(testing_support::fileBytes(storage.path(kAside)) == c.bytes) << "moved aside byte for byte";
        for (const char* companion : {"-wal", "-shm", "-journal"}) {
            EXPECT_FALSE(std::filesystem::exists(storage.path(kAside) + companion)) << companion;
        }
    }
}

// A game killed at any write while it salvages a damaged file loses nothing:
// the next start finds the damaged file again (and salvages it), or the
// salvaged one in its place.
TEST_F(DamagedFileTest, AKillWhileSalvagingLosesNothing) {
    data::Records::open();
    data::User::getInstance()->setGold(640);
    data::Game::getInstance()->addGameSave(3, 700);
    const int pageSize = std::stoi(raw().one("PRAGMA page_size"));
    const int gameRoot = std::stoi(raw().one("SELECT `rootpage` FROM `sqlite_master` WHERE `name`='user_game'"));
    storage.restart();
    std::string damaged = testing_support::fileBytes(storage.path("save.db"));
    damaged.replace(static_cast<size_t>(gameRoot - 1) * pageSize, 16, std::string(16, '\x5a'));
    auto start = [&] {
        storage.restart();
        for (const auto& entry : std::filesystem::directory_iterator(storage.dir())) {
            std::filesystem::remove(entry.path());
        }
        writeBytes(storage.path("save.db"), damaged);
    };
    testing_support::TestVfs vfs;
    start();
    vfs.resetCounts();
    data::Records::open();
    const int writes = vfs.writes();
    ASSERT_GT(writes, 0);
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        start();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            vfs.killAtWrite(n);
            data::Records::open();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "killed at write " << n << " of " << writes;
        storage.restart();
        data::Records::open();
        EXPECT_EQ(data::User::getInstance()->getGold(), 640);
        EXPECT_EQ(data::Game::getInstance()->getGameSaves().size(), 1u);
    }
}

// At most the three newest copies are kept, with whatever lies beside them.
TEST_F(DamagedFileTest, OnlyTheThreeNewestDamagedCopiesAreKept) {
    for (const char* other : {"save.db.damaged-20261231-235959-journal", "save.db.damaged-notes", "other.db"}) {
        writeBytes(storage.path(other), "kept");
    }
    // The first two in the same second, then one a day.
    for (int n = 1; n <= 5; ++n) {
        if (n >= 3) engine::Clock::get().advance(86400);
        writeBytes(storage.path("save.db"), std::string(600, static_cast<char>('a' + n)));
        DBConnector::getInstance()->open();
        storage.restart();
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(storage.dir())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"other.db", "save.db", "save.db.damaged-20261231-235959-journal",
                                               "save.db.damaged-20270102-120000", "save.db.damaged-20270103-120000",
                                               "save.db.damaged-20270104-120000", "save.db.damaged-notes"}));
    EXPECT_EQ(testing_support::fileBytes(storage.path("save.db.damaged-20270104-120000")), std::string(600, 'f'));
    for (const char* removed : {"save.db.damaged-20270101-120000:", "save.db.damaged-20270101-120000-2:"}) {
        EXPECT_EQ(logs().count(std::string("removed the damaged copy ") + removed), 1u) << removed;
    }
}

TEST_F(DamagedFileTest, AnEarlierDamagedFileIsNeverOverwritten) {
    writeBytes(storage.path("save.db"), std::string(600, 'a'));
    DBConnector::getInstance()->open();
    storage.restart();
    writeBytes(storage.path("save.db"), std::string(600, 'b'));
    DBConnector::getInstance()->open();
    EXPECT_EQ(testing_support::fileBytes(storage.path(kAside)), std::string(600, 'a'));
    EXPECT_EQ(testing_support::fileBytes(storage.path(std::string(kAside) + "-2")), std::string(600, 'b'));
}

TEST_F(DamagedFileTest, AnEmptyFileIsAFreshDatabase) {
    writeBytes(storage.path("save.db"), "");
    EXPECT_EQ(data::User::getInstance()->getGold(), 50);
    EXPECT_FALSE(std::filesystem::exists(storage.path(kAside)));
}

}  // namespace
