#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/game.h"
#include "data/item.h"
#include "data/user.h"
#include "storage/db_connector.h"
#include "storage/db_sqlite.h"
#include "support/storage_harness.h"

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

// Damage past the header and the table list: only a check of every page finds it.
TEST_F(DamagedFileTest, DamageInTheDataIsFoundAtOpen) {
    data::Game::getInstance()->getUserGame();
    data::Game::getInstance()->setStage(4);
    data::Item::getInstance()->add(1, 5, 1);
    // Spans several pages, so the file has data pages after the tables' roots.
    data::User::getInstance()->setName(std::string(20000, 'n'));
    const int pageSize = std::stoi(raw().one("PRAGMA page_size"));
    const int gameRoot = std::stoi(raw().one("SELECT `rootpage` FROM `sqlite_master` WHERE `name`='user_game'"));
    storage.restart();
    const std::string whole = testing_support::fileBytes(storage.path("save.db"));
    ASSERT_GT(whole.size(), 4u * static_cast<size_t>(pageSize));

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string garbage = whole;
    garbage.replace(static_cast<size_t>(gameRoot - 1) * pageSize, 16, std::string(16, '\x5a'));
    const Case cases[] = {
        {"16 garbage bytes on the current game's root page", garbage},
        {"cut in the middle of the last page", whole.substr(0, whole.size() - pageSize / 2)},
        {"cut through the data pages", whole.substr(0, whole.size() / 2 / pageSize * pageSize)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storage.restart();
        std::filesystem::remove(storage.path(kAside));
        expectSetAsideAndFresh(c.bytes);
        // A playable new game, and nothing further is reported.
        kirsipDBRowTag game = data::Game::getInstance()->getUserGame();
        EXPECT_EQ(game["stage"].asInt(), 1);
        EXPECT_EQ(game["time"].asInt(), 61);
        EXPECT_EQ(logs().lines().size(), 1u);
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
