#pragma once

#include <climits>
#include <cmath>

namespace fl {

struct MathExtensionMethods {
    // Default tolerance of EqualTo: well below anything the game shows or stores.
    static constexpr float PRECISION = 1e-6f;
};

inline bool EqualTo(float a, float b, float precision = MathExtensionMethods::PRECISION) {
    return std::fabs(a - b) < precision;
}

inline float Abs(float value) {
    return std::fabs(value);
}
// INT_MIN has no positive counterpart; it saturates rather than overflowing.
inline int Abs(int value) {
    if (value == INT_MIN)
        return INT_MAX;
    return value < 0 ? -value : value;
}

// The upper bound is checked first, so an inverted range (min > max) yields max.
inline float Clamp(float value, float min, float max) {
    if (value > max)
        return max;
    if (value < min)
        return min;
    return value;
}

inline double Clamp(double value, double min, double max) {
    if (value > max)
        return max;
    if (value < min)
        return min;
    return value;
}

// Clamps to [-range, range].
inline float ClampRange(float value, float range) {
    if (value > range)
        return range;
    if (value < -range)
        return -range;
    return value;
}

inline float IncInRange(float value, float delta, float range) {
    return ClampRange(value + delta, range);
}

// Zero counts as positive.
inline float Positiveness(float a) {
    return a < 0.0f ? -1.0f : 1.0f;
}

inline bool SamePositiveness(int a, int b) {
    return (a < 0) == (b < 0);
}
inline bool SamePositiveness(float a, float b) {
    return (a < 0.0f) == (b < 0.0f);
}

namespace detail {

// Anything that does not fit an int (infinities, NaN, huge values) becomes INT_MIN, the same
// "integer indefinite" the hardware conversion gives, but without the undefined cast.
inline int RoundedToInt(float rounded) {
    // INT_MIN is exactly representable as a float; INT_MAX is not, so compare against 2^31.
    constexpr float LOWER = static_cast<float>(INT_MIN);
    constexpr float UPPER = 2147483648.0f;
    if (!(rounded >= LOWER && rounded < UPPER))
        return INT_MIN;
    return static_cast<int>(rounded);
}

}  // namespace detail

inline int FloorToInt(float value) {
    return detail::RoundedToInt(std::floor(value));
}
inline int CeilToInt(float value) {
    return detail::RoundedToInt(std::ceil(value));
}

}  // namespace fl
