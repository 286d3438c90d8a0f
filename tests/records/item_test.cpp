/*
 * Checks the item counts in data::Item, the log of what was added, and the gold that using an item
 * costs. The first read of an item's count grants the starting 5, writes a log row and posts an
 * event; later reads write nothing. Triggers and a renamed table make single steps fail, to show
 * that the steps after them do not pretend success.
 */
#include <gtest/gtest.h>

#include "data/item.h"
#include "data/user.h"
#include "support/storage_harness.h"

namespace {

using data::Item;
using data::User;
using testing_support::StorageTest;

using Rows = std::vector<std::vector<std::string>>;

class ItemTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        items = Item::getInstance();
        // Two ints are kept from each event: the item id and its new count.
        events.listen(Item::ITEM_CHANGE, 2);
    }

    Item* items = nullptr;
};

TEST_F(ItemTest, FirstReadGrantsTheStartCountOnce) {
    EXPECT_EQ(items->getUserItemNumByItemID(2), 5);
    EXPECT_EQ(raw().rows("SELECT * FROM `user_item`"), (Rows{{"1", "2", "5", "2027-01-01 12:00:00"}}));
    EXPECT_EQ(raw().rows("SELECT * FROM `user_item_log`"), (Rows{{"1", "2", "5", "0", "2027-01-01 12:00:00"}}));
    ASSERT_EQ(events.entries().size(), 1u);
    EXPECT_EQ(events.entries()[0].ints, (std::vector<int>{2, 5}));

    events.clear();
    // The handle is opened after the grant and kept for both readings, so any write by the second
    // read would change the number.
    auto db = raw();
    const int version = db.dataVersion();
    EXPECT_EQ(items->getUserItemNumByItemID(2), 5);
    EXPECT_EQ(db.dataVersion(), version);
    EXPECT_TRUE(events.entries().empty());
}

TEST_F(ItemTest, AddAddsInSqlAndLogsTheAddition) {
    // The grant has to come first: it gives the 5 that the add raises to 10. The log then holds
    // the amounts added, 5 and 5, and not the total.
    items->getUserItemNumByItemID(1);
    events.clear();
    EXPECT_TRUE(items->add(1, 5, 1));
    EXPECT_EQ(items->getUserItemNumByItemID(1), 10);
    EXPECT_EQ(raw().rows("SELECT `item_id`, `num`, `method` FROM `user_item_log`"), (Rows{{"1", "5", "0"}, {"1", "5", "1"}}));
    ASSERT_EQ(events.entries().size(), 1u);
    EXPECT_EQ(events.entries()[0].ints, (std::vector<int>{1, 10}));
}

TEST_F(ItemTest, FailedAddLogsNothingButStillPosts) {
    items->getUserItemNumByItemID(1);
    // The trigger stops updates only and is made after the grant, so the row exists and just the
    // add fails. The one log row left is the grant's.
    ASSERT_TRUE(raw().exec("CREATE TRIGGER `refuse` BEFORE UPDATE ON `user_item` BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    events.clear();
    EXPECT_FALSE(items->add(1, 5, 1));
    EXPECT_EQ(items->getUserItemNumByItemID(1), 5);
    EXPECT_EQ(raw().one("SELECT COUNT(*) FROM `user_item_log`"), "1");
    EXPECT_EQ(logs().count("query failed"), 1u);
    ASSERT_EQ(events.entries().size(), 1u);
    EXPECT_EQ(events.entries()[0].ints, (std::vector<int>{1, 10}));
}

TEST_F(ItemTest, FailedGrantCountsNothing) {
    ASSERT_TRUE(raw().exec("CREATE TRIGGER `refuse` BEFORE INSERT ON `user_item` BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_EQ(items->getUserItemNumByItemID(3), 0);
    EXPECT_EQ(raw().one("SELECT COUNT(*) FROM `user_item_log`"), "0");
}

TEST_F(ItemTest, FailedCountGrantsNothing) {
    // A count that cannot be read must not pass for a missing row, or the item would be granted
    // again. No "query failed" line means no insert was even tried.
    ASSERT_TRUE(raw().exec("ALTER TABLE `user_item` RENAME TO `user_item_old`"));
    EXPECT_EQ(items->getUserItemNumByItemID(3), 0);
    EXPECT_FALSE(logs().contains("query failed"));
    EXPECT_EQ(logs().count("select table one failed"), 2u);
    EXPECT_TRUE(events.entries().empty());
}

TEST_F(ItemTest, OnlyABombCostsGoldAndNoCountChanges) {
    struct Case {
        int item;
        int gold;
        int goldAfter;
    };
    // A bomb, item 2, costs 5: 12 gold becomes 7, while 3 is too little and stays 3. Item 4 does
    // not exist and costs nothing.
    const Case cases[] = {{2, 12, 7}, {2, 3, 3}, {1, 12, 12}, {3, 12, 12}, {4, 12, 12}};
    User* user = User::getInstance();
    for (int id = 1; id <= 3; ++id) items->getUserItemNumByItemID(id);
    events.listen(User::GOLD_CHANGE, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + " with " + std::to_string(c.gold) + " gold");
        user->setGold(c.gold);
        // Cleared after setGold(), so only a change made by use() is counted.
        events.clear();
        items->use(c.item);
        EXPECT_EQ(user->getGold(), c.goldAfter);
        EXPECT_EQ(raw().one("SELECT `gold` FROM `user`"), std::to_string(c.goldAfter));
        EXPECT_EQ(events.count(User::GOLD_CHANGE), c.gold == c.goldAfter ? 0u : 1u);
        EXPECT_EQ(raw().one("SELECT group_concat(`num`) FROM `user_item`"), "5,5,5");
    }
}

TEST_F(ItemTest, KnowsTheThreeItems) {
    ASSERT_EQ(items->getItems().size(), 3u);
    EXPECT_EQ(items->getItemByID(1).name, "shock");
    EXPECT_EQ(items->getItemByID(2).name, "bomb");
    EXPECT_EQ(items->getItemByID(3).name, "rage");
    // An unknown id gives a blank item, which a caller can tell by its id 0.
    EXPECT_EQ(items->getItemByID(4).id, 0);
    EXPECT_EQ(items->getItemByID(4).name, "");
}

}  // namespace
