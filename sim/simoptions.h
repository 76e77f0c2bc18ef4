#pragma once

#include "boardpins.h"
#include "boardwiring.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

/// The command line of mlsim, read but not yet acted on.
struct CSimOptions {
    bool help = false;
    std::string elf;
    Mcu mcu = Mcu::Atmega328p;
    std::string script; // "" runs for a while and dumps; "-" is standard input
    std::string defs; // "" looks beside the ELF
    /// Runs live: commands on standard input, changes on standard output.
    bool interactive = false;
    /// A board fresh from the shop ("uno", "nano-old"): its bootloader from
    /// the core in coreFolder and no program; "" runs the ELF.
    std::string board;
    std::string coreFolder;
    /// Joins the serial port to a pseudo-terminal.
    bool serialPty = false;
    /// The board's EEPROM: read before the run (when the file exists) and
    /// written back after it; "" for a new board's, kept nowhere.
    std::string eeprom;

    // Overrides of what objectDefs.h says.
    std::optional<uint8_t> lcdAddress;
    std::optional<int> columns;
    std::optional<int> rows;
    /// Per trigger: a pin, -1 for no button, none to keep the header's.
    std::array<std::optional<int>, 4> buttonPins;
    /// 0 for none, 1 or 2 clicks per pulse.
    std::optional<int> encoderClicks;
    bool encoderReverse = false;

    /// Applies the overrides to the wiring the header gave.
    void Override(CBoardWiring& wiring) const;
};

/// Reads mlsim's arguments (without the program name); returns what is
/// wrong with them, or "".
std::string ParseSimOptions(const std::vector<std::string>& args, CSimOptions& options);
