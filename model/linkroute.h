#pragma once

#include "model/graphicobject.h"

#include <vector>

/// Where a link starts and ends: the output's points, the rectangle of the
/// block it leaves, and the input's points. An outer point that is absent
/// (the caller decides what counts as absent) is left out of the route.
struct CLinkEnds {
    CConnectorPoints from;
    bool fromHasOuter = true;
    CRect sourceRect;
    CConnectorPoints to;
    bool toHasOuter = true;
};

/// The control points the link's curve passes through. A link leaves its
/// output straight out of the block edge and enters the input straight
/// through its edge. When the input lies behind the output's edge (a menu
/// item's link to a block on the menu's left), the route first goes round
/// the source block, past the corner nearer the input, instead of cutting
/// through the block.
std::vector<CPoint> LinkRoute(const CLinkEnds& ends);
