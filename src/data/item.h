#pragma once

#include <string>
#include <vector>

#include "storage/kirsip_db_row_tag.h"

class DBSqlite;

namespace data {

// One item: its owned-item id and name.
struct ItemInfoTag {
    int id = 0;
    std::string name;
};

// How many of each item the player owns (1 shock, 2 bomb, 3 rage), and a log
// of every addition. An item is granted its start count when first read;
// counts only grow.
class Item {
public:
    static const std::string ITEM_CHANGE;

    // The one record, owned by data::Records.
    static Item* getInstance();
    virtual ~Item() = default;

    const std::vector<ItemInfoTag>& getItems();
    // An empty entry for an unknown id.
    ItemInfoTag getItemByID(int id);

    kirsipDBRowTag getUserItemByItemID(int id);
    // The owned count; the first read grants the start count (0 when that
    // grant could not be stored).
    int getUserItemNumByItemID(int id);
    // Adds to a count, logs the addition when it was stored, and posts
    // ITEM_CHANGE with the item id and the new count. True when stored.
    bool add(int id, int amount, int method);
    void record(int id, int amount, int method);
    // A bomb (2) costs 5 gold; the spend is reported to the activity once paid.
    // False when a price was due and could not be stored.
    bool use(int id);

    static std::string getDate();

private:
    friend class Records;
    Item();
    // "SELECT <what> FROM `user_item` WHERE ..." for the player's row of the item.
    std::string selectItem(const std::string& what, int id) const;

    DBSqlite* db_ = nullptr;
    int uid_ = 0;
    std::vector<ItemInfoTag> items_;
    const std::string tableItem_ = "user_item";
    const std::string tableItemLog_ = "user_item_log";
    const int startNum_ = 5;
};

}  // namespace data
