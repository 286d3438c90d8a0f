#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "storage/kirsip_db_col_tag.h"
#include "storage/kirsip_db_row_tag.h"

struct sqlite3;

// One connection to a database file in the writable directory. Every failure
// is reported the same way: one log line, then the DB_ERR event with a pointer
// to SQLite's result code, then a neutral result (false, an empty list, row or
// value). Nothing throws.
class DBSqlite {
public:
    static const std::string DB_NAME;
    static const std::string DB_ERR;

    explicit DBSqlite(const std::string& name);
    virtual ~DBSqlite();
    DBSqlite(const DBSqlite&) = delete;
    DBSqlite& operator=(const DBSqlite&) = delete;

    // Opens the file named `name` in the writable directory. A file that is
    // not a database, or a damaged one, is moved aside (never overwritten) and
    // a fresh database takes its place.
    bool setDB(const std::string& name);
    bool setDB() { return setDB(DB_NAME); }

    // Whether the table exists; false also when the question cannot be asked.
    bool exist(const std::string& table);
    bool query(const std::string& sql);
    std::vector<kirsipDBRowTag> getAll(const std::string& sql);
    kirsipDBRowTag getRow(const std::string& sql);
    // The first column of the first row; empty without one, or for NULL.
    kirsipDBColTag getOne(const std::string& sql);
    int insertID();

    // Creates the table from the table list when exist() says it is missing.
    void createTable(const std::string& table);
    // True only when the table's row count comes back as 0: a failed count is
    // not a count, so first rows are never written over stored ones.
    bool isEmptyTable(const std::string& table);
    // Creates the table when missing, or rebuilds it, keeping its rows, when
    // its stored definition differs from `createSql`.
    void upgrade(const std::string& table, const std::string& createSql);
    // Equal after removing blanks, tabs, line breaks, vertical tabs and form
    // feeds from both ends; case and inner whitespace count.
    static bool compareSql(const std::string& a, const std::string& b);

    // A text value made safe to stand between single quotes in a statement.
    static std::string escape(const std::string& text);

private:
    int openFile(const std::string& path);
    void setAside(const std::string& path, int code);
    // Reads at most `maxRows` rows; on failure reports
    // "select table <kind> failed, ..." and returns false.
    bool fetch(const std::string& sql, size_t maxRows, const char* kind, std::vector<kirsipDBRowTag>& rows);
    bool carryRows(const std::string& table, const std::string& createSql, const std::vector<kirsipDBRowTag>& rows);

    sqlite3* db_ = nullptr;
};
