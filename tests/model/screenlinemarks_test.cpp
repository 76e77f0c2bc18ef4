#include "model/graphicobjectscreen.h"
#include "model/lcddotmatrix.h"
#include "model/screenlinemarks.h"
#include "tests/support/lcdcellcolours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Marks as one letter each: '.' none, 'F' field, 'W' warning.
std::string Letters(const std::vector<LcdCellMark>& marks)
{
    std::string letters;
    for (const LcdCellMark mark : marks)
        letters += mark == LcdCellMark::Field ? 'F' : mark == LcdCellMark::Warning ? 'W' : '.';
    return letters;
}

TEST(ScreenLineMarks, TypedLineMarksFieldsAndEveryBraceThatOpensNone)
{
    struct Case {
        const char* line;
        const char* marks;
    };
    const Case cases[] = {
        { "T {t:1} C", "..FFFFF.." },
        { "{n   } {f()}", "FFFFFF.FFFFF" },
        // {{ is a literal brace, two characters in the raw text.
        { "{{t}", "...." },
        { "{{{t}", "..FFF" },
        { "Temp {te", ".....W.." },
        { "{a {b", "W..W." },
        { "{2x} {y}", "W....FFF" },
        // The second brace lies inside the first one's broken field, as the
        // generator reads it.
        { "{a {b}", "W....." },
        { "{t:9}", "W...." },
        { "}{a}", ".FFF" },
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Letters(MarkTypedLine(c.line)), c.marks);
    }
}

TEST(ScreenLineMarks, LaidOutLineIsCutOrPaddedAndErrorsComeBackAsTyped)
{
    struct Case {
        const char* line;
        int columns;
        const char* text;
        const char* marks;
    };
    const Case cases[] = {
        { "{{x} {y}", 8, "{x} {y} ", "....FFF." },
        { "ab{x}", 4, "ab{x", "..FF" },
        { "{{a {b", 8, "{{a {b  ", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const CMarkedLine marked = MarkLaidOutLine(c.line, c.columns);
        EXPECT_EQ(marked.text, c.text);
        EXPECT_EQ(Letters(marked.marks), c.marks);
    }
}

/// The canvas preview of a screen block, read back cell by cell: 'o' for
/// normal dots, 'F' for a field's, '.' for a blank cell.
TEST(ScreenFieldPreview, FieldsShowInTheFieldColourAtTheCellsTheDisplayGivesThem)
{
    struct Case {
        const char* what;
        int displayType;
        int row;
        const char* line;
        const char* cells;
    };
    const Case cases[] = {
        { "plain text", 0, 0, "Temp 21", "oooo.oo........." },
        { "a field owns its cells from brace to brace", 0, 1, "T {temp:1}C", "o.FFFFFFFFo....." },
        { "spaces inside widen it", 0, 0, "{n    }%", "FF....Fo........" },
        { "{{ is one cell and moves what follows", 0, 0, "{{x} {y}", "ooo.FFF........." },
        { "a field cut by the last column", 0, 0, "fifteen chars..{t}", "ooooooo.oooooooF" },
        { "the fourth line of a 20 x 4", 1, 3, "Level {readLevel()}", "ooooo.FFFFFFFFFFFFF." },
        // A line the generator refuses shows as typed, {{ as two braces.
        { "an unclosed brace", 0, 0, "{{a {b", "ooo.oo.........." },
        { "a field without a valid name", 0, 1, "{{x} {2}", "oooo.ooo........" },
    };
    const LcdDotMatrix lcd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGraphicObjectScreen screen;
        screen.m_displayType = c.displayType;
        screen.m_lines = { "", "", "", "" };
        screen.m_lines[size_t(c.row)] = c.line;
        screen.RenderPreview();
        const int columns = c.displayType == 1 ? 20 : 16;
        EXPECT_EQ(LitCellColours(screen.m_face.Image(), lcd, c.row, columns), c.cells);
    }
}

} // namespace
