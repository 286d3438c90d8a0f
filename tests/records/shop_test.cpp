/*
 * Checks the goods that the first use of Shop leaves in the save file, both through the shop's own
 * lookups and through raw SQL, and that a second start leaves them alone.
 */
#include <gtest/gtest.h>

#include "data/shop.h"
#include "support/storage_harness.h"

namespace {

using data::Shop;
using testing_support::StorageTest;

using Rows = std::vector<std::vector<std::string>>;

class ShopTest : public StorageTest {};

TEST_F(ShopTest, FreshCatalogueHoldsTheThreePacks) {
    Shop* shop = Shop::getInstance();
    EXPECT_EQ(raw().rows("SELECT * FROM `goods` ORDER BY `gid`"),
              (Rows{{"1", "1", "5个shock", "5", "30", "2", "0"},
                    {"2", "2", "5个bomb", "5", "10", "2", "0"},
                    {"3", "3", "5个crazy", "5", "50", "2", "0"}}));
    kirsipDBRowTag bomb = shop->getGoodById(2);
    EXPECT_EQ(bomb["goodid"].asInt(), 2);
    EXPECT_EQ(bomb["name"].asString(), "5个bomb");
    EXPECT_EQ(bomb["num"].asInt(), 5);
    EXPECT_EQ(bomb["price"].asInt(), 10);
    EXPECT_EQ(shop->getGoodsByType(2).size(), 3u);
    EXPECT_TRUE(shop->getGoodsByType(1).empty());
    // An unknown id gives an empty row whose cells read as 0, so the price alone cannot tell.
    kirsipDBRowTag missing = shop->getGoodById(9);
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_EQ(missing["price"].asInt(), 0);
}

TEST_F(ShopTest, SecondStartWritesNothing) {
    Shop::getInstance();
    storage.restart();
    auto db = raw();
    // The row count alone would miss a rewrite of the same three rows.
    const int version = db.dataVersion();
    Shop::getInstance();
    EXPECT_EQ(db.dataVersion(), version);
    EXPECT_EQ(db.one("SELECT COUNT(*) FROM `goods`"), "3");
}

}  // namespace
