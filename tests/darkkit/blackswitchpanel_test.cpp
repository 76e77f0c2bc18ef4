/*
 * Checks CBlackSwitchPanel, which reparents added pages and shows one at a time. The tests cover
 * the cap on pages, how a page is sized around a 7-px right strip and an 11-px bottom bar,
 * dragging either one to scroll, and how switching pages undoes the scroll. Each page from the
 * fixture holds one control, and the control's lower edge sets the page's content height. The
 * panel is shown only by tests that need visibility or mouse input. Page and bar geometry is
 * checked without showing it.
 */
#include "darkkit/blackswitchpanel.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

/// A panel of 200 x 300 px; pages hold one control whose bottom edge sets
/// their content height.
class BlackSwitchPanelTest : public ::testing::Test {
protected:
    void SetUp() override { panel.resize(200, 300); }

    CBlackPaneDlg* AddPageWithContentBottom(int bottom)
    {
        auto* page = new CBlackPaneDlg;
        auto* control = new QWidget(page);
        // The control is 20 px high and starts 20 px above `bottom`, so its lower edge is at
        // `bottom`.
        control->setGeometry(10, bottom - 20, 50, 20);
        // EXPECT_TRUE records a refusal but still returns the page, so the test carries on.
        EXPECT_TRUE(panel.AddPage(page));
        return page;
    }

    void Show()
    {
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    // The first QWidget child, which is the page's only control.
    static QWidget* Control(QWidget* page) { return page->findChild<QWidget*>(); }

    CBlackSwitchPanel panel;
};

TEST_F(BlackSwitchPanelTest, FirstPageIsShownAndTheOthersHidden)
{
    EXPECT_EQ(panel.CurrentPage(), -1);
    CBlackPaneDlg* first = AddPageWithContentBottom(100);
    CBlackPaneDlg* second = AddPageWithContentBottom(100);
    Show();

    EXPECT_EQ(panel.PageCount(), 2);
    EXPECT_EQ(panel.CurrentPage(), 0);
    EXPECT_EQ(first->parentWidget(), &panel);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    // A control ending at 100 gives a content height of 115, 15 px past its edge.
    EXPECT_EQ(panel.PageContentHeight(0), 115);

    panel.ShowPage(1);
    EXPECT_EQ(panel.CurrentPage(), 1);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());

    // Index 2 is past the last page, so the current page stays 1.
    panel.ShowPage(2);
    EXPECT_EQ(panel.CurrentPage(), 1);
}

TEST_F(BlackSwitchPanelTest, HoldsAtMost50DistinctPages)
{
    CBlackPaneDlg* first = AddPageWithContentBottom(100);
    // Adding the same page again is refused, and so is a null page.
    EXPECT_FALSE(panel.AddPage(first));
    EXPECT_FALSE(panel.AddPage(nullptr));
    while (panel.PageCount() < CBlackSwitchPanel::kMaxPages)
        AddPageWithContentBottom(100);
    CBlackPaneDlg extra;
    EXPECT_FALSE(panel.AddPage(&extra));
    EXPECT_EQ(panel.PageCount(), 50);
    // The refused page is not reparented.
    EXPECT_EQ(extra.parentWidget(), nullptr);
}

struct GeometryCase {
    const char* name;
    int contentBottom;
    bool overflow;
    QSize shownPage;
    bool scrolls;
};

class BlackSwitchPanelGeometryTest : public BlackSwitchPanelTest,
                                     public ::testing::WithParamInterface<GeometryCase> { };

TEST_P(BlackSwitchPanelGeometryTest, PagesLeaveTheStripFree)
{
    const GeometryCase& c = GetParam();
    panel.SetOverflow(c.overflow);
    CBlackPaneDlg* shown = AddPageWithContentBottom(c.contentBottom);
    // The second page stays hidden. It checks the hidden case next to the shown one.
    CBlackPaneDlg* hidden = AddPageWithContentBottom(1000);

    // Content heights are bottom + 15. For 215 and 312, only the 7-px strip is taken, leaving 193
    // x 300, and 12 px over still adds no bar. At 313 the page shrinks to 289 px high and scrolls.
    // Without overflow the page keeps 200 x 300 and tall content is cut off.
    EXPECT_EQ(shown->geometry(), QRect(QPoint(0, 0), c.shownPage));
    EXPECT_EQ(panel.PageScrolls(), c.scrolls);
    // A hidden page is never shortened, however tall.
    EXPECT_EQ(hidden->geometry(), QRect(0, 0, c.overflow ? 193 : 200, 300));
}

INSTANTIATE_TEST_SUITE_P(Contents, BlackSwitchPanelGeometryTest,
    ::testing::Values(GeometryCase { "Fits", 200, true, QSize(193, 300), false },
        // Content height 312 is 12 px taller than the panel: still no bar.
        GeometryCase { "TallerBy12", 297, true, QSize(193, 300), false },
        GeometryCase { "TallerBy13", 298, true, QSize(193, 289), true },
        GeometryCase { "FitsWithoutOverflow", 200, false, QSize(200, 300), false },
        GeometryCase { "TallCutOffWithoutOverflow", 600, false, QSize(200, 300), false }),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

TEST_F(BlackSwitchPanelTest, BarDragScrollsThePageAndSpringsBackFromTheEnd)
{
    // Content 615 in a 289-px view gives a lowest offset of 289 - 615 = -326.
    CBlackPaneDlg* page = AddPageWithContentBottom(600); // 615 in 289: offset down to -326
    Show();
    ASSERT_EQ(panel.LowestOffset(), -326);
    const int controlY = Control(page)->y();

    // y = 295 lies in the bottom bar, which covers y 289..299 of the 300-px panel. Dragging up 100
    // px scrolls the content 100 px, and going on to -105 overshoots to -400 before springing back
    // to -326.
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(100, 295));
    QTest::mouseMove(&panel, QPoint(100, 195));
    EXPECT_EQ(panel.ScrollOffset(), -100);
    EXPECT_EQ(Control(page)->y(), controlY - 100);
    QTest::mouseMove(&panel, QPoint(100, -105));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(100, -105));
    EXPECT_EQ(panel.ScrollOffset(), -400);

    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.ScrollOffset() == -326; }, 3000));
    EXPECT_EQ(Control(page)->y(), controlY - 326);
}

TEST_F(BlackSwitchPanelTest, ThumbDragScrollsWithinRange)
{
    CBlackPaneDlg* page = AddPageWithContentBottom(600);
    Show();
    const QRect thumb = panel.ThumbRect();
    ASSERT_EQ(thumb.top(), 0);
    const int controlY = Control(page)->y();

    // x = 196 lies in the 7-px strip at x 193..199. Dragging the thumb down to y = 400 clamps at
    // the lowest offset, and the thumb's bottom rests on row 288, the last of the 289-px track.
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(196, thumb.top() + 5));
    QTest::mouseMove(&panel, QPoint(196, 400));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(196, 400));

    EXPECT_EQ(panel.ScrollOffset(), -326);
    EXPECT_EQ(panel.ThumbRect().bottom(), 288);
    EXPECT_EQ(Control(page)->y(), controlY - 326);
}

TEST_F(BlackSwitchPanelTest, SwitchingPagesPutsTheScrolledContentBack)
{
    CBlackPaneDlg* first = AddPageWithContentBottom(600);
    AddPageWithContentBottom(100);
    Show();
    const int controlY = Control(first)->y();
    // The test only requires that a click on the bar leaves a negative offset.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(100, 295));
    ASSERT_LT(panel.ScrollOffset(), 0);

    // Switching away resets the offset to 0, moves the control back and restores the hidden page's
    // full 300-px height.
    panel.ShowPage(1);

    EXPECT_EQ(panel.ScrollOffset(), 0);
    EXPECT_EQ(Control(first)->y(), controlY);
    EXPECT_FALSE(panel.PageScrolls());
    EXPECT_EQ(first->height(), 300);
}

} // namespace
