#include "data/game.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/records.h"
#include "data/user.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/runtime/director.h"
#include "storage/db_connector.h"
#include "storage/db_sqlite.h"
#include "storage/db_transaction.h"
#include "storage/local_time_text.h"
#include "storage/table.h"

namespace data {

const std::string Game::SCORE_CHANGE = "userScoreChange";
const std::string Game::STAGE_CHANGE = "userStageChange";
const std::string Game::TIME_CHANGE = "userTimeChange";

namespace {

// The most seconds a stage can hold: its full clock, the time-up offer's 20,
// and 3 for each hundred points the score has reached or crossed, at most one
// bonus a hundred.
int mostSeconds(int score) {
    const int64_t hundreds = static_cast<int64_t>(std::max(score, 0)) / 100;
    const int64_t most = Game::STAGE_SECONDS + Game::OFFER_SECONDS + Game::BONUS_SECONDS * hundreds;
    return static_cast<int>(std::min<int64_t>(most, INT_MAX));
}

void post(const std::string& event, int value) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, &value);
}

std::string now() { return std::to_string(static_cast<long long>(engine::time(nullptr))); }

bool holds(const kirsipDBRowTag& row, const std::string& name) {
    const auto& names = row.getNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Replaces a stored value that cannot be played with a playable one.
void check(kirsipDBRowTag& row, const std::string& table, const std::string& name, int least, int most,
           int otherwise) {
    if (!holds(row, name)) return;
    kirsipDBColTag value;
    value(std::to_string(Records::playable(table, name, row[name], least, most, otherwise)));
    row.add(name, value);
}

// A stage and a score as the game can play them: stage 1 on, no negative
// score; what cannot be read at all is a new game's value.
kirsipDBRowTag checkedStageAndScore(kirsipDBRowTag row, const std::string& table) {
    check(row, table, "stage", 1, INT_MAX, 1);
    check(row, table, "score", 0, INT_MAX, 0);
    return row;
}


}  // namespace

Game* Game::getInstance() { return Records::game(); }

Game::Game() : uid_(User::getInstance()->getUID()) {
    db_ = DBConnector::getInstance()->open();
    DBTransaction change(db_, "creating the game tables");
    db_->createTable(tableSave_);
    db_->createTable(tableFish_);
    Table* tables = Table::getInstance();
    db_->upgrade(tableGame_, tables->getTableByName(tableGame_));
    db_->upgrade(tableGameLog_, tables->getTableByName(tableGameLog_));
}

void Game::ensureUserGame(const std::string& firstRow) {
    if (db_->isEmptyTable(tableGame_)) db_->query(firstRow);
}

kirsipDBRowTag Game::getUserGame() {
    ensureUserGame("REPLACE INTO `" + tableGame_ + "` (`uid`, `stage`, `score`, `time`,`useTimeItem`,`useRage`) VALUES (" +
                   std::to_string(uid_) + ",1,0," + std::to_string(STAGE_SECONDS) + ",0,0)");
    kirsipDBRowTag row =
        checkedStageAndScore(db_->getRow("SELECT * FROM `" + tableGame_ + "` LIMIT 1"), tableGame_);
    // Bonus seconds take the clock past 61: what play can reach comes back as it was stored.
    check(row, tableGame_, "time", 0, mostSeconds(row["score"].asInt()), STAGE_SECONDS);
    check(row, tableGame_, "useTimeItem", 0, 1, 0);
    check(row, tableGame_, "useRage", 0, 1, 0);
    return row;
}

bool Game::isUseTimeItem() {
    ensureUserGame("REPLACE INTO `" + tableGame_ + "` (`uid`, `stage`, `score`, `time`) VALUES (" +
                   std::to_string(uid_) + ",1,0," + std::to_string(STAGE_SECONDS) + ")");
    return db_->getRow("SELECT * FROM `" + tableGame_ + "` LIMIT 1")["useTimeItem"].asBool();
}

int Game::getTotleScore() {
    const int64_t stage = getInstance()->getUserGame()["stage"].asInt();
    if (stage == 1) return 100;
    // In 64 bits (s - 2) * s + 4 holds for any int stage; a target past int
    // stops at its largest multiple of 100.
    constexpr int64_t kHighest = INT_MAX / 100 * 100;
    const int64_t base = (stage - 2) * stage + 4;
    if (base > kHighest / 40) return static_cast<int>(kHighest);
    return static_cast<int>(std::min(kHighest, (base * 40 + 99) / 100 * 100));
}

void Game::update(const char* column, int value) {
    db_->query("UPDATE " + tableGame_ + " SET `" + column + "`=" + std::to_string(value) +
               " WHERE `uid`=" + std::to_string(uid_) + " ");
}

void Game::setStage(int stage) {
    update("stage", stage);
    post(STAGE_CHANGE, stage);
}

void Game::setScore(int score) {
    update("score", score);
    post(SCORE_CHANGE, score);
}

void Game::setTime(int seconds) {
    // A clock that ran out is stored as 0, never below.
    seconds = std::max(seconds, 0);
    update("time", seconds);
    post(TIME_CHANGE, seconds);
}

void Game::setUseTimeItem(bool used) { update("useTimeItem", used); }

void Game::setUseRage(bool used) { update("useRage", used); }

void Game::storeStage(int seconds, int score) {
    DBTransaction change(db_, "leaving the stage");
    setTime(seconds);
    setScore(score);
}

int Game::restartStage() {
    DBTransaction change(db_, "starting the stage again");
    setUseTimeItem(false);
    setUseRage(false);
    int score = 0;
    if (getUserGame()["stage"].asInt() == 1) {
        // The first stage has no checkpoint: it starts as a new game does.
        setScore(0);
        setStage(1);
        User::getInstance()->setFirstLevel(false);
    } else {
        score = getUserGame(-1)["score"].asInt();
    }
    setTime(STAGE_SECONDS);
    return score;
}

void Game::stageClear() {
    DBTransaction change(db_, "stage clear");
    // From the stage as read: an unreadable stored stage is stage 1, and SQL's
    // own `stage` + 1 would make it 1 again.
    const int stage = getUserGame()["stage"].asIntIn(1, INT_MAX, 1);
    db_->query("UPDATE " + tableGame_ + " SET `stage`=" + std::to_string(stage < INT_MAX ? stage + 1 : stage) +
               ", `time`=" + std::to_string(STAGE_SECONDS) + " WHERE `uid`=" + std::to_string(uid_) + " ");
    addUserGameLog();
    clearFish();
}

void Game::stageWon(int score) {
    DBTransaction change(db_, "a stage won");
    if (getUserGame()["stage"].asInt() == 1) User::getInstance()->setFirstLevel(false);
    update("score", score);
    update("useTimeItem", 0);
    stageClear();
    if (change.commit()) post(SCORE_CHANGE, score);
}

void Game::addUserGameLog() {
    kirsipDBRowTag row = getUserGame();
    if (row.isEmpty()) return;
    db_->query("REPLACE INTO `" + tableGameLog_ + "` (`user_game_id`, `stage`, `score`, `time`) VALUES (" +
               std::to_string(row["id"].asInt()) + ", " + row["stage"].asString() + ", " + row["score"].asString() +
               ", " + now() + " )");
}

kirsipDBRowTag Game::getCheckpoint() {
    // Only this game's checkpoints count, and of them the newest one of the
    // stage being played: the stage a retry or a replay starts again.
    const kirsipDBRowTag current = getUserGame();
    if (current.isEmpty()) return current;
    return checkedStageAndScore(db_->getRow("SELECT * FROM `" + tableGameLog_ + "` WHERE `user_game_id`=" +
                                            current["id"].asString() + " AND `stage`=" +
                                            current["stage"].asString() + " ORDER BY `id` DESC LIMIT 1"),
                                tableGameLog_);
}

kirsipDBRowTag Game::getUserGame(int id) {
    DBTransaction change(db_, id > 0 ? "loading a save" : "restoring a checkpoint");
    const kirsipDBRowTag row =
        id > 0 ? checkedStageAndScore(
                     db_->getRow("SELECT * FROM `" + tableSave_ + "` WHERE `id`=" + std::to_string(id) + " LIMIT 1"),
                     tableSave_)
               : getCheckpoint();
    if (!row.isEmpty()) {
        setScore(row["score"].asInt());
        setStage(row["stage"].asInt());
        setTime(STAGE_SECONDS);
        clearFish();
        if (id > 0) {
            // The loaded stage starts afresh, whatever the game it replaces had used.
            setUseTimeItem(false);
            setUseRage(false);
            // The checkpoints now describe the loaded game: its stage, from the score it was saved with.
            cleatUserGameLog();
            addUserGameLog();
        }
    }
    return getUserGame();
}

void Game::clearUserGame() {
    DBTransaction change(db_, "clearing the game");
    db_->query("DELETE FROM `" + tableGame_ + "`");
    clearFish();
}

void Game::cleatUserGameLog() { db_->query("DELETE FROM `" + tableGameLog_ + "`"); }

void Game::giveUp() {
    DBTransaction change(db_, "giving up");
    clearUserGame();
    cleatUserGameLog();
}

std::vector<kirsipDBRowTag> Game::getGameSaves() {
    std::vector<kirsipDBRowTag> saves;
    readGameSaves(saves);
    return saves;
}

bool Game::readGameSaves(std::vector<kirsipDBRowTag>& saves) {
    saves.clear();
    const std::string sql = "SELECT * FROM `" + tableSave_ + "` ORDER BY `id` ASC LIMIT " + std::to_string(MAX_SAVES);
    // A failed read is told apart from no saves by a count that comes back.
    if (db_->getOne("SELECT COUNT(*) FROM `" + tableSave_ + "`").asString().empty()) return false;
    for (const kirsipDBRowTag& save : db_->getAll(sql)) saves.push_back(checkedStageAndScore(save, tableSave_));
    return true;
}

bool Game::addGameSave(int stage, int score) {
    // The count is checked in the statement itself: never an eleventh save.
    const bool stored = db_->query(
        "INSERT INTO " + tableSave_ + " (`uid`, `stage`, `score`, `date`) SELECT " + std::to_string(uid_) + ", " +
        std::to_string(stage) + ", " + std::to_string(score) + ", '" + DBSqlite::escape(getDate()) +
        "' WHERE (SELECT COUNT(*) FROM `" + tableSave_ + "`) < " + std::to_string(MAX_SAVES));
    if (stored && db_->changes() == 0) {
        engine::log("%d saves are stored already: no new save", MAX_SAVES);
        return false;
    }
    return stored;
}

bool Game::addGameSave() {
    kirsipDBRowTag row = getUserGame();
    if (row.isEmpty()) return false;
    return addGameSave(row["stage"].asInt(), row["score"].asInt());
}

bool Game::modifyGameSave(int id, int stage, int score) {
    const bool stored = db_->query("UPDATE " + tableSave_ + " SET `stage`=" + std::to_string(stage) + ", `score`=" +
                                   std::to_string(score) + " WHERE `id`=" + std::to_string(id) + " ");
    return stored && db_->changes() == 1;
}

bool Game::modifyGameSave(int id) {
    kirsipDBRowTag row = getUserGame();
    if (row.isEmpty()) return false;
    return modifyGameSave(id, row["stage"].asInt(), row["score"].asInt());
}

int Game::addFish(int type, int x, int y, const std::string& award) {
    const bool stored = db_->query("INSERT INTO " + tableFish_ + " (`type`, `x`, `y`,`award`, `time`)  VALUES ( " +
                                   std::to_string(type) + ", " + std::to_string(x) + ", " + std::to_string(y) +
                                   ", '" + DBSqlite::escape(award) + "', " + now() + ")");
    // After a failed insert the last insert id belongs to some other row.
    return stored ? db_->insertID() : 0;
}

std::vector<kirsipDBRowTag> Game::getFishes() { return db_->getAll("SELECT * FROM `" + tableFish_ + "` LIMIT 20"); }

void Game::delFish(int id) {
    db_->query("DELETE FROM `" + tableFish_ + "` WHERE `id`=" + std::to_string(id) + " ");
}

void Game::clearFish() {
    // Without a definition to re-create it, the table is left as it is.
    const std::string createSql = Table::getInstance()->getTableByName(tableFish_);
    if (createSql.empty()) return;
    db_->query("DROP TABLE `" + tableFish_ + "`");
    db_->query(createSql);
}

std::string Game::getDate() { return localDateText(); }

}  // namespace data
