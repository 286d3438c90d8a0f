#pragma once

#include <string>
#include <vector>

#include "support/fresh_data_folder.h"

namespace testing_support {

// A save database of its own: a fresh temporary folder as the writable
// directory, the shipped assets on the search path, and the records closed
// so the next use opens "save.db" there like a first start.
// Plain C++ (no test framework), so benchmarks can use it too.
class FreshStorage {
public:
    FreshStorage();
    ~FreshStorage();
    FreshStorage(const FreshStorage&) = delete;
    FreshStorage& operator=(const FreshStorage&) = delete;

    // Like a new start of the app on the same files: closes the connection
    // and drops the records; the next use opens the file again.
    void restart();

    const std::string& dir() const { return folder_.dir(); }
    std::string path(const std::string& name) const { return folder_.dir() + name; }
    // Puts a folder of the test's own in front of the assets (for a schema
    // list of its own); takes effect at the next restart().
    void useAssetsFrom(const std::string& folder);

    // Closes the records, the table list and the connection.
    static void resetSingletons();

private:
    FreshDataFolder folder_;
    std::vector<std::string> previousSearchPaths_;
};

}  // namespace testing_support
