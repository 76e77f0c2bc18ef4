#include "frametest.h"

#include "darkkit/blacksimplelist.h"
#include "model/blocktypes.h"
#include "panels/palettedrag.h"
#include "panels/panedlg.h"
#include "panels/rightpanelapply.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>

#include <memory>

namespace {

class KeyboardFocus : public FrameTest {
protected:
    /// Somewhere other than the canvas holds the keys, as after typing in
    /// the properties pane.
    void FocusElsewhere()
    {
        QWidget* elsewhere = m_frame->ObjectList();
        elsewhere->setFocusPolicy(Qt::StrongFocus);
        elsewhere->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return elsewhere->hasFocus(); }));
    }
};

/// Drags the palette's first framework block onto the canvas: the press
/// and move on the palette start the drag, which then enters, moves over
/// and drops on the canvas as a window system would deliver it. Returns
/// the block type dragged.
int DropFromPalette(CPaneDlg& palette, CMenuloomView& view, QPoint at)
{
    CPaletteList* list = palette.FrameworkList();
    int dragged = 0;
    palette.SetDragStarter([&](const CPaletteItem& item) {
        dragged = item.blockType;
        const std::unique_ptr<QMimeData> data(PaletteDrag::MimeData(item.blockType));
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &drop);
        EXPECT_TRUE(drop.isAccepted());
    });
    const QPoint press = list->ItemRect(0).center();
    QTest::mousePress(list, Qt::LeftButton, {}, press);
    QTest::mouseMove(list, press + QPoint(0, 20));
    QTest::mouseRelease(list, Qt::LeftButton, {}, press + QPoint(0, 20));
    return dragged;
}

TEST_F(KeyboardFocus, KeysActOnABlockJustDroppedFromThePalette)
{
    auto* palette = m_frame->findChild<CPaneDlg*>();
    ASSERT_NE(palette, nullptr);
    FocusElsewhere();
    const int type = DropFromPalette(*palette, View(), View().CanvasToClient({ 500, 400 }));
    ASSERT_EQ(Graph().BlockCount(), 1);
    EXPECT_EQ(Graph().Blocks().front()->m_type, type);
    const int block = Graph().Blocks().front()->m_id;
    const QPoint dropped = PixelPos(block);

    Type(Qt::Key_Right);
    EXPECT_EQ(PixelPos(block), dropped + QPoint(1, 0));
    Type(Qt::Key_Delete);
    EXPECT_EQ(Graph().BlockCount(), 0);
}

TEST_F(KeyboardFocus, KeysActOnABlockPickedInTheObjectList)
{
    const int first = m_document->AddBlockAt(BlockType::Screen, 300, 300);
    const int second = m_document->AddBlockAt(BlockType::Code, 800, 300);
    FocusElsewhere();
    CBlackSimpleList* list = m_frame->ObjectList()->List();
    ASSERT_EQ(list->RowData(1), first);
    // The row's place depends on the list's layout, which the panes get
    // once the window is on screen: give the list room, then find the row.
    if (list->height() < 4 * CBlackSimpleList::kRowHeight)
        list->resize(list->width(), 4 * CBlackSimpleList::kRowHeight);
    if (list->width() < 100)
        list->resize(200, list->height());
    QPoint rowPoint;
    for (int y = 1; y < list->height() && rowPoint.isNull(); ++y)
        if (list->RowAt(QPoint(20, y)) == 1)
            rowPoint = QPoint(20, y + 2);
    ASSERT_FALSE(rowPoint.isNull());
    QTest::mouseClick(list, Qt::LeftButton, {}, rowPoint);
    ASSERT_EQ(Graph().Selection(), std::vector<int32_t> { first });

    Type(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(PixelPos(first), QPoint(300, 310));
    Type(Qt::Key_Delete);
    EXPECT_EQ(Graph().FindBlock(first), nullptr);
    EXPECT_NE(Graph().FindBlock(second), nullptr);
}

} // namespace
