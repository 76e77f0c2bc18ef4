/*
 * Drives darkkit controls inside real, shown windows with QTest mouse and key events, then checks
 * their state, their signals and the colours of their grabbed pixels against DarkPalette and fixed
 * colours. Most fixtures derive from ShownHost, which shows a 320x240 top-level parent and waits
 * until it is exposed, so that clicks, focus and hover reach the controls. The parameterised
 * suites use small case structs whose PrintTo and name generator both use the case's name field.
 * CountColour is the shared pixel check: a count above zero shows that something was drawn in a
 * colour, and zero shows that it is absent from an area.
 */
#include "darkkit/blackbutton.h"
#include "darkkit/blackcombobox.h"
#include "darkkit/blackdlg.h"
#include "darkkit/blackedit.h"
#include "darkkit/blacklistbox.h"
#include "darkkit/blackscrollbar.h"
#include "darkkit/blackslider.h"
#include "darkkit/darkpalette.h"
#include "darkkit/headstatic.h"

#include <QCursor>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

// A null rectangle stands for the whole image. Both bounds are inclusive, so QRect(2, 2, 60, 18)
// covers x 2..61 and y 2..19, 1080 pixels. A pixel counts only on an exact colour match.
int CountColour(const QImage& image, const QColor& colour, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += QColor(image.pixel(x, y)) == colour;
    }
    return count;
}

/// A shown top-level widget the controls under test live in.
class ShownHost : public testing::Test {
protected:
    // Waiting for exposure before a test runs lets the mouse clicks, focus changes and hover moves
    // that follow be delivered to the host's children.
    void SetUp() override
    {
        host.resize(320, 240);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    QWidget host;
};

} // namespace

// --- CBlackEdit ---------------------------------------------------------------

class BlackEditTest : public ShownHost { };

TEST_F(BlackEditTest, LockedEditIgnoresInputButLooksNormal)
{
    CBlackEdit locked(QStringLiteral("1234"), &host);
    CBlackEdit normal(QStringLiteral("1234"), &host);
    locked.setGeometry(10, 10, 120, 22);
    normal.setGeometry(10, 40, 120, 22);
    locked.show();
    normal.show();
    locked.SetLocked(true);
    ASSERT_TRUE(locked.IsLocked());

    // (5, 11) lies inside the 120x22 edit, near its left end.
    QTest::mouseClick(&locked, Qt::LeftButton, {}, QPoint(5, 11));
    EXPECT_FALSE(locked.hasFocus()) << "a locked edit cannot be focused with the mouse";
    locked.setFocus(); // even focused from code it takes no input
    QTest::keyClicks(&locked, QStringLiteral("x9"));
    QTest::keyClick(&locked, Qt::Key_Backspace);
    QTest::keyClick(&locked, Qt::Key_Home);
    QTest::keyClick(&locked, Qt::Key_Delete);
    // Typing, Backspace, Home and Delete all leave the text unchanged while the edit is locked.
    EXPECT_EQ(locked.text(), QStringLiteral("1234"));

    // Same text, same colours as an unlocked edit without focus.
    normal.clearFocus();
    locked.clearFocus();
    const QImage lockedImage = locked.grab().toImage();
    // With focus cleared on both, the locked edit must look pixel for pixel like the unlocked one.
    EXPECT_EQ(lockedImage, normal.grab().toImage());
    // Column 0 is the one-pixel border, and the field colour starts right inside it.
    EXPECT_EQ(QColor(lockedImage.pixel(0, 11)), kBlack) << "thin border";
    EXPECT_EQ(QColor(lockedImage.pixel(locked.width() - 4, 11)), DarkPalette::Field());
    EXPECT_GT(CountColour(lockedImage, kBlack, QRect(2, 2, 60, 18)), 0) << "black text";

    locked.SetLocked(false);
    // A click at x=100 lies past the end of the text, so the typed "5" is appended and gives
    // "12345".
    QTest::mouseClick(&locked, Qt::LeftButton, {}, QPoint(100, 11));
    EXPECT_TRUE(locked.hasFocus());
    QTest::keyClicks(&locked, QStringLiteral("5"));
    EXPECT_EQ(locked.text(), QStringLiteral("12345"));
}

TEST_F(BlackEditTest, BackgroundColourShowsAtOnce)
{
    CBlackEdit edit(&host);
    edit.setGeometry(10, 10, 80, 22);
    edit.show();
    // The grab follows without processing any events, so the new colour must take effect when it
    // is set.
    edit.SetBackgroundColor(QColor(250, 200, 120));
    EXPECT_EQ(QColor(edit.grab().toImage().pixel(60, 11)), QColor(250, 200, 120));
}

// Each case gives the typed text, whether decimals are accepted, a scale, an offset and the last
// value the sink should receive.
struct LinkCase {
    const char* name;
    bool decimal;
    double scale;
    double offset;
    const char* typed;
    double value;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.name;
}

class BlackEditLink : public testing::TestWithParam<LinkCase> { };

// The cases fit value = number × scale + offset, with text that is no number counting as 0. For
// example "-15" × 2 − 1 = −31, "2.5" × 0.5 + 1 = 2.25, and "abc" × 10 + 4 = 4.
TEST_P(BlackEditLink, TypedTextReachesTheSinkScaled)
{
    const LinkCase& c = GetParam();
    CBlackEdit edit;
    std::optional<double> last;
    int calls = 0;
    edit.LinkToValue(
        [&](double value) {
            last = value;
            ++calls;
        },
        c.decimal, c.scale, c.offset);
    QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
    ASSERT_TRUE(last.has_value());
    EXPECT_DOUBLE_EQ(*last, c.value);
    // keyClicks sends one key per character, so "-15" must reach the sink three times.
    EXPECT_EQ(calls, int(qstrlen(c.typed))) << "every typed change is passed on";

    // Setting the text from code is no typed change.
    edit.setText(QStringLiteral("7"));
    // The call count must not change after setText.
    EXPECT_EQ(calls, int(qstrlen(c.typed)));
}

INSTANTIATE_TEST_SUITE_P(Cases, BlackEditLink,
    testing::Values(LinkCase { "Integer", false, 1.0, 0.0, "42", 42.0 },
        LinkCase { "IntegerScaledAndOffset", false, 2.0, -1.0, "-15", -31.0 },
        LinkCase { "Decimal", true, 0.5, 1.0, "2.5", 2.25 },
        LinkCase { "DecimalInIntegerFieldIsNoNumber", false, 1.0, 3.0, "2.5", 3.0 },
        LinkCase { "NoNumberCountsAsZero", true, 10.0, 4.0, "abc", 4.0 }),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// --- CBlackButton -------------------------------------------------------------

class BlackButtonTest : public ShownHost { };

// Radios that share a parent form a group. Check boxes stay out of it, and a radio under another
// parent is in a separate group.
TEST_F(BlackButtonTest, RadioClickChecksItAndUnchecksItsSiblings)
{
    CBlackButton a(CBlackButton::RadioButton, QStringLiteral("A"), &host);
    CBlackButton b(CBlackButton::RadioButton, QStringLiteral("B"), &host);
    CBlackButton check(CBlackButton::CheckBox, QStringLiteral("Check"), &host);
    QWidget otherGroup(&host);
    CBlackButton c(CBlackButton::RadioButton, QStringLiteral("C"), &otherGroup);
    a.setGeometry(10, 10, 80, 18);
    b.setGeometry(10, 30, 80, 18);
    check.setGeometry(10, 50, 80, 18);
    otherGroup.setGeometry(120, 0, 100, 40);
    c.setGeometry(0, 10, 80, 18);
    for (QWidget* w : std::initializer_list<QWidget*> { &a, &b, &check, &otherGroup, &c })
        w->show();
    // Both are checked beforehand so that the later checks show the clicks on a and b left them
    // alone.
    check.SetCheck(1);
    c.SetCheck(1);

    QTest::mouseClick(&a, Qt::LeftButton);
    EXPECT_EQ(a.GetCheck(), 1);
    EXPECT_TRUE(a.hasFocus());

    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(a.GetCheck(), 0);
    EXPECT_EQ(b.GetCheck(), 1);

    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(b.GetCheck(), 1) << "clicking the checked radio keeps it checked";
    EXPECT_EQ(check.GetCheck(), 1) << "check boxes are no part of the group";
    EXPECT_EQ(c.GetCheck(), 1) << "radios of another parent are another group";
}

class CheckBoxToggle : public ShownHost, public testing::WithParamInterface<std::pair<int, int>> { };

TEST_P(CheckBoxToggle, ClickGoesToTheNextState)
{
    // State 2 is the indeterminate state. isChecked reports it as checked, and a click takes it to
    // 0, as the instantiation lists.
    const auto [before, after] = GetParam();
    CBlackButton check(CBlackButton::CheckBox, QStringLiteral("Check"), &host);
    check.setGeometry(10, 10, 80, 18);
    check.show();
    check.SetCheck(before);
    EXPECT_EQ(check.GetCheck(), before);
    EXPECT_EQ(check.isChecked(), before != 0) << "indeterminate counts as checked";
    QTest::mouseClick(&check, Qt::LeftButton);
    EXPECT_EQ(check.GetCheck(), after);
}

INSTANTIATE_TEST_SUITE_P(
    States, CheckBoxToggle, testing::Values(std::pair { 0, 1 }, std::pair { 1, 0 }, std::pair { 2, 0 }));

TEST_F(BlackButtonTest, DefaultButtonTakesEnterFromTheDialog)
{
    CBlackDlg dialog(nullptr, true);
    dialog.resize(200, 100);
    CBlackEdit edit(&dialog);
    CBlackButton check(CBlackButton::CheckBox, QStringLiteral("Check"), &dialog);
    CBlackButton ok(CBlackButton::DefaultPushButton, QStringLiteral("OK"), &dialog);
    edit.setGeometry(10, 10, 80, 20);
    check.setGeometry(10, 40, 80, 18);
    ok.setGeometry(100, 60, 75, 23);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    int clicks = 0;
    // Counts the clicked signals of the default button.
    QObject::connect(&ok, &QAbstractButton::clicked, [&] { ++clicks; });

    check.setFocus();
    // Return is pressed while the check box has focus. It must click the default button exactly
    // once and leave the check box unchecked.
    QTest::keyClick(&check, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(check.GetCheck(), 0) << "Enter is not a click on the check box";
}

TEST_F(BlackButtonTest, DisablingTheFocusedButtonMovesFocusOn)
{
    CBlackButton first(CBlackButton::PushButton, QStringLiteral("First"), &host);
    CBlackButton second(CBlackButton::CheckBox, QStringLiteral("Second"), &host);
    first.setGeometry(10, 10, 75, 23);
    second.setGeometry(10, 40, 80, 18);
    first.show();
    second.show();
    QTest::mouseClick(&first, Qt::LeftButton);
    ASSERT_TRUE(first.hasFocus());
    first.setEnabled(false);
    // Focus passes to the next sibling, and the disabled button's caption switches to the disabled
    // text colour.
    EXPECT_TRUE(second.hasFocus());
    EXPECT_EQ(first.CaptionColor(), DarkPalette::DisabledText());
}

// Each case gives the button kind, whether it sits in the dialog's bottom strip, whether the
// pointer hovers over it, whether it is enabled, and the expected caption colour.
struct CaptionCase {
    const char* name;
    CBlackButton::Kind kind;
    bool inStrip;
    bool hover;
    bool enabled;
    QColor expected;
};

void PrintTo(const CaptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ButtonCaptionColour : public testing::TestWithParam<CaptionCase> { };

TEST_P(ButtonCaptionColour, DependsOnStripHoverAndState)
{
    const CaptionCase& c = GetParam();
    // A pop-up places the button into its strip as a template would.
    CBlackDlg dialog;
    dialog.resize(300, 200);
    CBlackButton button(c.kind, QStringLiteral("Mirror all"), &dialog);
    // In the 200-pixel-high dialog, y=170 puts the button in the bottom strip and y=60 keeps it
    // above the strip.
    button.setGeometry(10, c.inStrip ? 170 : 60, 120, 18);
    // InitDarkDialog runs after the button is placed, and IsInBottomStrip must then agree with the
    // case.
    dialog.InitDarkDialog();
    ASSERT_EQ(button.IsInBottomStrip(), c.inStrip);
    button.setEnabled(c.enabled);
    // Qt sends a synthetic enter to a widget shown under the cursor, which
    // QTest's moves do not carry along: park the cursor away from the dialog.
    dialog.move(200, 200);
    QCursor::setPos(5, 5);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    // Qt drops a move to where the pointer already is, which may be where
    // the last case left it: start from elsewhere every time.
    QTest::mouseMove(&dialog, QPoint(250, 100));
    if (c.hover)
        QTest::mouseMove(&button, QPoint(60, 9));

    EXPECT_EQ(button.CaptionColor(), c.expected);
    const QImage image = button.grab().toImage();
    // The left 20 pixels of the button are left out, so only pixels from x=20 to the right edge
    // are counted.
    const QRect captionArea(20, 0, button.width() - 20, button.height());
    EXPECT_GT(CountColour(image, c.expected, captionArea), 0) << "no caption pixel in the expected colour";
    // No other caption colour may appear. In the hovered strip case, for example, neither the
    // resting strip colour nor the disabled colour may be present.
    for (const QColor& other : { DarkPalette::StripTextRest(), kWhite, DarkPalette::DisabledText() }) {
        if (other != c.expected) {
            EXPECT_EQ(CountColour(image, other, captionArea), 0) << other.name().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonCaptionColour,
    testing::Values(
        CaptionCase { "StripCheckAtRest", CBlackButton::CheckBox, true, false, true, DarkPalette::StripTextRest() },
        CaptionCase { "StripCheckHovered", CBlackButton::CheckBox, true, true, true, QColor(255, 255, 255) },
        CaptionCase { "StripCheckDisabled", CBlackButton::CheckBox, true, false, false, DarkPalette::DisabledText() },
        CaptionCase { "PanelCheck", CBlackButton::CheckBox, false, false, true, DarkPalette::FieldText() },
        CaptionCase {
            "PanelRadioDisabled", CBlackButton::RadioButton, false, false, false, DarkPalette::DisabledText() }),
    [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

// --- CHeadStatic --------------------------------------------------------------

struct HeadCase {
    // Maps a SetHighlight value to the colour that must fill the header.
    const char* name;
    int highlight;
    QColor fill;
};

void PrintTo(const HeadCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeadStaticFill : public testing::TestWithParam<HeadCase> { };

TEST_P(HeadStaticFill, FillsWithTheHighlightColour)
{
    CHeadStatic head(QStringLiteral("Layout"));
    head.resize(120, 16);
    head.SetHighlight(GetParam().highlight);
    const QImage image = head.grab().toImage();
    // (1, 1) and (118, 14) sit just inside opposite corners of the 120x16 header.
    EXPECT_EQ(QColor(image.pixel(1, 1)), GetParam().fill);
    EXPECT_EQ(QColor(image.pixel(118, 14)), GetParam().fill);
    EXPECT_GT(CountColour(image, kWhite), 0) << "white caption";
}

INSTANTIATE_TEST_SUITE_P(Highlights, HeadStaticFill,
    testing::Values(HeadCase { "Normal", 0, DarkPalette::Accent() }, HeadCase { "Red", 1, QColor(192, 128, 128) },
        HeadCase { "Blue", 2, QColor(128, 128, 192) }),
    [](const testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.name); });

TEST(HeadStatic, InactiveCaptionAndDisabledMark)
{
    CHeadStatic head(QStringLiteral("Layout"));
    head.resize(160, 16);
    EXPECT_EQ(head.font().pixelSize(), 10);
    EXPECT_TRUE(head.font().bold());

    head.SetInactive(true);
    const QImage inactive = head.grab().toImage();
    // Inactive, the caption is drawn in this fixed colour and no white pixel remains.
    EXPECT_GT(CountColour(inactive, QColor(89, 95, 114)), 0);
    EXPECT_EQ(CountColour(inactive, kWhite), 0);

    head.SetDisabledMark(true);
    // The mark changes only Caption. Text keeps the plain string, and clearing the mark restores
    // Caption.
    EXPECT_EQ(head.Caption(), QStringLiteral("Layout (Disabled)"));
    EXPECT_EQ(head.Text(), QStringLiteral("Layout"));
    head.SetDisabledMark(false);
    EXPECT_EQ(head.Caption(), QStringLiteral("Layout"));
}

// --- CBlackScrollBar ----------------------------------------------------------

struct ScrollCase {
    const char* name;
    CBlackScrollBar::Part part;
    int start;
    int expected;
    QAbstractSlider::SliderAction action;
};

void PrintTo(const ScrollCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScrollBarClicks : public ShownHost, public testing::WithParamInterface<ScrollCase> { };

// Each click must trigger exactly one actionTriggered. valueChanged fires once with the new value
// only when the value moves, and never when it is clamped at the same value.
TEST_P(ScrollBarClicks, KeepQScrollBarProtocol)
{
    const ScrollCase& c = GetParam();
    CBlackScrollBar bar(Qt::Vertical, &host);
    bar.setGeometry(10, 10, 16, 200);
    bar.setRange(0, 100);
    bar.setPageStep(10);
    bar.setSingleStep(3);
    bar.setValue(c.start);
    bar.show();
    // The spies are attached after setValue, so setting the start value is not counted.
    QSignalSpy values(&bar, &QAbstractSlider::valueChanged);
    QSignalSpy actions(&bar, &QAbstractSlider::actionTriggered);

    const QRect part = bar.PartRect(c.part);
    ASSERT_FALSE(part.isEmpty());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, part.center());

    EXPECT_EQ(bar.value(), c.expected);
    if (c.expected != c.start) {
        ASSERT_EQ(values.count(), 1);
        EXPECT_EQ(values.at(0).at(0).toInt(), c.expected);
    } else {
        EXPECT_EQ(values.count(), 0);
    }
    ASSERT_EQ(actions.count(), 1);
    EXPECT_EQ(actions.at(0).at(0).toInt(), int(c.action));
}

INSTANTIATE_TEST_SUITE_P(Parts, ScrollBarClicks,
    testing::Values(ScrollCase { "AddArrow", CBlackScrollBar::AddArrow, 0, 3, QAbstractSlider::SliderSingleStepAdd },
        ScrollCase { "SubArrow", CBlackScrollBar::SubArrow, 50, 47, QAbstractSlider::SliderSingleStepSub },
        ScrollCase { "SubArrowAtMinimum", CBlackScrollBar::SubArrow, 0, 0, QAbstractSlider::SliderSingleStepSub },
        ScrollCase { "AddPage", CBlackScrollBar::AddPage, 20, 30, QAbstractSlider::SliderPageStepAdd },
        ScrollCase { "SubPage", CBlackScrollBar::SubPage, 20, 10, QAbstractSlider::SliderPageStepSub },
        ScrollCase { "AddPageNearMaximum", CBlackScrollBar::AddPage, 95, 100, QAbstractSlider::SliderPageStepAdd }),
    [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

class ScrollBarTest : public ShownHost { };

TEST_F(ScrollBarTest, DraggingTheThumbMovesTheValue)
{
    CBlackScrollBar bar(Qt::Horizontal, &host);
    bar.setGeometry(10, 10, 232, 16); // 200 px between the 16-px arrows
    bar.setRange(0, 90);
    bar.setPageStep(10); // thumb 20 px, 180 px of travel
    bar.show();
    QSignalSpy moved(&bar, &QAbstractSlider::sliderMoved);

    const QPoint grip = bar.PartRect(CBlackScrollBar::Thumb).center();
    // (90 − 0) values over 180 pixels of travel gives 2 pixels per unit.
    EXPECT_EQ(bar.PartRect(CBlackScrollBar::Thumb).width(), 20);
    QTest::mousePress(&bar, Qt::LeftButton, {}, grip);
    EXPECT_TRUE(bar.isSliderDown());
    QTest::mouseMove(&bar, grip + QPoint(90, 0));
    // A 90-pixel drag at 2 pixels per unit moves the value by 45.
    EXPECT_EQ(bar.value(), 45);
    QTest::mouseMove(&bar, grip + QPoint(500, 0));
    EXPECT_EQ(bar.value(), 90) << "dragging past the end stops at the maximum";
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, grip + QPoint(500, 0));
    EXPECT_FALSE(bar.isSliderDown());
    // Each drag move must emit sliderMoved, so the two moves give at least two signals.
    EXPECT_GE(moved.count(), 2);
}

TEST_F(ScrollBarTest, PartUnderThePointerIsLit)
{
    CBlackScrollBar bar(Qt::Vertical, &host);
    bar.setGeometry(10, 10, 16, 200);
    bar.setRange(0, 100);
    bar.show();
    const QPoint arrow = bar.PartRect(CBlackScrollBar::AddArrow).center();
    const QPoint thumb = bar.PartRect(CBlackScrollBar::Thumb).center();

    QTest::mouseMove(&bar, thumb);
    QImage image = bar.grab().toImage();
    // Only the part under the pointer uses the hover colour, and the other parts keep the resting
    // colour.
    EXPECT_EQ(QColor(image.pixel(thumb)), DarkPalette::ScrollHover());
    EXPECT_EQ(QColor(image.pixel(arrow + QPoint(0, 5))), DarkPalette::ScrollRest());

    QTest::mouseMove(&bar, arrow);
    image = bar.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(thumb)), DarkPalette::ScrollRest());
    EXPECT_EQ(QColor(image.pixel(arrow + QPoint(0, 5))), DarkPalette::ScrollHover());
    // The empty track between the thumb and the arrow keeps the track colour whatever the pointer
    // does.
    EXPECT_EQ(QColor(image.pixel(bar.PartRect(CBlackScrollBar::AddPage).center())), DarkPalette::ScrollTrack());
}

// --- Controls drawn by style sheets ------------------------------------------

// A style sheet that fails to parse is dropped silently; these look at the
// pixels to see that it took.
class SheetDrawnTest : public ShownHost { };

TEST_F(SheetDrawnTest, ListBoxIsBlackOnFieldInAThinBorder)
{
    CBlackListBox list(&host);
    list.addItem(QStringLiteral("MMMMMMMM"));
    list.setGeometry(10, 10, 150, 100);
    list.show();
    const QImage image = list.grab().toImage();
    // The border is one pixel wide, and column 1 already holds the field colour.
    EXPECT_EQ(QColor(image.pixel(0, 50)), kBlack);
    EXPECT_EQ(QColor(image.pixel(1, 50)), DarkPalette::Field());
    EXPECT_EQ(QColor(image.pixel(140, 90)), DarkPalette::Field());
    EXPECT_GT(CountColour(image, kBlack, QRect(2, 2, 140, 20)), 0) << "black item text";
    // The list's vertical scroll bar must be a CBlackScrollBar, so it is drawn like the
    // stand-alone bar.
    EXPECT_NE(qobject_cast<CBlackScrollBar*>(list.verticalScrollBar()), nullptr);
}

TEST_F(SheetDrawnTest, SliderShowsTrackAndThumbColours)
{
    CBlackSlider slider(Qt::Horizontal, &host);
    slider.setGeometry(10, 10, 150, 24);
    slider.setRange(0, 10);
    slider.setValue(5);
    slider.show();
    const QImage image = slider.grab().toImage();
    // Both colours must appear, showing that the sheet drew the track and the thumb.
    EXPECT_GT(CountColour(image, DarkPalette::ScrollTrack()), 0);
    EXPECT_GT(CountColour(image, DarkPalette::ScrollRest()), 0);
}

// --- CBlackComboBox -----------------------------------------------------------

class BlackComboTest : public ShownHost { };

TEST_F(BlackComboTest, ArrowAreaAndOpenListLook)
{
    CBlackComboBox combo(&host);
    combo.addItems({ QStringLiteral("One"), QStringLiteral("Two") });
    combo.setGeometry(10, 10, 150, 22);
    combo.show();
    // The arrow area is one pixel wider than the style's scroll bar width, and its right edge sits
    // one pixel inside the box.
    EXPECT_EQ(combo.ArrowRect().width(), combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &combo) + 1);
    EXPECT_EQ(combo.ArrowRect().right(), combo.width() - 2);

    // Moving the pointer to the far corner of the host keeps it off the combo box, so only the
    // open list can light the box.
    QTest::mouseMove(&host, QPoint(300, 200));
    EXPECT_FALSE(combo.IsHot());
    combo.showPopup();
    EXPECT_TRUE(combo.IsHot()) << "the box stays lit while its list is open";
    combo.hidePopup();
    EXPECT_FALSE(combo.IsHot());

    const QImage image = combo.grab().toImage();
    // A point 10 pixels left of the arrow area must still show the field colour.
    EXPECT_EQ(QColor(image.pixel(combo.ArrowRect().left() - 10, 3)), DarkPalette::Field());
}
