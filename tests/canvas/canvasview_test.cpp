/*
 * Tests the canvas view's geometry, painting and input against a 1920x1080 canvas in a fresh
 * document. Each test resizes, zooms or drives the pointer, then reads back scroll bar ranges, the
 * canvas origin in client coordinates, or pixels of the view's frame. Because the frame is only
 * current after a paint, tests that sample pixels call repaint() first. The checks cover scroll
 * steps and clamping, the extra shift of a negative origin, the rubber link drawn while linking,
 * zoom acting on drawing and pointer alike, and printing to a file.
 */
#include "canvastest.h"

#include "darkkit/blackscrollbar.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// Reads the packed background with red in the lowest byte, green in the next and blue in the
// third: 0x302010 gives QColor(0x10, 0x20, 0x30).
QColor CanvasBackground(const CDesignGraph& graph)
{
    return QColor(
        int(graph.m_background & 0xFF), int((graph.m_background >> 8) & 0xFF), int((graph.m_background >> 16) & 0xFF));
}

// Counts pure red pixels in the square of side 2*radius+1 centred on at; radius 2 looks at up to
// 25 pixels. Points off the frame fail valid() and are skipped, so near an edge the square is
// simply smaller.
int RedPixelsNear(const QImage& frame, QPoint at, int radius)
{
    int count = 0;
    for (int y = at.y() - radius; y <= at.y() + radius; ++y)
        for (int x = at.x() - radius; x <= at.x() + radius; ++x)
            if (frame.valid(x, y) && frame.pixelColor(x, y) == QColor(255, 0, 0))
                ++count;
    return count;
}

} // namespace

using CanvasView = CanvasTest;

// Both sizes are larger than the canvas, so neither bar has any range and the origin is half the
// spare room on each axis: for 2000x1200 that is (40, 60).
TEST_F(CanvasView, AWindowLargerThanTheCanvasKeepsItCentred)
{
    for (const QSize size : { kRoomySize, QSize(2400, 1500) }) {
        m_view->resize(size);
        for (const CBlackScrollBar* bar : { m_view->HorizontalBar(), m_view->VerticalBar() }) {
            EXPECT_EQ(bar->minimum(), 0);
            EXPECT_EQ(bar->maximum(), 0);
        }
        EXPECT_EQ(m_view->CanvasOrigin(), QPoint((size.width() - 1920) / 2, (size.height() - 1080) / 2));
    }
    // After the last resize to 2400x1500 the bars are 13 pixels thick on the right and bottom
    // edges, and the vertical bar stops 13 short of the bottom.
    EXPECT_EQ(m_view->VerticalBar()->geometry(), QRect(2400 - 13, 0, 13, 1500 - 13));
    EXPECT_EQ(m_view->HorizontalBar()->geometry(), QRect(0, 1500 - 13, 2400, 13));
}

TEST_F(CanvasView, ScrollBarArrowsStepUsefullyAndPagesTurnAWindowful)
{
    m_view->resize(600, 500);
    CBlackScrollBar* bar = m_view->HorizontalBar();
    // The range is symmetric about 0, which is the centred position, with half the overhang on
    // each side: (1920 - 588) / 2 = 666.
    const int shown = 600 - 12;
    const int half = (1920 - shown) / 2;
    ASSERT_EQ(bar->minimum(), -half);
    ASSERT_EQ(bar->maximum(), half);
    const int centredOrigin = m_view->CanvasOrigin().x();

    // One arrow click steps 40 and moves the canvas origin left by the same 40 pixels.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->PartRect(CBlackScrollBar::AddArrow).center());
    EXPECT_EQ(bar->value(), 40);
    EXPECT_EQ(m_view->CanvasOrigin().x(), centredOrigin - 40);
    // From the middle to the edge of the canvas in a few clicks, not hundreds.
    int clicks = 1;
    // The cap of 100 stops the loop if the steps are too small to reach the end; at 40 a click,
    // 666 is reached in 17 clicks because the last step clamps to the maximum.
    while (bar->value() < half && clicks < 100) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->PartRect(CBlackScrollBar::AddArrow).center());
        ++clicks;
    }
    EXPECT_LE(clicks, 20);
    EXPECT_EQ(bar->value(), half);
    // A page click goes back by exactly the shown width: 666 - 588 = 78.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->PartRect(CBlackScrollBar::SubPage).center());
    EXPECT_EQ(bar->value(), half - shown);

    // Shrinking the overhang clamps the position into the new range.
    bar->setValue(half);
    // At 1500 wide the maximum falls to (1920 - 1488) / 2 = 216, below the stored 666, so the
    // value has to clamp down to it.
    m_view->resize(1500, 700);
    EXPECT_EQ(bar->maximum(), (1920 - (1500 - 12)) / 2);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(CanvasView, ANegativeOriginLiesSixPixelsFurtherOutAndInputUsesIt)
{
    m_view->resize(1000, 700);
    // Smaller than the canvas on both axes, so the centred offset is moved 6 further out: (1000 -
    // 1920) / 2 - 6 = -466 and (700 - 1080) / 2 - 6 = -196.
    const QPoint expected((1000 - 1920) / 2 - 6, (700 - 1080) / 2 - 6);
    m_view->repaint();
    EXPECT_EQ(m_view->CanvasOrigin(), expected);

    const int code = Add(BlockType::Code, 470, 300);
    // A click 5 pixels inside the block's top-left, worked out from that shifted origin, selects
    // it. This shows that hit-testing uses the same origin as painting.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(470 + expected.x() + 5, 300 + expected.y() + 5));
    EXPECT_EQ(Graph().Selection(), std::vector<int32_t>({ code }));
}

TEST_F(CanvasView, AnEmptyDesignPaintsTheSurroundAndTheCanvas)
{
    m_view->repaint();
    const QImage& frame = m_view->Frame();
    const QPoint origin = m_view->CanvasOrigin();
    // Just outside the canvas on either corner is the dark surround, while canvas pixels (0,0) and
    // (1919,1079) carry the design's background.
    EXPECT_EQ(frame.pixelColor(origin - QPoint(1, 1)), QColor(16, 16, 16));
    EXPECT_EQ(frame.pixelColor(origin), CanvasBackground(Graph()));
    EXPECT_EQ(frame.pixelColor(origin + QPoint(1919, 1079)), CanvasBackground(Graph()));
    EXPECT_EQ(frame.pixelColor(origin + QPoint(1920, 1080)), QColor(16, 16, 16));
}

TEST_F(CanvasView, TheRubberLinkFollowsThePointerUntilItFindsAnInput)
{
    const int screen = Add(5, 200, 200);
    const int code = Add(BlockType::Code, 900, 600);
    const CRect rect = Graph().FindBlock(screen)->PixelRect(1920, 1080, 0, 0);
    const CConnectorPoints next = Graph().FindBlock(screen)->ConnectorPoints(ConnectorKind::Next, rect);
    // Pressing on the screen block's Next anchor starts a rubber link, which the view draws in
    // red.
    Press(At(next.anchor.x, next.anchor.y));

    const QPoint pointer = At(600, 800);
    Move(pointer);
    m_view->repaint();
    EXPECT_GT(RedPixelsNear(m_view->Frame(), pointer, 2), 0);

    // Over the code block the line snaps to its Input anchor. So there is red near that anchor but
    // none at the pointer inside the block.
    Move(Inside(code));
    m_view->repaint();
    EXPECT_EQ(RedPixelsNear(m_view->Frame(), Inside(code), 2), 0) << "ends at the input, not the pointer";
    EXPECT_GT(RedPixelsNear(m_view->Frame(), ConnectorPoint(code, ConnectorKind::Input), 3), 0);
    Release(Inside(code));
    m_view->repaint();
    EXPECT_EQ(RedPixelsNear(m_view->Frame(), pointer, 2), 0) << "gone after the release";
}

TEST_F(CanvasView, ZoomScalesTheDrawingAndThePointerAlike)
{
    const int code = Add(BlockType::Code, 300, 200);
    m_view->repaint();
    const QImage actual = m_view->Frame().copy();
    const QPoint origin100 = m_view->CanvasOrigin();

    m_document->SetZoomPercent(200);
    m_view->resize(5000, 3000);
    m_view->repaint();
    const QPoint origin = m_view->CanvasOrigin();
    // At 200% the canvas is 3840x2160, and in a 5000x3000 window it is centred at (580, 420).
    EXPECT_EQ(origin, QPoint((5000 - 3840) / 2, (3000 - 2160) / 2));
    // The block's top-left canvas pixel is now two screen pixels wide.
    EXPECT_EQ(m_view->Frame().pixelColor(origin + QPoint(600 + 20, 400 + 20)),
        actual.pixelColor(origin100 + QPoint(300 + 10, 200 + 10)));

    // A press where the block is drawn hits it; a drag moves it by half the
    // screen distance.
    const QPoint press = origin + QPoint(620, 420);
    // Client offset (620, 420) at 200% halves to canvas (310, 210).
    EXPECT_EQ(m_view->ClientToCanvas(press), QPoint(310, 210));
    Press(press);
    Move(press + QPoint(100, 60));
    Release(press + QPoint(100, 60));
    // A drag of (100, 60) client pixels is (50, 30) on the canvas, which takes the block from
    // (300, 200) to (350, 230).
    EXPECT_EQ(PixelPos(code), QPoint(350, 230));
}

TEST_F(CanvasView, ZoomKeepsTheScrolledCentreAndClampsToTheNewRange)
{
    m_view->resize(1000, 700);
    m_view->HorizontalBar()->setValue(100);
    m_document->SetZoomPercent(150);
    // Zooming from 100% to 150% scales the bar value by the same factor, 100 to 150, so the same
    // canvas point stays in the middle.
    EXPECT_EQ(m_view->HorizontalBar()->value(), 150);
    m_document->SetZoomPercent(50);
    // At 50% the canvas is 960x540 and fits the window, so the range collapses to 0 and the value
    // clamps to it.
    EXPECT_EQ(m_view->HorizontalBar()->maximum(), 0);
    EXPECT_EQ(m_view->HorizontalBar()->value(), 0);
    EXPECT_FALSE(m_document->IsModified()) << "zoom is not saved with the project";
}

TEST_F(CanvasView, PrintingWritesTheCanvasToThePrinter)
{
    Add(BlockType::Code, 300, 200);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder and the PDF inside it are removed when folder goes out of scope at the end of the
    // test.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("canvas.pdf"));
    printer.setOutputFileName(path);
    m_view->PrintCanvas(printer);
    // More than 1000 bytes shows that content was drawn, not just an empty file created.
    EXPECT_GT(QFileInfo(path).size(), 1000);
}
