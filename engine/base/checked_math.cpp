/*
 * Limits values before converting them, since C++ leaves a cast to int undefined when the value
 * does not fit.
 */
#include "engine/base/checked_math.h"

#include <cfloat>
#include <cmath>

namespace engine {

int truncateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}

// NaN is caught first because clampFinite would turn it into -FLT_MAX.
float toFiniteFloat(double v) { return std::isnan(v) ? 0.0f : static_cast<float>(clampFinite(v, -FLT_MAX, FLT_MAX)); }

double clampFinite(double v, double min, double max) {
    if (std::isnan(v) || v < min) return min;
    return v > max ? max : v;
}

}  // namespace engine
