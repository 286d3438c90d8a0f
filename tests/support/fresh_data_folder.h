#pragma once

#include <string>

#include "support/scratch_folder.h"

namespace testing_support {

// A fresh temporary folder as the writable directory, with the records
// closed so that the next use opens "save.db" there; when it goes the
// records close again, the folder is removed and the writable directory
// before it comes back.
// Plain C++ (no test framework), so benchmarks can use it too.
class FreshDataFolder {
public:
    FreshDataFolder();
    ~FreshDataFolder();
    FreshDataFolder(const FreshDataFolder&) = delete;
    FreshDataFolder& operator=(const FreshDataFolder&) = delete;

    // Ends with a separator.
    const std::string& dir() const { return dir_; }

private:
    ScratchFolder folder_;
    std::string dir_;
    std::string previous_;
};

}  // namespace testing_support
