#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace testing_support {

// A connection of the test's own to a database file, beside the one under
// test, to see what is really stored. NULL cells read as "NULL".
class RawDB {
public:
    explicit RawDB(const std::string& path);
    ~RawDB();
    RawDB(const RawDB&) = delete;
    RawDB& operator=(const RawDB&) = delete;

    // True on success.
    bool exec(const std::string& sql);
    std::vector<std::vector<std::string>> rows(const std::string& sql);
    // The first cell of the result ("" without one).
    std::string one(const std::string& sql);
    // Rises whenever another connection commits a change to the file.
    int dataVersion() { return std::stoi(one("PRAGMA data_version")); }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace testing_support
