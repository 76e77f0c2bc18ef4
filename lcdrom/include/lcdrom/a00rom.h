#pragma once

#include <array>
#include <cstdint>
#include <optional>

/// The character generator ROM of the HD44780 with code page A00, the common
/// Japanese one: which Unicode character each code from 0x20 to 0xFF shows.
/// Codes below 0x20 are the eight user-defined characters and their mirrors;
/// they and the codes that show a blank or a glyph without a character of
/// its own give kNothing.
namespace LcdRom {

inline constexpr char32_t kNothing = 0;

namespace Detail {

    // 0xE0 to 0xFF. The ROM draws these 5 x 10; a display in 5 x 8 mode shows
    // their top eight rows. g, j, p, q and y with descenders would be a second
    // code for a letter ASCII already has, so they count as nothing: a text
    // asking for "g" means 0x67.
    // clang-format off
inline constexpr std::array<char32_t, 32> kCodesE0 = {
    0x03B1,   // 0xE0 α
    0x00E4,   // 0xE1 ä
    0x00DF,   // 0xE2 ß, drawn as the Greek β, which is how it is used
    0x03B5,   // 0xE3 ε
    0x00B5,   // 0xE4 µ (the micro sign; the Greek μ reads as it too)
    0x03C3,   // 0xE5 σ
    0x03C1,   // 0xE6 ρ
    kNothing, // 0xE7 g with descender
    0x221A,   // 0xE8 √
    kNothing, // 0xE9 superscript -1: two characters in one cell
    kNothing, // 0xEA j with descender
    0x02E3,   // 0xEB ˣ
    0x00A2,   // 0xEC ¢
    0x00A3,   // 0xED £
    0x00F1,   // 0xEE ñ, its tilde drawn as a bar
    0x00F6,   // 0xEF ö
    kNothing, // 0xF0 p with descender
    kNothing, // 0xF1 q with descender
    0x03B8,   // 0xF2 θ
    0x221E,   // 0xF3 ∞
    0x03A9,   // 0xF4 Ω
    0x00FC,   // 0xF5 ü
    0x03A3,   // 0xF6 Σ
    0x03C0,   // 0xF7 π
    kNothing, // 0xF8 x with a bar: no character of its own
    kNothing, // 0xF9 y with descender
    0x5343,   // 0xFA 千
    0x4E07,   // 0xFB 万
    0x5186,   // 0xFC 円
    0x00F7,   // 0xFD ÷
    kNothing, // 0xFE blank
    0x2588,   // 0xFF █
};
    // clang-format on

    struct Alias {
        char32_t character;
        uint8_t code;
    };

    // Characters that show as the glyph of a code whose own character is
    // another one.
    inline constexpr std::array<Alias, 5> kAliases = { {
        { 0x00A0, 0x20 }, // no-break space
        { 0x03B2, 0xE2 }, // Greek β
        { 0x03BC, 0xE4 }, // Greek μ
        { 0xFF65, 0xA5 }, // halfwidth katakana middle dot
        { 0xFF9F, 0xDF }, // halfwidth handakuten
    } };

} // namespace Detail

/// The character code shows on the display, or kNothing.
constexpr char32_t Character(uint8_t code)
{
    switch (code) {
    case 0x5C: return 0x00A5; // ¥ where ASCII has the backslash
    case 0x7E: return 0x2192; // → where ASCII has the tilde
    case 0x7F:
        return 0x2190; // ←
    // The katakana middle dot and the handakuten are what makers use as
    // the middle dot and the degree sign.
    case 0xA5: return 0x00B7; // ·
    case 0xDF: return 0x00B0; // °
    default: break;
    }
    if (code < 0x20 || (code >= 0x80 && code <= 0xA0))
        return kNothing;
    if (code < 0x80)
        return code;
    if (code < 0xE0)
        return 0xFF61 + (code - 0xA1); // halfwidth katakana, in JIS X 0201 order
    return Detail::kCodesE0[code - 0xE0];
}

/// The code that shows character, or nullopt when the ROM lacks it; never a
/// user-defined character.
constexpr std::optional<uint8_t> CodeFor(char32_t character)
{
    if (character == kNothing)
        return std::nullopt;
    for (const Detail::Alias& alias : Detail::kAliases) {
        if (alias.character == character)
            return alias.code;
    }
    for (int code = 0x20; code <= 0xFF; ++code) {
        if (Character(uint8_t(code)) == character)
            return uint8_t(code);
    }
    return std::nullopt;
}

} // namespace LcdRom
