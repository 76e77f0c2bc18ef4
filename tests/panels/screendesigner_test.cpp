/*
 * Tests for the screen designer dialog and its LCD edit control: opening on a screen block, caret
 * placement and blinking, typing, keys and clicks inside the character grid, marking of fields and
 * stray braces, the line-full mark, scaling and framing of the rendered image, and what the
 * block's lines become on OK or Cancel. The ScreenDesigner fixture copies lines into m_screen,
 * builds a CScreenDialog on it, shows and activates it, and keeps the dialog's Lcd pointer, after
 * which tests focus the LCD and send it keys or clicks. Other tests build a bare C1602lcdEditDisp
 * and set it up with SetGridSize, then SetLine, then Render before reading its image.
 */
#include "panels/1602lcdeditdisp.h"
#include "panels/screendialog.h"

#include "darkkit/blackbutton.h"
#include "model/graphicobjectscreen.h"
#include "tests/support/lcdcellcolours.h"

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// One blank row of the 16-column display, as GetLine reports it.
const std::string kBlank16(16, ' ');

// Pads with spaces or cuts to width, since resize truncates a longer text. For example,
// Padded("Hello") is "Hello" followed by 11 spaces.
std::string Padded(const std::string& text, size_t width = 16)
{
    std::string line = text;
    line.resize(width, ' ');
    return line;
}

/// A screen designer opened on a screen block, shown and active so that the
/// LCD can hold the focus as it does for the user.
class ScreenDesigner : public testing::Test {
protected:
    void Open(std::array<std::string, 4> lines, int displayType = 0)
    {
        // The lines are stored in the block before the dialog is built. The tests show that
        // displayType 0 opens as 2 x 16 and displayType 1 as 4 x 20.
        m_screen.m_lines = lines;
        m_screen.m_displayType = displayType;
        m_dialog = std::make_unique<CScreenDialog>(m_screen);
        m_dialog->show();
        m_dialog->activateWindow();
        // Waits for activation because the LCD can only hold the focus inside an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        // Each Open replaces m_dialog, which destroys the previous dialog, and then takes this
        // dialog's LCD.
        m_lcd = m_dialog->Lcd();
    }
    /// Focuses the LCD as the dialog's delayed focus would.
    void Focus()
    {
        m_lcd->setFocus();
        // Fails at once if the focus did not arrive, since key events sent afterwards would
        // otherwise test nothing.
        ASSERT_TRUE(m_lcd->hasFocus());
    }
    // Goes to the top-left corner by pressing Up Rows times and Left Cols times, which relies on
    // those keys stopping at the edges, and then steps out. For example, (1, 3) on a 2 x 16 grid
    // takes 2 Ups, 16 Lefts, 1 Down and 3 Rights.
    void MoveCaret(int row, int column)
    {
        for (int i = 0; i < m_lcd->Rows(); ++i)
            QTest::keyClick(m_lcd, Qt::Key_Up);
        for (int i = 0; i < m_lcd->Cols(); ++i)
            QTest::keyClick(m_lcd, Qt::Key_Left);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(m_lcd, Qt::Key_Down);
        for (int i = 0; i < column; ++i)
            QTest::keyClick(m_lcd, Qt::Key_Right);
    }

    CGraphicObjectScreen m_screen;
    std::unique_ptr<CScreenDialog> m_dialog;
    C1602lcdEditDisp* m_lcd = nullptr;
};

/// A test name from a case's description.
std::string CaseName(const char* description)
{
    // Non-alphanumeric characters become underscores so that the description is a valid gtest
    // name. For example, "left at column 0" becomes "left_at_column_0".
    std::string name = description;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return name;
}

/// Types the characters as key presses carrying them; QTest's own typing
/// knows only ASCII.
void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        // ASCII goes through keyClick. Any other character is sent with its upper-case code as the
        // key and itself as the text, so the LCD reads the character from the event text.
        if (ch.unicode() < 128)
            QTest::keyClick(widget, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    }
}

/// Mean red of one character cell in the rendered image: lit dots are
/// red-heavy, unlit dots and the background have no red, so an inverted
/// space stands out from a plain one.
double CellRed(const C1602lcdEditDisp& lcd, int row, int column)
{
    const QImage& image = lcd.RenderedBitmap().Image();
    // A cell's natural size is 22 x 34 units, and sx and sy scale that to the image.
    const double sx = double(image.width()) / (lcd.Cols() * 22);
    const double sy = double(image.height()) / (lcd.Rows() * 34);
    // The cell is shrunk by one pixel on each side to keep away from its neighbours' edges. At
    // twice the natural width (sx of 2), column 1 samples x from 45 up to 86.
    const int left = int(column * 22 * sx) + 1, right = int((column + 1) * 22 * sx) - 1;
    const int top = int(row * 34 * sy) + 1, bottom = int((row + 1) * 34 * sy) - 1;
    double sum = 0;
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            sum += qRed(image.pixel(x, y));
            ++count;
        }
    }
    // A cell too small to hold any sample gives 0 rather than dividing by zero.
    return count ? sum / count : 0;
}

TEST_F(ScreenDesigner, OpensWithTheCaretAfterTheLastTextAndTakesTheFocus)
{
    // The caret is expected after the last text, so "World" on row 1 puts it at column 5.
    Open({ "Hello", "World", "", "" });
    EXPECT_EQ(m_lcd->Rows(), 2);
    EXPECT_EQ(m_lcd->Cols(), 16);
    EXPECT_EQ(m_lcd->CaretRow(), 1);
    EXPECT_EQ(m_lcd->CaretColumn(), 5);
    EXPECT_TRUE(m_lcd->IsEditable());
    // The dialog hands the focus to the LCD by itself, shortly after opening.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_lcd->hasFocus(); }, 5000));

    // The blink shows the caret as an inverted cell, then hides it again.
    if (!m_lcd->IsCaretVisible())
        m_lcd->Blink();
    ASSERT_TRUE(m_lcd->IsCaretVisible());
    // The caret's cell is lit and red-heavy, while the next cell stays as dark as a plain space.
    EXPECT_GT(CellRed(*m_lcd, 1, 5), 30.0);
    EXPECT_LT(CellRed(*m_lcd, 1, 6), 10.0);
    m_lcd->Blink();
    EXPECT_FALSE(m_lcd->IsCaretVisible());
    EXPECT_LT(CellRed(*m_lcd, 1, 5), 10.0);
}

TEST_F(ScreenDesigner, CaretHidesWithoutTheFocus)
{
    Open({ "Hello", "", "", "" });
    Focus();
    // A key press leaves the caret shown, so the next check does not depend on the blink phase.
    QTest::keyClick(m_lcd, Qt::Key_Right);
    ASSERT_TRUE(m_lcd->IsCaretVisible());
    m_dialog->OkButton()->setFocus();
    EXPECT_FALSE(m_lcd->IsCaretVisible());
    m_lcd->Blink();
    EXPECT_FALSE(m_lcd->IsCaretVisible()) << "the blink must not show the caret without the focus";
}

TEST_F(ScreenDesigner, TypedLinesAreStoredFullWidthOnOkAndLinesBeyondTheGridEmptied)
{
    Open({ "", "", "stale line 3", "stale line 4" });
    Focus();
    QTest::keyClicks(m_lcd, QStringLiteral("Hello"));
    QTest::keyClick(m_lcd, Qt::Key_Down);
    // Down keeps the column, so the caret arrives at row 1, column 5, and five Lefts take it back
    // to column 0.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(m_lcd, Qt::Key_Left);
    QTest::keyClicks(m_lcd, QStringLiteral("World"));
    EXPECT_EQ(m_lcd->CaretRow(), 1);
    EXPECT_EQ(m_lcd->CaretColumn(), 5);
    EXPECT_EQ(m_screen.m_lines[0], "") << "the block changes only on OK";

    QTest::mouseClick(m_dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(m_dialog->isVisible());
    // Typed lines are stored padded to the full 16 columns.
    const std::array<std::string, 4> expected = { "Hello           ", "World           ", "", "" };
    EXPECT_EQ(m_screen.m_lines, expected);
}

TEST_F(ScreenDesigner, OkWithoutAnEditLeavesTheLinesAsStored)
{
    // Not even padded to the display's width: the design must not change
    // when the user changed nothing.
    const std::array<std::string, 4> stored = { "Screen", "Temp  21 C   ", "", "" };
    Open(stored);
    QTest::mouseClick(m_dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_screen.m_lines, stored);
}

/// Whether the dot of a glyph bit is lit in the scaled image, sampled at the
/// dot's centre.
bool DotLit(const C1602lcdEditDisp& lcd, int textRow, int column, int dotRow, int bit)
{
    const LcdDotMatrix& renderer = lcd.Renderer();
    // Works in the renderer's natural units and scales by Scale only at the end. Bit 4 is the
    // leftmost dot, since x steps by Pitch times (4 - bit).
    const double centre = renderer.m_dotSize / 2.0;
    const double x = column * renderer.CharAdvance() + renderer.Pitch() * (4 - bit) + centre;
    // Rows start a fixed offset of 3 units below each text row's top.
    const double y = textRow * renderer.RowHeight() + 3 + renderer.Pitch() * dotRow + centre;
    const QRgb pixel = lcd.RenderedBitmap().Image().pixel(int(x * lcd.Scale()), int(y * lcd.Scale()));
    const auto distance = [pixel](QRgb colour) {
        return std::abs(qRed(pixel) - qRed(colour)) + std::abs(qGreen(pixel) - qGreen(colour))
            + std::abs(qBlue(pixel) - qBlue(colour));
    };
    // A dot counts as lit when its colour is nearer the on colour than the off colour, using the
    // summed difference of the three channels.
    return distance(renderer.m_onColour) < distance(renderer.m_offColour);
}

TEST_F(ScreenDesigner, TypedTextShowsAsTheDisplaysRomShowsIt)
{
    Open({ "", "", "", "" });
    Focus();
    TypeText(m_lcd, QStringLiteral("21.5\u00B0C~"));
    // The literal is split so that "\xB0" ends the hex escape and the C is not read as part of it.
    // The degree sign is stored as that single byte.
    ASSERT_EQ(m_lcd->GetLine(0),
        Padded("21.5\xB0"
               "C~"));
    struct Cell {
        const char* what;
        int column;
        std::array<uint8_t, 8> rows;
    };
    // Each byte is one dot row, and its low five bits are the five dots. Column 4 follows "21.5".
    // The tilde's all-zero rows mean no dot may be lit.
    const Cell cells[] = {
        { "degree sign: the ROM's small ring at the top left", 4, { 0x1C, 0x14, 0x1C, 0, 0, 0, 0, 0 } },
        { "tilde: the ROM lacks it, a blank", 6, {} },
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.what);
        for (int dotRow = 0; dotRow < 8; ++dotRow)
            for (int bit = 0; bit < 5; ++bit)
                EXPECT_EQ(DotLit(*m_lcd, 0, cell.column, dotRow, bit), ((cell.rows[size_t(dotRow)] >> bit) & 1) != 0)
                    << "dot row " << dotRow << ", bit " << bit;
    }
}

/// The designer's top row read back cell by cell ('o' normal dots, 'F' a
/// field's, 'W' a warning's, '.' blank), with the caret hidden so its
/// inverted cell does not stand in the way.
std::string TopRowColours(C1602lcdEditDisp& lcd)
{
    // A visible caret is blinked away first so that its inverted cell does not read as lit dots.
    if (lcd.IsCaretVisible())
        lcd.Blink();
    return LitCellColours(lcd.RenderedBitmap().Image(), lcd.Renderer(), 0, lcd.Cols());
}

TEST_F(ScreenDesigner, MarksFieldsAndStrayBracesWhileTyping)
{
    Open({ "", "", "", "" });
    Focus();
    struct Step {
        const char* what;
        int column; ///< where the caret goes first; -1 to type on
        const char* typed;
        const char* cells;
    };
    // Traced on row 0: after "T {t" the unclosed brace at column 2 is W, and ":1}" turns "{t:1}"
    // into a five-cell field. The "{{" of " {{x}" is a literal brace that reads normally.
    // Overwriting t with 2 breaks the field back into a stray brace, and v mends it.
    const Step steps[] = {
        { "a brace not closed yet", -1, "T {t", "o.Wo............" },
        { "closing it makes a field", -1, ":1}", "o.FFFFF........." },
        { "{{ is a literal brace, two cells here", -1, " {{x}", "o.FFFFF.oooo...." },
        { "a digit at the name's start breaks the field", 3, "2", "o.Woooo.oooo...." },
        { "and a letter mends it", 3, "v", "o.FFFFF.oooo...." },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Column 3 is the first character of the field's name, just after the brace.
        if (step.column >= 0)
            MoveCaret(0, step.column);
        QTest::keyClicks(m_lcd, QString::fromLatin1(step.typed));
        EXPECT_EQ(TopRowColours(*m_lcd), step.cells);
    }
    EXPECT_EQ(m_lcd->GetLine(0), Padded("T {v:1} {{x}")) << "the text is kept as typed";
}

TEST(LcdEditDisp, MarksFieldsOnlyWhenAsked)
{
    // The menu editor's preview shares the control; menu text has no fields.
    for (const bool markFields : { false, true }) {
        SCOPED_TRACE(markFields ? "screen designer" : "menu preview");
        C1602lcdEditDisp lcd;
        lcd.resize(400, 150);
        lcd.m_markFields = markFields;
        lcd.SetGridSize(2, 16);
        // "{t}" is a field and the lone "{" a stray brace. Without m_markFields, both show as
        // normal dots.
        lcd.SetLine(0, "{t} {");
        lcd.Render();
        EXPECT_EQ(TopRowColours(lcd), markFields ? "FFF.W..........." : "ooo.o...........");
    }
}

TEST_F(ScreenDesigner, LargeDisplayKeepsFourLinesOfTwentyColumns)
{
    // The fourth line is longer than 20 columns, so the caret stops at its last column, 19.
    Open({ "One", "Two", "Three", "A line longer than twenty columns" }, 1);
    EXPECT_EQ(m_lcd->Rows(), 4);
    EXPECT_EQ(m_lcd->Cols(), 20);
    EXPECT_EQ(m_lcd->CaretRow(), 3);
    EXPECT_EQ(m_lcd->CaretColumn(), 19);
    QTest::mouseClick(m_dialog->OkButton(), Qt::LeftButton);
    // Lines that read as before stay as stored; the one the display cuts
    // is stored as it shows.
    const std::array<std::string, 4> expected = { "One", "Two", "Three", "A line longer than t" };
    // Lines the display shows unchanged keep their stored form without padding. Only the line that
    // was cut is stored as the display shows it.
    EXPECT_EQ(m_screen.m_lines, expected);
}

TEST_F(ScreenDesigner, CancelLeavesTheBlockUnchanged)
{
    const std::array<std::string, 4> original = { "Hello", "World", "three", "four" };
    Open(original);
    Focus();
    // Edits are made before Cancel to show that even a changed grid leaves the block alone.
    QTest::keyClicks(m_lcd, QStringLiteral("XYZ"));
    QTest::keyClick(m_lcd, Qt::Key_Backspace);
    QTest::mouseClick(m_dialog->CancelButton(), Qt::LeftButton);
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    EXPECT_EQ(m_screen.m_lines, original);
}

TEST_F(ScreenDesigner, EnterEscapeAndTabStayWithTheLcd)
{
    Open({ "Hello", "World", "", "" });
    Focus();
    // The LCD consumes each of these keys: Enter and Escape do not close the dialog, and Tab does
    // not move the focus.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab }) {
        QTest::keyClick(m_lcd, key);
        EXPECT_TRUE(m_dialog->isVisible()) << "key " << key;
        EXPECT_TRUE(m_lcd->hasFocus()) << "key " << key;
    }
    EXPECT_EQ(m_lcd->GetLine(0), Padded("Hello"));
    EXPECT_EQ(m_lcd->GetLine(1), Padded("World"));
    // The caret is expected to stay where it opened, after "World".
    EXPECT_EQ(m_lcd->CaretColumn(), 5);
    EXPECT_EQ(m_screen.m_lines[0], "Hello");
}

struct KeyCase {
    const char* name;
    std::string line0, line1;
    int row, column; ///< caret before the key
    Qt::Key key; ///< Qt::Key_unknown to type `text` instead
    const char* text;
    std::string expected0, expected1;
    int expectedRow, expectedColumn;
};

// The 16-column cases pin down the edges. Backspace at column 15 removes column 14 and pulls P
// left, while Delete there removes P itself. Typing from column 13 fits W, X and Y, and Z is
// refused. The UTF-8 bytes of one accented letter become the single byte 0xE9.
const std::vector<KeyCase> kKeyCases = {
    { "backspace at column 0", "Hello", "World", 1, 0, Qt::Key_Backspace, "", Padded("Hello"), Padded("World"), 1, 0 },
    { "backspace pulls the rest left", "Hello", "", 0, 3, Qt::Key_Backspace, "", Padded("Helo"), kBlank16, 0, 2 },
    { "backspace at the last column", "ABCDEFGHIJKLMNOP", "", 0, 15, Qt::Key_Backspace, "", "ABCDEFGHIJKLMNP ",
        kBlank16, 0, 14 },
    { "delete at the last column", "ABCDEFGHIJKLMNOP", "", 0, 15, Qt::Key_Delete, "", "ABCDEFGHIJKLMNO ", kBlank16, 0,
        15 },
    { "delete pulls the rest left", "Hello", "World", 0, 0, Qt::Key_Delete, "", Padded("ello"), Padded("World"), 0, 0 },
    { "left at column 0", "Hello", "", 0, 0, Qt::Key_Left, "", Padded("Hello"), kBlank16, 0, 0 },
    { "right at the last column", "Hello", "", 0, 15, Qt::Key_Right, "", Padded("Hello"), kBlank16, 0, 15 },
    { "up at the top row", "Hello", "", 0, 4, Qt::Key_Up, "", Padded("Hello"), kBlank16, 0, 4 },
    { "down at the bottom row", "Hello", "", 1, 4, Qt::Key_Down, "", Padded("Hello"), kBlank16, 1, 4 },
    { "typing overwrites", "Hello", "", 0, 1, Qt::Key_unknown, "ip", Padded("Hiplo"), kBlank16, 0, 3 },
    { "typing past the end is refused", "", "", 1, 13, Qt::Key_unknown, "WXYZ", kBlank16, "             WXY", 1, 15 },
    { "home goes to the first column", "Hello", "", 0, 4, Qt::Key_Home, "", Padded("Hello"), kBlank16, 0, 0 },
    { "end goes after the last character", "Hello", "World", 1, 1, Qt::Key_End, "", Padded("Hello"), Padded("World"), 1,
        5 },
    { "end on a blank line", "Hello", "", 1, 7, Qt::Key_End, "", Padded("Hello"), kBlank16, 1, 0 },
    { "end on a full line stops typing", "ABCDEFGHIJKLMNOP", "", 0, 2, Qt::Key_End, "", "ABCDEFGHIJKLMNOP", kBlank16, 0,
        15 },
    { "control characters are ignored", "Hello", "", 0, 2, Qt::Key_unknown, "\t\x1b\r", Padded("Hello"), kBlank16, 0,
        2 },
    { "letters are kept as Windows-1252", "", "", 0, 0, Qt::Key_unknown, "\xc3\xa9", Padded("\xe9"), kBlank16, 0, 1 },
};

// A line typed full shows a mark beside it while the caret stands past its
// end: what is typed then is refused, not written over the last character.
// Backspace takes the last character back and the mark goes.
TEST_F(ScreenDesigner, AFullLineIsMarkedAndTakesNoMoreTyping)
{
    Open({ "", "", "", "" });
    Focus();
    // Counts amber pixels inside the mark's rectangle in a grab of the widget. An empty rectangle
    // counts as none.
    const auto markPixels = [this] {
        const QRect mark = m_lcd->LineFullMark();
        if (mark.isEmpty())
            return 0;
        const QImage shown = m_lcd->grab().toImage();
        int amber = 0;
        for (int y = mark.top(); y <= mark.bottom(); ++y) {
            for (int x = mark.left(); x <= mark.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                amber += c.red() > 200 && c.green() > 120 && c.blue() < 90;
            }
        }
        return amber;
    };
    // Exactly 16 characters fill row 0 and leave the caret past its end.
    TypeText(m_lcd, QStringLiteral("Temperature 21.5"));
    EXPECT_EQ(m_lcd->GetLine(0), "Temperature 21.5");
    EXPECT_TRUE(m_lcd->IsLineFull());
    EXPECT_GT(markPixels(), 10);
    const QRect glass = m_lcd->ImageRect();
    EXPECT_GT(m_lcd->LineFullMark().left(), glass.right()) << "beside the line, not over it";
    EXPECT_LT(m_lcd->LineFullMark().bottom(), glass.center().y()) << "beside the first row";

    TypeText(m_lcd, QStringLiteral("C!"));
    EXPECT_EQ(m_lcd->GetLine(0), "Temperature 21.5") << "nothing vanishes into the last column";

    // With the caret past the end, Backspace takes back column 15 and leaves a space there.
    QTest::keyClick(m_lcd, Qt::Key_Backspace);
    EXPECT_EQ(m_lcd->GetLine(0), "Temperature 21. ");
    EXPECT_FALSE(m_lcd->IsLineFull());
    EXPECT_EQ(markPixels(), 0);
    TypeText(m_lcd, QStringLiteral("C"));
    EXPECT_EQ(m_lcd->GetLine(0), "Temperature 21.C");

    // Home and End on the full line, and the second row.
    QTest::keyClick(m_lcd, Qt::Key_Home);
    EXPECT_EQ(m_lcd->CaretColumn(), 0);
    // Home clears the full state while the line is still full, because the caret no longer stands
    // past its end.
    EXPECT_FALSE(m_lcd->IsLineFull());
    TypeText(m_lcd, QStringLiteral("t"));
    EXPECT_EQ(m_lcd->GetLine(0), "temperature 21.C");
    QTest::keyClick(m_lcd, Qt::Key_End);
    // End on a full line puts the caret past the end again.
    EXPECT_TRUE(m_lcd->IsLineFull());
    QTest::keyClick(m_lcd, Qt::Key_Down);
    EXPECT_FALSE(m_lcd->IsLineFull());
    EXPECT_EQ(m_lcd->CaretRow(), 1);
}

class LcdKeys : public ScreenDesigner, public testing::WithParamInterface<KeyCase> { };

TEST_P(LcdKeys, EditAndMoveTheCaretInsideTheGrid)
{
    const KeyCase& c = GetParam();
    Open({ c.line0, c.line1, "", "" });
    Focus();
    // MoveCaret is checked before the key is sent, so that a wrong start is not mistaken for a
    // wrong edit.
    MoveCaret(c.row, c.column);
    ASSERT_EQ(m_lcd->CaretRow(), c.row);
    ASSERT_EQ(m_lcd->CaretColumn(), c.column);
    if (c.key == Qt::Key_unknown)
        TypeText(m_lcd, QString::fromUtf8(c.text));
    else
        QTest::keyClick(m_lcd, c.key);
    EXPECT_EQ(m_lcd->GetLine(0), c.expected0);
    EXPECT_EQ(m_lcd->GetLine(1), c.expected1);
    EXPECT_EQ(m_lcd->CaretRow(), c.expectedRow);
    EXPECT_EQ(m_lcd->CaretColumn(), c.expectedColumn);
    // After every key or typed text the caret is expected to be shown.
    EXPECT_TRUE(m_lcd->IsCaretVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LcdKeys, testing::ValuesIn(kKeyCases), [](const auto& info) { return CaseName(info.param.name); });

struct ClickCase {
    const char* name;
    /// Where to click, relative to the image's corners: x from the left edge
    /// when fromRight is false, else from the right edge; likewise for y.
    int dx, dy;
    bool fromRight, fromBottom;
    int expectedRow, expectedColumn;
};

// The image is 320 pixels wide on 16 columns, so 20 pixels per column. "inside a cell" clicks at
// (110, 45), which is column 5, row 1. Clicks outside the characters are expected to clamp to the
// nearest edge cell.
const std::vector<ClickCase> kClickCases = {
    { "inside a cell", 5 * 20 + 10, 1 * 30 + 15, false, false, 1, 5 },
    { "left of the characters", -15, 40, false, false, 1, 0 },
    { "far left on the bezel", -30, 5, false, false, 0, 0 },
    { "above the characters", 30, -15, false, false, 0, 1 },
    { "below the characters", 30, 15, false, true, 1, 1 },
    { "right of the characters", 15, 5, true, false, 0, 15 },
    { "beyond the bottom right", 20, 20, true, true, 1, 15 },
};

class LcdClicks : public ScreenDesigner, public testing::WithParamInterface<ClickCase> { };

TEST_P(LcdClicks, PutTheCaretOnTheNearestCell)
{
    const ClickCase& c = GetParam();
    Open({ "Hello", "World", "", "" });
    const QRect image = m_lcd->ImageRect();
    ASSERT_EQ(image.width(), 320); // 20 pixels per column, 30 or 31 per row
    // Counting from the right or bottom starts at the last pixel of the image (x + width - 1), not
    // one past it.
    const int x = c.fromRight ? image.x() + image.width() - 1 + c.dx : image.x() + c.dx;
    const int y = c.fromBottom ? image.y() + image.height() - 1 + c.dy : image.y() + c.dy;
    // Every offset must still land inside the widget, or the click would test nothing.
    ASSERT_TRUE(m_lcd->rect().contains(x, y));
    QTest::mouseClick(m_lcd, Qt::LeftButton, {}, QPoint(x, y));
    EXPECT_TRUE(m_lcd->hasFocus());
    EXPECT_EQ(m_lcd->CaretRow(), c.expectedRow);
    EXPECT_EQ(m_lcd->CaretColumn(), c.expectedColumn);
    EXPECT_TRUE(m_lcd->IsCaretVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LcdClicks, testing::ValuesIn(kClickCases), [](const auto& info) { return CaseName(info.param.name); });

TEST_F(ScreenDesigner, ImageFitsTheControlAndOnlyTheSmallDisplayIsCapped)
{
    for (const int displayType : { 0, 1 }) {
        SCOPED_TRACE(displayType);
        Open({ "", "", "", "" }, displayType);
        const QImage& image = m_lcd->RenderedBitmap().Image();
        // The natural image size is 22 x 34 units per cell.
        const int naturalWidth = m_lcd->Cols() * 22;
        const int naturalHeight = m_lcd->Rows() * 34;
        EXPECT_LE(image.width(), m_lcd->width() - 34);
        EXPECT_LE(image.height(), m_lcd->height() - 34);
        // The proportions survive up to the whole-pixel rounding.
        EXPECT_NEAR(image.height(), double(image.width()) * naturalHeight / naturalWidth, 1.0);
        EXPECT_DOUBLE_EQ(m_lcd->Scale(), double(image.width()) / naturalWidth);
        if (displayType == 0) {
            // The small display is capped at 320 pixels wide, while the large one grows until it
            // uses up the width or the height.
            EXPECT_EQ(image.width(), 320);
        } else {
            EXPECT_GT(image.width(), 320);
            // Either the width or the height is used up.
            const bool fillsWidth = image.width() == m_lcd->width() - 34;
            const bool fillsHeight = image.height() == m_lcd->height() - 34;
            EXPECT_TRUE(fillsWidth || fillsHeight);
        }
    }
}

TEST_F(ScreenDesigner, ImageSitsCentredInAGlassAndBezel)
{
    Open({ "Hello", "World", "", "" });
    const QImage shot = m_lcd->grab().toImage();
    const QRect image = m_lcd->ImageRect();
    // Centred up to a pixel of rounding.
    EXPECT_LE(std::abs(image.x() - (m_lcd->width() - image.right() - 1)), 1);
    EXPECT_LE(std::abs(image.y() - (m_lcd->height() - image.bottom() - 1)), 1);
    const int midY = image.center().y();
    struct Probe {
        const char* what;
        int x;
        QRgb colour;
    };
    // The probes step out from the image's left edge by fixed offsets, checking glass, bezel and
    // surround in turn, and one probe beyond the right edge checks the shadow. Changing those
    // widths or colours means changing these offsets.
    const Probe probes[] = {
        { "surround", 1, qRgb(41, 86, 165) },
        { "glass", image.x() - 5, m_lcd->Renderer().m_background },
        { "bezel", image.x() - 11 - 6, qRgb(41, 73, 124) },
        { "surround beyond the bezel", image.x() - 11 - 12 - 3, qRgb(41, 86, 165) },
        { "shadow right of the bezel", image.right() + 11 + 12 + 3, qRgb(38, 79, 154) },
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        EXPECT_EQ(QColor(shot.pixel(probe.x, midY)), QColor(probe.colour));
    }
}

TEST(LcdEditDisp, ReadOnlyIgnoresKeysAndClicks)
{
    // Built without the dialog, the control stays read-only.
    C1602lcdEditDisp lcd;
    lcd.resize(400, 150);
    lcd.SetGridSize(2, 16);
    lcd.SetLine(0, "Menu");
    lcd.Render();
    lcd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lcd));
    QTest::mouseClick(&lcd, Qt::LeftButton, {}, lcd.ImageRect().center());
    QTest::keyClicks(&lcd, QStringLiteral("ab"));
    QTest::keyClick(&lcd, Qt::Key_Down);
    EXPECT_EQ(lcd.GetLine(0), Padded("Menu"));
    EXPECT_EQ(lcd.CaretRow(), 0);
    EXPECT_EQ(lcd.CaretColumn(), 0);
    // Clicks and keys leave the text unchanged, the caret at 0, 0 and hidden.
    EXPECT_FALSE(lcd.IsCaretVisible());
}

TEST(LcdEditDisp, LinesAreCutAndPaddedToTheGridAndReadBackEmptyOutsideIt)
{
    C1602lcdEditDisp lcd;
    // On a 2 x 4 grid, a short line is padded, a long one is cut, and rows outside the grid are
    // ignored by SetLine and read back empty.
    lcd.SetGridSize(2, 4);
    lcd.SetLine(0, "ab");
    lcd.SetLine(1, "abcdef");
    lcd.SetLine(2, "ignored");
    lcd.SetLine(-1, "ignored");
    EXPECT_EQ(lcd.GetLine(0), "ab  ");
    EXPECT_EQ(lcd.GetLine(1), "abcd");
    EXPECT_EQ(lcd.GetLine(2), "");
    EXPECT_EQ(lcd.GetLine(-1), "");
    // Setting the grid again, even to the same size, clears every line.
    lcd.SetGridSize(2, 4);
    EXPECT_EQ(lcd.GetLine(1), "    ") << "a new grid starts blank";
}

TEST(LcdEditDisp, CaretStartsAfterTheLastNonBlankLine)
{
    struct Case {
        std::vector<std::string> lines;
        int row, column;
    };
    // Trailing spaces do not count, so "   " is blank and "Yo  " puts the caret at column 2. A
    // line of 20 or more characters leaves the caret on the last column, 19.
    const Case cases[] = {
        { { "", "", "", "" }, 0, 0 },
        { { "Hello", "", "", "" }, 0, 5 },
        { { "Hi", "   ", "Yo  ", "" }, 2, 2 },
        { { "", "", "", "twenty characters..." }, 3, 19 },
        { { "", "", "", "a line that is longer" }, 3, 19 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[0] + "|" + c.lines[1] + "|" + c.lines[2] + "|" + c.lines[3]);
        C1602lcdEditDisp lcd;
        lcd.SetGridSize(4, 20);
        for (int i = 0; i < 4; ++i)
            lcd.SetLine(i, c.lines[size_t(i)]);
        lcd.PlaceCaretAtEnd();
        EXPECT_EQ(lcd.CaretRow(), c.row);
        EXPECT_EQ(lcd.CaretColumn(), c.column);
    }
}

} // namespace
