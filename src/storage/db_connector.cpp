/*
 * Resolves a file name to its pooled connection, opening one on the first request, or opens a
 * separate one when a fresh connection is asked for.
 */
#include "storage/db_connector.h"

#include "storage/db_sqlite.h"

DBConnector* DBConnector::getInstance() {
    static DBConnector* instance = new DBConnector();
    return instance;
}

DBSqlite* DBConnector::open(const std::string& name, bool fresh) {
    const std::string file = name.empty() ? DBSqlite::DB_NAME : name;
    if (fresh) return new DBSqlite(file);
    const std::string key = getKey(file);
    if (pool_.existKey(key)) return pool_[key];
    auto* connection = new DBSqlite(file);
    pool_.add(key, connection);
    return connection;
}

// Deletes the pooled connections, so pointers open returned from the pool must not be used
// afterwards.
void DBConnector::closeAll() { pool_.clear(); }
