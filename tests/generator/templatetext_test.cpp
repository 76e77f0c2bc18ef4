#include "generator/templatetext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TemplateText::EscapeForCString;
using TemplateText::ExtractSection;
using TemplateText::RepeatSection;
using TemplateText::ReplaceAll;

TEST(ReplaceAll, ReplacesEveryOccurrenceInOnePass)
{
    struct Case {
        const char* name;
        std::string text;
        std::string token;
        std::string value;
        std::string expected;
    };
    const Case cases[] = {
        { "twice", "a #X# b #X# c", "#X#", "1", "a 1 b 1 c" },
        { "adjacent", "#X##X#", "#X#", "ab", "abab" },
        { "at both ends", "#X#-#X#", "#X#", "", "-" },
        { "absent", "no token here", "#X#", "1", "no token here" },
        // Placeholders are matched as spelled, case included.
        { "other case", "#x# #X #X#", "#X#", "1", "#x# #X 1" },
        { "empty token", "abc", "", "1", "abc" },
        // Left to right without overlapping: the second 'a' of "aaa" starts no match.
        { "overlapping", "aaa", "aa", "b", "ba" },
        // The value is not searched again, even when it holds the token.
        { "value holds token", "#X#.#X#", "#X#", "<#X#>", "<#X#>.<#X#>" },
        { "value completes a token", "#X#X#", "#X#", "#", "#X#" },
        { "bytes outside ASCII", "\xE9#X#\xE9", "#X#", "\x80", "\xE9\x80\xE9" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        ReplaceAll(text, c.token, c.value);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(ExtractSection, TakesTheFirstSectionWithBothMarkers)
{
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        { "plain", "head<S>body<E>tail", "<S>body<E>" },
        { "first of two", "<S>one<E>-<S>two<E>", "<S>one<E>" },
        { "end marker before the start counts not", "<E>x<S>y<E>z", "<S>y<E>" },
        { "nested start", "<S>a<S>b<E>c", "<S>a<S>b<E>" },
        { "start missing", "head body<E>tail", "" },
        { "end missing runs to the end", "head<S>body\nmore", "<S>body\nmore" },
        { "empty body", "a<S><E>b", "<S><E>" },
        { "empty text", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtractSection(c.text, "<S>", "<E>"), c.expected);
    }
}

TEST(ExtractSection, AnEndMarkerAtTheSectionStartDoesNotEndIt)
{
    // Found at position 0 of the remainder, the end marker is part of the
    // start marker; only a later one would end the section, and the first
    // match is the only one looked at.
    EXPECT_EQ(ExtractSection("x#SEC# a #SEC b", "#SEC# ", "#SEC"), "#SEC# a #SEC b");
}

struct RepeatCase {
    const char* name;
    std::string text;
    std::vector<std::string> elements;
    std::string expected;
};

TEST(RepeatSection, RepeatsTheSectionOncePerElement)
{
    const RepeatCase cases[] = {
        { "three elements", "head\n<S>[#E#]\n<E>tail\n", { "a", "b", "c" }, "head\n[a]\n[b]\n[c]\ntail\n" },
        { "no elements removes the section", "head\n<S>[#E#]\n<E>tail\n", {}, "head\ntail\n" },
        // Without the start marker the list has nowhere to go.
        { "start marker missing", "head\n[#E#]\n<E>tail\n", { "a", "b" }, "head\n[#E#]\n<E>tail\n" },
        { "end marker missing", "head <S>[#E#] tail", { "a", "b" }, "head [a] tail[b] tail" },
        { "loop marker written in the template", "#LOOP#|<S>#E#,<E>|#LOOP#", { "a", "b" }, "a,b,|a,b,|a,b," },
        { "same section twice", "<S>#E#<E>-<S>#E#<E>", { "a", "b" }, "ab-ab" },
        // Element values are not searched for placeholders again.
        { "element holds a placeholder", "<S>#E#;<E>", { "#E#", "x" }, "#E#;x;" },
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        RepeatSection(text, "<S>", "<E>", "#LOOP#", c.elements,
            [](std::string& copy, const std::string& element) { ReplaceAll(copy, "#E#", element); });
        EXPECT_EQ(text, c.expected);
    }
}

TEST(EscapeForCString, MakesBytesSafeInsideALiteral)
{
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        { "empty", "", "" },
        { "printable ASCII unchanged", " Temp: 21'C ~{}#?", " Temp: 21'C ~{}#?" },
        { "double quote", "Say \"hi\"", "Say \\\"hi\\\"" },
        { "backslash", "C:\\dir\\", "C:\\\\dir\\\\" },
        { "line feed, carriage return, tab", "a\nb\rc\td", "a\\012b\\015c\\011d" },
        { "lowest control", std::string("\x01", 1), "\\001" },
        { "unit separator", "\x1F", "\\037" },
        { "delete", "\x7F", "\\177" },
        { "e acute", "caf\xE9", "caf\\351" },
        { "first high byte", "\x80", "\\200" },
        { "degree sign", "21\xB0", "21\\260" },
        { "last byte", "\xFF", "\\377" },
        // Three digits always, so a following digit is not read into the escape.
        { "digit after an escape",
            "\xE9"
            "1",
            "\\3511" },
        { "letter after an escape", "\tx", "\\011x" },
        // "??" followed by one of =/'()!<>- is a trigraph in older C++.
        { "single question marks", "Why? Ok?", "Why? Ok?" },
        { "trigraph",
            "Really?"
            "?!",
            "Really?\\?!" },
        { "three question marks", "???", "?\\?\\?" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EscapeForCString(c.text), c.expected);
    }
}

} // namespace
