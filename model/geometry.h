#pragma once

#include <cstdint>
#include <limits>

/// A point in device or canvas pixels.
struct CPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

/// A rectangle as the drawing code uses it: right and bottom lie just
/// outside, so the width is right - left.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const CRect&, const CRect&) = default;
};

/// Truncates toward zero like the processor's conversion instruction: NaN
/// and values outside the int32 range give INT32_MIN instead of undefined
/// behaviour. Parameter values come from files and may hold anything.
inline int32_t TruncToInt(double value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

/// Clamps a wide intermediate result into the int32 range.
inline int32_t SaturateToInt(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}
