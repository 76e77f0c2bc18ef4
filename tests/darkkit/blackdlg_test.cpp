/*
 * Tests for CBlackDlg and CBlackPaneDlg covering four areas: how controls are moved below the
 * title area and into the bottom strip, the pixels painted for frame, title band and panel, how
 * the close box and title area respond to the mouse, and how a pane reacts to Enter, Escape,
 * accept and reject. Every dialog built here calls InitDarkDialog only after its size and all
 * children are set, and the layout cases compare positions against the geometry set before that
 * call. The mouse and key tests first show the window and wait until it is exposed, and only then
 * send events or grab images.
 */
#include "darkkit/blackbutton.h"
#include "darkkit/blackdlg.h"
#include "darkkit/blackedit.h"
#include "darkkit/blackpanedlg.h"
#include "darkkit/darkpalette.h"

#include <QKeySequence>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Size of every dialog built here. The layout and pixel expectations are written against these
// edges; for example, the strip's middle line is kHeight minus half of kBottomStripHeight.
constexpr int kWidth = 300;
constexpr int kHeight = 200;

/// A pop-up laid out like a small template: an edit at the top, a label in
/// the middle, a check box and OK/Cancel near the bottom edge.
class TemplateDialog : public CBlackDlg {
public:
    // The flags reach CBlackDlg and its setters before any child exists. The children end at
    // different distances from the bottom edge: the label is 80 px above it, the check box 44 px,
    // and OK/Cancel 12 px (165 + 23 = 188). Only the check box, OK and Cancel are expected in the
    // strip.
    explicit TemplateDialog(bool child = false, bool bottomStrip = true, bool autoLayout = true)
        : CBlackDlg(nullptr, child)
    {
        SetBottomStrip(bottomStrip);
        SetAutoLayout(autoLayout);
        resize(kWidth, kHeight);
        edit = new CBlackEdit(this);
        edit->setGeometry(10, 10, 100, 20);
        label = new QLabel(QStringLiteral("Middle"), this);
        label->setGeometry(10, 100, 100, 20); // bottom 80 px above the client bottom
        check = new CBlackButton(CBlackButton::CheckBox, QStringLiteral("Remember"), this);
        check->setGeometry(10, 140, 100, 16); // bottom 44 px above
        ok = new CBlackButton(CBlackButton::DefaultPushButton, QStringLiteral("OK"), this);
        ok->setGeometry(130, 165, 75, 23);
        cancel = new CBlackButton(CBlackButton::PushButton, QStringLiteral("Cancel"), this);
        cancel->setGeometry(210, 165, 75, 23);
        // Runs last, so the layout sees the final size and every child at its template position.
        InitDarkDialog();
    }

    CBlackEdit* edit;
    QLabel* label;
    CBlackButton* check;
    CBlackButton* ok;
    CBlackButton* cancel;
};

// Returns twice the vertical centre so that odd heights stay in integers: y 165 and height 23 give
// 353 instead of 176.5.
int StripCentreTwice(const QWidget* control)
{
    return 2 * control->y() + control->height();
}

} // namespace

// shift is the vertical offset expected for every control that stays out of the strip.
// buttonsInStrip says whether the check box, OK and Cancel are expected to be re-centred in the
// strip instead.
struct LayoutCase {
    const char* name;
    bool child;
    bool bottomStrip;
    bool autoLayout;
    bool buttonsInStrip; // else moved by 'shift'
    int shift;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class DarkDialogLayout : public testing::TestWithParam<LayoutCase> { };

TEST_P(DarkDialogLayout, MovesControlsBelowTitleAndIntoStrip)
{
    const LayoutCase& c = GetParam();
    TemplateDialog dialog(c.child, c.bottomStrip, c.autoLayout);

    EXPECT_EQ(dialog.edit->pos(), QPoint(10, 10 + c.shift));
    EXPECT_EQ(dialog.label->pos(), QPoint(10, 100 + c.shift));
    const int stripLine = kHeight - CBlackDlg::kBottomStripHeight / 2;
    for (CBlackButton* control : { dialog.check, dialog.ok, dialog.cancel }) {
        SCOPED_TRACE(control->text().toStdString());
        if (c.buttonsInStrip) {
            // Centred on the strip's middle line, to a pixel for odd heights.
            EXPECT_NEAR(StripCentreTwice(control), 2 * stripLine, 1);
            // The control must also lie wholly within the strip's rows, from kHeight minus the
            // strip height down to kHeight.
            const int top = control->y();
            EXPECT_GE(top, kHeight - CBlackDlg::kBottomStripHeight);
            EXPECT_LE(top + control->height(), kHeight);
        } else {
            const int before = control == dialog.check ? 140 : 165;
            EXPECT_EQ(control->y(), before + c.shift);
        }
        EXPECT_EQ(control->IsInBottomStrip(), c.buttonsInStrip);
    }
    // The layout moves controls only vertically, so OK keeps its template x of 130.
    EXPECT_EQ(dialog.ok->x(), 130);
    EXPECT_EQ(dialog.size(), QSize(kWidth, kHeight)) << "layout must not resize the dialog";
}

// Only a pop-up with both the strip and auto layout moves buttons into the strip. Without the
// strip, every control shifts by 30. With auto layout off, or as a child dialog, nothing moves.
INSTANTIATE_TEST_SUITE_P(Cases, DarkDialogLayout,
    testing::Values(LayoutCase { "PopupWithStrip", false, true, true, true, 30 },
        LayoutCase { "PopupWithoutStrip", false, false, true, false, 30 },
        LayoutCase { "AutoLayoutOff", false, true, false, false, 0 },
        LayoutCase { "ChildDialog", true, true, true, false, 0 }),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------

namespace {

/// An empty pop-up, so nothing covers the painted frame.
class EmptyDialog : public CBlackDlg {
public:
    // Uses CBlackDlg's default constructor, so this is a top-level pop-up and not a child.
    explicit EmptyDialog(bool bottomStrip = true)
    {
        SetBottomStrip(bottomStrip);
        resize(kWidth, kHeight);
        InitDarkDialog();
    }
};

struct PixelCase {
    const char* what;
    int x;
    int y;
    QColor colour;
};

// Compares each pixel as a QColor. The failure message names the colour actually found, so a wrong
// pixel shows both colours.
void ExpectPixels(const QImage& image, std::initializer_list<PixelCase> cases)
{
    for (const PixelCase& c : cases) {
        EXPECT_EQ(QColor(image.pixel(c.x, c.y)), c.colour)
            << c.what << " at " << c.x << "," << c.y << " is " << QColor(image.pixel(c.x, c.y)).name().toStdString();
    }
}

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

} // namespace

// Traced inward from the edge: a 1 px black client frame, the title band with a black line at row
// 19, then the surround colour. The panel's four corner pixels stay in the surround colour. Inside
// the panel come three frame lines (black, FrameMiddle, FrameInner) before the panel colour at
// (11,33).
TEST(DarkDialogPainting, PopupDrawsTitleBandPanelAndFrame)
{
    EmptyDialog dialog;
    const QImage image = dialog.grab().toImage();
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));

    // The panel runs from (8,30) to (291,161): 38 px left for the strip.
    ExpectPixels(image,
        {
            { "client frame, top left", 0, 0, kBlack },
            { "client frame, left", 0, 100, kBlack },
            { "client frame, right", kWidth - 1, 100, kBlack },
            { "client frame, bottom", 150, kHeight - 1, kBlack },
            { "title band", 40, 10, DarkPalette::FrameMiddle() },
            { "title band frame below", 40, 19, kBlack },
            { "surround beside the panel", 4, 100, DarkPalette::Surround() },
            { "surround above the panel", 150, 28, DarkPalette::Surround() },
            { "bottom strip", 150, 180, DarkPalette::Surround() },
            { "panel corner left out, top left", 8, 30, DarkPalette::Surround() },
            { "panel corner left out, top right", 291, 30, DarkPalette::Surround() },
            { "panel corner left out, bottom left", 8, 161, DarkPalette::Surround() },
            { "panel corner left out, bottom right", 291, 161, DarkPalette::Surround() },
            { "outer frame line", 9, 30, kBlack },
            { "outer frame line, bottom", 150, 161, kBlack },
            { "middle frame line", 9, 31, DarkPalette::FrameMiddle() },
            { "middle frame line, right", 290, 100, DarkPalette::FrameMiddle() },
            { "inner frame line", 10, 32, DarkPalette::FrameInner() },
            { "inner frame line, bottom", 150, 159, DarkPalette::FrameInner() },
            { "panel", 11, 33, DarkPalette::Panel() },
            { "panel middle", 150, 100, DarkPalette::Panel() },
        });
}

// Without the strip, the panel's bottom frame line moves down to kHeight - 9 = 191, and row 196
// below it is still the surround colour.
TEST(DarkDialogPainting, PanelReachesDownWithoutBottomStrip)
{
    EmptyDialog dialog(false);
    const QImage image = dialog.grab().toImage();
    ExpectPixels(image,
        {
            { "panel where the strip would be", 150, 180, DarkPalette::Panel() },
            { "outer frame line, bottom", 150, kHeight - 9, kBlack },
            { "corner left out, bottom left", 8, kHeight - 9, DarkPalette::Surround() },
            { "surround below the panel", 150, kHeight - 4, DarkPalette::Surround() },
        });
}

// Counts white pixels inside the client frame and left of the close box. Rows above 19 count as
// the title band. The title must put some white there and none anywhere else.
TEST(DarkDialogPainting, TitleIsDrawnInWhiteInTheBand)
{
    EmptyDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Settings"));
    const QImage image = dialog.grab().toImage();
    int white = 0;
    int whiteOutside = 0;
    for (int y = 1; y < kHeight - 1; ++y) {
        for (int x = 1; x < dialog.CloseBoxRect().left(); ++x) {
            if (QColor(image.pixel(x, y)) == kWhite)
                ++(y < 19 ? white : whiteOutside);
        }
    }
    EXPECT_GT(white, 0);
    EXPECT_EQ(whiteOutside, 0);
}

// A child dialog with a parent draws nothing but panel colour on every pixel, even with a title
// set, and is not a window.
TEST(DarkDialogPainting, ChildDialogIsPanelEverywhere)
{
    QWidget pane;
    CBlackDlg dialog(&pane, true);
    dialog.setWindowTitle(QStringLiteral("Not drawn"));
    dialog.resize(120, 80);
    const QImage image = dialog.grab().toImage();
    int other = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            other += QColor(image.pixel(x, y)) != DarkPalette::Panel();
    }
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(dialog.isWindow());
}

// ---------------------------------------------------------------------------

class DarkDialogMouse : public testing::Test {
protected:
    // The fixed position and the wait for exposure let grabs and mouse events reach a mapped
    // window. An ASSERT failure in SetUp skips the test body.
    void SetUp() override
    {
        dialog.move(100, 100);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // Grabs a fresh image on each call, so the colour reflects the hover state at that moment.
    QColor CrossColour()
    {
        // The cross starts 4 px inside the close box.
        const QPoint corner = dialog.CloseBoxRect().topLeft() + QPoint(4, 4);
        return QColor(dialog.grab().toImage().pixel(corner));
    }

    EmptyDialog dialog;
};

TEST_F(DarkDialogMouse, CloseBoxLightsUpUnderThePointer)
{
    const QRect box = dialog.CloseBoxRect();
    // The close box is 15 x 15 and its right edge lies 6 px inside the right side, at x 294.
    EXPECT_EQ(box.size(), QSize(15, 15));
    EXPECT_EQ(box.right(), kWidth - 6);
    EXPECT_EQ(CrossColour(), DarkPalette::CloseBoxRest());

    QTest::mouseMove(&dialog, box.center());
    EXPECT_EQ(CrossColour(), kWhite);

    // (150,100) lies well away from the close box, so leaving the box must restore the rest
    // colour.
    QTest::mouseMove(&dialog, QPoint(150, 100));
    EXPECT_EQ(CrossColour(), DarkPalette::CloseBoxRest());
}

TEST_F(DarkDialogMouse, PressInCloseBoxRejects)
{
    // The press alone closes the dialog as rejected; no release is needed for that.
    QTest::mousePress(&dialog, Qt::LeftButton, {}, dialog.CloseBoxRect().center());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // QTest would otherwise hold the button down into the next test.
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, dialog.CloseBoxRect().center());
}

TEST_F(DarkDialogMouse, CloseBoxDoesNothingWhenClosingIsOff)
{
    // With closing off, a press in the close box leaves the dialog open.
    dialog.SetCloseBoxCloses(false);
    QTest::mousePress(&dialog, Qt::LeftButton, {}, dialog.CloseBoxRect().center());
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, dialog.CloseBoxRect().center());
}

TEST_F(DarkDialogMouse, DraggingTheTitleAreaMovesTheWindow)
{
    const QPoint start = dialog.pos();
    // (50,25) lies in the title area below the title band and left of the close box. The later 30
    // x 20 move of the pointer must move the window by the same amount.
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(50, 25));
    EXPECT_TRUE(dialog.isVisible()) << "a press in the title area must not close";
    QTest::mouseMove(&dialog, QPoint(80, 45));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(80, 45));
    // Where the platform moves windows itself, the window manager follows
    // the pointer instead, which offscreen has none of.
    EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
}

// ---------------------------------------------------------------------------

namespace {

// A pane with a default button, so the tests can check that Enter in the edit does not press it.
class Pane : public CBlackPaneDlg {
public:
    explicit Pane(QWidget* parent)
        : CBlackPaneDlg(parent)
    {
        edit = new CBlackEdit(this);
        edit->setGeometry(10, 10, 100, 20);
        apply = new CBlackButton(CBlackButton::DefaultPushButton, QStringLiteral("Apply"), this);
        apply->setGeometry(10, 40, 75, 23);
    }
    CBlackEdit* edit;
    CBlackButton* apply;
};

} // namespace

class PaneKeys : public testing::TestWithParam<Qt::Key> { };

// Each of Escape, Return and Enter is sent to the focused edit. The pane and its QDialog host must
// both stay visible, and Apply must not be clicked.
TEST_P(PaneKeys, NeverCloseThePaneNorItsHost)
{
    // The host is a dialog too: a key the pane let through would close it.
    QDialog host;
    host.resize(200, 120);
    Pane pane(&host);
    pane.setGeometry(0, 0, 200, 100);
    int applied = 0;
    QObject::connect(pane.apply, &QAbstractButton::clicked, [&] { ++applied; });
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    pane.edit->setFocus();

    QTest::keyClick(pane.edit, GetParam());

    EXPECT_TRUE(pane.isVisible());
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(applied, 0) << "Enter in the edit must not press the pane's default button";
}

// Test names come from the key's QKeySequence text.
INSTANTIATE_TEST_SUITE_P(Keys, PaneKeys, testing::Values(Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter),
    [](const testing::TestParamInfo<Qt::Key>& info) { return QKeySequence(info.param).toString().toStdString(); });

// A pane hosted in a plain widget stays visible after reject and then accept.
TEST(Pane, IgnoresDone)
{
    QWidget host;
    Pane pane(&host);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    pane.reject();
    pane.accept();
    EXPECT_TRUE(pane.isVisible());
}
