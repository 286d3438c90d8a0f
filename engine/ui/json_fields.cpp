/*
 * Reads typed, range-checked values out of one JSON object and throws a LayoutFault naming the
 * place and the field when a value is wrong. The optional readers return false for an absent field
 * and leave the output alone, so callers can preset defaults. The required readers call the
 * optional ones and turn false into a fault. Compound values such as points and colours are read
 * into locals first, so a fault halfway through leaves the caller's output unchanged.
 */
#include "engine/ui/json_fields.h"

#include <cmath>

#include "engine/platform/file_utils.h"

namespace engine::ui {

using Json = nlohmann::json;

namespace {

// Formats the bounds for messages without padding zeros: 0.5 starts as "0.500000" and ends as
// "0.5", while 100 is cut to "100." and then loses the point. The zeros before the point survive
// because the search stops at the point.
std::string range(double min, double max) {
    auto text = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return text(min) + " to " + text(max);
}

}  // namespace

JsonFields::JsonFields(const Json& object, std::string place) : object_(object), place_(std::move(place)) {
    if (!object_.is_object()) fail("must be an object");
}

// Refuses any field outside the list, so a misspelt optional field is reported rather than
// silently skipped. The name is cut to 64 bytes to keep the message short.
void JsonFields::checkKnown(const std::vector<const char*>& allowed) const {
    for (const auto& item : object_.items()) {
        bool known = false;
        for (const char* key : allowed) known = known || item.key() == key;
        if (!known) fail("unknown field \"" + item.key().substr(0, 64) + "\"");
    }
}

// Every fault ends here. The readers go on to use a value right after their checks, so this must
// throw and never return.
void JsonFields::fail(const std::string& what) const { throw LayoutFault(place_ + ": " + what); }

void JsonFields::fail(const char* key, const std::string& what) const {
    fail("\"" + std::string(key) + "\" " + what);
}

float JsonFields::number(const Json& value, const char* key, double min, double max) const {
    if (!value.is_number()) fail(key, "must be a number");
    double v = value.get<double>();
    // Checked as a double, before the result is narrowed to float.
    if (!std::isfinite(v) || v < min || v > max) fail(key, "must lie within " + range(min, max));
    return static_cast<float>(v);
}

// The type decides, not the value: 2.0 is stored as a floating-point number and is refused. The
// bounds passed in must fit an int, because the result is cast to one.
int JsonFields::integer(const Json& value, const char* key, long long min, long long max) const {
    if (!value.is_number_integer()) fail(key, "must be a whole number");
    // Values beyond the signed range have to be caught while unsigned. 18446744073709551615 read
    // as a long long would become -1 and could pass the lower bound.
    bool tooBig = value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(max);
    if (tooBig || value.get<long long>() < min || value.get<long long>() > max) {
        fail(key, "must lie within " + range(static_cast<double>(min), static_cast<double>(max)));
    }
    return static_cast<int>(value.get<long long>());
}

bool JsonFields::optionalNumber(const char* key, float& out, double min, double max) const {
    if (!has(key)) return false;
    out = number(get(key), key, min, max);
    return true;
}

bool JsonFields::optionalInteger(const char* key, int& out, long long min, long long max) const {
    if (!has(key)) return false;
    out = integer(get(key), key, min, max);
    return true;
}

bool JsonFields::optionalBool(const char* key, bool& out) const {
    if (!has(key)) return false;
    if (!get(key).is_boolean()) fail(key, "must be true or false");
    out = get(key).get<bool>();
    return true;
}

// The length is counted in bytes, not characters, and is checked before the text is copied.
bool JsonFields::optionalString(const char* key, std::string& out, size_t maxBytes) const {
    if (!has(key)) return false;
    const Json& value = get(key);
    if (!value.is_string()) fail(key, "must be a string");
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() > maxBytes) fail(key, "is longer than " + std::to_string(maxBytes) + " bytes");
    out = text;
    return true;
}

bool JsonFields::optionalFile(const char* key, std::string& out) const {
    std::string name;
    if (!optionalString(key, name)) return false;
    // An empty name skips the asset check and is accepted, so a field can say explicitly that it
    // has no file.
    if (!name.empty() && !FileUtils::isAssetName(name)) fail(key, "must name a file inside the asset folder");
    out = name;
    return true;
}

// Matches whole words, case included, and writes the output only on a match. Words that don't
// match are gathered along the way, so that the fault can list the choices, as in "a", "b".
bool JsonFields::optionalWord(const char* key, std::string& out, std::initializer_list<const char*> words) const {
    std::string word;
    if (!optionalString(key, word)) return false;
    std::string list;
    for (const char* w : words) {
        if (word == w) {
            out = word;
            return true;
        }
        list += (list.empty() ? "\"" : ", \"") + std::string(w) + "\"";
    }
    fail(key, "must be one of " + list);
}

// Reads an array of exactly count numbers; the output needs room for them all. Only the lower
// bound varies: points allow negative values, sizes start at 0.
void JsonFields::numbers(const char* key, float* out, size_t count, double min) const {
    const Json& value = get(key);
    if (!value.is_array() || value.size() != count) {
        fail(key, "must be an array of " + std::to_string(count) + " numbers");
    }
    for (size_t i = 0; i < count; ++i) out[i] = number(value[i], key, min, kLimit);
}

bool JsonFields::optionalPoint(const char* key, Point& out) const {
    if (!has(key)) return false;
    float v[2];
    numbers(key, v, 2, -kLimit);
    out = Point(v[0], v[1]);
    return true;
}

bool JsonFields::optionalSize(const char* key, Size& out) const {
    if (!has(key)) return false;
    float v[2];
    numbers(key, v, 2, 0);
    out = Size(v[0], v[1]);
    return true;
}

bool JsonFields::optionalScale(const char* key, float& x, float& y) const {
    if (!has(key)) return false;
    // One number scales both axes, so 2 means the same as [2, 2].
    if (get(key).is_number()) {
        x = y = number(get(key), key);
        return true;
    }
    float v[2];
    numbers(key, v, 2, -kLimit);
    x = v[0];
    y = v[1];
    return true;
}

// The shape text only words the fault. Each channel must be a whole number from 0 to 255, so the
// cast to a byte loses nothing.
void JsonFields::channels(const char* key, unsigned char* out, size_t count, const char* shape) const {
    const Json& value = get(key);
    if (!value.is_array() || value.size() != count) fail(key, std::string("must be ") + shape);
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<unsigned char>(integer(value[i], key, 0, 255));
}

bool JsonFields::optionalColor3(const char* key, Color3B& out) const {
    if (!has(key)) return false;
    unsigned char c[3];
    channels(key, c, 3, "[r, g, b]");
    out = Color3B(c[0], c[1], c[2]);
    return true;
}

bool JsonFields::optionalColor4(const char* key, Color4B& out) const {
    if (!has(key)) return false;
    unsigned char c[4];
    channels(key, c, 4, "[r, g, b, a]");
    out = Color4B(c[0], c[1], c[2], c[3]);
    return true;
}

bool JsonFields::optionalRect(const char* key, Rectangle& out) const {
    if (!has(key)) return false;
    const Json& value = get(key);
    if (!value.is_array() || value.size() != 4) fail(key, "must be [x, y, width, height]");
    // Read one by one because the lower bounds differ: x and y may be negative where the default
    // range allows it, but width and height may not.
    out = Rectangle(number(value[0], key), number(value[1], key), number(value[2], key, 0),
                    number(value[3], key, 0));
    return true;
}

int JsonFields::requiredInteger(const char* key, long long min, long long max) const {
    int out = 0;
    // Only an absent field counts as missing; one with a bad value has already thrown inside the
    // optional reader.
    if (!optionalInteger(key, out, min, max)) fail(key, "is missing");
    return out;
}

std::string JsonFields::requiredString(const char* key) const {
    std::string out;
    if (!optionalString(key, out)) fail(key, "is missing");
    return out;
}

std::string JsonFields::requiredFile(const char* key) const {
    std::string out;
    // An empty name counts as present here, as it does in optionalFile.
    if (!optionalFile(key, out)) fail(key, "is missing");
    return out;
}

}  // namespace engine::ui
