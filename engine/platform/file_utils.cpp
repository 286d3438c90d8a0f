/*
 * Turns asset names into full paths and reads the files behind them as raw text, bounded bytes or
 * property-list values. A property list goes from its name through fullPathForFilename,
 * getBoundedBytesFromFile and getValueFromRead to getValueFromString, where PlistReader parses it;
 * the vector and map readers then check just the kind of the root. A file that is not found or not
 * read gives a log line and an empty result. Relative names resolve against the search paths in
 * the order given, so these have to be set first.
 */
#include "engine/platform/file_utils.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "engine/platform/bounded_input.h"
#include "engine/platform/plist_reader.h"

namespace engine {

namespace {

// stat follows symbolic links, so a link to a regular file counts as one, while a folder or a pipe
// does not.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    // Taken by value because the entry is rewritten before it is stored: with /home/app as the
    // working directory, "assets" becomes "/home/app/assets/".
    for (std::string p : paths) {
        // Absolute, so that a full path handed back resolves to itself
        // (a relative folder would be looked for inside itself).
        std::error_code error;
        std::string absolute = p.empty() ? p : std::filesystem::absolute(p, error).string();
        if (!error) p = absolute;
        // The closing slash lets fullPathForFilename join folder and name by plain appending. An
        // empty entry stays empty, so names are then looked for in the working directory.
        if (!p.empty() && p.back() != '/') p += '/';
        searchPaths_.push_back(p);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    // The first folder that holds the name wins, so an earlier folder can shadow a file of a later
    // one.
    for (const std::string& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::isAssetName(const std::string& name) {
    // A NUL byte would cut the name short as soon as it is passed on as a C string, so the name
    // checked would not be the name opened.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    // Compares whole parts between slashes: "a/../b" is refused for its middle part, while "a..b"
    // is a single part and passes.
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = path;
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("FileUtils: file not found: %s", name.c_str());
        return "";
    }
    // Counted before the open, so a file that then fails to open is counted too.
    ++reads_;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("FileUtils: cannot read %s", path.c_str());
        return "";
    }
    std::ostringstream out;
    // An empty file sets the stream's fail bit here, but str() still gives "".
    out << in.rdbuf();
    return out.str();
}

BoundedInput::FileBytes FileUtils::getBoundedBytesFromFile(const std::string& fullPath) const {
    ++reads_;
    return BoundedInput::readFile(fullPath);
}

Value FileUtils::getValueFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("FileUtils: file not found: %s", name.c_str());
        return Value();
    }
    return getValueFromRead(getBoundedBytesFromFile(path), name, path);
}

Value FileUtils::getValueFromRead(const BoundedInput::FileBytes& file, const std::string& name,
                                  const std::string& fullPath) const {
    switch (file.status) {
        case BoundedInput::Read::Ok: return getValueFromString(file.bytes, name);
        // Too big to be one of ours: not even read.
        case BoundedInput::Read::TooLarge:
            log("FileUtils: %s is not a valid property list (%s)", name.c_str(), BoundedInput::tooLarge().c_str());
            break;
        case BoundedInput::Read::Missing:
        case BoundedInput::Read::Unreadable:
            log("FileUtils: cannot read %s (%s)", fullPath.c_str(), file.reason.c_str());
            break;
    }
    return Value();
}

Value FileUtils::getValueFromString(const std::string& data, const std::string& name) const {
    std::string fault;
    // The value is handed on as the reader returned it, with or without a fault.
    Value value = PlistReader::read(data, fault);
    if (!fault.empty()) log("FileUtils: %s is not a valid property list (%s)", name.c_str(), fault.c_str());
    return value;
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    Value root = getValueFromFile(name);
    if (root.getType() != Value::Type::Vector) {
        // A missing or unread file gives a null root and has its log line already; a second one
        // here would only blur the cause.
        if (!root.isNull()) log("FileUtils: %s does not hold an array", name.c_str());
        return {};
    }
    return root.asValueVector();
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    Value root = getValueFromFile(name);
    if (root.getType() != Value::Type::Map) {
        if (!root.isNull()) log("FileUtils: %s does not hold a dictionary", name.c_str());
        return {};
    }
    return root.asValueMap();
}

}  // namespace engine
