/*
 * Fills the goods table with three default packs when it is empty, and answers lookups by
 * catalogue id or by type from the stored rows.
 */
#include "data/shop.h"

#include "data/records.h"
#include "storage/db_connector.h"
#include "storage/db_sqlite.h"
#include "storage/db_transaction.h"

namespace data {

const std::string Shop::TABLE_SHOP = "goods";
// Values follow shopTag's field order: the first row is 5 of item 1 for 30. All three have
// goodtype 2, so getGoodsByType(2) finds them.
const std::vector<shopTag> Shop::DEFAULT_DATA = {
    {1, "5个shock", 5, 30, 2, 0},
    {2, "5个bomb", 5, 10, 2, 0},
    {3, "5个crazy", 5, 50, 2, 0},
};

Shop* Shop::getInstance() { return Records::shop(); }

Shop::Shop() {
    db_ = DBConnector::getInstance()->open();
    DBTransaction change(db_, "creating the goods table");
    db_->createTable(TABLE_SHOP, [this] {
        for (const shopTag& good : DEFAULT_DATA) {
            db_->query("REPLACE INTO `" + TABLE_SHOP +
                       "` (`goodid`,`name`,`num`, `price`,`goodtype`,`pricetype`) VALUES (" +
                       std::to_string(good.goodid) + ",'" + DBSqlite::escape(good.name) + "'," +
                       std::to_string(good.num) + "," + std::to_string(good.price) + "," +
                       std::to_string(good.goodtype) + "," + std::to_string(good.pricetype) + ")");
        }
    });
}

// `gid` is a column of its own, which the default rows leave out; `goodid` names the item, so
// don't pass an item id here.
kirsipDBRowTag Shop::getGoodById(int gid) {
    return db_->getRow("SELECT * FROM `" + TABLE_SHOP + "` WHERE `gid` = " + std::to_string(gid));
}

std::vector<kirsipDBRowTag> Shop::getGoodsByType(int goodtype) {
    return db_->getAll("SELECT * FROM `" + TABLE_SHOP + "` WHERE `goodtype` = " + std::to_string(goodtype));
}

}  // namespace data
