/*
 * Drives the canvas view with wheel events and checks its scroll bars and zoom. CanvasWheel
 * shrinks the view so both bars can move. Wheel sends one event straight to the view, and
 * Positions reads both bars back as one point for comparison.
 */
#include "canvastest.h"

#include "darkkit/blackscrollbar.h"

#include <QApplication>
#include <QWheelEvent>

namespace {

/// A canvas in a window smaller than it, scrolled to the middle.
class CanvasWheel : public CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        // 1000 x 700 is smaller than the canvas, so both bars have a range, and (500, 350) used
        // below is the centre of this view.
        m_view->resize(1000, 700);
    }
    /// One wheel event at a client point, as a mouse sends it.
    void Wheel(QPoint at, QPoint angle, Qt::KeyboardModifiers keys = Qt::NoModifier, QPoint pixels = {})
    {
        // The angle delta is in eighths of a degree, where 120 is one notch; the pixel delta is
        // optional. sendEvent delivers the event synchronously, so the bars have already moved
        // when Wheel returns.
        QWheelEvent event(
            QPointF(at), QPointF(m_view->mapToGlobal(at)), pixels, angle, Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_view.get(), &event);
    }
    QPoint Positions() const { return { m_view->HorizontalBar()->value(), m_view->VerticalBar()->value() }; }
};

TEST_F(CanvasWheel, TheWheelScrollsAndShiftTurnsItSideways)
{
    // One notch scrolls this many pixels; with three lines per notch that is 120.
    const int notch = QApplication::wheelScrollLines() * 40;
    struct Case {
        const char* what;
        QPoint angle;
        Qt::KeyboardModifiers keys;
        QPoint pixels;
        QPoint moved;
    };
    const Case cases[] = {
        { "down", { 0, -120 }, Qt::NoModifier, {}, { 0, notch } },
        { "up", { 0, 120 }, Qt::NoModifier, {}, { 0, -notch } },
        { "Shift: right", { 0, -120 }, Qt::ShiftModifier, {}, { notch, 0 } },
        { "Shift, already turned by the system", { -120, 0 }, Qt::ShiftModifier, {}, { notch, 0 } },
        { "tilted wheel", { 120, 0 }, Qt::NoModifier, {}, { -notch, 0 } },
        { "touchpad pixels", { 0, -24 }, Qt::NoModifier, { 5, -7 }, { -5, 7 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from (0, 0), so moved is also the absolute position. The up and tilted
        // cases expect negative values, so the bars reach below zero.
        m_view->ScrollTo(0, 0);
        const int zoom = m_document->m_zoomPercent;
        Wheel(QPoint(500, 350), c.angle, c.keys, c.pixels);
        EXPECT_EQ(Positions(), c.moved);
        EXPECT_EQ(m_document->m_zoomPercent, zoom);
    }
    // Never past the canvas edge.
    for (int i = 0; i < 50; ++i)
        Wheel(QPoint(500, 350), { 0, -120 });
    EXPECT_EQ(m_view->VerticalBar()->value(), m_view->VerticalBar()->maximum());
}

TEST_F(CanvasWheel, CtrlWheelZoomsAroundThePointer)
{
    const int code = Add(BlockType::Code, 300, 600);
    m_view->repaint();
    const QPoint pointer = Inside(code, 20, 10);
    const QPoint under = m_view->ClientToCanvas(pointer);

    struct Step {
        QPoint angle;
        int zoom;
    };
    // Notches zoom by one level each; half notches add up.
    const Step steps[]
        = { { { 0, 120 }, 110 }, { { 0, 60 }, 110 }, { { 0, 60 }, 125 }, { { 0, -240 }, 100 }, { { 0, -120 }, 90 } };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.zoom);
        Wheel(pointer, step.angle, Qt::ControlModifier);
        EXPECT_EQ(m_document->m_zoomPercent, step.zoom);
        m_view->repaint();
        const QPoint now = m_view->ClientToCanvas(pointer);
        EXPECT_LE(std::abs(now.x() - under.x()), 1);
        EXPECT_LE(std::abs(now.y() - under.y()), 1);
        EXPECT_EQ(Graph().BlockAtPoint(now.x(), now.y()), code);
    }
    EXPECT_FALSE(m_document->IsModified()) << "zoom is not saved with the project";
}

} // namespace
