#include "model/linkroute.h"

#include <algorithm>

namespace {

/// How far the detour keeps from the source block's edges.
constexpr int kClearance = 20;

/// Coordinates turned so that the output points along +u; v runs across.
/// Every output leaves along one axis, so a quarter turn or a mirror does.
class CTurnedFrame {
public:
    explicit CTurnedFrame(CPoint direction)
        : m_direction(direction)
    {
    }
    CPoint ToLocal(CPoint p) const
    {
        if (m_direction.x != 0)
            return { p.x * m_direction.x, p.y };
        return { p.y * m_direction.y, p.x };
    }
    CPoint ToWorld(CPoint p) const
    {
        if (m_direction.x != 0)
            return { p.x * m_direction.x, p.y };
        return { p.y, p.x * m_direction.y };
    }

private:
    CPoint m_direction;
};

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

std::vector<CPoint> LinkRoute(const CLinkEnds& ends)
{
    std::vector<CPoint> points { ends.from.anchor };
    if (ends.fromHasOuter)
        points.push_back(ends.from.outer);
    const CPoint entry = ends.toHasOuter ? ends.to.outer : ends.to.anchor;

    const CPoint direction { Sign(ends.from.outer.x - ends.from.anchor.x),
        Sign(ends.from.outer.y - ends.from.anchor.y) };
    const bool oneAxis = (direction.x == 0) != (direction.y == 0);
    if (ends.fromHasOuter && oneAxis) {
        const CTurnedFrame frame(direction);
        const CPoint out = frame.ToLocal(ends.from.outer);
        const CPoint in = frame.ToLocal(entry);
        const CPoint corner1 = frame.ToLocal({ ends.sourceRect.left, ends.sourceRect.top });
        const CPoint corner2 = frame.ToLocal({ ends.sourceRect.right, ends.sourceRect.bottom });
        const int uMin = std::min(corner1.x, corner2.x);
        const int vMin = std::min(corner1.y, corner2.y);
        const int vMax = std::max(corner1.y, corner2.y);
        const CPoint ahead { out.x + kClearance, out.y };
        if (in.x < out.x) {
            // Round the side of the block that faces the input.
            const bool before = 2 * in.y < vMin + vMax;
            const int lane = before ? vMin - kClearance : vMax + kClearance;
            points.push_back(frame.ToWorld(ahead));
            points.push_back(frame.ToWorld({ ahead.x, lane }));
            const bool pastLane = before ? in.y <= lane : in.y >= lane;
            if (!pastLane && in.x < uMin)
                points.push_back(frame.ToWorld({ uMin - kClearance, lane }));
        }
    }

    if (ends.toHasOuter)
        points.push_back(ends.to.outer);
    points.push_back(ends.to.anchor);
    return points;
}
