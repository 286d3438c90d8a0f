#pragma once

#include <cstddef>
#include <string>

#include "engine/base/value.h"

namespace engine {

// Turns the bytes of a property list (XML or binary) into values, within
// bounds: a file nests at most kMaxDepth containers deep, holds at most
// kMaxValues values (kMaxItems in one array or dictionary), strings of at most
// kMaxString bytes, integers that fit an int and only finite reals. Bytes that
// are no property list, or one past a bound, give null and the reason.
//
// A binary list is checked before it is parsed: its objects may be shared, so
// a few hundred bytes could otherwise unfold into billions of values.
class PlistReader {
public:
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxValues = 100000;
    static constexpr size_t kMaxItems = 10000;
    static constexpr size_t kMaxString = 16384;

    // The root value; null with `fault` set when the bytes cannot be used.
    static Value read(const std::string& bytes, std::string& fault);
};

}  // namespace engine
