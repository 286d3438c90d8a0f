#pragma once

#include <string>
#include <vector>

class DBSqlite;

// The connections by file name: two parallel lists, entry i of one belonging
// to entry i of the other. Names compare exactly (case counts).
class dbPoolTag {
public:
    // The connection under the name, or null.
    DBSqlite* operator[](const std::string& name) const;
    bool existKey(const std::string& name) const;
    // Replaces the connection of a held name, else appends the pair.
    void add(const std::string& name, DBSqlite* connection);

    // Destroys every pooled connection (closing its file) and empties the pool.
    void clear();

private:
    std::vector<std::string> names_;
    std::vector<DBSqlite*> connections_;
};
