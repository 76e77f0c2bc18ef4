#pragma once

#include "boardpins.h"

#include <cstdint>
#include <string>
#include <vector>

/// Where Debian's arduino-core-avr keeps the AVR core: boards.txt and the
/// bootloaders folder.
inline constexpr const char* kDefaultAvrCore = "/usr/share/arduino/hardware/arduino/avr";

/// A board as it leaves the shop: which bootloader it carries, where that
/// starts, and how fast it talks. All of it read from the core's boards.txt,
/// never from a table of ours, so what mlsim plays is what avrdude expects.
struct CFreshBoard {
    std::string id; // "uno", "nano-old": the name mlsim takes
    Mcu mcu = Mcu::Atmega328p;
    std::string bootloader; // the image's path
    uint8_t highFuse = 0;
    /// Byte address of the boot section the BOOTRST fuse starts from.
    uint32_t bootStart = 0;
    long uploadSpeed = 0;
    std::string protocol;
};

/// The boards mlsim can be: uno, nano, nano-old (the Nano's old
/// bootloader) and mega (Mega 2560), as boards.txt names their menus.
const char* FreshBoardNames();

/// The board id's settings from the core folder's boards.txt; returns what
/// is wrong (unknown board, unreadable file, a setting missing), or "".
std::string ReadFreshBoard(const std::string& coreFolder, const std::string& id, CFreshBoard& board);

/// The boot section's start for a controller and its high fuse: BOOTSZ
/// (bits 2..1) picks its size, at the top of the flash.
uint32_t BootSectionStart(Mcu mcu, uint8_t highFuse);

/// A run of bytes an Intel HEX file puts at an address.
struct CHexChunk {
    uint32_t address = 0;
    std::string bytes;
};

/// Reads Intel HEX text: data, end of file, and the segment and linear
/// address records (the core's images use all of them). Returns what is
/// wrong with it (a bad checksum, a record it does not know), or "".
std::string ParseIntelHex(const std::string& text, std::vector<CHexChunk>& chunks);
