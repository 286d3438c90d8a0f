#include "data/user.h"

#include <climits>

#include "data/records.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/runtime/director.h"
#include "storage/db_connector.h"
#include "storage/db_savepoint.h"
#include "storage/db_sqlite.h"
#include "storage/db_transaction.h"
#include "storage/local_time_text.h"

namespace data {

const std::string User::TABLE_USER = "user";
const std::string User::TABLE_SETTING = "user_setting";
const std::string User::GOLD_CHANGE = "userGoldChange";
const userTag User::DEFAULT_USER_DATA = {1, "user", 50};

namespace {

// The player row's WHERE clause: there is one player.
std::string player() { return std::to_string(User::DEFAULT_USER_DATA.id); }

}  // namespace

User* User::getInstance() { return Records::user(); }

User::User() {
    db_ = DBConnector::getInstance()->open();
    // The first rows and the write-back of the loaded values are one change.
    DBTransaction change(db_, "loading the player");
    initUserData();
    initSettingData();
    // Until the stored player has been read, nothing is written: a value
    // computed from the defaults would overwrite the player the file holds.
    // A part of its own: a player that cannot be read costs the rest of the
    // first start nothing.
    DBSavepoint loading(db_, "loading the player");
    if (!load()) engine::log("player record could not be read; playing on defaults, nothing stored is changed");
}

bool User::load() {
    kirsipDBRowTag row = getUserData();
    if (row.isEmpty()) return false;
    loaded_ = true;
    uid_ = Records::playable(TABLE_USER, "uid", row["uid"], 1, INT_MAX, DEFAULT_USER_DATA.id);
    // The stored balance is the balance, whether or not writing it back succeeds.
    gold_ = Records::playable(TABLE_USER, "gold", row["gold"], 0, INT_MAX, 0);
    writeGold(gold_);
    postGold(gold_);
    setName(row["name"].asString());
    setDate();
    setBGM(row["bgm"].asBool());
    setSE(row["se"].asBool());
    setGuide(row["guide"].asInt());
    setFirst(row["first"].asBool());
    return true;
}

bool User::mayWrite() { return loaded_ || load(); }

void User::initUserData() {
    db_->createTable(TABLE_USER, [this] {
        db_->query("REPLACE INTO `" + TABLE_USER + "` (`uid`, `name`, `gold`) VALUES (" +
                   std::to_string(DEFAULT_USER_DATA.id) + ",'" + DBSqlite::escape(DEFAULT_USER_DATA.name) + "'," +
                   std::to_string(DEFAULT_USER_DATA.gold) + ")");
    });
}

void User::initSettingData() {
    db_->createTable(TABLE_SETTING, [this] {
        db_->query("REPLACE INTO `" + TABLE_SETTING +
                   "` (`uid`,`bgm`,`se`,`guide`,`first`,`firstlevel`,`firstthress`,`firstfail`,`firstletter`,"
                   "`firstfullletter`,`firstshing`,`firsttimeitem`,`firstbomb`,`SHOWBOMB`,`SHOWSHOCK`,`SHOWRAGE`) "
                   "VALUES (1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1)");
    });
}

kirsipDBRowTag User::getUserData() {
    return db_->getRow("SELECT * FROM `" + TABLE_USER + "` `u` , `" + TABLE_SETTING +
                       "` `s` WHERE `u`.uid = `s`.uid");
}

bool User::writeGold(int gold) {
    return db_->query("UPDATE `" + TABLE_USER + "` SET `gold`=" + std::to_string(gold) + " WHERE `uid`=" + player());
}

void User::postGold(int gold) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GOLD_CHANGE, &gold);
}

bool User::setGold(int gold) {
    // Until the stored player is read nothing is stored, so nothing changes.
    if (!mayWrite()) return false;
    DBTransaction change(db_, "a gold change");
    // A failed write rolls back the change it belongs to.
    if (!writeGold(gold)) return false;
    // The first write of the change waits for its end; later ones only move the balance it will cache.
    const bool waiting = pendingGold_.has_value();
    pendingGold_ = gold;
    if (!waiting) {
        db_->afterChange([this](bool stored) {
            const int written = *pendingGold_;
            pendingGold_.reset();
            if (!stored) return;
            gold_ = written;
            postGold(written);
        });
    }
    return change.commit();
}

bool User::goldPlus(int amount) { return changeGold(amount); }

bool User::goldReduce(unsigned amount) { return changeGold(-static_cast<long long>(amount)); }

bool User::changeGold(long long delta) {
    // A player read only now changes from the stored balance, not the default one.
    if (!mayWrite()) return false;
    const long long gold = goldInChange() + delta;
    if (gold < 0 || gold > INT_MAX) return false;
    return setGold(static_cast<int>(gold));
}

void User::setName(const std::string& name) {
    const bool write = mayWrite();
    name_ = name;
    if (write) db_->query("UPDATE `" + TABLE_USER + "` SET `name`='" + DBSqlite::escape(name) + "' WHERE `uid`=" + player());
}

void User::setDate() { setDate(localDateText()); }

void User::setDate(const std::string& date) {
    if (mayWrite()) db_->query("UPDATE `" + TABLE_USER + "` SET `date`='" + DBSqlite::escape(date) + "' WHERE `uid`=" + player());
}

void User::setBGM(bool on) {
    const bool write = mayWrite();
    bgm_ = on;
    if (write) writeSetting("bgm", on);
}

void User::setSoundEffect(bool on) {
    const bool write = mayWrite();
    se_ = on;
    if (write) writeSetting("se", on);
}

void User::setGuide(int code) {
    const bool write = mayWrite();
    guide_ = code;
    if (write) writeSetting("guide", code);
}

void User::setFirst(bool first) {
    const bool write = mayWrite();
    first_ = first;
    if (write) writeSetting("first", first);
}

void User::writeSetting(const char* column, int value) {
    db_->query("UPDATE `" + TABLE_SETTING + "` SET `" + column + "`=" + std::to_string(value) +
               " WHERE `uid`=" + player());
}

bool User::readFlag(const char* column) {
    return db_->getRow("SELECT * FROM `" + TABLE_SETTING + "` LIMIT 1")[column].asBool();
}

}  // namespace data
