// The HD44780's A00 character ROM as a table: what the codes makers need
// show, the codes that show nothing usable, and reading characters back.
#include "lcdrom/a00rom.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

struct CodeCase {
    const char* name;
    uint8_t code;
    char32_t character;

    friend void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.name; }
};

class LcdRomCode : public testing::TestWithParam<CodeCase> { };

TEST_P(LcdRomCode, ShowsItsCharacterAndIsFoundByIt)
{
    const CodeCase& c = GetParam();
    EXPECT_EQ(LcdRom::Character(c.code), c.character);
    EXPECT_EQ(LcdRom::CodeFor(c.character), std::optional<uint8_t>(c.code));
}

INSTANTIATE_TEST_SUITE_P(A00, LcdRomCode,
    testing::Values(CodeCase { "Space", 0x20, U' ' }, CodeCase { "LetterA", 0x41, U'A' },
        CodeCase { "YenWhereAsciiHasTheBackslash", 0x5C, U'\u00A5' },
        CodeCase { "RightArrowWhereAsciiHasTheTilde", 0x7E, U'\u2192' }, CodeCase { "LeftArrow", 0x7F, U'\u2190' },
        CodeCase { "MiddleDot", 0xA5, U'\u00B7' }, CodeCase { "KatakanaA", 0xB1, U'\uFF71' },
        CodeCase { "DegreeSign", 0xDF, U'\u00B0' }, CodeCase { "AUmlaut", 0xE1, U'\u00E4' },
        CodeCase { "SharpS", 0xE2, U'\u00DF' }, CodeCase { "MicroSign", 0xE4, U'\u00B5' },
        CodeCase { "CentSign", 0xEC, U'\u00A2' }, CodeCase { "PoundSign", 0xED, U'\u00A3' },
        CodeCase { "NTilde", 0xEE, U'\u00F1' }, CodeCase { "OUmlaut", 0xEF, U'\u00F6' },
        CodeCase { "Omega", 0xF4, U'\u03A9' }, CodeCase { "UUmlaut", 0xF5, U'\u00FC' },
        CodeCase { "DivisionSign", 0xFD, U'\u00F7' }, CodeCase { "FullBlock", 0xFF, U'\u2588' }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LcdRom, CodesThatShowNothingUsable)
{
    // User characters, empty cells, the blanks above 0x7F, letters with
    // descenders that ASCII already has, and glyphs of two characters.
    for (const int code : { 0x00, 0x07, 0x0F, 0x1F, 0x80, 0x9F, 0xA0, 0xE7, 0xE9, 0xEA, 0xF0, 0xF1, 0xF8, 0xF9, 0xFE })
        EXPECT_EQ(LcdRom::Character(uint8_t(code)), LcdRom::kNothing) << "code " << code;
}

TEST(LcdRom, EachCharacterHasOneCode)
{
    for (int code = 0x20; code <= 0xFF; ++code) {
        const char32_t character = LcdRom::Character(uint8_t(code));
        if (character != LcdRom::kNothing) {
            EXPECT_EQ(LcdRom::CodeFor(character), std::optional<uint8_t>(uint8_t(code))) << "code " << code;
        }
    }
}

TEST(LcdRom, OtherCharactersOfTheSameGlyph)
{
    EXPECT_EQ(LcdRom::CodeFor(U'\u03B2'), std::optional<uint8_t>(0xE2)); // Greek β
    EXPECT_EQ(LcdRom::CodeFor(U'\u03BC'), std::optional<uint8_t>(0xE4)); // Greek μ
    EXPECT_EQ(LcdRom::CodeFor(U'\uFF9F'), std::optional<uint8_t>(0xDF)); // handakuten
    EXPECT_EQ(LcdRom::CodeFor(U'\uFF65'), std::optional<uint8_t>(0xA5)); // katakana middle dot
    EXPECT_EQ(LcdRom::CodeFor(U'\u00A0'), std::optional<uint8_t>(0x20)); // no-break space
}

TEST(LcdRom, CharactersItLacks)
{
    // kNothing itself must not find a code that shows nothing.
    for (const char32_t character :
        { LcdRom::kNothing, U'\\', U'~', U'\u0001', U'\u007F', U'\u00C4', U'\u00E9', U'\u20AC', U'\U0001F600' })
        EXPECT_EQ(LcdRom::CodeFor(character), std::nullopt) << unsigned(character);
}

static_assert(LcdRom::CodeFor(U'\u00B0') == 0xDF, "usable where a constant is needed");

} // namespace
