// Painting a view of the design: blocks out of view are skipped, the view's
// scroll and zoom decide what is in view, and the pictures blocks keep and
// render per paint stay bounded however many screens a file holds.
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/designlimits.h"
#include "model/designrender.h"
#include "model/graphicobject.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

/// A large canvas holding one screen near its far corner.
struct FarScreen {
    CDesignGraph graph;
    int id = 0;
    FarScreen()
    {
        graph.m_canvasWidth = 4000;
        graph.m_canvasHeight = 3000;
        id = graph.AddBlock(BlockType::Screen, 3500, 2500);
    }
};

int CountPicturesToRender(const CDesignGraph& graph)
{
    int count = 0;
    for (const auto& block : graph.Blocks())
        count += block->PictureNeedsRendering() ? 1 : 0;
    return count;
}

size_t KeptBytes(const CDesignGraph& graph)
{
    size_t bytes = 0;
    for (const auto& block : graph.Blocks())
        bytes += block->CachedPictureBytes();
    return bytes;
}

} // namespace

TEST(ViewPaint, ABlockIsDrawnWhereverTheViewsTransformBringsIt)
{
    struct Case {
        const char* name;
        double dx;
        double dy;
        double scale;
        bool drawn;
    };
    // The view is 400 x 300 pixels; scrolled to the screen, zoomed out over
    // the whole canvas, or left at the top left where the screen is not.
    const Case cases[] = {
        { "scrolled to it", -3400, -2400, 1.0, true },
        { "whole canvas zoomed out", 0, 0, 0.1, true },
        { "top left", 0, 0, 1.0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FarScreen design;
        QImage view(400, 300, QImage::Format_RGB32);
        QPainter painter(&view);
        PrepareCanvasPainter(painter);
        painter.translate(c.dx, c.dy);
        painter.scale(c.scale, c.scale);
        PaintDesign(painter, design.graph, 0, 0);
        EXPECT_EQ(CountPicturesToRender(design.graph) == 0, c.drawn);
    }
}

TEST(ViewPaint, APaintRendersAtMostItsLimitAndAsksForMoreUntilAllAreShown)
{
    CDesignGraph graph;
    for (int i = 0; i < 5; ++i)
        graph.AddBlock(BlockType::Screen, 20 + 30 * i, 20 + 20 * i);
    QImage view(800, 600, QImage::Format_RGB32);
    // What two of these previews take: the limit of each paint below.
    size_t twoPreviews = 0;
    {
        CDesignGraph single;
        single.AddBlock(BlockType::Screen, 20, 20);
        QPainter painter(&view);
        PaintDesign(painter, single, 0, 0);
        twoPreviews = 2 * KeptBytes(single);
    }
    ASSERT_GT(twoPreviews, 0u);
    for (const int expectedLeft : { 3, 1, 0 }) {
        SCOPED_TRACE(std::to_string(expectedLeft) + " left after the paint");
        CPictureRendering rendering { twoPreviews };
        QPainter painter(&view);
        PrepareCanvasPainter(painter);
        PaintDesign(painter, graph, 0, 0, &rendering);
        EXPECT_EQ(CountPicturesToRender(graph), expectedLeft);
        EXPECT_EQ(rendering.pending, expectedLeft > 0);
    }
}

TEST(ViewPaint, KeptPicturesStayWithinTheirBudgetAndTheViewKeepsItsOwn)
{
    // More 20 x 4 previews than the budget holds, spread over a large canvas.
    CDesignGraph graph;
    graph.m_canvasWidth = 8000;
    graph.m_canvasHeight = 8000;
    graph.AddBlock(BlockType::Display, 10, 10);
    graph.FindBlock(graph.Blocks().front()->m_id)->m_displayType = 1;
    for (int i = 0; i < 900; ++i)
        graph.AddBlock(BlockType::Screen, 40 + (i % 30) * 260, 200 + (i / 30) * 200);
    graph.RefreshBlocks();

    const QImage whole = RenderCanvas(graph);
    ASSERT_FALSE(whole.isNull());
    EXPECT_EQ(CountPicturesToRender(graph) > 0, true) << "the budget should not hold all 900";
    EXPECT_LE(KeptBytes(graph), DesignLimits::kMaxKeptPictureBytes);

    // A view of the top left then keeps the previews it shows.
    QImage view(1000, 700, QImage::Format_RGB32);
    {
        QPainter painter(&view);
        PrepareCanvasPainter(painter);
        PaintDesign(painter, graph, 0, 0);
    }
    EXPECT_LE(KeptBytes(graph), DesignLimits::kMaxKeptPictureBytes);
    for (const auto& block : graph.Blocks()) {
        const bool inView = block->m_x * graph.m_canvasWidth < 900 && block->m_y * graph.m_canvasHeight < 600;
        if (block->m_type == BlockType::Screen && inView) {
            EXPECT_FALSE(block->PictureNeedsRendering()) << "screen " << block->m_id << " in view";
        }
    }
}
