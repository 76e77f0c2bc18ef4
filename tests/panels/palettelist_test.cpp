/*
 * Exercises the palette list through mouse input: a left press on an item selects it, and a drag
 * starts only after the pointer passes a threshold. Presses on the title, with the right button or
 * below the last item drag nothing. Item hit-testing follows the scroll bar's value, the bar
 * appears only when rows overflow, and hovering tracks the item under a pointer with no button
 * held. Because the drag starter only records block types, the checks compare types (1, 3, 4)
 * rather than item indexes.
 */
#include "panels/palettelist.h"

#include "darkkit/blackscrollbar.h"

#include <QCursor>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

/// A shown list 200 x 100 px with three items (types 1, 3, 4): two rows
/// fit under the title, so the third needs the scroll bar. Drags are
/// recorded instead of run.
class PaletteListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QPixmap icon(48, 48);
        icon.fill(Qt::red);
        for (int type : { 1, 3, 4 })
            list.AddItem(CPaletteItem { QStringLiteral("item %1").arg(type), icon, type });
        // Records the block type, so pressing item 1 records 3.
        list.SetDragStarter([this](const CPaletteItem& item) { dragged.push_back(item.blockType); });
        list.resize(200, 100);
        list.show();
        // Waits for exposure so synthetic mouse events reach a mapped widget.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    QPoint Centre(int item) const { return list.ItemRect(item).center(); }

    CPaletteList list { QStringLiteral("Hardware Setup") };
    std::vector<int> dragged;
};

// One pointer movement after a press, and whether it must start a drag.
struct MoveCase {
    const char* name;
    QPoint move;
    bool drags;
};

class PaletteListThresholdTest : public PaletteListTest, public ::testing::WithParamInterface<MoveCase> { };

TEST_P(PaletteListThresholdTest, DragStartsOnlyPastTheThreshold)
{
    const QPoint press = Centre(1);
    QTest::mousePress(&list, Qt::LeftButton, {}, press);
    QTest::mouseMove(&list, press + GetParam().move);
    QTest::mouseRelease(&list, Qt::LeftButton, {}, press + GetParam().move);

    EXPECT_EQ(list.SelectedItem(), 1);
    // The press selects the item whether or not a drag starts.
    EXPECT_EQ(dragged, GetParam().drags ? std::vector<int> { 3 } : std::vector<int> {});
}

// The cases show the axes judged one at a time: across needs more than 5 px (6 drags, 5 does not),
// down or up drags at 5, and (4, 4) drags nothing.
INSTANTIATE_TEST_SUITE_P(Moves, PaletteListThresholdTest,
    ::testing::Values(MoveCase { "FourAcrossFourDown", QPoint(4, 4), false },
        MoveCase { "FiveAcross", QPoint(5, 0), false }, MoveCase { "FiveAcrossFourUp", QPoint(-5, -4), false },
        MoveCase { "SixAcross", QPoint(6, 0), true }, MoveCase { "SixBack", QPoint(-6, 0), true },
        MoveCase { "FiveDown", QPoint(0, 5), true }, MoveCase { "FiveUp", QPoint(0, -5), true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaletteListTest, OnePressStartsOneDragAndTheItemStaysSelected)
{
    const QPoint press = Centre(0);
    QTest::mousePress(&list, Qt::LeftButton, {}, press);
    QTest::mouseMove(&list, press + QPoint(0, 10));
    // The second move, also past the threshold, does not start another drag.
    QTest::mouseMove(&list, press + QPoint(0, 30));
    QTest::mouseRelease(&list, Qt::LeftButton, {}, press + QPoint(0, 30));

    EXPECT_EQ(dragged, std::vector<int> { 1 });
    EXPECT_EQ(list.SelectedItem(), 0);
}

TEST_F(PaletteListTest, PressesOffTheItemsOrWithTheRightButtonDragNothing)
{
    struct Press {
        const char* what;
        Qt::MouseButton button;
        QPoint at;
    };
    const Press presses[] = {
        { "title bar", Qt::LeftButton, list.TitleRect().center() },
        { "right button on an item", Qt::RightButton, Centre(0) },
    };
    // The list is shared by both presses, so neither may leave a selection behind.
    for (const Press& press : presses) {
        SCOPED_TRACE(press.what);
        QTest::mousePress(&list, press.button, {}, press.at);
        QTest::mouseMove(&list, press.at + QPoint(0, 20));
        QTest::mouseRelease(&list, press.button, {}, press.at + QPoint(0, 20));
        EXPECT_EQ(list.SelectedItem(), -1);
        EXPECT_TRUE(dragged.empty());
    }
}

TEST_F(PaletteListTest, PressBelowTheLastItemClearsTheSelectionAndDragsNothing)
{
    // At 200 px all three items fit, leaving empty space below the last.
    list.resize(200, 200);
    QTest::mouseClick(&list, Qt::LeftButton, {}, Centre(2));
    ASSERT_EQ(list.SelectedItem(), 2);

    const QPoint empty(100, list.ItemRect(2).bottom() + 20);
    QTest::mousePress(&list, Qt::LeftButton, {}, empty);
    // The press below the items clears the selection, and moving back up over them afterwards
    // still drags nothing.
    QTest::mouseMove(&list, empty + QPoint(0, -40));
    QTest::mouseRelease(&list, Qt::LeftButton, {}, empty + QPoint(0, -40));

    EXPECT_EQ(list.SelectedItem(), -1);
    EXPECT_TRUE(dragged.empty());
}

TEST_F(PaletteListTest, ScrolledListDragsTheItemUnderThePointer)
{
    // 12 px into the rows area lies in the first row while unscrolled.
    const QPoint nearTop(50, list.RowsRect().top() + 12);
    ASSERT_EQ(list.ItemAt(nearTop), 0);
    ASSERT_TRUE(list.ScrollBar()->isVisible());
    list.ScrollBar()->setValue(list.ScrollBar()->maximum());
    // At the scroll bar's maximum the same point falls on item 1, so ItemAt accounts for the
    // scroll.
    ASSERT_EQ(list.ItemAt(nearTop), 1);

    QTest::mousePress(&list, Qt::LeftButton, {}, nearTop);
    QTest::mouseMove(&list, nearTop + QPoint(0, 8));
    QTest::mouseRelease(&list, Qt::LeftButton, {}, nearTop + QPoint(0, 8));

    EXPECT_EQ(list.SelectedItem(), 1);
    // The drag carries item 1's type, 3.
    EXPECT_EQ(dragged, std::vector<int> { 3 });
}

TEST_F(PaletteListTest, ItemUnderThePointerIsHighlightedWhileNoButtonIsHeld)
{
    // QTest's moves do not carry the pointer along, and Qt drops a move to
    // where the pointer already is: park it away from the list first.
    QCursor::setPos(list.mapToGlobal(QPoint(-50, -50)));
    // Delivers the pointer move before the test's own moves.
    QCoreApplication::processEvents();

    QTest::mouseMove(&list, Centre(1));
    EXPECT_EQ(list.HoverItem(), 1);

    QTest::mouseMove(&list, list.TitleRect().center());
    EXPECT_EQ(list.HoverItem(), -1);
}

TEST_F(PaletteListTest, ScrollBarAppearsOnlyWhenTheItemsDoNotFit)
{
    EXPECT_TRUE(list.ScrollBar()->isVisible());
    // The rows area stops short of the bar, so items are never drawn beneath it.
    EXPECT_LT(list.RowsRect().right(), list.ScrollBar()->geometry().left());

    // Title, a 2 px gap and exactly three rows: everything fits, the bar hides and the third item
    // is still found under its centre.
    list.resize(200, CPaletteList::kTitleHeight + 2 + 3 * CPaletteList::kRowHeight);
    EXPECT_FALSE(list.ScrollBar()->isVisible());
    EXPECT_EQ(list.ItemAt(Centre(2)), 2);
}

} // namespace
