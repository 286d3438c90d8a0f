#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/geometry.h"

namespace engine::ui {

// What is wrong with a layout file, at which place (a node path, a track).
// Thrown inside the layout reader only, which turns it into its log line.
class LayoutFault : public std::runtime_error {
public:
    explicit LayoutFault(const std::string& message) : std::runtime_error(message) {}
};

// Checked reads of the fields of one JSON object. Every value must have the
// right kind and lie in its range; numbers are finite and within +-kLimit,
// strings at most kMaxString bytes. A field that is absent keeps the
// caller's default (the optional readers return false).
class JsonFields {
public:
    static constexpr double kLimit = 1e6;
    static constexpr size_t kMaxString = 4096;

    // `place` names the object in messages ("node \"panel/yes\"").
    JsonFields(const nlohmann::json& object, std::string place);

    const std::string& place() const { return place_; }
    bool has(const char* key) const { return object_.contains(key); }
    const nlohmann::json& get(const char* key) const { return object_.at(key); }
    // Faults on the first key outside the allowed lists.
    void checkKnown(const std::vector<const char*>& allowed) const;
    [[noreturn]] void fail(const std::string& what) const;
    [[noreturn]] void fail(const char* key, const std::string& what) const;

    bool optionalNumber(const char* key, float& out, double min = -kLimit, double max = kLimit) const;
    bool optionalInteger(const char* key, int& out, long long min, long long max) const;
    bool optionalBool(const char* key, bool& out) const;
    bool optionalString(const char* key, std::string& out, size_t maxBytes = kMaxString) const;
    // A file name inside the asset folder (FileUtils::isAssetName), or "".
    bool optionalFile(const char* key, std::string& out) const;
    // One of the given words.
    bool optionalWord(const char* key, std::string& out, std::initializer_list<const char*> words) const;
    // [x, y].
    bool optionalPoint(const char* key, Point& out) const;
    // [width, height], not negative.
    bool optionalSize(const char* key, Size& out) const;
    // A number (both axes) or [x, y].
    bool optionalScale(const char* key, float& x, float& y) const;
    // [r, g, b], each 0 to 255.
    bool optionalColor3(const char* key, Color3B& out) const;
    // [r, g, b, a], each 0 to 255.
    bool optionalColor4(const char* key, Color4B& out) const;
    // [x, y, width, height], width and height not negative.
    bool optionalRect(const char* key, Rectangle& out) const;

    int requiredInteger(const char* key, long long min, long long max) const;
    std::string requiredString(const char* key) const;
    std::string requiredFile(const char* key) const;

    // The same checks on a value that is not a field (array elements).
    float number(const nlohmann::json& value, const char* key, double min = -kLimit, double max = kLimit) const;
    int integer(const nlohmann::json& value, const char* key, long long min, long long max) const;

private:
    void numbers(const char* key, float* out, size_t count, double min) const;
    void channels(const char* key, unsigned char* out, size_t count, const char* shape) const;

    const nlohmann::json& object_;
    std::string place_;
};

}  // namespace engine::ui
