/*
 * Keeps the player's item counts in one table and a log of additions in another. Reading a count
 * can also write: an item with no row yet goes through add(), which stores the start count, logs
 * it and posts ITEM_CHANGE. Later additions take the same path. Using an item leaves the counts
 * alone; a bomb is paid for in gold through the User record instead.
 */
#include "data/item.h"

#include <climits>

#include "app/android_sdk_helper.h"
#include "data/records.h"
#include "data/user.h"
#include "engine/base/checked_math.h"
#include "engine/event/event_dispatcher.h"
#include "engine/runtime/director.h"
#include "storage/db_connector.h"
#include "storage/db_sqlite.h"
#include "storage/db_transaction.h"
#include "storage/local_time_text.h"

namespace data {

const std::string Item::ITEM_CHANGE = "userItemChange";

namespace {

constexpr int kBomb = 2;
constexpr int kBombPrice = 5;

}  // namespace

Item* Item::getInstance() { return Records::item(); }

Item::Item() : uid_(User::getInstance()->getUID()) {
    db_ = DBConnector::getInstance()->open();
    DBTransaction change(db_, "creating the item tables");
    db_->createTable(tableItem_);
    db_->createTable(tableItemLog_);
}

// Built on the first call and then kept, so the returned reference stays good as long as this
// record lives.
const std::vector<ItemInfoTag>& Item::getItems() {
    if (items_.empty()) items_ = {{1, "shock"}, {kBomb, "bomb"}, {3, "rage"}};
    return items_;
}

ItemInfoTag Item::getItemByID(int id) {
    for (const ItemInfoTag& item : getItems()) {
        if (item.id == id) return item;
    }
    return ItemInfoTag();
}

// `what` goes into the SQL as it is, so it must be column text written in the code.
std::string Item::selectItem(const std::string& what, int id) const {
    return "SELECT " + what + " FROM `" + tableItem_ + "` WHERE `uid`=" + std::to_string(uid_) +
           " AND `item_id`=" + std::to_string(id) + " LIMIT 1";
}

kirsipDBRowTag Item::getUserItemByItemID(int id) { return db_->getRow(selectItem("*", id)); }

// COUNT(*) gives a row even when nothing matches, so "0" means the item has no row. For item 3 the
// first call stores 5 with method 0 and returns 5; the next one reads `num`.
int Item::getUserItemNumByItemID(int id) {
    // A failed count is not a count of 0: no grant then.
    if (db_->getOne(selectItem("COUNT(*)", id)).asString() == "0") return add(id, startNum_, 0) ? startNum_ : 0;
    return Records::playable(tableItem_, "num", db_->getOne(selectItem("`num`", id)), 0, INT_MAX, 0);
}

bool Item::add(int id, int amount, int method) {
    // The count and its log row are one change.
    DBTransaction change(db_, "adding items");
    kirsipDBRowTag row = getUserItemByItemID(id);
    const int held = row.isEmpty() ? 0 : Records::playable(tableItem_, "num", row["num"], 0, INT_MAX, 0);
    const int count = row.isEmpty() ? amount : engine::addClamped(held, amount);
    const std::string date = DBSqlite::escape(getDate());
    bool stored =
        row.isEmpty()
            ? db_->query("INSERT INTO " + tableItem_ + " (`uid`, `item_id`, `num`, `date`)  VALUES ( " +
                         std::to_string(uid_) + ", " + std::to_string(id) + ", " + std::to_string(amount) + ", '" +
                         date + "')")
            : db_->query("UPDATE " + tableItem_ + " SET `num`  =`num` + " + std::to_string(amount) + ", `date`='" +
                         date + "' WHERE `uid`=" + std::to_string(uid_) + " AND `item_id`=" + std::to_string(id) +
                         " ");
    if (stored) record(id, amount, method);
    // commit() stands first so that it runs even when a write failed; the other order would skip
    // it.
    stored = change.commit() && stored;
    // With 5 held and 5 added, listeners get {id, 10}. The array lives on this call's stack, so
    // they must copy the values and not keep the pointer.
    int posted[2] = {id, count};
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ITEM_CHANGE, posted);
    return stored;
}

void Item::record(int id, int amount, int method) {
    db_->query("INSERT INTO " + tableItemLog_ + " (`uid`, `item_id`, `num`, `method`, `date`)  VALUES ( " +
               std::to_string(uid_) + ", " + std::to_string(id) + ", " + std::to_string(amount) + ", " +
               std::to_string(method) + ", '" + DBSqlite::escape(getDate()) + "')");
}

bool Item::use(int id) {
    if (id != kBomb) return true;
    // The gold goes first: a refused payment returns before any purchase is reported.
    if (!User::getInstance()->goldPlus(-kBombPrice)) return false;
    AndroidSDKHelper::sharedHelper()->onPurchase("Bomb", "1", std::to_string(kBombPrice));
    return true;
}

std::string Item::getDate() { return localDateText(); }

}  // namespace data
