#pragma once

#include <climits>
#include <cstdint>

namespace engine {

// Conversions and sums that cannot overflow, for numbers read from files or
// stored by the player: out-of-range values stop at the nearest limit.

// A 64-bit value clamped to int.
constexpr int clampToInt(int64_t v) {
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// a + b, stopping at the limits of int.
constexpr int addClamped(int a, int b) { return clampToInt(static_cast<int64_t>(a) + b); }

// The whole part toward zero, clamped to int; 0 for NaN.
int truncateToInt(double v);

// The nearest float, never infinite for a finite double; 0 for NaN.
float toFiniteFloat(double v);

// v clamped to [min, max]; min for NaN.
double clampFinite(double v, double min, double max);

}  // namespace engine
