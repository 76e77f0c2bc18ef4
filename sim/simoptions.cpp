/*
 * Turns mlsim's argument list into CSimOptions, and lays the given overrides over the wiring the
 * header describes. ParseSimOptions walks the arguments once. Plain flags set booleans, and each
 * --name option takes its value from after '=' or from the next argument, then passes it to
 * ReadOption. One bare argument is kept as the firmware. After the walk it checks how the options
 * combine, and Override later copies only the overrides that were actually set onto a
 * CBoardWiring.
 */
#include "simoptions.h"

#include "objectdefs.h"

namespace {

/// Reads the value of one option; returns what is wrong with it, or "".
std::string ReadOption(const std::string& name, const std::string& value, CSimOptions& options)
{
    // Every check comes before its assignment, so a rejected value leaves options as they were.
    if (name == "--mcu") {
        const std::optional<Mcu> mcu = McuFromName(value);
        if (!mcu)
            return "unknown MCU \"" + value + "\" (atmega328p or atmega2560)";
        options.mcu = *mcu;
    } else if (name == "--script") {
        options.script = value;
    } else if (name == "--board") {
        options.board = value;
    } else if (name == "--core") {
        options.coreFolder = value;
    } else if (name == "--eeprom") {
        options.eeprom = value;
    } else if (name == "--defs") {
        options.defs = value;
    } else if (name == "--lcd-addr") {
        const std::optional<long> address = NumberInRange(value, 0, 0x7F);
        if (!address)
            return "--lcd-addr takes a 7-bit I2C address such as 0x27 or 0x3F, not \"" + value + "\"";
        options.lcdAddress = static_cast<uint8_t>(*address);
    } else if (name == "--lcd-size") {
        // The value is split at the first 'x': "16x2" gives 16 columns and 2 rows, and with no 'x'
        // both stay empty and the value is rejected.
        const size_t x = value.find('x');
        const bool split = x != std::string::npos;
        const std::optional<long> columns = split ? NumberInRange(value.substr(0, x), 1, 20) : std::nullopt;
        const std::optional<long> rows = split ? NumberInRange(value.substr(x + 1), 1, 4) : std::nullopt;
        if (!columns || !rows)
            return "--lcd-size takes COLUMNSxROWS, up to 20x4, not \"" + value + "\"";
        options.columns = int(*columns);
        options.rows = int(*rows);
    } else if (name == "--button") {
        // The value is split at the first '=': "NEXT=7" stores pin 7 for that trigger, and
        // "NEXT=none" stores -1, which means no button; without '=' both halves are empty and the
        // value is rejected.
        const size_t equals = value.find('=');
        const std::optional<Trigger> trigger
            = equals == std::string::npos ? std::nullopt : LiveProtocol::TriggerFromName(value.substr(0, equals));
        const std::string pin = equals == std::string::npos ? std::string() : value.substr(equals + 1);
        const std::optional<long> number = pin == "none" ? std::optional<long>(-1) : NumberInRange(pin, 0, 255);
        if (!trigger || !number)
            return "--button takes TRIGGER=PIN or TRIGGER=none (SEL, NEXT, PREV, BACK), not \"" + value + "\"";
        options.buttonPins[static_cast<size_t>(*trigger)] = int(*number);
    } else if (name == "--encoder") {
        if (value != "none" && value != "1" && value != "2")
            return "--encoder takes 1 or 2 (clicks per pulse) or none, not \"" + value + "\"";
        // none is stored as 0, which Override reads as no encoder; an unset optional instead keeps
        // the header's encoder.
        options.encoderClicks = value == "none" ? 0 : value == "1" ? 1 : 2;
    } else {
        return "unknown option " + name;
    }
    return {};
}

} // namespace

void CSimOptions::Override(CBoardWiring& wiring) const
{
    // Each override is optional, and an empty one keeps the wiring as the header gave it.
    if (lcdAddress)
        wiring.lcdAddress = *lcdAddress;
    if (columns)
        wiring.columns = *columns;
    if (rows)
        wiring.rows = *rows;
    // One slot per trigger, indexed as ReadOption stored it; a slot holding -1 replaces the
    // header's pin with no button.
    for (size_t trigger = 0; trigger < buttonPins.size(); ++trigger) {
        if (buttonPins[trigger])
            wiring.buttonPins[trigger] = *buttonPins[trigger];
    }
    // 0 removes the encoder and also clears half-step; 2 sets half-step, and 1 turns it off.
    if (encoderClicks) {
        wiring.hasEncoder = *encoderClicks != 0;
        wiring.encoderHalfStep = *encoderClicks == 2;
    }
    // The option can only turn reversal on; when it is false the header's setting stands.
    if (encoderReverse)
        wiring.encoderReverse = true;
}

std::string ParseSimOptions(const std::vector<std::string>& args, CSimOptions& options)
{
    // options.mcu has a default, so it cannot show whether --mcu was given; this flag records that
    // instead.
    bool haveMcu = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help ends the walk at once: later arguments go unchecked and no error is returned.
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            return {};
        }
        if (arg == "--encoder-reverse") {
            options.encoderReverse = true;
            continue;
        }
        if (arg == "--interactive") {
            options.interactive = true;
            continue;
        }
        if (arg == "--serial-pty") {
            options.serialPty = true;
            continue;
        }
        // A bare "--" fails this size test and is reported below as an unknown option.
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            // --name value or --name=value
            const size_t equals = arg.find('=');
            // With no '=', substr up to npos takes the whole argument as the name; "--mcu
            // atmega2560" then takes the next argument as the value, even if it starts with
            // dashes.
            const std::string name = arg.substr(0, equals);
            std::string value;
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return name + " needs a value";
            }
            if (std::string error = ReadOption(name, value, options); !error.empty())
                return error;
            // This is set only after ReadOption accepts the value, so a rejected --mcu never
            // counts as given.
            haveMcu = haveMcu || name == "--mcu";
            continue;
        }
        if (arg != "-" && arg.size() > 1 && arg[0] == '-')
            return "unknown option " + arg;
        // A second bare argument is an error rather than replacing the first.
        if (!options.elf.empty())
            return "one firmware at a time: \"" + options.elf + "\" and \"" + arg + "\"";
        options.elf = arg;
    }
    if (!options.board.empty()) {
        // The board's controller is the one boards.txt gives it.
        if (!options.elf.empty() || haveMcu)
            return "--board starts a board with its bootloader alone: no firmware and no --mcu";
    } else if (options.elf.empty()) {
        return "no firmware: name the ELF that arduino-builder built";
    } else if (!haveMcu) {
        return "--mcu is needed: atmega328p (Uno) or atmega2560 (Mega 2560)";
    }
    // These checks run after the walk, so the order of the flags on the command line does not
    // matter.
    if (options.serialPty && !options.interactive)
        return "--serial-pty needs --interactive: programs on the terminal expect the board in real time";
    if (options.interactive && !options.script.empty())
        return "--interactive takes its steps from standard input, not from --script";
    return {};
}
