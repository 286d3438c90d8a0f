#include "data/change.h"

#include "data/game.h"
#include "data/item.h"
#include "data/ki_rsip.h"
#include "data/shop.h"
#include "data/user.h"
#include "storage/db_connector.h"

namespace data {

Change::Change(const std::string& what) : transaction_(DBConnector::getInstance()->open(), what) {}

void Change::openRecords() {
    Change change("opening the save");
    User::getInstance();
    Game::getInstance()->getUserGame();
    Item::getInstance();
    Shop::getInstance();
    KiRsip::getInstance();
}

}  // namespace data
