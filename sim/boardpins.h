#pragma once

#include <optional>
#include <string>

/// The controllers the simulated boards carry.
enum class Mcu {
    Atmega328p, // Arduino Uno
    Atmega2560, // Arduino Mega 2560
};

/// The simavr name of a controller ("atmega328p").
const char* McuName(Mcu mcu);
/// The controller for a name as the command line takes it; none if unknown.
std::optional<Mcu> McuFromName(const std::string& name);

/// Where an Arduino pin number is on the chip.
struct PortPin {
    char port; // 'A'..'L'
    int bit;
};

/// The port and bit behind an Arduino pin number on the board with this
/// controller, as the Arduino core's pin tables have it; none for a pin the
/// board does not have. The Uno and the Mega put the same numbers on
/// different ports, so a button test on the wrong board fails.
std::optional<PortPin> ArduinoPin(Mcu mcu, int pin);
