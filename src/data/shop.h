#pragma once

#include <string>
#include <vector>

#include "storage/kirsip_db_row_tag.h"

class DBSqlite;

namespace data {

// One default catalogue row: a pack of `num` items of owned-item id `goodid`.
struct shopTag {
    int goodid;
    std::string name;
    int num;
    int price;
    int goodtype;
    int pricetype;
};

// The catalogue of item packs bought with gold, filled with its default rows
// the first time the table is found empty.
class Shop {
public:
    static const std::string TABLE_SHOP;
    static const std::vector<shopTag> DEFAULT_DATA;

    // The one record, owned by data::Records.
    static Shop* getInstance();
    virtual ~Shop() = default;

    // An empty row for an unknown catalogue id.
    kirsipDBRowTag getGoodById(int gid);
    std::vector<kirsipDBRowTag> getGoodsByType(int goodtype);

private:
    friend class Records;
    Shop();

    DBSqlite* db_ = nullptr;
};

}  // namespace data
