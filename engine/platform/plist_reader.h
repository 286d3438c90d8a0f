#pragma once

#include <cstddef>
#include <string>

#include "engine/base/value.h"
#include "engine/platform/bounded_input.h"

namespace engine {

// Turns the bytes of a property list (XML or binary) into values, within
// bounds: a file nests at most kMaxDepth containers deep, holds at most
// kMaxValues values (kMaxItems in one array or dictionary), strings of at most
// kMaxString bytes, integers that fit an int and only finite reals. Bytes that
// are no property list, or one past a bound, give null and the reason.
//
// The bytes pass BoundedInput's checks before the parser sees them; what is
// converted is checked again.
class PlistReader {
public:
    static constexpr size_t kMaxFileBytes = BoundedInput::kMaxFileBytes;
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxValues = 100000;
    static constexpr size_t kMaxItems = 10000;
    static constexpr size_t kMaxString = 16384;

    // The root value; null with `fault` set when the bytes cannot be used.
    static Value read(const std::string& bytes, std::string& fault);
};

}  // namespace engine
