/*
 * Tests how ParseScreenLine turns a typed line into display cells plus a list of fields, and the
 * error text it gives for lines it cannot parse. Each field has a column, width, expression and
 * decimal count. A field spans from its opening brace to its closing one, "{{" becomes one literal
 * brace cell, and IsField reports which columns a field owns.
 */
#include "model/screenfields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// A field as the table writes it: column, width, expression, decimals.
struct Field {
    int column;
    int width;
    const char* expression;
    // -1 when the field gives no decimals after a colon.
    int decimals;
};

TEST(ScreenFields, FieldsOwnTheCellsFromBraceToBrace)
{
    struct Case {
        const char* line;
        const char* cells;
        std::vector<Field> fields;
    };
    // Column and width count cells, braces included: in "Temp {temp:1}" the field starts at column
    // 5 and spans the 8 cells of "{temp:1}". After "{{", the "{x}" is plain text. The literal is
    // split before "C" because \xB0C would otherwise be read as one longer hex escape.
    const Case cases[] = {
        { "Temp 21.5", "Temp 21.5", {} },
        { "Temp {temp:1}\xB0"
          "C",
            "Temp {temp:1}\xB0"
            "C",
            { { 5, 8, "temp", 1 } } },
        { "{readLevel()}%", "{readLevel()}%", { { 0, 13, "readLevel()", -1 } } },
        // Spaces inside the braces give the value room.
        { "Count {n     }", "Count {n     }", { { 6, 8, "n", -1 } } },
        { "{ t : 2 }", "{ t : 2 }", { { 0, 9, "t", 2 } } },
        // {{ is one cell showing {, and moves the fields after it.
        { "{{x} {y}", "{x} {y}", { { 4, 3, "y", -1 } } },
        { "}{a}{b}", "}{a}{b}", { { 1, 3, "a", -1 }, { 4, 3, "b", -1 } } },
        { "", "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const CScreenLine parsed = ParseScreenLine(c.line);
        // An empty error means the line parsed.
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.cells, c.cells);
        ASSERT_EQ(parsed.fields.size(), c.fields.size());
        for (size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(parsed.fields[i].column, c.fields[i].column);
            EXPECT_EQ(parsed.fields[i].width, c.fields[i].width);
            EXPECT_EQ(parsed.fields[i].expression, c.fields[i].expression);
            EXPECT_EQ(parsed.fields[i].decimals, c.fields[i].decimals);
        }
    }
}

TEST(ScreenFields, LinesThatCannotBeGeneratedSayWhy)
{
    struct Case {
        const char* line;
        const char* error;
    };
    // Columns in messages count cells from 1, with "{{" as one cell: in "{{x} {" the open brace is
    // the fifth cell, although it is the sixth character typed.
    const Case cases[] = {
        { "Temp {temp", "the { at column 6 is not closed" },
        { "{{x} {", "the { at column 5 is not closed" },
        { "a {} b", "the field at column 3: the field has no name" },
        { "{   :1}", "the field at column 1: the field has no name" },
        { "{2x}", "the field at column 1: \"2x\" is no variable or function name: it starts with a letter or _, "
                  "holds only letters, digits and _, and a function ends in ()" },
        { "{read(1)}", "the field at column 1: \"read(1)\" is no variable or function name: it starts with a "
                       "letter or _, holds only letters, digits and _, and a function ends in ()" },
        { "{a b}", "the field at column 1: \"a b\" is no variable or function name: it starts with a letter or _, "
                   "holds only letters, digits and _, and a function ends in ()" },
        { "{t:}", "the field at column 1: the decimals after the colon must be a number from 0 to 6" },
        { "{t:7}", "the field at column 1: the decimals after the colon must be a number from 0 to 6" },
        { "{t:x}", "the field at column 1: the decimals after the colon must be a number from 0 to 6" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ParseScreenLine(c.line).error, c.error);
    }
}

TEST(ScreenFields, TellWhichCellsTheyOwn)
{
    // The field's five cells, braces included, are columns 2 to 6 of the nine.
    const CScreenLine parsed = ParseScreenLine("T {t:1} C");
    std::string owned;
    for (int column = 0; column < int(parsed.cells.size()); ++column)
        owned += parsed.IsField(column) ? 'F' : '.';
    EXPECT_EQ(owned, "..FFFFF..");
}

} // namespace
