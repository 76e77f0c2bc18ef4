/*
 * Maps Windows-1252 text to the LCD's ROM codes through a 256-entry table built once on first use,
 * turning characters the ROM lacks into blanks and listing them.
 */
#include "model/lcdromtext.h"

#include "model/cp1252.h"

#include "lcdrom/a00rom.h"

#include <array>

namespace {

const char kBlank = 0x20;
const int kLacking = -1;

std::array<int, 256> BuildCodes()
{
    std::array<int, 256> codes {};
    for (int byte = 0; byte < 256; ++byte) {
        const QString text = FromCp1252(std::string(1, static_cast<char>(byte)));
        const std::optional<uint8_t> code = LcdRom::CodeFor(text.at(0).unicode());
        codes[size_t(byte)] = code ? int(*code) : kLacking;
    }
    codes[0xBB] = 0x7E; // » as →
    codes[0xAB] = 0x7F; // « as ←
    return codes;
}

/// ROM code by Windows-1252 byte, kLacking where there is none.
const std::array<int, 256>& Codes()
{
    // The function-local static is built on the first call only.
    static const std::array<int, 256> codes = BuildCodes();
    return codes;
}

} // namespace

std::optional<uint8_t> LcdRomCode(char cp1252)
{
    const int code = Codes()[static_cast<unsigned char>(cp1252)];
    if (code == kLacking)
        return std::nullopt;
    return uint8_t(code);
}

CLcdRomText ToLcdRom(std::string_view cp1252)
{
    CLcdRomText text;
    text.codes.reserve(cp1252.size());
    for (const char c : cp1252) {
        if (const std::optional<uint8_t> code = LcdRomCode(c)) {
            text.codes += static_cast<char>(*code);
            continue;
        }
        text.codes += kBlank;
        // Each lacking character is listed once: "~x~" gives a blank for both tildes and a lacking
        // list of "~".
        if (text.lacking.find(c) == std::string::npos)
            text.lacking += c;
    }
    return text;
}
