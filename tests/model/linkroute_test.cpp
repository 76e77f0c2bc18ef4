#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/designrender.h"
#include "model/linkcurve.h"
#include "model/linkroute.h"

#include <gtest/gtest.h>

namespace {

/// Samples of the curve a route gives, as links are drawn.
CLinkCurve CurveOf(const std::vector<CPoint>& route)
{
    CLinkCurve curve;
    for (const CPoint point : route)
        curve.AddPoint(point.x, point.y);
    curve.Compute(100);
    return curve;
}

/// Samples lying inside the rectangle, more than a pixel from its edges
/// (where the link leaves the block).
int SamplesInside(const CLinkCurve& curve, const CRect& rect)
{
    int inside = 0;
    for (int i = 0; i < curve.Samples(); ++i) {
        const float x = curve.SampleX()[size_t(i)];
        const float y = curve.SampleY()[size_t(i)];
        if (x > rect.left + 1 && x < rect.right - 1 && y > rect.top + 1 && y < rect.bottom - 1)
            ++inside;
    }
    return inside;
}

/// An output on the right edge of a block at (800, 400)-(990, 500), its
/// point 5 pixels out, and an input whose point lies 5 pixels above it
/// (below it for an input on a bottom edge).
CLinkEnds RightEdgeOutputTo(CPoint input, int outerDy = -5)
{
    CLinkEnds ends;
    ends.sourceRect = { 800, 400, 990, 500 };
    ends.from = { { 990, 450 }, { 995, 450 } };
    ends.to = { input, { input.x, input.y + outerDy } };
    return ends;
}

TEST(LinkRoute, AnInputAheadOfTheOutputGetsTheDirectRoute)
{
    const CLinkEnds ends = RightEdgeOutputTo({ 1200, 300 });
    EXPECT_EQ(
        LinkRoute(ends), (std::vector<CPoint> { ends.from.anchor, ends.from.outer, ends.to.outer, ends.to.anchor }));
}

TEST(LinkRoute, AnInputBehindTheOutputIsReachedAroundTheBlock)
{
    struct Case {
        const char* where;
        CPoint input;
        int outerDy;
    };
    const Case cases[] = {
        { "left, level", { 500, 460 }, -5 },
        { "left, above", { 500, 200 }, -5 },
        { "left, below", { 500, 700 }, -5 },
        { "just left", { 780, 440 }, -5 },
        { "above, within the width", { 850, 300 }, 5 },
        { "below, within the width", { 850, 620 }, -5 },
        { "its own top input", { 895, 400 }, -5 },
        { "its own bottom input", { 895, 500 }, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const CLinkEnds ends = RightEdgeOutputTo(c.input, c.outerDy);
        const std::vector<CPoint> route = LinkRoute(ends);
        EXPECT_GT(route.size(), 4u);
        EXPECT_EQ(SamplesInside(CurveOf(route), ends.sourceRect), 0);
        EXPECT_EQ(route.back(), ends.to.anchor);
    }
}

TEST(LinkRoute, EveryOutputSideIsRoutedAlike)
{
    // The same situation turned: the output on the left, top or bottom edge
    // and the input behind it.
    struct Case {
        const char* side;
        CPoint anchor;
        CPoint outer;
        CPoint input;
    };
    const CRect rect { 800, 400, 990, 500 };
    const Case cases[] = {
        { "left", { 800, 450 }, { 795, 450 }, { 1300, 460 } },
        { "top", { 895, 400 }, { 895, 395 }, { 900, 800 } },
        { "bottom", { 895, 500 }, { 895, 505 }, { 900, 100 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        CLinkEnds ends;
        ends.sourceRect = rect;
        ends.from = { c.anchor, c.outer };
        ends.to = { c.input, c.input };
        ends.toHasOuter = false;
        EXPECT_EQ(SamplesInside(CurveOf(LinkRoute(ends)), rect), 0);
    }
}

TEST(LinkRoute, AMenuItemLinkToABlockOnItsLeftIsNotPaintedOverTheMenu)
{
    CDesignGraph graph;
    const int code = graph.AddBlock(BlockType::Code, 300, 430);
    const int menu = graph.AddBlock(BlockType::Menu, 800, 400);
    const QImage unlinked = RenderCanvas(graph);
    graph.SetLink(menu, code, ConnectorKind::FirstItemKey);
    const QImage linked = RenderCanvas(graph);

    const CRect rect = graph.FindBlock(menu)->PixelRect(graph.m_canvasWidth, graph.m_canvasHeight, 0, 0);
    int changedInside = 0;
    for (int y = rect.top + 2; y < rect.bottom - 2; ++y)
        for (int x = rect.left + 2; x < rect.right - 2; ++x)
            changedInside += linked.pixel(x, y) != unlinked.pixel(x, y);
    EXPECT_EQ(changedInside, 0);
    // The link is drawn all the same.
    EXPECT_NE(linked, unlinked);
}

} // namespace
