#include "data/user.h"

#include <climits>

#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/runtime/director.h"
#include "storage/db_connector.h"
#include "storage/db_sqlite.h"
#include "storage/local_time_text.h"

namespace data {

const std::string User::TABLE_USER = "user";
const std::string User::TABLE_SETTING = "user_setting";
const std::string User::GOLD_CHANGE = "userGoldChange";
const userTag User::DEFAULT_USER_DATA = {1, "user", 50};

namespace {

User* instance = nullptr;

// The player row's WHERE clause: there is one player.
std::string player() { return std::to_string(User::DEFAULT_USER_DATA.id); }

}  // namespace

User* User::getInstance() {
    if (!instance) instance = new User();
    return instance;
}

void User::resetForTests() {
    delete instance;
    instance = nullptr;
}

User::User() {
    initUserData();
    initSettingData();
    kirsipDBRowTag row = getUserData();
    if (row.isEmpty()) {
        // Writing the defaults back would overwrite a player the file may still hold.
        engine::log("player record could not be read; playing on defaults, nothing stored is changed");
        return;
    }
    uid_ = row["uid"].asInt();
    setGold(row["gold"].asInt());
    setName(row["name"].asString());
    setDate();
    setBGM(row["bgm"].asBool());
    setSE(row["se"].asBool());
    setGuide(row["guide"].asInt());
    setFirst(row["first"].asBool());
}

void User::initUserData() {
    db_ = DBConnector::getInstance()->open();
    db_->createTable(TABLE_USER);
    if (!db_->isEmptyTable(TABLE_USER)) return;
    db_->query("REPLACE INTO `" + TABLE_USER + "` (`uid`, `name`, `gold`) VALUES ('" +
               std::to_string(DEFAULT_USER_DATA.id) + "','" + DBSqlite::escape(DEFAULT_USER_DATA.name) + "','" +
               std::to_string(DEFAULT_USER_DATA.gold) + "')");
}

void User::initSettingData() {
    db_->createTable(TABLE_SETTING);
    if (!db_->isEmptyTable(TABLE_SETTING)) return;
    db_->query("REPLACE INTO `" + TABLE_SETTING +
               "` (`uid`,`bgm`,`se`,`guide`,`first`,`firstlevel`,`firstthress`,`firstfail`,`firstletter`,"
               "`firstfullletter`,`firstshing`,`firsttimeitem`,`firstbomb`,`SHOWBOMB`,`SHOWSHOCK`,`SHOWRAGE`) "
               "VALUES ('1','1','1','1','1','1','1','1','1','1','1','1','1','1','1','1')");
}

kirsipDBRowTag User::getUserData() {
    return db_->getRow("SELECT * FROM `" + TABLE_USER + "` `u` , `" + TABLE_SETTING +
                       "` `s` WHERE `u`.uid = `s`.uid");
}

void User::setGold(int gold) {
    gold_ = gold;
    db_->query("UPDATE `" + TABLE_USER + "` SET `gold`='" + std::to_string(gold) + "' WHERE `uid`=" + player());
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GOLD_CHANGE, &gold);
}

bool User::goldPlus(int amount) { return changeGold(static_cast<long long>(gold_) + amount); }

bool User::goldReduce(unsigned amount) { return changeGold(static_cast<long long>(gold_) - amount); }

bool User::changeGold(long long gold) {
    if (gold < 0 || gold > INT_MAX) return false;
    setGold(static_cast<int>(gold));
    return true;
}

void User::setName(const std::string& name) {
    name_ = name;
    db_->query("UPDATE `" + TABLE_USER + "` SET `name`='" + DBSqlite::escape(name) + "' WHERE `uid`=" + player());
}

void User::setDate() { setDate(localDateText()); }

void User::setDate(const std::string& date) {
    db_->query("UPDATE `" + TABLE_USER + "` SET `date`='" + DBSqlite::escape(date) + "' WHERE `uid`=" + player());
}

void User::setBGM(bool on) {
    bgm_ = on;
    writeSetting("bgm", on);
}

void User::setSoundEffect(bool on) {
    se_ = on;
    writeSetting("se", on);
}

void User::setGuide(int code) {
    guide_ = code;
    writeSetting("guide", code);
}

void User::setFirst(bool first) {
    first_ = first;
    writeSetting("first", first);
}

void User::writeSetting(const char* column, int value) {
    db_->query("UPDATE `" + TABLE_SETTING + "` SET `" + column + "`='" + std::to_string(value) +
               "' WHERE `uid`=" + player());
}

bool User::readFlag(const char* column) {
    return db_->getRow("SELECT * FROM `" + TABLE_SETTING + "` LIMIT 1")[column].asBool();
}

}  // namespace data
