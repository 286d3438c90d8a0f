/*
 * Exercises the stored player through data::User and compares what the getters return, what the
 * save file holds when read by raw SQL, and which gold events were posted. The fixture listens
 * before the player is first created, because loading already posts the balance. storage.restart()
 * stands for a new start of the game, so the next getInstance() reads the file again. The later
 * tests spoil the stored rows or make a write fail, and check that the balance in play does not
 * run ahead of the file.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "data/change.h"
#include "data/item.h"
#include "data/user.h"
#include "engine/base/clock.h"
#include "storage/db_connector.h"
#include "storage/db_sqlite.h"
#include "support/storage_harness.h"

namespace {

using data::User;
using testing_support::RawDB;
using testing_support::StorageTest;

using Rows = std::vector<std::vector<std::string>>;

// Ties a column of `user_setting` to its getter and setter as member pointers, so one loop can run
// every flag through the same checks.
struct Flag {
    const char* column;
    bool (User::*get)();
    void (User::*set)(bool);
};

const Flag kFlags[] = {
    {"firstlevel", &User::getFirstLevel, &User::setFirstLevel},
    {"firstthress", &User::getFirstThress, &User::setFirstThress},
    {"firstfail", &User::getFirstFail, &User::setFirstFail},
    {"firstletter", &User::getFirstLetter, &User::setFirstLetter},
    {"firstfullletter", &User::getFirstFullLetter, &User::setFirstFullLetter},
    {"firstshing", &User::getFirstShing, &User::setFirstShing},
    {"firsttimeitem", &User::getFirstTimeItem, &User::setFirstTimeItem},
    {"firstbomb", &User::getFirstBomb, &User::setFirstBomb},
    {"SHOWBOMB", &User::getShowBomb, &User::setShowBomb},
    {"SHOWSHOCK", &User::getShowShock, &User::setShowShock},
    {"SHOWRAGE", &User::getShowRage, &User::setShowRage},
};

class UserTest : public StorageTest {
protected:
    // The listener has to be there before a test first calls getInstance():
    // FreshDatabaseHasTheDefaultPlayer expects the event {50} from that very call.
    void SetUp() override {
        StorageTest::SetUp();
        events.listen(User::GOLD_CHANGE, 1);
    }

    // Comparing the whole list checks number, order and value at once: {{50}} is one event
    // carrying 50, {} is no event.
    std::vector<std::vector<int>> goldEvents() const {
        std::vector<std::vector<int>> out;
        for (const auto& entry : events.entries()) out.push_back(entry.ints);
        return out;
    }
};

TEST_F(UserTest, FreshDatabaseHasTheDefaultPlayer) {
    User* user = User::getInstance();
    EXPECT_EQ(user->getUID(), 1);
    EXPECT_EQ(user->getGold(), 50);
    EXPECT_EQ(user->getName(), "user");
    EXPECT_TRUE(user->getBGM());
    EXPECT_TRUE(user->getSE());
    EXPECT_EQ(user->getGuide(), 1);
    EXPECT_TRUE(user->getFirst());
    for (const Flag& flag : kFlags) EXPECT_TRUE((user->*flag.get)()) << flag.column;
    EXPECT_EQ(goldEvents(), (std::vector<std::vector<int>>{{50}}));
    EXPECT_EQ(raw().rows("SELECT * FROM `user`"), (Rows{{"1", "user", "50", "2027-01-01 12:00:00"}}));
    EXPECT_TRUE(logs().lines().empty());
}

TEST_F(UserTest, SecondStartKeepsWhatTheFirstStored) {
    User* user = User::getInstance();
    user->goldPlus(25);
    user->setBGM(false);
    user->setGuide(3);
    user->setFirst(false);
    user->setShowBomb(false);
    storage.restart();
    engine::Clock::get().advance(60);
    // Drops the events of the first run, so that the {75} expected below can only come from the
    // second start.
    events.clear();

    user = User::getInstance();
    EXPECT_EQ(user->getGold(), 75);
    EXPECT_FALSE(user->getBGM());
    EXPECT_TRUE(user->getSE());
    EXPECT_EQ(user->getGuide(), 3);
    EXPECT_FALSE(user->getFirst());
    EXPECT_FALSE(user->getShowBomb());
    EXPECT_TRUE(user->getShowShock());
    EXPECT_EQ(goldEvents(), (std::vector<std::vector<int>>{{75}}));
    // The date has moved by the 60 seconds the clock was advanced, so the second start writes the
    // row itself while keeping the gold of 50 + 25 = 75.
    EXPECT_EQ(raw().rows("SELECT * FROM `user`"), (Rows{{"1", "user", "75", "2027-01-01 12:01:00"}}));
    EXPECT_EQ(raw().one("SELECT COUNT(*) FROM `user_setting`"), "1");
}

TEST_F(UserTest, GoldChangesAreRefusedBelowZero) {
    struct Case {
        const char* what;
        int start;
        std::function<bool(User*)> change;
        bool accepted;
        int after;
    };
    // The bounds are 0 and INT_MAX, and reaching exactly 0 is accepted. 4000000000 does not fit a
    // 32-bit int: taken as one it would be -294967296, and subtracting that from 3 would raise the
    // balance to 294967299 instead of being refused. Adding INT_MAX to 3 would overflow.
    const Case cases[] = {
        {"plus -5 on 3", 3, [](User* u) { return u->goldPlus(-5); }, false, 3},
        {"reduce 5 on 3", 3, [](User* u) { return u->goldReduce(5); }, false, 3},
        {"reduce beyond any int", 3, [](User* u) { return u->goldReduce(4000000000u); }, false, 3},
        {"plus past the largest int", 3, [](User* u) { return u->goldPlus(INT_MAX); }, false, 3},
        {"plus -3 on 3", 3, [](User* u) { return u->goldPlus(-3); }, true, 0},
        {"reduce 3 on 3", 3, [](User* u) { return u->goldReduce(3); }, true, 0},
        {"plus 0", 3, [](User* u) { return u->goldPlus(0); }, true, 3},
        {"plus 10", 3, [](User* u) { return u->goldPlus(10); }, true, 13},
    };
    User* user = User::getInstance();
    auto db = raw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user->setGold(c.start);
        // Events and version are taken after setGold, so only the change under test can show in
        // them.
        events.clear();
        const int version = db.dataVersion();
        EXPECT_EQ(c.change(user), c.accepted);
        EXPECT_EQ(user->getGold(), c.after);
        EXPECT_EQ(db.one("SELECT `gold` FROM `user`"), std::to_string(c.after));
        // An accepted change posts the new balance exactly once, even for "plus 0" where it stays
        // 3. A refused one posts nothing and leaves the file untouched.
        if (c.accepted) {
            EXPECT_EQ(goldEvents(), (std::vector<std::vector<int>>{{c.after}}));
        } else {
            EXPECT_TRUE(events.entries().empty());
            EXPECT_EQ(db.dataVersion(), version);
        }
    }
}

TEST_F(UserTest, EachFlagIsStoredAtOnceAndAlone) {
    User* user = User::getInstance();
    for (const Flag& flag : kFlags) {
        SCOPED_TRACE(flag.column);
        (user->*flag.set)(false);
        // Comparing addresses picks out the flag just cleared: it must read false and the other
        // ten true, which catches a setter tied to the wrong flag. Each round sets its flag back
        // to true, or the next round would find two cleared.
        for (const Flag& other : kFlags) EXPECT_EQ((user->*other.get)(), &other != &flag) << other.column;
        EXPECT_EQ(raw().one(std::string("SELECT `") + flag.column + "` FROM `user_setting`"), "0");
        (user->*flag.set)(true);
    }
    // After the restart the value can only come from the file, not from memory.
    user->setShowRage(false);
    storage.restart();
    EXPECT_FALSE(User::getInstance()->getShowRage());
    EXPECT_TRUE(User::getInstance()->getShowBomb());
}

TEST_F(UserTest, UnreadablePlayerPlaysOnDefaultsAndStoresNothingOverIt) {
    // 120 differs from the default of 50, so each later balance shows whether it came from the
    // file or from the defaults.
    User::getInstance()->setGold(120);
    storage.restart();
    // Both tables hold rows, but they no longer join.
    ASSERT_TRUE(raw().exec("UPDATE `user_setting` SET `uid`=7, `bgm`=0"));
    events.clear();
    const int version = raw().dataVersion();

    User* user = User::getInstance();
    EXPECT_EQ(user->getUID(), 1);
    EXPECT_EQ(user->getGold(), 50);
    // The stored `bgm` is 0 by now, so true here is the default and not a partly read row.
    EXPECT_TRUE(user->getBGM());
    EXPECT_EQ(logs().count("player record could not be read"), 1u);
    EXPECT_TRUE(events.entries().empty());
    EXPECT_EQ(raw().dataVersion(), version);
    EXPECT_EQ(raw().rows("SELECT `gold`, `date` FROM `user`"), (Rows{{"120", "2027-01-01 12:00:00"}}));

    // Play on: nothing of the player can be stored, so a bomb, a letter's
    // gold and a purchase are refused and the balance stays; a switch still
    // changes in play, never what is stored.
    data::Item::getInstance()->use(2);
    EXPECT_FALSE(user->goldPlus(1));
    // 50 would cover 10; the refusal comes from the unreadable row, not from the balance.
    EXPECT_FALSE(user->goldReduce(10));
    user->setBGM(false);
    EXPECT_EQ(user->getGold(), 50);
    EXPECT_FALSE(user->getBGM());
    EXPECT_TRUE(events.entries().empty());
    EXPECT_EQ(raw().rows("SELECT `gold` FROM `user`"), (Rows{{"120"}}));
    EXPECT_EQ(raw().one("SELECT `bgm` FROM `user_setting`"), "0");

    // Once the row can be read again, changes start from the stored balance.
    ASSERT_TRUE(raw().exec("UPDATE `user_setting` SET `uid`=1"));
    // The change builds on the stored 120 and gives 125. Starting from the 50 in play would give
    // 55 and lose the player's gold.
    EXPECT_TRUE(user->goldPlus(5));
    EXPECT_EQ(user->getGold(), 125);
    EXPECT_EQ(raw().one("SELECT `gold` FROM `user`"), "125");
}

// The balance in play and its event follow the file: a gold change that is
// not stored, alone or as part of a larger change, leaves both as they were.
TEST_F(UserTest, TheBalanceAndItsEventFollowOnlyAStoredChange) {
    User* user = User::getInstance();
    user->setGold(40);
    // The shared connection: the broken INSERT below has to run on it to fail as part of the
    // Change around it.
    DBSqlite* db = DBConnector::getInstance()->open();
    struct Case {
        const char* what;
        std::function<bool(User*)> change;
        bool stored;
        int after;
        std::vector<std::vector<int>> posted;
    };
    const Case cases[] = {
        {"a write the file refuses",
         [&](User* u) {
             // The trigger makes SQLite abort each UPDATE on `user`. It is dropped before the
             // lambda returns, or the setGold(40) of the next case would be refused as well.
             raw().exec("CREATE TRIGGER `refuse` BEFORE UPDATE ON `user` BEGIN SELECT RAISE(ABORT, 'refused'); END");
             const bool stored = u->goldPlus(5);
             raw().exec("DROP TRIGGER `refuse`");
             return stored;
         },
         false, 40, {}},
        {"a larger change that fails after the gold",
         [&](User* u) {
             // The gold is written first and the failing statement comes after it, so commit()
             // returns false and the 5 already added has to be undone.
             data::Change change("a test change");
             u->goldPlus(5);
             db->query("INSERT INTO `no_such_table` VALUES (1)");
             return change.commit();
         },
         false, 40, {}},
        {"two changes of one stored change, posted once at its end",
         [](User* u) {
             // 40 + 1 + 10 = 51: the second goldPlus must start from the 41 written inside the
             // change. Starting from the cached 40 would end at 50.
             data::Change change("a test change");
             u->goldPlus(1);
             u->goldPlus(10);
             // Nothing is cached or posted before the change is stored.
             EXPECT_EQ(u->getGold(), 40);
             return change.commit();
         },
         true, 51, {{51}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user->setGold(40);
        events.clear();
        EXPECT_EQ(c.change(user), c.stored);
        EXPECT_EQ(user->getGold(), c.after);
        EXPECT_EQ(raw().one("SELECT `gold` FROM `user`"), std::to_string(c.after));
        EXPECT_EQ(goldEvents(), c.posted);
    }
}

TEST_F(UserTest, StoredGoldIsReadCheckedAndIdsAreWrittenAsIntegers) {
    // An older file whose tables carry no types: a number written as quoted
    // text would never match the setters' `uid`=1.
    RawDB db = raw();
    // The tables are made before the first getInstance(), so the game finds them and works with
    // these untyped columns. Without a declared type SQLite keeps each value in the type it was
    // written with, which typeof() shows below.
    ASSERT_TRUE(db.exec("CREATE TABLE `user` (`uid`, `name`, `gold`, `date`)"));
    ASSERT_TRUE(db.exec("CREATE TABLE `user_setting` (`uid`, `bgm`, `se`, `guide`, `first`, `firstlevel`, "
                        "`firstthress`, `firstfail`, `firstletter`, `firstfullletter`, `firstshing`, "
                        "`firsttimeitem`, `firstbomb`, `SHOWBOMB`, `SHOWSHOCK`, `SHOWRAGE`)"));
    User* user = User::getInstance();
    user->setBGM(false);
    user->setShowBomb(false);
    EXPECT_EQ(db.rows("SELECT typeof(`uid`), typeof(`gold`) FROM `user`"), (Rows{{"integer", "integer"}}));
    EXPECT_EQ(db.rows("SELECT typeof(`uid`), `bgm`, `SHOWBOMB` FROM `user_setting`"), (Rows{{"integer", "0", "0"}}));

    // Pairs of an SQL literal and the gold it must be read as: too large a number is cut to
    // INT_MAX, text that is no number and negative gold become 0, and '12' is read as 12 although
    // it is text.
    const std::pair<const char*, int> golds[] = {{"99999999999", INT_MAX}, {"'abc'", 0}, {"-5", 0}, {"'12'", 12}};
    for (const auto& [stored, read] : golds) {
        ASSERT_TRUE(db.exec(std::string("UPDATE `user` SET `gold`=") + stored));
        storage.restart();
        logs().clear();
        EXPECT_EQ(User::getInstance()->getGold(), read) << stored;
        // One line is logged for each value that had to be corrected; '12' is taken as it is and
        // logs none.
        EXPECT_EQ(logs().count("stored user.gold"), read == 12 ? 0u : 1u) << stored;
        // Correcting the gold does not send the rest of the player back to the defaults: `bgm` is
        // still the stored 0.
        EXPECT_FALSE(User::getInstance()->getBGM());
    }
}

}  // namespace
