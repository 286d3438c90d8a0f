#include "storage/db_sqlite.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/file_utils.h"
#include "engine/runtime/director.h"
#include "storage/local_time_text.h"
#include "storage/table.h"

const std::string DBSqlite::DB_NAME = "save.db";
const std::string DBSqlite::DB_ERR = "databaseError";

namespace {

const char* const kBlanks = " \t\n\r\v\f";

std::string trim(const std::string& text) {
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// SQLite may hand back no error text at all.
const char* textOf(const char* message) { return message ? message : ""; }

void postError(int code) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(DBSqlite::DB_ERR, &code);
}

int isExisted(void* answer, int columns, char** values, char**) {
    if (columns > 0 && values && values[0]) *static_cast<bool*>(answer) = values[0][0] != '0';
    return 0;
}

bool pathExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

}  // namespace

DBSqlite::DBSqlite(const std::string& name) { setDB(name); }

DBSqlite::~DBSqlite() { sqlite3_close(db_); }

int DBSqlite::openFile(const std::string& path) {
    sqlite3_close(db_);
    db_ = nullptr;
    return sqlite3_open(path.c_str(), &db_);
}

bool DBSqlite::setDB(const std::string& name) {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    int code = openFile(path);
    if (code == SQLITE_OK) {
        // Opening reads nothing; the first statement is what finds a damaged file.
        int probe = sqlite3_exec(db_, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (probe == SQLITE_NOTADB || probe == SQLITE_CORRUPT) {
            setAside(path, probe);
            code = openFile(path);
        }
    }
    if (code != SQLITE_OK) {
        engine::log("open database failed,  number%d", code);
        postError(code);
        return false;
    }
    return true;
}

void DBSqlite::setAside(const std::string& path, int code) {
    sqlite3_close(db_);
    db_ = nullptr;
    const std::string stamped = path + ".damaged-" + localTimeText("%Y%m%d-%H%M%S");
    std::string aside = stamped;
    for (int n = 2; pathExists(aside); ++n) aside = stamped + "-" + std::to_string(n);
    std::error_code failed;
    std::filesystem::rename(path, aside, failed);
    if (failed) {
        engine::log("database %s is damaged (number:%d) and could not be moved aside: %s", path.c_str(), code,
                    failed.message().c_str());
        return;
    }
    engine::log("database %s is damaged (number:%d), moved aside as %s; starting a fresh one", path.c_str(), code,
                aside.c_str());
}

bool DBSqlite::exist(const std::string& table) {
    bool existed = false;
    const std::string sql =
        "select count(type) from sqlite_master where type='table' and name ='" + escape(table) + "'";
    if (db_) sqlite3_exec(db_, sql.c_str(), isExisted, &existed, nullptr);
    return existed;
}

bool DBSqlite::query(const std::string& sql) {
    char* message = nullptr;
    int code = db_ ? sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) : SQLITE_MISUSE;
    if (code == SQLITE_OK) return true;
    engine::log("query failed, number:%d, msg:%s, sql:%s", code, textOf(message), sql.c_str());
    sqlite3_free(message);
    postError(code);
    return false;
}

bool DBSqlite::fetch(const std::string& sql, size_t maxRows, const char* kind, std::vector<kirsipDBRowTag>& rows) {
    char** table = nullptr;
    int rowCount = 0;
    int columnCount = 0;
    char* message = nullptr;
    int code = db_ ? sqlite3_get_table(db_, sql.c_str(), &table, &rowCount, &columnCount, &message) : SQLITE_MISUSE;
    if (code != SQLITE_OK) {
        engine::log("select table %s failed, number:%d, msg:%s", kind, code, textOf(message));
        sqlite3_free(message);
        sqlite3_free_table(table);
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

void DBSqlite::createTable(const std::string& table) {
    if (exist(table)) return;
    const std::string sql = Table::getInstance()->getTableByName(table);
    if (!sql.empty()) query(sql);
}

bool DBSqlite::isEmptyTable(const std::string& table) {
    return getOne("SELECT COUNT(*) AS `num` FROM `" + table + "` LIMIT 1").asString() == "0";
}

void DBSqlite::upgrade(const std::string& table, const std::string& createSql) {
    // Without a definition to build it again, a table is never dropped.
    if (trim(createSql).empty()) return;
    const std::string stored = getOne("SELECT TRIM(GROUP_CONCAT(sql, ';')) AS `sql` FROM `sqlite_master` WHERE "
                                      "`tbl_name` = '" + escape(table) +
                                      "' ORDER BY type='index', type='table' LIMIT 1")
                                   .asString();
    if (stored.empty()) {
        query(createSql);
        return;
    }
    if (compareSql(stored, createSql)) return;
    // Every row, oldest first: the newest checkpoints are the very ones a retry restores.
    std::vector<kirsipDBRowTag> rows;
    if (!fetch("SELECT * FROM `" + table + "` ORDER BY `id` ASC", SIZE_MAX, "all", rows)) {
        engine::log("upgrade of %s skipped: its rows could not be read, the table is left as it is", table.c_str());
        return;
    }
    if (!carryRows(table, createSql, rows)) {
        engine::log("upgrade of %s failed, the table is left as it was", table.c_str());
        return;
    }
    engine::log("upgrade success");
}

bool DBSqlite::carryRows(const std::string& table, const std::string& createSql,
                         const std::vector<kirsipDBRowTag>& rows) {
    // One transaction: a new definition that cannot be built rolls the drop
    // back, so the old rows are never lost with it.
    if (!query("BEGIN")) return false;
    if (!query("DROP TABLE `" + table + "`") || !query(createSql)) {
        query("ROLLBACK");
        return false;
    }
    for (const kirsipDBRowTag& row : rows) {
        std::string columns;
        std::string values;
        const auto& names = row.getNames();
        const auto& cells = row.getValues();
        for (size_t i = 0; i < names.size(); ++i) {
            if (i > 0) {
                columns += ",";
                values += ",";
            }
            columns += "`" + names[i] + "`";
            values += cells[i].isNull() ? std::string("NULL") : "'" + escape(cells[i].asString()) + "'";
        }
        // A row the new definition cannot take is lost alone; the rest carry on.
        query("INSERT INTO`" + table + "` (" + columns + ") VALUES (" + values + ")");
        // SQLite ends the transaction itself on errors like a full disk.
        if (sqlite3_get_autocommit(db_)) return false;
    }
    if (!query("COMMIT")) {
        query("ROLLBACK");
        return false;
    }
    return true;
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
