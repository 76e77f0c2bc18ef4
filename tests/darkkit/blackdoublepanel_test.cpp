/*
 * Tests for CBlackDoublePanel, which places an upper and a lower widget inside one panel in
 * FixedLower, SameTop or FixedUpper mode. The fixture builds a 200 x 300 panel that keeps 100 px
 * for the lower part, leaving 200 px of room. Its upper part is a CBlackPaneDlg with one control,
 * whose bottom sets the content height. Once that content lacks more than 12 px of room, the upper
 * part gives way to a 7 px strip and an 11 px bar. Dragging or clicking the bar, or pressing the
 * strip, then changes the scroll offset, which moves the control while the upper part keeps its
 * place.
 */
#include "darkkit/blackdoublepanel.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

/// A panel of 200 x 300 px with the default lower height of 100, leaving
/// 200 px of room to the upper part, which holds one control whose
/// bottom edge sets the content height.
class BlackDoublePanelTest : public ::testing::Test {
protected:
    // The control is 20 px tall with its bottom at 'bottom'. The measured content height comes out
    // 15 px beyond that bottom: 150 gives 165. Overflow is set before resize and Attach, so the
    // first layout already uses it.
    void AttachWithContentBottom(int bottom, bool overflow = true)
    {
        // Both parts are created without a parent; Attach re-parents them to the panel.
        upper = new CBlackPaneDlg;
        control = new QWidget(upper);
        control->setGeometry(10, bottom - 20, 50, 20);
        lower = new QWidget;
        panel.SetOverflow(overflow);
        panel.resize(200, 300);
        panel.Attach(upper, lower, 100, CBlackDoublePanel::FixedLower);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    CBlackDoublePanel panel;
    CBlackPaneDlg* upper = nullptr;
    QWidget* control = nullptr;
    QWidget* lower = nullptr;
};

TEST_F(BlackDoublePanelTest, StartsWithLowerHeight100AndOverflowAllowed)
{
    EXPECT_EQ(panel.LowerHeight(), 100);
    EXPECT_TRUE(panel.OverflowAllowed());
}

TEST_F(BlackDoublePanelTest, AttachAdoptsShowsAndMeasuresTheParts)
{
    AttachWithContentBottom(150);
    EXPECT_EQ(upper->parentWidget(), &panel);
    EXPECT_EQ(lower->parentWidget(), &panel);
    EXPECT_TRUE(upper->isVisible());
    EXPECT_TRUE(lower->isVisible());
    // 165 is the content bottom of 150 plus 15.
    EXPECT_EQ(panel.UpperContentHeight(), 165);
}

struct GeometryCase {
    const char* name;
    int contentBottom;
    bool overflow;
    QRect upper;
    bool scrolls;
};

class BlackDoublePanelGeometryTest : public BlackDoublePanelTest,
                                     public ::testing::WithParamInterface<GeometryCase> { };

TEST_P(BlackDoublePanelGeometryTest, FixedLowerMode)
{
    const GeometryCase& c = GetParam();
    AttachWithContentBottom(c.contentBottom, c.overflow);

    EXPECT_EQ(upper->geometry(), c.upper);
    // In every case the lower part is 100 px tall and starts 3 px below the 200 px of room.
    EXPECT_EQ(lower->geometry(), QRect(0, 203, 200, 100));
    EXPECT_EQ(panel.UpperScrolls(), c.scrolls);
    if (c.scrolls) {
        // When it scrolls, the strip takes the right 7 px and the bar takes the bottom 11 px of
        // the room. The upper part shrinks to 200 - 7 = 193 by 200 - 11 = 189.
        EXPECT_EQ(panel.StripRect(), QRect(193, 0, 7, 189));
        EXPECT_EQ(panel.BarRect(), QRect(0, 189, 200, 11));
    } else {
        EXPECT_TRUE(panel.StripRect().isNull());
    }
}

// The threshold lies between lacking 12 px and lacking 13 px. With overflow off, tall content is
// cut off at the full 200 x 200 and gets no strip.
INSTANTIATE_TEST_SUITE_P(Contents, BlackDoublePanelGeometryTest,
    ::testing::Values(GeometryCase { "Fits", 150, true, QRect(0, 0, 200, 200), false },
        // Content height 212 lacks 12 px: still no strip.
        GeometryCase { "Lacks12", 197, true, QRect(0, 0, 200, 200), false },
        GeometryCase { "Lacks13", 198, true, QRect(0, 0, 193, 189), true },
        GeometryCase { "TallScrolls", 400, true, QRect(0, 0, 193, 189), true },
        GeometryCase { "TallCutOffWithoutOverflow", 400, false, QRect(0, 0, 200, 200), false }),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

TEST_F(BlackDoublePanelTest, ResizingThePanelRelaysOut)
{
    AttachWithContentBottom(150);
    // The room becomes 250 - 100 = 150. Content of 165 lacks 15 px, so the part scrolls: 180 - 7 =
    // 173 wide, 150 - 11 = 139 high, and the lower part sits at 153.
    panel.resize(180, 250); // room 150: content 165 lacks 15 px
    EXPECT_EQ(upper->geometry(), QRect(0, 0, 173, 139));
    EXPECT_EQ(lower->geometry(), QRect(0, 153, 180, 100));
}

TEST_F(BlackDoublePanelTest, SameTopModePlacesBothPartsOverTheClientArea)
{
    // SameTop gives both parts the whole 200 x 300 client area and never scrolls.
    auto* top = new QWidget;
    auto* bottom = new QWidget;
    panel.resize(200, 300);
    panel.Attach(top, bottom, 100, CBlackDoublePanel::SameTop);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 300));
    EXPECT_EQ(bottom->geometry(), QRect(0, 0, 200, 300));
    EXPECT_FALSE(panel.UpperScrolls());
}

// Content 415 px in a visible height of 189: the offset reaches -226.
TEST_F(BlackDoublePanelTest, DraggingTheBarMovesTheUpperContent)
{
    AttachWithContentBottom(400);
    ASSERT_EQ(panel.LowestOffset(), -226);
    const int controlY = control->y();

    // (100,195) lies in the bar, whose rows are 189 to 199. Moving the pointer up by 100 px
    // scrolls by -100.
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(100, 195));
    QTest::mouseMove(&panel, QPoint(100, 145));
    QTest::mouseMove(&panel, QPoint(100, 95));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(100, 95));

    EXPECT_EQ(panel.ScrollOffset(), -100);
    EXPECT_EQ(control->y(), controlY - 100);
    EXPECT_EQ(upper->geometry(), QRect(0, 0, 193, 189)); // the part stays, its content moves
}

TEST_F(BlackDoublePanelTest, BarDraggedPastTheTopSpringsBack)
{
    AttachWithContentBottom(400);
    const int controlY = control->y();

    // Dragging 60 px down past the top gives a positive offset while the button is held. After
    // release, the offset must come back to 0 within 3 seconds.
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(100, 190));
    QTest::mouseMove(&panel, QPoint(100, 250));
    EXPECT_EQ(panel.ScrollOffset(), 60);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(100, 250));

    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.ScrollOffset() == 0; }, 3000));
    EXPECT_EQ(control->y(), controlY);
}

TEST_F(BlackDoublePanelTest, ClicksOnTheBarPageToTheEndThenBackToTheTop)
{
    AttachWithContentBottom(400);
    std::vector<int> offsets;
    for (int i = 0; i < 3; ++i) {
        // Each click lands in the bar. The first pages to -173, the second stops at the lowest
        // offset -226, and the third, from the end, returns to the top.
        QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(100, 195));
        offsets.push_back(panel.ScrollOffset());
    }
    EXPECT_EQ(offsets, (std::vector<int> { -173, -226, 0 }));
}

TEST_F(BlackDoublePanelTest, StripPressBesideTheThumbScrollsToThePointer)
{
    AttachWithContentBottom(400);
    const int controlY = control->y();
    // (196,185) lies in the strip column, rows 0 to 188, at its lower end. A press there scrolls
    // to the lowest offset.
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(196, 185));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(196, 185));
    EXPECT_EQ(panel.ScrollOffset(), -226);
    EXPECT_EQ(control->y(), controlY - 226);
}

TEST_F(BlackDoublePanelTest, SwitchingOverflowOffPutsTheContentBack)
{
    AttachWithContentBottom(400);
    const int controlY = control->y();
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(100, 195));
    ASSERT_NE(panel.ScrollOffset(), 0);

    // Turning overflow off resets the offset, moves the control back, and returns the upper part
    // to the full room.
    panel.SetOverflow(false);

    EXPECT_EQ(panel.ScrollOffset(), 0);
    EXPECT_EQ(control->y(), controlY);
    EXPECT_EQ(upper->geometry(), QRect(0, 0, 200, 200));
}

// A fixed upper part (the palette) keeps its height while the panel is
// tall enough; the lower part (the object list) takes the rest but never
// less than its minimum.
TEST(BlackDoublePanelFixedUpper, UpperKeepsItsHeightAndTheLowerPartTakesTheRest)
{
    struct Case {
        int panelHeight;
        int upperHeight;
        int lowerHeight;
    };
    // Each case gives the panel's height and the expected heights of both parts. While the panel
    // holds 350 px plus the minimum, the upper part keeps 350. Below that, the upper part shrinks
    // so the lower part keeps kMinLowerHeight. A panel smaller than the minimum gives the upper
    // part 0 and the lower part the whole height.
    const int min = CBlackDoublePanel::kMinLowerHeight;
    const Case cases[] = {
        { 600, 350, 250 },
        { 350 + min, 350, min },
        { 300, 300 - min, min },
        { min / 2, 0, min / 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panelHeight);
        CBlackDoublePanel panel;
        auto* upper = new QWidget;
        auto* lower = new QWidget;
        panel.SetOverflow(false);
        panel.resize(200, c.panelHeight);
        panel.Attach(upper, lower, 350, CBlackDoublePanel::FixedUpper);
        EXPECT_EQ(upper->geometry(), QRect(0, 0, 200, c.upperHeight));
        EXPECT_EQ(panel.LowerHeight(), c.lowerHeight);
        // The lower part starts kLowerGap below the panel's height minus its own height.
        EXPECT_EQ(lower->geometry(),
            QRect(0, c.panelHeight - c.lowerHeight + CBlackDoublePanel::kLowerGap, 200, c.lowerHeight));
    }
}

} // namespace
