// Where the canvas starts when a project is opened through File > Open.
#include "frametest.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/graphicobject.h"
#include "model/projectfile.h"

#include <QAction>
#include <QApplication>
#include <QWheelEvent>

namespace {

class OpenView : public FrameTest {
protected:
    void Open(const QString& path)
    {
        m_dialogs.openAnswer = path;
        Type(Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(m_document->PathName(), path);
        // The window settles as it would after a dialog closed.
        QTest::qWait(50);
    }

    QRect OnScreen(const CGraphicObject& block)
    {
        const CRect rect = block.PixelRect(Graph().m_canvasWidth, Graph().m_canvasHeight, 0, 0);
        return QRect(View().CanvasToClient({ rect.left, rect.top }), View().CanvasToClient({ rect.right, rect.bottom }));
    }

    QRect Visible()
    {
        return QRect(0, 0, View().width() - CMenuloomView::kBarSize, View().height() - CMenuloomView::kBarSize);
    }

    QRect DesignOnScreen()
    {
        QRect all;
        for (const auto& block : Graph().Blocks())
            all |= OnScreen(*block);
        return all;
    }
};

// Every example, and a design spread wider than any window: the design's
// top-left corner is at the window's, at actual size when the design fits,
// else zoomed out until it does.
TEST_F(OpenView, AnOpenedProjectStartsAtItsTopLeftOrFitted)
{
    // Two screens far apart on a large canvas.
    const QString spread = Scratch(QStringLiteral("spread.mlproj"));
    {
        CMenuloomDoc document;
        document.AddBlockAt(BlockType::Screen, 1700, 950);
        document.AddBlockAt(BlockType::Screen, 300, 200);
        ASSERT_TRUE(SaveProjectFile(spread, document.Project(), document.Design()).isEmpty());
    }
    // One screen near the canvas's middle.
    const QString small = Scratch(QStringLiteral("small.mlproj"));
    {
        CMenuloomDoc document;
        document.AddBlockAt(BlockType::Screen, 900, 500);
        ASSERT_TRUE(SaveProjectFile(small, document.Project(), document.Design()).isEmpty());
    }
    struct Case {
        QString path;
        bool mayFit; ///< the design may fit the window at actual size
    };
    const Case cases[] = {
        // Three of the examples are larger than a laptop's canvas area.
        { QStringLiteral(MENULOOM_EXAMPLES "/Thermostat.mlproj"), false },
        { QStringLiteral(MENULOOM_EXAMPLES "/Greenhouse.mlproj"), false },
        { QStringLiteral(MENULOOM_EXAMPLES "/DeskLamp.mlproj"), true },
        { QStringLiteral(MENULOOM_EXAMPLES "/Workshop.mlproj"), false },
        { small, true },
        { spread, false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path.toStdString());
        // The view was somewhere else before.
        View().ScrollTo(100000, 100000);
        Open(test.path);
        const QRect design = DesignOnScreen();
        QRect onCanvas;
        for (const auto& block : Graph().Blocks()) {
            const CRect rect = block->PixelRect(Graph().m_canvasWidth, Graph().m_canvasHeight, 0, 0);
            onCanvas |= QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom));
        }
        onCanvas &= QRect(0, 0, Graph().m_canvasWidth, Graph().m_canvasHeight);
        const CGraphicObject* start = Graph().FindBlock(Graph().FindBlockOfType(BlockType::StartUp));
        if (start) {
            EXPECT_TRUE(Visible().contains(OnScreen(*start))) << "the start-up block is in view";
        }
        // Shown whole, give or take a few pixels: the scroll range leaves
        // the canvas's last pixels under the scroll bar, and the window may
        // settle a little narrower after the fit.
        const QRect shown(View().CanvasToClient(onCanvas.topLeft()), View().CanvasToClient(onCanvas.bottomRight()));
        EXPECT_LE(shown.width(), Visible().width() * 103 / 100)
            << m_document->m_zoomPercent << "%: " << shown.width() << " in " << Visible().width();
        EXPECT_LE(shown.height(), Visible().height() * 103 / 100)
            << m_document->m_zoomPercent << "%: " << shown.height() << " in " << Visible().height();
        EXPECT_TRUE(Visible().contains(shown.topLeft()));
        // Actual size when the design fits the window, else zoomed out.
        const bool fitsAtActualSize
            = onCanvas.width() + 42 <= View().width() && onCanvas.height() + 42 <= View().height();
        if (!test.mayFit) {
            EXPECT_FALSE(fitsAtActualSize);
        }
        if (fitsAtActualSize) {
            EXPECT_EQ(m_document->m_zoomPercent, 100);
        } else {
            EXPECT_LT(m_document->m_zoomPercent, 100);
        }
        // The design's top-left corner is at the window's, unless the
        // canvas ends first.
        EXPECT_LE(design.left(), Visible().width() / 3);
        EXPECT_LE(design.top(), Visible().height() / 3);
    }
}

// The start holds while the window settles its size, not once the maker
// scrolled.
TEST_F(OpenView, TheStartHoldsThroughAResizeUntilTheMakerScrolls)
{
    Open(QStringLiteral(MENULOOM_EXAMPLES "/Thermostat.mlproj"));
    const QPoint before = DesignOnScreen().topLeft();
    m_frame->resize(1600, 900);
    QTest::qWait(50);
    EXPECT_LE(qAbs(DesignOnScreen().left() - before.x()), 2);
    // A notch of the wheel, then another resize: the view stays where the
    // wheel put it.
    QTest::mouseMove(&View(), View().rect().center());
    QWheelEvent wheel(QPointF(View().rect().center()), QPointF(View().mapToGlobal(View().rect().center())), QPoint(),
        QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&View(), &wheel);
    const QPoint scrolled = DesignOnScreen().topLeft();
    EXPECT_NE(scrolled, before);
    m_frame->resize(1366, 768);
    QTest::qWait(50);
    EXPECT_NE(DesignOnScreen().topLeft(), before);
}

} // namespace
