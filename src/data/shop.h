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

    static Shop* getInstance();
    // Tests only: drops the record, so the next getInstance() starts again.
    static void resetForTests();
    virtual ~Shop() = default;

    // An empty row for an unknown catalogue id.
    kirsipDBRowTag getGoodById(int gid);
    std::vector<kirsipDBRowTag> getGoodsByType(int goodtype);

private:
    Shop();

    DBSqlite* db_ = nullptr;
};

}  // namespace data
