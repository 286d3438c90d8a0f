#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Puts a folder in front of the file search paths while it lives, so files
// of a test's own stand in for the shipped ones; the paths are put back after.
class FrontSearchPath {
public:
    explicit FrontSearchPath(const std::string& folder);
    ~FrontSearchPath();
    FrontSearchPath(const FrontSearchPath&) = delete;
    FrontSearchPath& operator=(const FrontSearchPath&) = delete;

private:
    std::vector<std::string> previous_;
};

}  // namespace testing_support
