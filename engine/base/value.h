#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

// One property-list value: null, bool, int, double, string, array or dictionary.
// Conversions never throw: a value of another kind converts to the neutral
// result (0, false, "", an empty container).
class Value {
public:
    enum class Type { Null, Bool, Integer, Double, String, Vector, Map };

    Value() = default;
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(double v);
    explicit Value(float v) : Value(static_cast<double>(v)) {}
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    Value(const Value& o);
    Value(Value&& o) noexcept = default;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept = default;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    bool asBool() const;
    // Numbers past the range of int stop at its limits (NaN gives 0).
    int asInt() const;
    double asDouble() const;
    // Never infinite for a finite number.
    float asFloat() const;
    // Any scalar as text; containers and null give "".
    std::string asString() const;
    // The array itself, or an empty one.
    const ValueVector& asValueVector() const;
    // The dictionary itself, or an empty one.
    const ValueMap& asValueMap() const;

    bool operator==(const Value& o) const;

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    long long int_ = 0;
    double double_ = 0;
    std::string string_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

}  // namespace engine
