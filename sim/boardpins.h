#pragma once

#include "liveprotocol/words.h"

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
/// The Arduino board with the controller, for messages: "Uno", "Mega 2560".
const char* BoardName(Mcu mcu);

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

/// The Arduino pin numbers of the I2C bus's data and clock lines: SDA and
/// SCL, 18 and 19 (A4, A5) on the Uno, 20 and 21 on the Mega.
int I2cDataPin(Mcu mcu);
int I2cClockPin(Mcu mcu);

/// The analog inputs a board brings out, A0 upwards: 6 on the Uno (its DIP
/// ATmega328P has no ADC6 and ADC7), 16 on the Mega 2560.
int AnalogInputCount(Mcu mcu);

/// The most pins and analog inputs any simulated board has.
inline constexpr int kMaxArduinoPin = LiveProtocol::kMaxArduinoPin;
inline constexpr int kMaxAnalogInput = LiveProtocol::kMaxAnalogInput;

/// A pin as a script or a live command names it (LiveProtocol::PinFromName
/// reads it): an Arduino pin number (13) or an analog input (A0), whose pin
/// number depends on the board.
using PinName = LiveProtocol::PinName;
/// The Arduino pin number a name stands for on the board with this
/// controller; none for a pin the board does not have.
std::optional<int> ArduinoPinNumber(Mcu mcu, const PinName& pin);
/// Why the board with this controller lacks the pin, naming the board and
/// the pins it has; "" when it has it.
std::string CheckPinFor(const PinName& pin, Mcu mcu);
