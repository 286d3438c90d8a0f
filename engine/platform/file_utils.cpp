#include "engine/platform/file_utils.h"

#include <plist/plist.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"

namespace engine {

namespace {

bool isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Value toValue(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value(b != 0);
        }
        case PLIST_UINT: {
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            // Negative integers are stored as their two's complement.
            return Value(static_cast<int>(static_cast<int64_t>(u)));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return Value(d);
        }
        case PLIST_STRING: {
            char* s = nullptr;
            plist_get_string_val(node, &s);
            Value v(s ? s : "");
            std::free(s);
            return v;
        }
        case PLIST_ARRAY: {
            ValueVector items;
            uint32_t n = plist_array_get_size(node);
            items.reserve(n);
            for (uint32_t i = 0; i < n; ++i) items.push_back(toValue(plist_array_get_item(node, i)));
            return Value(std::move(items));
        }
        case PLIST_DICT: {
            ValueMap map;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            while (it) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                if (!item) {
                    std::free(key);
                    break;
                }
                map[key ? key : ""] = toValue(item);
                std::free(key);
            }
            std::free(it);
            return Value(std::move(map));
        }
        default:
            return Value();
    }
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (std::string p : paths) {
        if (!p.empty() && p.back() != '/') p += '/';
        searchPaths_.push_back(p);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    for (const std::string& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("FileUtils: cannot read %s", path.c_str());
        return "";
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

Value FileUtils::getValueFromFile(const std::string& name) const {
    std::string data = getStringFromFile(name);
    if (data.empty()) {
        // A missing file was reported already; an empty one is no property list.
        if (isFileExist(name)) log("FileUtils: %s is not a valid property list", name.c_str());
        return Value();
    }
    plist_t root = nullptr;
    plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root);
    if (!root) {
        log("FileUtils: %s is not a valid property list", name.c_str());
        return Value();
    }
    Value value = toValue(root);
    plist_free(root);
    return value;
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    Value root = getValueFromFile(name);
    if (root.getType() != Value::Type::Vector) {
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
