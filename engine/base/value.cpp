/*
 * Stores a tagged value and converts it on request. type_ picks the member that counts, and the
 * conversions switch on it; the other members keep their defaults. Arrays and dictionaries sit
 * behind unique pointers, so copying a value copies the whole tree below it.
 */
#include "engine/base/value.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/checked_math.h"

namespace engine {

namespace {
// Shared results for values that hold no container, so the accessors can return a reference
// without allocating.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
}  // namespace

Value::Value(bool v) : type_(Type::Bool), bool_(v) {}
Value::Value(int v) : type_(Type::Integer), int_(v) {}
Value::Value(double v) : type_(Type::Double), double_(v) {}
// A null pointer becomes an empty string, since std::string cannot be built from null.
Value::Value(const char* v) : type_(Type::String), string_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::String), string_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::Vector), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::Map), map_(std::make_unique<ValueMap>(std::move(v))) {}
Value::~Value() = default;

Value::Value(const Value& o)
    : type_(o.type_), bool_(o.bool_), int_(o.int_), double_(o.double_), string_(o.string_),
      vector_(o.vector_ ? std::make_unique<ValueVector>(*o.vector_) : nullptr),
      map_(o.map_ ? std::make_unique<ValueMap>(*o.map_) : nullptr) {}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // The copy is finished before anything here is replaced. This matters when o lies inside
        // this value's own array or dictionary, which the move frees.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool: return bool_;
        case Type::Integer: return int_ != 0;
        case Type::Double: return double_ != 0;
        // Only the exact text "true" or a leading integer other than zero counts: "12ab" is true,
        // while "yes" and "0.5" are false.
        case Type::String: return string_ == "true" || std::strtoll(string_.c_str(), nullptr, 10) != 0;
        default: return false;
    }
}

int Value::asInt() const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1 : 0;
        case Type::Integer: return clampToInt(int_);
        case Type::Double: return truncateToInt(double_);
        // Leading digits as atoi reads them, but a number too long for an int
        // stops at its limit.
        case Type::String: return clampToInt(std::strtoll(string_.c_str(), nullptr, 10));
        default: return 0;
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1 : 0;
        case Type::Integer: return static_cast<double>(int_);
        case Type::Double: return double_;
        // atof reads fractions and exponents, so "1e3" gives 1000 here, but asInt() stops at the
        // "e" and gives 1.
        case Type::String: return std::atof(string_.c_str());
        default: return 0;
    }
}

float Value::asFloat() const { return toFiniteFloat(asDouble()); }

std::string Value::asString() const {
    switch (type_) {
        case Type::Bool: return bool_ ? "true" : "false";
        case Type::Integer: return std::to_string(int_);
        case Type::Double: {
            char buf[64];
            // Seventeen significant digits are enough to read the same double back, at the price
            // of longer text: 0.1 becomes "0.10000000000000001".
            std::snprintf(buf, sizeof buf, "%.17g", double_);
            return buf;
        }
        case Type::String: return string_;
        default: return "";
    }
}

const ValueVector& Value::asValueVector() const { return vector_ ? *vector_ : kEmptyVector; }

const ValueMap& Value::asValueMap() const { return map_ ? *map_ : kEmptyMap; }

bool Value::operator==(const Value& o) const {
    // No conversion between kinds: Integer 1 and Double 1.0 are different values.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Bool: return bool_ == o.bool_;
        case Type::Integer: return int_ == o.int_;
        case Type::Double: return double_ == o.double_;
        case Type::String: return string_ == o.string_;
        case Type::Vector: return *vector_ == *o.vector_;
        case Type::Map: return *map_ == *o.map_;
    }
    return false;
}

}  // namespace engine
