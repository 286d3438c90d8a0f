#pragma once

#include <string>

#include "storage/db_pool_tag.h"

class DBSqlite;

// Hands out the database connections. Every record opens with an empty name,
// so the whole game shares one connection to "save.db", opened on first use
// and closed only with the records (data::Records::close).
class DBConnector {
public:
    static DBConnector* getInstance();
    virtual ~DBConnector() = default;

    // An empty name means DBSqlite::DB_NAME. With `fresh` set, a new
    // connection the caller owns, outside the pool.
    DBSqlite* open(const std::string& name = "", bool fresh = false);
    static std::string getKey(const std::string& name) { return name; }

    // Closes every pooled connection; the next open starts again on whatever
    // writable directory is set then.
    void closeAll();

private:
    DBConnector() = default;

    dbPoolTag pool_;
};
