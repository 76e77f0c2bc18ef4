// The display's ROM codes as text: UTF-8 both ways, what dump and a failed
// expect print, and expect steps compared by what the display shows.
#include "script.h"
#include "scriptrunner.h"

#include "liveprotocol/displaytext.h"
#include "liveprotocol/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One input for DecodeUtf8 and what it should yield; each valid case holds exactly one whole
// character, so a pass must consume every byte.
struct DecodeCase {
    const char* name;
    std::string bytes;
    /// nullopt: no character starts at the first byte.
    std::optional<char32_t> character;

    // Gives gtest the case name to print, so a failure does not dump raw bytes.
    friend void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }
};

class SimUtf8Decode : public testing::TestWithParam<DecodeCase> { };

TEST_P(SimUtf8Decode, ReadsOneCharacterOrNone)
{
    const DecodeCase& c = GetParam();
    // The read position is passed by reference: DecodeUtf8 moves it past the character it reads,
    // and on a failed read the test requires it to stay at 0.
    size_t at = 0;
    EXPECT_EQ(LiveProtocol::DecodeUtf8(c.bytes, at), c.character);
    EXPECT_EQ(at, c.character ? c.bytes.size() : 0u);
}

// Valid cases cover one to four bytes; the rest cover leads and sequences that must be refused.
// The final lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(Sequences, SimUtf8Decode,
    testing::Values(DecodeCase { "Ascii", "A", U'A' }, DecodeCase { "TwoBytes", "\xC2\xB0", U'\u00B0' },
        DecodeCase { "ThreeBytes", "\xE2\x86\x92", U'\u2192' },
        DecodeCase { "FourBytes", "\xF0\x9F\x98\x80", U'\U0001F600' },
        DecodeCase { "StrayContinuation", "\x80", std::nullopt },
        DecodeCase { "Windows1252Byte", "\xE9t", std::nullopt }, DecodeCase { "CutShort", "\xE2\x86", std::nullopt },
        DecodeCase { "Overlong", "\xC0\xAF", std::nullopt }, DecodeCase { "Surrogate", "\xED\xA0\x80", std::nullopt },
        DecodeCase { "BeyondUnicode", "\xF4\x90\x80\x80", std::nullopt },
        DecodeCase { "NoSuchLead", "\xFF", std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimUtf8, WhatIsAppendedDecodesBack)
{
    // The edges of each encoded length: 0x0080 and 0x07FF bound two bytes, 0x0800 starts three,
    // 0x10000 starts four, and 0x10FFFF is the last code point. U'\0' must encode and read back
    // like any other character.
    for (const char32_t character :
        { U'\0', U'~', U'\u0080', U'\u07FF', U'\u0800', U'\uFFFD', U'\U00010000', U'\U0010FFFF' }) {
        std::string text;
        LiveProtocol::AppendUtf8(text, character);
        size_t at = 0;
        // Streams the code point as a number so a failure says which character broke.
        EXPECT_EQ(LiveProtocol::DecodeUtf8(text, at), std::optional<char32_t>(character)) << unsigned(character);
        EXPECT_EQ(at, text.size());
    }
}

// Maps bytes as the display's ROM codes to the UTF-8 text that ShownText should give for them.
struct ShownCase {
    const char* name;
    std::string codes;
    const char* shown;

    friend void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }
};

class SimShownText : public testing::TestWithParam<ShownCase> { };

TEST_P(SimShownText, IsWhatTheGlassShows)
{
    EXPECT_EQ(LiveProtocol::ShownText(GetParam().codes), GetParam().shown);
}

// Most ASCII codes pass through unchanged, but 0x5C, 0x7E and 0x7F show other glyphs. Codes
// without a glyph of their own come out as \xNN escapes. The two-argument string keeps the NUL
// that a plain literal would end on.
INSTANTIATE_TEST_SUITE_P(Codes, SimShownText,
    testing::Values(ShownCase { "Ascii", "Main 1/3", "Main 1/3" },
        ShownCase { "DegreeSign",
            "21.5\xDF"
            "C",
            "21.5°C" },
        ShownCase { "Umlauts", "K\xE1se \xEF\xF5", "Käse öü" },
        ShownCase { "ArrowsWhereAsciiHasTildeAndDelete",
            "\x7E"
            "a\x7F",
            "→a←" },
        ShownCase { "YenWhereAsciiHasTheBackslash", "\x5C", "¥" }, ShownCase { "SharpSAndMicro", "\xE2\xE4", "ßµ" },
        ShownCase { "Katakana", "\xB1\xDD", "ｱﾝ" }, ShownCase { "FullBlockOfUnwrittenCells", "\xFF\xFF", "██" },
        ShownCase { "UserCharactersEscaped", std::string("\x00\x07", 2), "\\x00\\x07" },
        ShownCase { "BlanksOtherThanTheSpaceEscaped", "\xA0\xFE", "\\xA0\\xFE" },
        ShownCase { "DescenderLettersEscapedApartFromAscii", "\xE7g", "\\xE7g" },
        ShownCase { "QuoteAsItIs", "\"", "\"" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimQuoteShown, EveryCodeReadsBackThroughAnExpect)
{
    std::string codes;
    // An int counter, because a char loop cannot reach 256 to stop.
    for (int code = 0; code < 256; ++code)
        codes += static_cast<char>(code);
    const std::string quoted = LiveProtocol::QuoteShown(codes);
    // Feeding QuoteShown's output back through the script parser checks that every glyph and
    // escape reads back as the same code.
    const CScript script = ParseScript("expect 0 " + quoted);
    // ASSERT, because the lines below index the first step.
    ASSERT_EQ(script.error, "") << quoted;
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].text, codes) << quoted;
}

/// The expect step of one script line.
CScriptStep ExpectStep(const std::string& line)
{
    // Reports a parse error here; a default step is still returned, so the caller's comparison
    // fails instead of crashing.
    const CScript script = ParseScript(line);
    EXPECT_EQ(script.error, "") << line;
    return script.steps.empty() ? CScriptStep() : script.steps.front();
}

struct CompareCase {
    const char* name;
    const char* line;
    /// What the display's second row holds, unpadded.
    std::string row;
    bool matches;
    // The quoted text a failed expect prints, padded to the row's 12 cells.
    const char* expected;
    const char* shown;

    friend void PrintTo(const CompareCase& c, std::ostream* out) { *out << c.name; }
};

class SimCompareRow : public testing::TestWithParam<CompareCase> { };

TEST_P(SimCompareRow, ComparesByWhatTheDisplayShows)
{
    const CompareCase& c = GetParam();
    // Each row is padded with spaces to the 12-cell width, so every row given here must hold at
    // most 12 codes. Row 0 is fixed and only row 1 is compared.
    const std::vector<std::string> rows { "Main        ", c.row + std::string(12 - c.row.size(), ' ') };
    const CRowComparison comparison = CompareRow(ExpectStep(c.line), rows, 12);
    EXPECT_EQ(comparison.matches, c.matches);
    EXPECT_EQ(comparison.expected, c.expected);
    EXPECT_EQ(comparison.shown, c.shown);
}

// The RawCodeMatchesToo case checks that an escaped code in the script matches the same ROM code
// that the ä spelling matches.
INSTANTIATE_TEST_SUITE_P(Rows, SimCompareRow,
    testing::Values(CompareCase { "DegreeSign", "expect 1 \"21.5°C\"",
                        "21.5\xDF"
                        "C",
                        true, "\"21.5°C      \"", "\"21.5°C      \"" },
        CompareCase { "AUmlaut", "expect 1 \"Käse\"", "K\xE1se", true, "\"Käse        \"", "\"Käse        \"" },
        CompareCase {
            "RawCodeMatchesToo", R"(expect 1 "K\xE1se")", "K\xE1se", true, "\"Käse        \"", "\"Käse        \"" },
        // A Windows-1252 byte sent as it is shows the ROM's glyph of that
        // code: ° (0xB0) is a katakana long vowel mark, ä (0xE4) µ.
        CompareCase { "Windows1252DegreeByteIsNoDegreeSign", "expect 1 \"21.5°C\"",
            "21.5\xB0"
            "C",
            false, "\"21.5°C      \"", "\"21.5ｰC      \"" },
        CompareCase { "Windows1252UmlautByteIsMu", "expect 1 \"Käse\"", "K\xE4se", false, "\"Käse        \"",
            "\"Kµse        \"" },
        CompareCase { "PaddingIsPartOfTheRow", "expect 1 \"K\"", "Kx", false, "\"K           \"", "\"Kx          \"" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimDump, ShowsEachCodeAsItsCharacterInsideBarsOfTheDisplaysWidth)
{
    // Seven codes a row; the escaped user character widens its row only.
    const std::vector<std::string> rows { "21.5\xDF"
                                          "C ",
        "K\xE1se\x01\xFF " };
    // The seven dashes come from the code count, not from the printed width: \x01 prints as four
    // characters and 0xFF prints as a full block.
    EXPECT_EQ(FramedRows(rows), "+-------+\n|21.5°C |\n|Käse\\x01█ |\n+-------+\n");
}

} // namespace
