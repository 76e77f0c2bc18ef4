/*
 * Checks CBlackSimpleList through its public calls and simulated mouse events, covering row order,
 * selection, the hit test, dragging to scroll with spring-back, the scroll strip, lookup by data,
 * EnsureVisible and Clear. Each test gets a fresh shown 100 x 64 list from the fixture. Fill
 * builds a known row layout, and Drag sends a press, two moves and a release. SettlesAt lets the
 * spring-back run on the event loop before a final offset is checked. The expected pixels assume
 * 16-px rows, so row i spans y = 16i .. 16i+15 plus the scroll offset.
 */
#include "darkkit/blacksimplelist.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// A list 100 x 64 px: four rows fit, so ten rows scroll by up to 96 px.
class BlackSimpleListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The height sets the numbers the tests rely on: 64 px shows four 16-px rows, and ten rows
        // give a lowest offset of 64 - 160 = -96.
        list.resize(100, 64);
        list.show();
        // Mouse events and grabs need a mapped window, so a test fails here instead of on a
        // misleading position check.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    /// Rows "row 0" .. "row n-1" from the top, row i carrying data 100 + i.
    void Fill(int count)
    {
        // AddRow puts each new row on top, so adding from count-1 down to 0 leaves "row i" at
        // index i with data 100 + i.
        for (int i = count - 1; i >= 0; --i)
            list.AddRow(QStringLiteral("row %1").arg(i), QString(), 100 + i);
    }

    void Drag(int pressY, int moveY, int releaseY, int x = 40)
    {
        QTest::mousePress(&list, Qt::LeftButton, {}, QPoint(x, pressY));
        // The first move carries the pointer past the drag threshold. The second lands on the
        // release point, which may lie back at the press point.
        QTest::mouseMove(&list, QPoint(x, moveY));
        QTest::mouseMove(&list, QPoint(x, releaseY));
        QTest::mouseRelease(&list, Qt::LeftButton, {}, QPoint(x, releaseY));
    }

    bool SettlesAt(int offset)
    {
        // Polls while processing events for up to 3000 ms, so the spring-back can run. It returns
        // false on timeout, and the caller then prints the offset it reached.
        return QTest::qWaitFor([&] { return list.ScrollOffset() == offset; }, 3000);
    }

    CBlackSimpleList list;
};

TEST_F(BlackSimpleListTest, RowsAppearInReverseOrderOfAdding)
{
    list.AddRow(QStringLiteral("first"), QStringLiteral("1st"), 1);
    list.AddRow(QStringLiteral("second"), QStringLiteral("2nd"), 2);
    list.AddRow(QStringLiteral("third"), QStringLiteral("3rd"), 3);

    ASSERT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.RowText(0), QStringLiteral("third"));
    EXPECT_EQ(list.RowText(1), QStringLiteral("second"));
    EXPECT_EQ(list.RowText(2), QStringLiteral("first"));
    EXPECT_EQ(list.RowSecondText(2), QStringLiteral("1st"));
    EXPECT_EQ(list.RowData(0), 3);

    // y = 8 lies in row 0, which holds "third", the last row added.
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(40, 8));
    EXPECT_EQ(list.SelectedRow(), 0);
    EXPECT_EQ(list.SelectedData(), 3);
}

TEST_F(BlackSimpleListTest, AddingKeepsTheSelectedRowSelected)
{
    list.AddRow(QStringLiteral("first"), QString(), 1);
    list.SelectRow(0);
    list.AddRow(QStringLiteral("second"), QString(), 2);
    // The new row on top pushes the selection from index 0 to 1, and the selection still carries
    // data 1.
    EXPECT_EQ(list.SelectedRow(), 1);
    EXPECT_EQ(list.SelectedData(), 1);
}

struct ClickCase {
    const char* name;
    int y;
    int row; ///< -1: nothing picked
};

class BlackSimpleListClickTest : public BlackSimpleListTest, public ::testing::WithParamInterface<ClickCase> { };

TEST_P(BlackSimpleListClickTest, ReleaseOnARowPicksIt)
{
    const ClickCase& c = GetParam();
    Fill(3);
    QSignalSpy picked(&list, &CBlackSimpleList::pickEnded);

    // A click is a press and release at the same point, so nothing scrolls and the release alone
    // decides the pick.
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(40, c.y));

    EXPECT_EQ(list.SelectedRow(), c.row);
    if (c.row < 0) {
        EXPECT_EQ(picked.count(), 0);
        // With no row selected, SelectedData reports 0.
        EXPECT_EQ(list.SelectedData(), 0);
    } else {
        ASSERT_EQ(picked.count(), 1);
        EXPECT_EQ(picked.at(0).at(0).toInt(), c.row);
        EXPECT_EQ(list.SelectedData(), 100 + c.row);
    }
}

// Cases on the 16-px rows: y 0 and 8 are row 0, y 16 is the first pixel of row 1, y 47 is the last
// pixel of row 2, and y 48 and 60 lie below the three rows. Each name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Points, BlackSimpleListClickTest,
    ::testing::Values(ClickCase { "TopPixel", 0, 0 }, ClickCase { "FirstRow", 8, 0 },
        ClickCase { "SecondRowTop", 16, 1 }, ClickCase { "LastRowBottom", 47, 2 }, ClickCase { "BelowLastRow", 48, -1 },
        ClickCase { "Empty", 60, -1 }),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST_F(BlackSimpleListTest, ReleaseBelowTheRowsKeepsTheSelection)
{
    Fill(3);
    list.SelectRow(1);
    QSignalSpy picked(&list, &CBlackSimpleList::pickEnded);
    // y = 60 is below the last row, so the release neither changes the selection nor emits
    // pickEnded.
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(40, 60));
    EXPECT_EQ(list.SelectedRow(), 1);
    EXPECT_EQ(picked.count(), 0);
}

struct DragCase {
    const char* name;
    int pressY;
    int moveY;
    int releaseY;
    int picked; ///< row picked on release, -1 none
    // The offset straight after release, before any spring-back.
    int offsetOnRelease;
    int settledOffset;
};

class BlackSimpleListDragTest : public BlackSimpleListTest, public ::testing::WithParamInterface<DragCase> { };

TEST_P(BlackSimpleListDragTest, DragScrollsInsteadOfPicking)
{
    const DragCase& c = GetParam();
    Fill(10);
    QSignalSpy picked(&list, &CBlackSimpleList::pickEnded);

    Drag(c.pressY, c.moveY, c.releaseY);

    EXPECT_EQ(list.SelectedRow(), c.picked);
    // pickEnded fires exactly once for a pick and never for a drag.
    EXPECT_EQ(picked.count(), c.picked < 0 ? 0 : 1);
    EXPECT_EQ(list.ScrollOffset(), c.offsetOnRelease);
    EXPECT_TRUE(SettlesAt(c.settledOffset)) << "offset " << list.ScrollOffset();
}

// The offset follows the pointer 1:1. "FivePixelsScroll" moves 40 to 35, giving -5, which is in
// range and stays. "PastTheTop" moves 10 to 50, giving +40, which springs back to 0. "PastTheEnd"
// moves 60 to -100, giving -160, which returns to the lowest offset, -96.
INSTANTIATE_TEST_SUITE_P(Drags, BlackSimpleListDragTest,
    ::testing::Values(
        // Four pixels are a shaky click, not a drag.
        DragCase { "FourPixelsStillPick", 8, 12, 12, 0, 0, 0 }, DragCase { "FivePixelsScroll", 40, 35, 35, -1, -5, -5 },
        DragCase { "BackToThePressPointStillCancels", 40, 20, 40, -1, 0, 0 },
        // Past the top and past the end, the rows spring back.
        DragCase { "PastTheTop", 10, 50, 50, -1, 40, 0 }, DragCase { "PastTheEnd", 60, -100, -100, -1, -160, -96 }),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(BlackSimpleListTest, StripPressJumpsAndDragsTheThumb)
{
    Fill(10);
    QSignalSpy picked(&list, &CBlackSimpleList::pickEnded);
    // The middle of the strip along the list's right edge.
    const int stripX = list.width() - CBlackSimpleList::kStripWidth / 2;

    // Beside the thumb at the bottom of the strip: the thumb jumps there.
    QTest::mousePress(&list, Qt::LeftButton, {}, QPoint(stripX, 60));
    // Pressing below the thumb moves it straight to the press point. At the strip's bottom, that
    // means the lowest offset.
    EXPECT_EQ(list.ScrollOffset(), list.LowestOffset());
    EXPECT_EQ(list.ThumbRect().bottom(), list.height() - 1);

    // Dragged up past the strip's top, the thumb stops at the top.
    QTest::mouseMove(&list, QPoint(stripX, -30));
    // A strip drag clamps at 0 instead of overshooting the way a row drag does.
    EXPECT_EQ(list.ScrollOffset(), 0);
    QTest::mouseRelease(&list, Qt::LeftButton, {}, QPoint(stripX, -30));

    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_EQ(picked.count(), 0);
}

TEST_F(BlackSimpleListTest, ClickNearTheRightEdgePicksWhenRowsFit)
{
    Fill(3);
    // With three rows there is nothing to scroll, so a press at x = 98 goes to the rows. y = 20
    // lies in row 1.
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(list.width() - 2, 20));
    EXPECT_EQ(list.SelectedRow(), 1);
}

TEST_F(BlackSimpleListTest, ClickOnScrolledRowsPicksTheRowUnderThePointer)
{
    Fill(10);
    // 60 to 20 is a 40-px drag. Row i then starts at 16i - 40, so row 3 spans y 8..23 and holds
    // the click at y = 10.
    Drag(60, 20, 20); // scrolled by 40 px: row 2 starts at y = -8
    ASSERT_EQ(list.ScrollOffset(), -40);
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(list.SelectedRow(), 3);
}

struct DataCase {
    const char* name;
    int data;
    int row;
};

class BlackSimpleListDataTest : public BlackSimpleListTest, public ::testing::WithParamInterface<DataCase> { };

TEST_P(BlackSimpleListDataTest, SelectByData)
{
    const DataCase& c = GetParam();
    Fill(5);
    list.SelectRow(1);
    // SelectByData returns the matching row index, or -1 for no match, and a miss also clears the
    // earlier selection of row 1. Data 0 matches no row because Fill's data starts at 100.
    EXPECT_EQ(list.SelectByData(c.data), c.row);
    EXPECT_EQ(list.SelectedRow(), c.row);
    EXPECT_EQ(list.SelectedData(), c.row < 0 ? 0 : c.data);
}

INSTANTIATE_TEST_SUITE_P(Data, BlackSimpleListDataTest,
    ::testing::Values(DataCase { "Top", 100, 0 }, DataCase { "Bottom", 104, 4 }, DataCase { "Missing", 7, -1 },
        DataCase { "Zero", 0, -1 }),
    [](const ::testing::TestParamInfo<DataCase>& info) { return info.param.name; });

TEST_F(BlackSimpleListTest, SelectRowOutsideClearsSelection)
{
    Fill(3);
    list.SelectRow(2);
    // Index 3 is one past the last of three rows, so the selection is dropped.
    list.SelectRow(3);
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_EQ(list.SelectedData(), 0);
}

TEST_F(BlackSimpleListTest, EnsureVisibleScrollsTheLeastDistance)
{
    Fill(10);
    list.SelectRow(8);
    list.EnsureVisible();
    // Row 8's bottom edge is at 9 * 16 = 144, so 64 - 144 = -80 puts it on the bottom edge. At
    // -80, rows 5..8 fill y 0..63, so the next call leaves the offset alone.
    EXPECT_EQ(list.ScrollOffset(), 64 - 9 * 16); // row 8 at the bottom edge

    list.SelectRow(5); // rows 5..8 are in view already
    list.EnsureVisible();
    EXPECT_EQ(list.ScrollOffset(), -80);

    list.SelectRow(1);
    list.EnsureVisible();
    EXPECT_EQ(list.ScrollOffset(), -16); // row 1 at the top edge

    list.SelectRow(9);
    list.EnsureVisible();
    // Row 9 on the bottom edge needs 64 - 160 = -96, which is the lowest offset.
    EXPECT_EQ(list.ScrollOffset(), list.LowestOffset());
}

TEST_F(BlackSimpleListTest, ClearForgetsRowsSelectionAndScroll)
{
    Fill(10);
    list.SelectRow(9);
    list.EnsureVisible();
    list.Clear();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_EQ(list.ScrollOffset(), 0);
    // Out-of-range indices read as an empty string.
    EXPECT_EQ(list.RowText(0), QString());
}

} // namespace
