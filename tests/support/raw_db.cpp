/*
 * Runs SQL through one SQLite connection held for the object's life, which dataVersion() needs
 * because its values compare only within the same connection.
 */
#include "support/raw_db.h"

#include <sqlite3.h>

namespace testing_support {

RawDB::RawDB(const std::string& path) { sqlite3_open(path.c_str(), &db_); }

RawDB::~RawDB() { sqlite3_close(db_); }

bool RawDB::exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::vector<std::vector<std::string>> RawDB::rows(const std::string& sql) {
    std::vector<std::vector<std::string>> out;
    sqlite3_stmt* statement = nullptr;
    // SQL that does not compile gives an empty result, just like a query that matches nothing.
    // Only the first statement in the text runs, while exec() runs them all.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return out;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const unsigned char* text = sqlite3_column_text(statement, c);
            // The text is copied at once, as SQLite's pointer lasts only until the next step.
            row.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        out.push_back(row);
    }
    sqlite3_finalize(statement);
    return out;
}

std::string RawDB::one(const std::string& sql) {
    auto result = rows(sql);
    return result.empty() || result.front().empty() ? "" : result.front().front();
}

}  // namespace testing_support
