#pragma once

#include <string>

#include "engine/base/value.h"

namespace engine {

// The key/value settings store: one small property-list file in the writable
// directory, read at first use and written again (atomically) at every set.
// A damaged file is set aside under another name, never written over.
class UserDefault {
public:
    static constexpr const char* kFileName = "settings.plist";

    static UserDefault* getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Tests: drops the values in memory, so the next use reads the file of
    // the current writable directory again.
    void resetForTests();

private:
    UserDefault() = default;
    const Value* find(const std::string& key);
    void set(const std::string& key, Value value);
    void load();
    void setAside(const std::string& path, const std::string& why);
    void save() const;

    bool loaded_ = false;
    // Set when the file on disk must not be replaced (it could not be read
    // nor set aside).
    bool keepFile_ = false;
    std::string path_;
    ValueMap values_;
};

}  // namespace engine
