/*
 * Pure integer arithmetic on offsets with no state of its own. Widgets call it for limits, single
 * spring-back ticks and conversions between offset and thumb position.
 */
#include "darkkit/springback.h"

#include <algorithm>
#include <cmath>

namespace SpringBack {

namespace {
    /// A distance this small is closed in one tick.
    constexpr int kSnapBelow = 5;
} // namespace

int Lowest(int visible, int content)
{
    // With 200 px visible and 500 of content, the lowest offset is -300.
    return std::min(0, visible - content);
}

int Clamp(int offset, int lowest)
{
    // A positive lowest is treated as 0, so the range is never empty.
    return std::clamp(offset, std::min(lowest, 0), 0);
}

bool InRange(int offset, int lowest)
{
    return offset <= 0 && offset >= std::min(lowest, 0);
}

int Step(int offset, int lowest)
{
    lowest = std::min(lowest, 0);
    if (offset > 0)
        return offset < kSnapBelow ? 0 : offset * 5 / 7;
    if (offset < lowest) {
        const int distance = lowest - offset;
        // A distance of 5 or more makes distance / 5 at least 1, so the
        // integer step never stalls.
        return distance < kSnapBelow ? lowest : offset + distance / 5;
    }
    return offset;
}

int ThumbLength(int trackLength, int visible, int content, int minLength)
{
    if (trackLength <= 0)
        return 0;
    if (content <= visible || content <= 0)
        return trackLength;
    // The product is formed in 64 bits, so a long track times a tall visible height cannot
    // overflow int.
    const int proportional = static_cast<int>(static_cast<long long>(trackLength) * visible / content);
    return std::min(trackLength, std::max(proportional, minLength));
}

int ThumbTop(int offset, int trackLength, int visible, int content, int minLength)
{
    const int range = content - visible;
    const int travel = trackLength - ThumbLength(trackLength, visible, content, minLength);
    if (range <= 0 || travel <= 0)
        return 0;
    const int scrolled = -Clamp(offset, Lowest(visible, content));
    return static_cast<int>(std::lround(static_cast<double>(scrolled) * travel / range));
}

int OffsetForThumbTop(int thumbTop, int trackLength, int visible, int content, int minLength)
{
    const int range = content - visible;
    const int travel = trackLength - ThumbLength(trackLength, visible, content, minLength);
    if (range <= 0 || travel <= 0)
        return 0;
    const int top = std::clamp(thumbTop, 0, travel);
    // This is the inverse of ThumbTop, with the top first held to its travel: with a travel of 100
    // and a range of 200, a top of 50 gives -100.
    return -static_cast<int>(std::lround(static_cast<double>(top) * range / travel));
}

} // namespace SpringBack
