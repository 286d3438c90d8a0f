#pragma once

#include <string>

class DBSqlite;

// One logical change stored as one transaction: begun when made, committed
// when it goes (or at commit()), rolled back with one log line naming the
// change when any statement inside it failed. A transaction begun while
// another is open joins it, so a change made of smaller changes is still
// stored whole or not at all.
class DBTransaction {
public:
    DBTransaction(DBSqlite* db, std::string what);
    ~DBTransaction();
    DBTransaction(const DBTransaction&) = delete;
    DBTransaction& operator=(const DBTransaction&) = delete;

    // True when the change is stored (or, when joined, nothing in it has failed yet).
    bool commit();

private:
    DBSqlite* db_;
    std::string what_;
    bool open_ = false;
};
