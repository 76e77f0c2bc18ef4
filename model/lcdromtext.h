#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The code of the display's character ROM (HD44780, code page A00) that
/// shows a Windows-1252 character, or nullopt when the ROM lacks it. The
/// ROM has ¥ where ASCII has the backslash and arrows where it has ~ and
/// DEL, so '\\' and '~' are among the characters it lacks. Windows-1252 has
/// no arrows, so » stands for → (0x7E) and « for ← (0x7F): the nearest
/// characters a maker can type for the arrows menus use.
std::optional<uint8_t> LcdRomCode(char cp1252);

/// A Windows-1252 text as the display gets it.
struct CLcdRomText {
    /// One ROM code per character; a character the ROM lacks is a blank.
    std::string codes;
    /// The characters the ROM lacks, in Windows-1252, each once and in the
    /// order they first appear; empty when the display shows the whole text.
    std::string lacking;
};

CLcdRomText ToLcdRom(std::string_view cp1252);
