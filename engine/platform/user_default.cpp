#include "engine/platform/user_default.h"

#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/platform/bounded_input.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/plist_reader.h"

namespace engine {

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

plist_t toPlist(const Value& value) {
    switch (value.getType()) {
        case Value::Type::Bool: return plist_new_bool(value.asBool() ? 1 : 0);
        // Property lists keep integers unsigned; a negative one is stored as
        // its two's complement, which the reader turns back.
        case Value::Type::Integer: return plist_new_uint(static_cast<uint64_t>(static_cast<int64_t>(value.asInt())));
        case Value::Type::Double: return plist_new_real(value.asDouble());
        default: return plist_new_string(value.asString().c_str());
    }
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* v = find(key);
    return v ? v->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* v = find(key);
    return v ? v->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const Value* v = find(key);
    return v ? v->asFloat() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Value* v = find(key);
    return v ? v->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, Value(value)); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, Value(value)); }

void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, Value(value)); }

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, Value(value)); }

void UserDefault::resetForTests() {
    loaded_ = false;
    keepFile_ = false;
    path_.clear();
    values_.clear();
}

const Value* UserDefault::find(const std::string& key) {
    load();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, Value value) {
    load();
    values_[key] = std::move(value);
    save();
}

void UserDefault::load() {
    if (loaded_) return;
    loaded_ = true;
    std::string folder = FileUtils::getInstance()->getWritablePath();
    if (folder.empty()) {
        log("UserDefault: no writable directory; settings last until the app ends");
        return;
    }
    // A relative name would be looked up in the asset folders and read as
    // damaged; a file that is merely absent is never damaged.
    std::error_code error;
    path_ = std::filesystem::absolute(folder + kFileName, error).string();
    if (error) path_ = folder + kFileName;
    BoundedInput::FileBytes file = FileUtils::getInstance()->getBoundedBytesFromFile(path_);
    switch (file.status) {
        case BoundedInput::Read::Missing: return;
        case BoundedInput::Read::Unreadable:
            // Not damage: the file may read well at the next start (a
            // descriptor limit, an I/O error), so it is neither set aside
            // nor written over with what this run changes.
            keepFile_ = true;
            log("UserDefault: cannot read %s (%s); it is kept as it is, and settings last until the app ends",
                path_.c_str(), file.reason.c_str());
            return;
        case BoundedInput::Read::TooLarge: setAside(path_, BoundedInput::tooLarge()); return;
        case BoundedInput::Read::Ok: {
            std::string fault;
            Value root = PlistReader::read(file.bytes, fault);
            if (fault.empty() && root.getType() == Value::Type::Map) {
                values_ = root.asValueMap();
                return;
            }
            setAside(path_, fault.empty() ? "it does not hold a dictionary" : fault);
            return;
        }
    }
}

// One line for the damaged file: what is wrong with it and where it went.
void UserDefault::setAside(const std::string& path, const std::string& why) {
    std::string aside = path + ".damaged";
    for (int n = 1; exists(aside); ++n) aside = path + ".damaged-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        log("UserDefault: %s is damaged; set aside as %s, settings start empty (%s)", path.c_str(), aside.c_str(),
            why.c_str());
    } else {
        keepFile_ = true;
        log("UserDefault: %s is damaged (%s) and cannot be set aside (%s); settings are not saved", path.c_str(),
            why.c_str(), std::strerror(errno));
    }
}

void UserDefault::save() const {
    if (path_.empty() || keepFile_) return;
    plist_t dict = plist_new_dict();
    for (const auto& [key, value] : values_) plist_dict_set_item(dict, key.c_str(), toPlist(value));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(dict, &xml, &length);
    plist_free(dict);

    // Written beside the file, then renamed over it, so a crash leaves either
    // the old file or the new one.
    std::string temporary = path_ + ".tmp";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    bool written = out && xml && std::fwrite(xml, 1, length, out) == length && std::fflush(out) == 0 &&
                   ::fsync(::fileno(out)) == 0;
    int error = errno;
    if (out && std::fclose(out) != 0 && written) {
        written = false;
        error = errno;
    }
    plist_to_xml_free(xml);
    if (written && std::rename(temporary.c_str(), path_.c_str()) == 0) return;
    if (written) error = errno;
    std::remove(temporary.c_str());
    log("UserDefault: cannot write %s (%s)", path_.c_str(), std::strerror(error));
}

}  // namespace engine
