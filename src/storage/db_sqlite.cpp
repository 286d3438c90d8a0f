#include "storage/db_sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/file_utils.h"
#include "engine/runtime/director.h"
#include "storage/damaged_copies.h"
#include "storage/db_savepoint.h"
#include "storage/local_time_text.h"
#include "storage/strict_vfs.h"
#include "storage/table.h"

const std::string DBSqlite::DB_NAME = "save.db";
const std::string DBSqlite::DB_ERR = "databaseError";

namespace {

// What a damaged file's salvage is written to before it takes the file's place.
const char* const kSalvaged = ".salvaged";

const char* const kBlanks = " \t\n\r\v\f";

std::string trim(const std::string& text) {
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// SQLite may hand back no error text at all.
const char* textOf(const char* message) { return message ? message : ""; }

// A file's path as an SQLite URI, which may then carry open parameters.
std::string uriOf(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

bool pathExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

void postError(int code) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(DBSqlite::DB_ERR, &code);
}

// The table a "no such table" failure names ("" for any other failure).
std::string missingTable(const char* message) {
    static const char kMissing[] = "no such table: ";
    if (!message || std::strncmp(message, kMissing, sizeof kMissing - 1) != 0) return "";
    std::string table = message + sizeof kMissing - 1;
    if (table.rfind("main.", 0) == 0) table.erase(0, 5);
    return table;
}

int isExisted(void* answer, int columns, char** values, char**) {
    if (columns > 0 && values && values[0]) *static_cast<bool*>(answer) = values[0][0] != '0';
    return 0;
}

}  // namespace

DBSqlite::DBSqlite(const std::string& name) { setDB(name); }

DBSqlite::~DBSqlite() { closeHandle(); }

void DBSqlite::useWriteAheadLog(const std::string& path) {
    // Readers then never hold up a write: another program reading save.db
    // cannot make a stage clear fail. Every change costs one sync of the log
    // (the rollback journal took three), the log is copied into the file now
    // and then, and save.db has "-wal" and "-shm" files beside it while the
    // game runs.
    sqlite3_stmt* statement = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        mode = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    writeAheadLog_ = mode == "wal";
    if (!writeAheadLog_) {
        engine::log("database %s keeps its rollback journal (%s): a program reading it can hold up the game's "
                    "writes",
                    path.c_str(), mode.empty() ? sqlite3_errmsg(db_) : mode.c_str());
    }
}

void DBSqlite::closeHandle() {
    // A handle whose open failed is still a handle: it is closed too.
    sqlite3_close(db_);
    db_ = nullptr;
}

int DBSqlite::openFile(const std::string& path) {
    closeHandle();
    return sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
}

int DBSqlite::openAsItIs(const std::string& path) {
    // "immutable": no locks, no journal, no log; the file's own pages only.
    closeHandle();
    int code =
        sqlite3_open_v2((uriOf(path) + "?immutable=1").c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string finding;
    if (code == SQLITE_OK) code = checkWhole(path, finding);
    return code;
}

bool DBSqlite::setDB(const std::string& name) {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    inMemory_ = false;
    writeAheadLog_ = false;
    depth_ = 0;
    failed_ = false;
    adoptSalvaged(path);
    int code = openFile(path);
    std::string finding;
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(db_, OPEN_WAIT_MS);
        // Opening reads nothing: the check reads every page, so damage
        // anywhere is found now and not by some later statement.
        code = checkWhole(path, finding);
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
            // What still reads goes into a file of its own, which takes the
            // damaged file's place only once it is whole: a game killed
            // meanwhile finds the damaged file again, or the salvaged one.
            closeHandle();
            const std::string salvaged = path + kSalvaged;
            const std::string lost = salvage(path, salvaged);
            std::string aside;
            if (!setAside(path, code, finding, aside)) {
                DamagedCopies::remove(salvaged);
                playInMemory(false);
                postError(code);
                return false;
            }
            adoptSalvaged(path);
            if (!lost.empty()) engine::log("database %s: %s", path.c_str(), lost.c_str());
            code = openFile(path);
            if (code == SQLITE_OK) sqlite3_busy_timeout(db_, OPEN_WAIT_MS);
        }
    }
    if ((code == SQLITE_CANTOPEN || code == SQLITE_READONLY) && pathExists(path) && openAsItIs(path) == SQLITE_OK) {
        // A file kept with a write-ahead log, where neither the log nor its
        // index can be opened (a folder nobody may write in): read as it is.
        engine::log("database %s is read-only (no write-ahead log can be opened beside it); the game plays on a copy "
                    "in memory and stores nothing",
                    path.c_str());
        playInMemory(true);
        postError(code);
        return false;
    }
    if (code != SQLITE_OK) {
        std::string reason = sqlite3_errstr(code);
        if (int error = db_ ? sqlite3_system_errno(db_) : 0) reason += std::string(": ") + std::strerror(error);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
            engine::log("database %s is locked by another process; the game plays on in memory and stores nothing",
                        path.c_str());
        } else {
            engine::log("open database failed,  number%d: %s cannot be read (%s); the game plays on in memory and "
                        "stores nothing",
                        code, path.c_str(), reason.c_str());
        }
        playInMemory(false);
        postError(code);
        return false;
    }
    std::string why;
    code = probeWrite(why);
    if (code != SQLITE_OK) {
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
            engine::log("database %s is locked by another process; the game plays on a copy in memory and stores "
                        "nothing",
                        path.c_str());
        } else {
            engine::log("database %s is read-only (%s); the game plays on a copy in memory and stores nothing",
                        path.c_str(), why.c_str());
        }
        playInMemory(true);
        postError(code);
        return false;
    }
    useWriteAheadLog(path);
    sqlite3_busy_timeout(db_, PLAY_WAIT_MS);
    return true;
}

long long DBSqlite::pragma(const char* name) {
    sqlite3_stmt* statement = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db_, name, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return value;
}

int DBSqlite::checkWhole(const std::string& path, std::string& finding) {
    // A file cut short may still look whole to the check: its last page reads
    // as zeros. Its size tells: whole pages, as many as the header counts.
    // Pages still in a write-ahead log (a game killed while it played) count
    // in the header but not yet in the file.
    std::error_code failed;
    const auto size = static_cast<long long>(std::filesystem::file_size(path, failed));
    const long long pageSize = pragma("PRAGMA page_size");
    const long long pages = pragma("PRAGMA page_count");
    std::error_code noLog;
    const bool logged = std::filesystem::file_size(path + "-wal", noLog) > 0 && !noLog;
    if (!failed && pageSize > 0 && pages >= 0 && (size % pageSize != 0 || (!logged && size < pages * pageSize))) {
        finding = "the file ends inside its data";
        return SQLITE_CORRUPT;
    }
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            finding = text ? reinterpret_cast<const char*>(text) : "";
            code = finding == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
            // The finding goes into one log line.
            for (char& c : finding) {
                if (c == '\n' || c == '\r') c = ' ';
            }
        } else if (code == SQLITE_DONE) {
            code = SQLITE_OK;
        }
    }
    if (code != SQLITE_OK && finding.empty()) finding = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return code & 0xff;
}

int DBSqlite::probeWrite(std::string& why) {
    // Takes the write lock and writes the header page into the journal, which
    // is what fails on a read-only file or folder; nothing reaches the file.
    int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        // The pragma takes only a number: it is set to what it is.
        sqlite3_stmt* statement = nullptr;
        int version = 0;
        if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            version = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
        code = sqlite3_exec(db_, ("PRAGMA user_version = " + std::to_string(version)).c_str(), nullptr, nullptr,
                            nullptr);
        // Saved before the rollback, which would clear them.
        const int result = code & 0xff;
        if (result != SQLITE_OK) why = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return result;
    }
    why = sqlite3_errmsg(db_);
    return code & 0xff;
}

void DBSqlite::playInMemory(bool copy) {
    sqlite3* memory = nullptr;
    sqlite3_open(":memory:", &memory);
    if (copy && db_ && memory) {
        if (sqlite3_backup* backup = sqlite3_backup_init(memory, "main", db_, "main")) {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
    }
    closeHandle();
    db_ = memory;
    inMemory_ = true;
}

bool DBSqlite::setAside(const std::string& path, int code, const std::string& why, std::string& aside) {
    closeHandle();
    std::string failed;
    aside = DamagedCopies::setAside(path, failed);
    if (aside.empty()) {
        engine::log("database %s is damaged (number:%d, %s) and could not be moved aside: %s; the game plays on in "
                    "memory and stores nothing",
                    path.c_str(), code, why.c_str(), failed.c_str());
        return false;
    }
    engine::log("database %s is damaged (number:%d, %s), moved aside as %s; what still reads goes into a fresh one",
                path.c_str(), code, why.c_str(), aside.c_str());
    for (const std::string& name : DamagedCopies::keepNewest(path)) {
        engine::log("removed the damaged copy %s: only the %zu newest are kept", name.c_str(), DamagedCopies::KEPT);
    }
    return true;
}

void DBSqlite::adoptSalvaged(const std::string& path) {
    // Left by a start that was killed between setting the damaged file aside and putting this in its place.
    std::error_code failed;
    if (!pathExists(path) && pathExists(path + kSalvaged)) std::filesystem::rename(path + kSalvaged, path, failed);
}

std::string DBSqlite::salvage(const std::string& damagedPath, const std::string& into) {
    // Read only, and never written: the damaged file stays as it was found.
    // Its own pages only, unless it has a log beside it (a game killed while
    // it played): that is read through its index, which SQLite makes.
    sqlite3* damaged = nullptr;
    std::error_code noLog;
    const bool logged = std::filesystem::file_size(damagedPath + "-wal", noLog) > 0 && !noLog;
    const bool opened = sqlite3_open_v2((uriOf(damagedPath) + (logged ? "?mode=ro" : "?immutable=1")).c_str(),
                                        &damaged, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                        StrictVfs::name()) == SQLITE_OK;
    DamagedCopies::remove(into);
    std::vector<std::string> lost;
    bool none = true;
    const std::vector<std::string> tables = Table::getInstance()->names();
    if (openFile(into) == SQLITE_OK) {
        DBTransaction change(this, "salvaging the damaged save");
        for (const std::string& table : tables) {
            // Only the game's own tables, each built from the game's own definition.
            const int had = opened ? countTable(damaged, table) : -1;
            if (had == 0) continue;
            if (had > 0 && copyTable(damaged, table)) {
                none = false;
            } else {
                lost.push_back(table);
            }
        }
        if (!change.commit()) none = true;
    }
    closeHandle();
    sqlite3_close(damaged);
    if (tables.empty()) return "the table list holds no definitions, so nothing of the damaged copy is carried over";
    if (none && !lost.empty()) return "nothing could be read from the damaged copy; every table starts afresh";
    if (lost.empty()) return "";
    std::string names;
    for (const std::string& table : lost) names += (names.empty() ? "" : ", ") + table;
    return names + " could not be read from the damaged copy and start" + (lost.size() == 1 ? "s" : "") + " afresh";
}

int DBSqlite::countTable(sqlite3* damaged, const std::string& table) {
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(damaged, "SELECT COUNT(*) FROM `sqlite_master` WHERE `type`='table' AND `name`=?", -1,
                           &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) count = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return count;
}

bool DBSqlite::copyTable(sqlite3* damaged, const std::string& table) {
    DBSavepoint part(this, "salvaging table " + table);
    const std::string createSql = Table::getInstance()->getTableByName(table);
    if (createSql.empty() || !create(table, createSql)) {
        part.end(false);
        return false;
    }
    // The columns both definitions have, named as the game names them.
    sqlite3_stmt* probe = nullptr;
    std::vector<std::string> stored;
    if (sqlite3_prepare_v2(damaged, ("SELECT * FROM `" + table + "` LIMIT 0").c_str(), -1, &probe, nullptr) ==
        SQLITE_OK) {
        for (int c = 0; c < sqlite3_column_count(probe); ++c) stored.emplace_back(sqlite3_column_name(probe, c));
    }
    sqlite3_finalize(probe);
    std::string columns;
    std::string places;
    for (const std::string& name : columnsOf(table)) {
        const bool held = std::any_of(stored.begin(), stored.end(), [&](const std::string& other) {
            return sqlite3_stricmp(name.c_str(), other.c_str()) == 0;
        });
        if (!held) continue;
        columns += (columns.empty() ? "`" : ",`") + name + "`";
        places += places.empty() ? "?" : ",?";
    }
    if (columns.empty()) {
        part.end(false);
        return false;
    }
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    bool copied =
        sqlite3_prepare_v2(damaged, ("SELECT " + columns + " FROM `" + table + "` ORDER BY rowid").c_str(), -1, &read,
                           nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, ("INSERT INTO `" + table + "` (" + columns + ") VALUES (" + places + ")").c_str(),
                           -1, &write, nullptr) == SQLITE_OK;
    int step = SQLITE_DONE;
    while (copied && (step = sqlite3_step(read)) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(read); ++c) sqlite3_bind_value(write, c + 1, sqlite3_column_value(read, c));
        copied = sqlite3_step(write) == SQLITE_DONE;
        sqlite3_reset(write);
    }
    // Every row, or none: a table cut off by the damage is not half kept.
    copied = copied && step == SQLITE_DONE;
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    return part.end(copied) && copied;
}

bool DBSqlite::refused() { return depth_ > 0 && failed_ && db_ && sqlite3_get_autocommit(db_); }

void DBSqlite::noteFailure() {
    if (depth_ > 0) failed_ = true;
}

void DBSqlite::afterChange(std::function<void(bool stored)> then) {
    if (depth_ > 0) {
        afterChange_.push_back(std::move(then));
    } else {
        then(true);
    }
}

void DBSqlite::changeEnded(bool stored) {
    // Taken first: a waiting call may start a change of its own.
    std::vector<std::function<void(bool)>> waiting;
    waiting.swap(afterChange_);
    for (auto& then : waiting) then(stored);
}

bool DBSqlite::begin() {
    if (depth_++ > 0) return !failed_;
    failed_ = false;
    return query("BEGIN IMMEDIATE");
}

bool DBSqlite::end(const std::string& what) {
    if (depth_ == 0) return false;
    if (--depth_ > 0) return !failed_;
    const bool open = db_ && !sqlite3_get_autocommit(db_);
    if (failed_) {
        failed_ = false;
        if (open) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        engine::log("%s rolled back: nothing of it is stored", what.c_str());
        changeEnded(false);
        return false;
    }
    char* message = nullptr;
    const int code = open ? sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &message) : SQLITE_MISUSE;
    if (code == SQLITE_OK) {
        changeEnded(true);
        return true;
    }
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    engine::log("%s could not be stored (number:%d, msg:%s): rolled back", what.c_str(), code, textOf(message));
    sqlite3_free(message);
    postError(code);
    changeEnded(false);
    return false;
}

int DBSqlite::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

bool DBSqlite::exist(const std::string& table) {
    bool existed = false;
    const std::string sql =
        "select count(type) from sqlite_master where type='table' and name ='" + escape(table) + "'";
    if (db_) sqlite3_exec(db_, sql.c_str(), isExisted, &existed, nullptr);
    return existed;
}

bool DBSqlite::query(const std::string& sql) {
    if (refused()) return false;
    char* message = nullptr;
    int code = db_ ? sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) : SQLITE_MISUSE;
    if (code == SQLITE_OK) return true;
    if (!toldAlready(message)) {
        engine::log("query failed, number:%d, msg:%s, sql:%s", code, textOf(message), sql.c_str());
    }
    sqlite3_free(message);
    noteFailure();
    postError(code);
    return false;
}

bool DBSqlite::fetch(const std::string& sql, size_t maxRows, const char* kind, std::vector<kirsipDBRowTag>& rows) {
    if (refused()) return false;
    char** table = nullptr;
    int rowCount = 0;
    int columnCount = 0;
    char* message = nullptr;
    int code = db_ ? sqlite3_get_table(db_, sql.c_str(), &table, &rowCount, &columnCount, &message) : SQLITE_MISUSE;
    if (code != SQLITE_OK) {
        if (!toldAlready(message)) {
            engine::log("select table %s failed, number:%d, msg:%s", kind, code, textOf(message));
        }
        sqlite3_free(message);
        sqlite3_free_table(table);
        noteFailure();
        postError(code);
        return false;
    }
    // Names first, then the cells row by row: row r (from 1), column c is cell r * columns + c.
    for (int r = 1; r <= rowCount && rows.size() < maxRows; ++r) {
        kirsipDBRowTag row;
        for (int c = 0; c < columnCount; ++c) {
            kirsipDBColTag value;
            if (const char* cell = table[r * columnCount + c]) {
                value(cell);
            } else {
                value.setNull();
            }
            row.add(textOf(table[c]), value);
        }
        rows.push_back(row);
    }
    sqlite3_free_table(table);
    return true;
}

std::vector<kirsipDBRowTag> DBSqlite::getAll(const std::string& sql) {
    std::vector<kirsipDBRowTag> rows;
    if (!fetch(sql, SIZE_MAX, "all", rows)) rows.clear();
    return rows;
}

kirsipDBRowTag DBSqlite::getRow(const std::string& sql) {
    std::vector<kirsipDBRowTag> rows;
    if (!fetch(sql, 1, "row", rows) || rows.empty()) return kirsipDBRowTag();
    return rows.front();
}

kirsipDBColTag DBSqlite::getOne(const std::string& sql) {
    std::vector<kirsipDBRowTag> rows;
    if (!fetch(sql, 1, "one", rows) || rows.empty() || rows.front().isEmpty()) return kirsipDBColTag();
    return rows.front().getValues().front();
}

int DBSqlite::insertID() { return getOne("select last_insert_rowid()").asInt(); }

bool DBSqlite::create(const std::string& table, const std::string& createSql) {
    std::string why;
    if (run(createSql, why) == SQLITE_OK) {
        uncreated_.erase(table);
        return true;
    }
    engine::log("table %s could not be created (%s); the game plays on without it", table.c_str(), why.c_str());
    uncreated_.insert(table);
    return false;
}

bool DBSqlite::toldAlready(const char* message) const {
    const std::string table = missingTable(message);
    if (table.empty()) return false;
    return Table::getInstance()->isUnusable() || uncreated_.count(table) > 0;
}

bool DBSqlite::createTable(const std::string& table, const std::function<void()>& firstRows) {
    DBSavepoint part(this, "creating table " + table);
    bool there = exist(table);
    if (!there) {
        const std::string sql = Table::getInstance()->getTableByName(table);
        there = !sql.empty() && create(table, sql);
    }
    if (there && firstRows && isEmptyTable(table)) firstRows();
    if (part.end()) return there;
    engine::log("table %s could not be set up: what it holds stays as it was", table.c_str());
    return exist(table);
}

void DBSqlite::beginPart() {
    partsFailedBefore_.push_back(failed_);
    failed_ = false;
    std::string why;
    if (run("SAVEPOINT `part`", why) != SQLITE_OK) noteFailure();
}

bool DBSqlite::endPart(bool keep) {
    if (partsFailedBefore_.empty()) return false;
    const bool failedBefore = partsFailedBefore_.back();
    partsFailedBefore_.pop_back();
    const bool kept = keep && !failed_;
    std::string ignored;
    if (db_ && !sqlite3_get_autocommit(db_)) {
        if (!kept) run("ROLLBACK TO `part`", ignored);
        run("RELEASE `part`", ignored);
    }
    // A part undone alone leaves the change around it as it was, unless SQLite ended that change itself.
    failed_ = failedBefore || (depth_ > 0 && db_ && sqlite3_get_autocommit(db_));
    return kept;
}

bool DBSqlite::isEmptyTable(const std::string& table) {
    return getOne("SELECT COUNT(*) AS `num` FROM `" + table + "` LIMIT 1").asString() == "0";
}

bool DBSqlite::upgrade(const std::string& table, const std::string& createSql) {
    // Without a definition to build it again, a table is never dropped.
    if (trim(createSql).empty()) return exist(table);
    const std::string stored = getOne("SELECT TRIM(GROUP_CONCAT(sql, ';')) AS `sql` FROM `sqlite_master` WHERE "
                                      "`tbl_name` = '" + escape(table) +
                                      "' ORDER BY type='index', type='table' LIMIT 1")
                                   .asString();
    if (stored.empty()) {
        DBSavepoint part(this, "creating table " + table);
        const bool created = create(table, createSql);
        return part.end() && created;
    }
    if (compareSql(stored, createSql)) return true;
    std::string why;
    if (!rebuild(table, createSql, why)) {
        engine::log("upgrade of %s failed (%s), the table is left as it was", table.c_str(), why.c_str());
        return true;
    }
    engine::log("upgrade success");
    return true;
}

int DBSqlite::run(const std::string& sql, std::string& why) {
    if (refused()) {
        why = "the change it belongs to was already rolled back";
        return SQLITE_ABORT;
    }
    char* message = nullptr;
    const int code = db_ ? sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) : SQLITE_MISUSE;
    if (code != SQLITE_OK) why = message ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    return code;
}

std::vector<std::string> DBSqlite::columnsOf(const std::string& table) {
    std::vector<std::string> names;
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT `name` FROM pragma_table_info('" + escape(table) + "') ORDER BY `cid`";
    if (db_ && sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(statement, 0);
            names.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
        }
    }
    sqlite3_finalize(statement);
    return names;
}

bool DBSqlite::rebuild(const std::string& table, const std::string& createSql, std::string& why) {
    // A part of its own: a rebuild that does not carry every row over is
    // undone alone, also inside a larger change.
    DBSavepoint part(this, "the upgrade of " + table);
    const std::string old = "upgrade_old_" + table;
    bool done = false;
    const std::vector<std::string> oldColumns = columnsOf(table);
    const int count = getOne("SELECT COUNT(*) FROM `" + table + "`").asIntIn(0, INT32_MAX, -1);
    if (count < 0) {
        why = "its rows could not be counted";
    } else if (run("ALTER TABLE `" + table + "` RENAME TO `" + old + "`", why) == SQLITE_OK &&
               run(createSql, why) == SQLITE_OK) {
        // Only the columns both definitions have are carried; new ones take their defaults.
        const std::vector<std::string> newColumns = columnsOf(table);
        std::string shared;
        for (const std::string& name : oldColumns) {
            const bool kept = std::any_of(newColumns.begin(), newColumns.end(),
                                          [&](const std::string& other) { return sqlite3_stricmp(name.c_str(), other.c_str()) == 0; });
            if (!kept) continue;
            if (!shared.empty()) shared += ",";
            shared += "`" + name + "`";
        }
        if (newColumns.empty()) {
            why = "the new definition does not build a table of that name";
        } else if (shared.empty() && count > 0) {
            why = "the new definition shares no column with the stored one";
        } else if (count > 0 && run("INSERT INTO `" + table + "` (" + shared + ") SELECT " + shared + " FROM `" +
                                        old + "` ORDER BY rowid",
                                    why) != SQLITE_OK) {
            // why holds SQLite's reason.
        } else if (count > 0 && changes() != count) {
            why = "it carried " + std::to_string(changes()) + " of " + std::to_string(count) + " rows";
        } else {
            done = run("DROP TABLE `" + old + "`", why) == SQLITE_OK;
        }
    }
    return part.end(done) && done;
}

bool DBSqlite::compareSql(const std::string& a, const std::string& b) { return trim(a) == trim(b); }

std::string DBSqlite::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}
