/*
 * Converts between Windows-1252 byte strings and Qt UTF-16 text, using one table for bytes 0x80 to
 * 0x9F while every other byte maps to the code point of the same value. Decoding never fails;
 * strict encoding gives up at the first unit it cannot map, and the lossy form puts '?' there
 * instead. Upper-casing works directly on the bytes.
 */
#include "model/cp1252.h"

#include <array>

namespace {

// Unicode code points of bytes 0x80 to 0x9F; the rest map to themselves.
// clang-format off
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

char16_t ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

std::optional<char> FromUnicode(char16_t unit)
{
    // Units below 0x80 and from 0xA0 to 0xFF are their own byte; anything else must be found in
    // the table, where index i stands for byte 0x80 + i.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == unit)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

} // namespace

QString FromCp1252(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes)
        text.append(QChar(ToUnicode(static_cast<unsigned char>(c))));
    return text;
}

std::optional<std::string> ToCp1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        const std::optional<char> byte = FromUnicode(c.unicode());
        // One unmappable character rejects the whole string rather than yielding a partial result.
        if (!byte)
            return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}

qsizetype FirstNonCp1252(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!FromUnicode(text.at(i).unicode()))
            return i;
    }
    return -1;
}

std::string ToCp1252Lossy(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character and becomes one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        bytes += FromUnicode(c.unicode()).value_or('?');
    }
    return bytes;
}

std::string UpperCp1252(std::string_view bytes)
{
    std::string upper(bytes);
    for (char& c : upper) {
        const auto byte = static_cast<unsigned char>(c);
        // ASCII letters and the accented range move down by 0x20, bytes 0x9A, 0x9C and 0x9E move
        // down by 0x10, and 0xFF becomes 0x9F; every other byte, digits and punctuation included,
        // is left unchanged.
        if (byte >= 'a' && byte <= 'z')
            c = static_cast<char>(byte - 0x20);
        else if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) // à..þ except ÷
            c = static_cast<char>(byte - 0x20);
        else if (byte == 0x9A || byte == 0x9C || byte == 0x9E) // š œ ž
            c = static_cast<char>(byte - 0x10);
        else if (byte == 0xFF) // ÿ
            c = static_cast<char>(0x9F);
    }
    return upper;
}
