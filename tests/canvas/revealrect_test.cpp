// The canvas bringing a rectangle into view, as it follows the block a
// running device shows.
#include "canvastest.h"

#include "darkkit/blackscrollbar.h"

namespace {

/// A canvas in a window smaller than it, scrolled to the middle.
class CanvasReveal : public CanvasTest {
protected:
    static constexpr int kMargin = 40;

    void SetUp() override
    {
        CanvasTest::SetUp();
        m_view->resize(1000, 700);
    }
    QPoint Positions() const { return { m_view->HorizontalBar()->value(), m_view->VerticalBar()->value() }; }
    QRect Visible() const
    {
        return { 0, 0, m_view->width() - CMenuloomView::kBarSize, m_view->height() - CMenuloomView::kBarSize };
    }
    QRect OnScreen(const QRect& canvas) const
    {
        return { m_view->CanvasToClient(canvas.topLeft()), m_view->CanvasToClient(canvas.bottomRight()) };
    }
};

TEST_F(CanvasReveal, ScrollsTheLeastThatShowsTheRectangleWithItsMargin)
{
    struct Case {
        const char* what;
        int zoom;
        QRect canvas;
        /// Whether the margin fits: at the canvas's edge the scroll range
        /// ends first.
        bool marginFits;
    };
    const Case cases[] = {
        { "below right", 100, { 1300, 800, 190, 85 }, true },
        { "above left", 100, { 300, 100, 190, 85 }, true },
        { "right, at the middle's height", 100, { 1350, 450, 190, 85 }, true },
        { "zoomed in", 200, { 1300, 800, 190, 85 }, true },
        { "in the canvas's corner", 100, { 1720, 985, 190, 85 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_document->SetZoomPercent(c.zoom);
        m_view->ScrollTo(0, 0);
        ASSERT_FALSE(Visible().contains(OnScreen(c.canvas)));
        EXPECT_TRUE(m_view->RevealCanvasRect(c.canvas, kMargin));
        const QRect shown = OnScreen(c.canvas);
        EXPECT_TRUE(Visible().contains(shown)) << shown.x() << "," << shown.y();
        if (c.marginFits) {
            // Rounding of a zoomed canvas aside, the margin is kept, and an
            // edge of it meets the view's edge: no more scrolled than needed.
            const QRect withMargin = shown.adjusted(-kMargin + 2, -kMargin + 2, kMargin - 2, kMargin - 2);
            EXPECT_TRUE(Visible().contains(withMargin)) << shown.x() << "," << shown.y();
            const bool atAnEdge = qAbs(shown.left() - kMargin) <= 2
                || qAbs(Visible().right() - shown.right() - kMargin) <= 2 || qAbs(shown.top() - kMargin) <= 2
                || qAbs(Visible().bottom() - shown.bottom() - kMargin) <= 2;
            EXPECT_TRUE(atAnEdge) << shown.x() << "," << shown.y();
        }
        EXPECT_FALSE(m_view->RevealCanvasRect(c.canvas, kMargin)) << "in view now: nothing moves";
    }
}

TEST_F(CanvasReveal, ALargerRectangleShowsItsTopLeftCorner)
{
    const QRect canvas(700, 300, 1100, 700);
    EXPECT_TRUE(m_view->RevealCanvasRect(canvas, kMargin));
    const QRect shown = OnScreen(canvas);
    EXPECT_NEAR(shown.left(), kMargin, 2);
    EXPECT_NEAR(shown.top(), kMargin, 2);
}

TEST_F(CanvasReveal, AMakerDraggingOnTheCanvasKeepsItWhereItIs)
{
    const QRect canvas(1700, 950, 190, 85);
    const QPoint before = Positions();
    Press(QPoint(500, 350));
    EXPECT_FALSE(m_view->RevealCanvasRect(canvas, kMargin));
    EXPECT_EQ(Positions(), before);
    Release(QPoint(500, 350));
    EXPECT_TRUE(m_view->RevealCanvasRect(canvas, kMargin)) << "once the hand is off";
}

} // namespace
