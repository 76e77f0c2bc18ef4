/*
 * Renders display ROM codes as UTF-8 through LcdRom::Character, writing each code that has no
 * character of its own as an upper-case \xHH escape.
 */
#include "liveprotocol/displaytext.h"

#include "liveprotocol/utf8.h"

#include "lcdrom/a00rom.h"

using namespace LiveProtocol;

namespace {

std::string Shown(std::string_view codes, bool escapeQuotes)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : codes) {
        const auto code = static_cast<uint8_t>(c);
        const char32_t character = LcdRom::Character(code);
        // User-defined character 0x03 becomes "\x03", and the blank 0xFE becomes "\xFE".
        if (character == LcdRom::kNothing) {
            text += "\\x";
            text += kHex[code >> 4];
            text += kHex[code & 0xF];
        } else {
            // Only the quote needs escaping, because no code shows a backslash.
            if (escapeQuotes && character == U'"')
                text += '\\';
            AppendUtf8(text, character);
        }
    }
    return text;
}

} // namespace

std::string LiveProtocol::ShownText(std::string_view codes)
{
    return Shown(codes, false);
}

std::string LiveProtocol::QuoteShown(std::string_view codes)
{
    return "\"" + Shown(codes, true) + "\"";
}
