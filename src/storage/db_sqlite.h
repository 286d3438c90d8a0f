#pragma once

#include <cstddef>
#include <functional>
#include <set>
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

    // How long a statement waits for another process's lock before it fails:
    // it runs on the main thread, so well under one frame. Opening waits
    // longer, once, so that a start beside a brief write does not give up.
    static constexpr int PLAY_WAIT_MS = 5;
    static constexpr int OPEN_WAIT_MS = 200;

    // Opens the file named `name` in the writable directory and checks all of
    // it. A file that is not a database, or a damaged one, is moved aside
    // (never overwritten) and a fresh database takes its place. A file that
    // cannot be opened, written or locked is never written: the game plays on
    // a copy in memory (of what could be read), and one line says why.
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

    // Creates the table from the table list when exist() says it is missing
    // and, when it holds no rows, writes its first rows (`firstRows`), all
    // under a savepoint of its own: a definition SQLite refuses, or first
    // rows it will not take, cost that table alone (one line naming it),
    // never the change around it. True when the table is there.
    bool createTable(const std::string& table, const std::function<void()>& firstRows = nullptr);
    // True only when the table's row count comes back as 0: a failed count is
    // not a count, so first rows are never written over stored ones.
    bool isEmptyTable(const std::string& table);
    // Creates the table when missing (as createTable does), or rebuilds it,
    // keeping its rows, when its stored definition differs from `createSql`.
    // True when the table is there.
    bool upgrade(const std::string& table, const std::string& createSql);
    // Equal after removing blanks, tabs, line breaks, vertical tabs and form
    // feeds from both ends; case and inner whitespace count.
    static bool compareSql(const std::string& a, const std::string& b);

    // A text value made safe to stand between single quotes in a statement.
    static std::string escape(const std::string& text);

    // One logical change as one transaction (see DBTransaction): begin()
    // opens it, or joins the one already open; end() commits the outermost,
    // or rolls it back with one log line when any statement inside failed.
    // Once SQLite has ended a transaction by itself, the statements left in
    // it are not run, so a change is never half stored.
    bool begin();
    bool end(const std::string& what);
    // Runs `then` once the change now open has ended: with true when it was
    // stored, false when it was rolled back (outside a change, at once, with
    // true). A cached value that must follow the file waits here, so a
    // rolled-back change leaves it as it was.
    void afterChange(std::function<void(bool stored)> then);
    // A part of the change now open that may fail alone (see DBSavepoint):
    // endPart() keeps it when `keep` and nothing in it failed, else undoes
    // its statements alone and answers false; the change around it goes on
    // as if the part had not been tried, unless SQLite ended that change.
    void beginPart();
    bool endPart(bool keep = true);
    // Rows the last INSERT, UPDATE or DELETE changed.
    int changes() const;
    // Whether the game plays on a copy in memory (the file could not be used).
    bool inMemory() const { return inMemory_; }

private:
    int openFile(const std::string& path);
    // Opens the file read-only as it lies, ignoring any log beside it, and checks it.
    int openAsItIs(const std::string& path);
    void closeHandle();
    // Moves the file aside (keeping the newest copies only); false when it
    // stays where it is.
    bool setAside(const std::string& path, int code, const std::string& why, std::string& aside);
    // Writes every table of the game whose rows all still read in the
    // damaged file into a fresh file `into`; what could not be read, said
    // for one line ("" when nothing was lost).
    std::string salvage(const std::string& damagedPath, const std::string& into);
    // Puts a salvaged file in the place of a file no longer there.
    static void adoptSalvaged(const std::string& path);
    // The damaged copy's tables of that name: 1 or 0, -1 when its table list cannot be read.
    static int countTable(sqlite3* damaged, const std::string& table);
    // Builds the table from the game's definition and copies every row; false,
    // with nothing of it left, when any row does not read.
    bool copyTable(sqlite3* damaged, const std::string& table);
    // The result of "PRAGMA quick_check": SQLITE_OK when it says "ok",
    // SQLITE_CORRUPT with its first finding otherwise, or the error code.
    int checkWhole(const std::string& path, std::string& finding);
    // A pragma's number, -1 when it cannot be read.
    long long pragma(const char* name);
    // Whether the file can be written: a change that is rolled back at once.
    int probeWrite(std::string& why);
    // Plays on in memory from here: a copy of the open file when `copy`.
    void playInMemory(bool copy);
    // Switches a file that can be written to its write-ahead log.
    void useWriteAheadLog(const std::string& path);
    // True when a statement must not run: the transaction it belongs to is gone.
    bool refused();
    void noteFailure();
    // Reads at most `maxRows` rows; on failure reports
    // "select table <kind> failed, ..." and returns false.
    bool fetch(const std::string& sql, size_t maxRows, const char* kind, std::vector<kirsipDBRowTag>& rows);
    // Rebuilds the table from `createSql` keeping every row, or changes
    // nothing and says why.
    bool rebuild(const std::string& table, const std::string& createSql, std::string& why);
    // Runs `createSql` inside the part the caller holds; one line when SQLite refuses it.
    bool create(const std::string& table, const std::string& createSql);
    // A statement whose failure the caller reports itself: SQLite's code, and its reason in `why`.
    int run(const std::string& sql, std::string& why);
    std::vector<std::string> columnsOf(const std::string& table);

    sqlite3* db_ = nullptr;
    bool inMemory_ = false;
    bool writeAheadLog_ = false;
    // Runs and forgets what waits for the change's end.
    void changeEnded(bool stored);
    // Whether the failure `message` tells is a missing table already told.
    bool toldAlready(const char* message) const;

    int depth_ = 0;
    bool failed_ = false;
    // For each part open, innermost last: whether its change had failed before it.
    std::vector<bool> partsFailedBefore_;
    std::vector<std::function<void(bool)>> afterChange_;
    // Tables whose creation failed, told then: a statement that finds one
    // missing, or one the schema list could not define, fails without a line.
    std::set<std::string> uncreated_;
};
