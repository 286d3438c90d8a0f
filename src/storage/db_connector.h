#pragma once

#include <string>

#include "storage/db_pool_tag.h"

class DBSqlite;

// Hands out the database connections. Every record opens with an empty name,
// so the whole game shares one connection to "save.db", opened on first use
// and never closed.
class DBConnector {
public:
    static DBConnector* getInstance();
    virtual ~DBConnector() = default;

    // An empty name means DBSqlite::DB_NAME. With `fresh` set, a new
    // connection the caller owns, outside the pool.
    DBSqlite* open(const std::string& name = "", bool fresh = false);
    static std::string getKey(const std::string& name) { return name; }

    // Tests only: closes every pooled connection, so the next open starts
    // again on whatever writable directory is set then.
    static void resetForTests();

private:
    DBConnector() = default;

    dbPoolTag pool_;
};
