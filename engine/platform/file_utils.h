#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/value.h"
#include "engine/platform/bounded_input.h"

namespace engine {

// Where files are: the search path for the app's assets (names like
// "sql.xml", "pic/ui/bomb.png" resolve against it) and the writable directory
// for what the app stores.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // The full path of an asset name: an absolute path that exists as it is,
    // else the first search-path folder that holds it; "" when none does.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Whether a name read from a file (a picture list, a layout, a particle
    // file) stays inside the asset folder: not empty, relative, with no ".."
    // part and no NUL byte. Callers refuse other names with a log line.
    static bool isAssetName(const std::string& name);

    // Always ends with the separator, so a file name can be appended directly.
    std::string getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& path);

    // The whole file; empty when it cannot be read (with one log line).
    std::string getStringFromFile(const std::string& name) const;
    // The file at a full path, within BoundedInput's size bound (a reader
    // that nests checks the bytes there before parsing them).
    BoundedInput::FileBytes getBoundedBytesFromFile(const std::string& fullPath) const;
    // How many files were read so far (through getStringFromFile, the
    // bounded reads and the property-list readers), for tests and measurements.
    size_t getReadCount() const { return reads_; }
    // Property lists. A missing or malformed file gives one log line and an
    // empty container; a root of another kind gives an empty container too.
    ValueVector getValueVectorFromFile(const std::string& name) const;
    ValueMap getValueMapFromFile(const std::string& name) const;
    // The root value of a property list (null when unreadable). The reading
    // is bounded (see PlistReader): a file past a bound is a damaged file.
    Value getValueFromFile(const std::string& name) const;
    // The same from a bounded read of the file at `fullPath`, for a reader
    // that tells apart a read that failed at that moment.
    Value getValueFromRead(const BoundedInput::FileBytes& file, const std::string& name,
                           const std::string& fullPath) const;
    // The same from the file's bytes; `name` stands for the file in log lines.
    Value getValueFromString(const std::string& data, const std::string& name) const;

private:
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    mutable size_t reads_ = 0;
};

}  // namespace engine
