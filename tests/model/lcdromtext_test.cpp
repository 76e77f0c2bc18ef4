// Windows-1252 text as the display's character ROM (HD44780, A00) shows it:
// the code of each character, the characters the ROM lacks, and whole
// strings as the device gets them.
#include "model/lcdromtext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Writes each byte as two uppercase hex digits with single spaces between them, so "a\xDF" gives
// "61 DF" and an empty string gives "". Failed expectations then show readable bytes instead of
// raw characters above 0x7F.
std::string HexBytes(const std::string& bytes)
{
    std::string text;
    for (const char c : bytes) {
        char hex[8];
        // The byte goes through unsigned char first so that a byte such as 0xDF prints as "DF"
        // even where char is signed. Only entries after the first get a leading space, because
        // text is still empty for the first.
        std::snprintf(hex, sizeof hex, "%s%02X", text.empty() ? "" : " ", unsigned(static_cast<unsigned char>(c)));
        text += hex;
    }
    return text;
}

// One character with a ROM code. name becomes the test name and the printed parameter, cp1252 is
// the input byte and code is the expected ROM code.
struct MappedCase {
    const char* name;
    char cp1252;
    uint8_t code;

    // gtest then prints the case by its name instead of dumping the struct's bytes.
    friend void PrintTo(const MappedCase& c, std::ostream* out) { *out << c.name; }
};

// Every Windows-1252 character beyond plain ASCII that the ROM shows.
const MappedCase kMapped[] = {
    { "YenSignIsWhereAsciiHasTheBackslash", '\xA5', 0x5C },
    { "DegreeSignIsTheHandakuten", '\xB0', 0xDF },
    { "MicroSign", '\xB5', 0xE4 },
    { "MiddleDotIsTheKatakanaMiddleDot", '\xB7', 0xA5 },
    { "AUmlaut", '\xE4', 0xE1 },
    { "OUmlaut", '\xF6', 0xEF },
    { "UUmlaut", '\xFC', 0xF5 },
    { "SharpSIsTheBeta", '\xDF', 0xE2 },
    { "NTilde", '\xF1', 0xEE },
    { "DivisionSign", '\xF7', 0xFD },
    { "CentSign", '\xA2', 0xEC },
    { "PoundSign", '\xA3', 0xED },
    { "RightGuillemetIsTheRightArrow", '\xBB', 0x7E },
    { "LeftGuillemetIsTheLeftArrow", '\xAB', 0x7F },
    { "NoBreakSpaceIsABlank", '\xA0', 0x20 },
};

class LcdRomCodeMapped : public testing::TestWithParam<MappedCase> { };

TEST_P(LcdRomCodeMapped, ShowsTheCharacter)
{
    const MappedCase& c = GetParam();
    // A wrong code and a missing code (nullopt) both fail this comparison.
    EXPECT_EQ(LcdRomCode(c.cp1252), std::optional<uint8_t>(c.code));
}

// gtest requires each generated name to be unique and made only of letters, digits and
// underscores, which every name in kMapped is.
INSTANTIATE_TEST_SUITE_P(Characters, LcdRomCodeMapped, testing::ValuesIn(kMapped),
    [](const auto& info) { return std::string(info.param.name); });

// A character LcdRomCode must reject. Only the byte and a name for the test are needed.
struct LackingCase {
    const char* name;
    char cp1252;

    friend void PrintTo(const LackingCase& c, std::ostream* out) { *out << c.name; }
};

class LcdRomCodeLacking : public testing::TestWithParam<LackingCase> { };

TEST_P(LcdRomCodeLacking, HasNoCode)
{
    EXPECT_EQ(LcdRomCode(GetParam().cp1252), std::nullopt);
}

// Backslash and tilde get no code because kMapped already gives their ASCII positions 0x5C and
// 0x7E to the yen sign and the right guillemet.
INSTANTIATE_TEST_SUITE_P(Characters, LcdRomCodeLacking,
    testing::Values(LackingCase { "BackslashBecause0x5CIsTheYen", '\\' },
        LackingCase { "TildeBecause0x7EIsTheArrow", '~' }, LackingCase { "DeleteIsNoArrow", '\x7F' },
        LackingCase { "NulIsNoUserCharacter", '\0' }, LackingCase { "LineFeed", '\n' },
        LackingCase { "EuroSign", '\x80' }, LackingCase { "UndefinedByte", '\x81' },
        LackingCase { "CapitalAUmlaut", '\xC4' }, LackingCase { "EAcute", '\xE9' }, LackingCase { "Bullet", '\x95' },
        LackingCase { "MultiplicationSign", '\xD7' }),
    [](const auto& info) { return std::string(info.param.name); });

// Checks all 256 bytes against one table. Bytes 0x20..0x7D map to themselves except the backslash,
// kMapped adds its entries, and every other byte must give nullopt. So 0x41 gives 0x41, 0x5C, 0x7E
// and 0x7F give nullopt, and 0xB0 gives 0xDF.
TEST(LcdRomCode, PrintableAsciiIsItselfAndNothingElseMaps)
{
    std::map<unsigned char, uint8_t> expected;
    for (int byte = 0x20; byte <= 0x7D; ++byte) {
        if (byte != '\\')
            expected[static_cast<unsigned char>(byte)] = uint8_t(byte);
    }
    // Every kMapped key is above 0x7F, so none of them replaces an ASCII entry added above.
    for (const MappedCase& c : kMapped)
        expected[static_cast<unsigned char>(c.cp1252)] = c.code;
    for (int byte = 0; byte < 256; ++byte) {
        // Each failure names its byte, for example "byte B0".
        SCOPED_TRACE("byte " + HexBytes(std::string(1, static_cast<char>(byte))));
        const auto it = expected.find(static_cast<unsigned char>(byte));
        const std::optional<uint8_t> want = it == expected.end() ? std::nullopt : std::optional<uint8_t>(it->second);
        EXPECT_EQ(LcdRomCode(static_cast<char>(byte)), want);
    }
}

// A whole-string case. codes is the expected ROM bytes, with a blank for each character that has
// no code. lacking holds each such character once, in order of first appearance: "\x80~\x80\\~"
// gives five blanks and "\x80~\\".
struct TextCase {
    const char* name;
    std::string cp1252;
    std::string codes;
    std::string lacking;

    friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
};

class LcdRomText : public testing::TestWithParam<TextCase> { };

TEST_P(LcdRomText, CodesAndTheLackingCharacters)
{
    const TextCase& c = GetParam();
    const CLcdRomText text = ToLcdRom(c.cp1252);
    // Both sides are compared as hex text, so a mismatch shows exactly which byte differs.
    EXPECT_EQ(HexBytes(text.codes), HexBytes(c.codes));
    EXPECT_EQ(HexBytes(text.lacking), HexBytes(c.lacking));
}

INSTANTIATE_TEST_SUITE_P(Strings, LcdRomText,
    testing::Values(TextCase { "Empty", "", "", "" }, TextCase { "PlainAscii", "Main 1/3", "Main 1/3", "" },
        TextCase { "Temperature",
            "21.5\xB0"
            "C",
            "21.5\xDF"
            "C",
            "" },
        TextCase { "GermanWord",
            "Gr\xFC\xDF"
            "e",
            "Gr\xF5\xE2"
            "e",
            "" },
        TextCase { "ArrowsFromGuillemets",
            "\xAB"
            "Back \xBB",
            "\x7F"
            "Back \x7E",
            "" },
        TextCase { "LackingBecomeBlanks", "a~b\\c", "a b c", "~\\" },
        TextCase { "EachLackingCharacterOnceInOrder", "\x80~\x80\\~", "     ", "\x80~\\" },
        TextCase { "OnlyLacking", "\xC4", " ", "\xC4" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
