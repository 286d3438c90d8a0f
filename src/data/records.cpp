#include "data/records.h"

#include <set>

#include "engine/base/log.h"
#include "data/change.h"
#include "data/game.h"
#include "data/item.h"
#include "data/ki_rsip.h"
#include "data/shop.h"
#include "data/user.h"
#include "storage/db_connector.h"
#include "storage/db_savepoint.h"
#include "storage/table.h"

namespace data {

namespace {

struct Held {
    std::unique_ptr<User> user;
    std::unique_ptr<Game> game;
    std::unique_ptr<Item> item;
    std::unique_ptr<Shop> shop;
    std::unique_ptr<KiRsip> kiRsip;
    // The replaced stored values already told, as "table.column=text".
    std::set<std::string> toldValues;
};

// Never destroyed by itself: records outlive every scene, whose teardown
// still stores values; only close() ends them.
Held& held() {
    static Held* records = new Held();
    return *records;
}

}  // namespace

void Records::open() {
    Change change("opening the save");
    user();
    Game* current = game();
    {
        // The current game's first row; without its table the rest still opens.
        DBSavepoint firstRow(DBConnector::getInstance()->open(), "the current game's first row");
        current->getUserGame();
    }
    item();
    shop();
    kiRsip();
}

void Records::close() {
    Held& records = held();
    // Made last, ended first.
    records.kiRsip.reset();
    records.shop.reset();
    records.item.reset();
    records.game.reset();
    records.user.reset();
    records.toldValues.clear();
    Table::getInstance()->unload();
    DBConnector::getInstance()->closeAll();
}

User* Records::user() { return made(held().user); }
Game* Records::game() { return made(held().game); }
Item* Records::item() { return made(held().item); }
Shop* Records::shop() { return made(held().shop); }
KiRsip* Records::kiRsip() { return made(held().kiRsip); }

int Records::playable(const std::string& table, const std::string& column, const kirsipDBColTag& cell, int least,
                      int most, int otherwise) {
    const int value = cell.asIntIn(least, most, otherwise);
    const std::string text = cell.asString();
    if (text.empty() || cell.isIntIn(least, most)) return value;
    if (held().toldValues.insert(table + "." + column + "=" + text).second) {
        engine::log("stored %s.%s \"%s\" cannot be played; it is read as %d", table.c_str(), column.c_str(),
                    text.substr(0, 64).c_str(), value);
    }
    return value;
}

}  // namespace data
