/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 reads one character at a cursor and
 * advances the cursor only on success. AppendUtf8 writes one character as one to four bytes.
 * Decoding refuses a bad lead or continuation byte, a truncated sequence, an overlong form, a
 * surrogate or a value above 0x10FFFF, and leaves the cursor where it was.
 */
#include "liveprotocol/utf8.h"

using namespace LiveProtocol;

std::optional<char32_t> LiveProtocol::DecodeUtf8(std::string_view text, size_t& at)
{
    if (at >= text.size())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 0;
    char32_t character = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        character = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        character = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        character = lead & 0x07;
        smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    // Checks that the whole sequence fits before any continuation byte is read; it is written as a
    // subtraction because at is already known to be below size, so it cannot wrap.
    if (text.size() - at < size_t(length))
        return std::nullopt;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + size_t(i)]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        character = character << 6 | (next & 0x3F);
    }
    // Rejects overlong forms: C0 80 decodes to 0, which is below the 0x80 that a two-byte form
    // must reach.
    if (character < smallest || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return std::nullopt;
    at += size_t(length);
    return character;
}

// Expects a valid code point, and the byte count follows only from the value's size; 0x20AC is
// below 0x10000 and becomes E2 82 AC.
void LiveProtocol::AppendUtf8(std::string& text, char32_t character)
{
    auto add = [&text](char32_t bits) { text += static_cast<char>(bits); };
    if (character < 0x80) {
        add(character);
    } else if (character < 0x800) {
        add(0xC0 | character >> 6);
        add(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        add(0xE0 | character >> 12);
        add(0x80 | (character >> 6 & 0x3F));
        add(0x80 | (character & 0x3F));
    } else {
        add(0xF0 | character >> 18);
        add(0x80 | (character >> 12 & 0x3F));
        add(0x80 | (character >> 6 & 0x3F));
        add(0x80 | (character & 0x3F));
    }
}
