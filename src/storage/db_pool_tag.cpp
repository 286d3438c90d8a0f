/*
 * Finds a connection by searching the names in order and using the position found as the index
 * into the other list.
 */
#include "storage/db_pool_tag.h"

#include <algorithm>

#include "storage/db_sqlite.h"

DBSqlite* dbPoolTag::operator[](const std::string& name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? nullptr : connections_[static_cast<size_t>(it - names_.begin())];
}

bool dbPoolTag::existKey(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

void dbPoolTag::add(const std::string& name, DBSqlite* connection) {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) {
        // Only the connection changes, so a name occurs once and both lists keep the same length.
        connections_[static_cast<size_t>(it - names_.begin())] = connection;
        return;
    }
    names_.push_back(name);
    connections_.push_back(connection);
}

void dbPoolTag::clear() {
    // The pool owns what was added to it; both lists are then emptied together to stay parallel.
    for (DBSqlite* connection : connections_) delete connection;
    names_.clear();
    connections_.clear();
}
