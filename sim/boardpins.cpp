/*
 * Maps Arduino pin numbers to the port and bit behind them on the Uno and the Mega, using two
 * tables indexed by pin number whose entries are a port letter followed by a bit digit. Pin counts
 * come from the table sizes. Analog inputs are numbered after the digital pins, so the first
 * analog pin is the pin count minus the analog input count. Every function picks its answer by
 * whether the controller is the 2560, and treats anything else as the 328P.
 */
#include "boardpins.h"

#include <iterator>

namespace {

// The Uno's digital pins 0..19 (A0..A5 are 14..19).
const char* const kUnoPins[] = { "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "B0", "B1", "B2", "B3", "B4", "B5",
    "C0", "C1", "C2", "C3", "C4", "C5" };

// The Mega's digital pins 0..69 (A0..A15 are 54..69).
const char* const kMegaPins[] = { "E0", "E1", "E4", "E5", "G5", "E3", "H3", "H4", "H5", "H6", "B4", "B5", "B6", "B7",
    "J1", "J0", "H1", "H0", "D3", "D2", "D1", "D0", "A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "C7", "C6", "C5",
    "C4", "C3", "C2", "C1", "C0", "D7", "G2", "G1", "G0", "L7", "L6", "L5", "L4", "L3", "L2", "L1", "L0", "B3", "B2",
    "B1", "B0", "F0", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "K0", "K1", "K2", "K3", "K4", "K5", "K6", "K7" };

// Ties the shared maximum to the Mega table: its 70 entries make kMaxArduinoPin 69, so a Uno pin
// number always fits too.
static_assert(std::size(kMegaPins) == kMaxArduinoPin + 1, "the Mega has the most pins");

int PinCount(Mcu mcu)
{
    return mcu == Mcu::Atmega2560 ? int(std::size(kMegaPins)) : int(std::size(kUnoPins));
}

/// Both boards number their analog inputs after the digital pins.
int FirstAnalogPin(Mcu mcu)
{
    // Uno: 20 - 6 = 14, so A0 is pin 14; Mega: 70 - 16 = 54.
    return PinCount(mcu) - AnalogInputCount(mcu);
}

} // namespace

const char* McuName(Mcu mcu)
{
    return mcu == Mcu::Atmega2560 ? "atmega2560" : "atmega328p";
}

std::optional<Mcu> McuFromName(const std::string& name)
{
    for (const Mcu mcu : { Mcu::Atmega328p, Mcu::Atmega2560 }) {
        if (name == McuName(mcu))
            return mcu;
    }
    return std::nullopt;
}

const char* BoardName(Mcu mcu)
{
    return mcu == Mcu::Atmega2560 ? "Mega 2560" : "Uno";
}

std::optional<PortPin> ArduinoPin(Mcu mcu, int pin)
{
    if (pin < 0 || pin >= PinCount(mcu))
        return std::nullopt;
    const char* name = mcu == Mcu::Atmega2560 ? kMegaPins[pin] : kUnoPins[pin];
    // "B5" gives port 'B', bit 5; subtracting '0' works because every bit is a single digit.
    return PortPin { name[0], name[1] - '0' };
}

int AnalogInputCount(Mcu mcu)
{
    return mcu == Mcu::Atmega2560 ? 16 : 6;
}

int I2cDataPin(Mcu mcu)
{
    return mcu == Mcu::Atmega2560 ? 20 : 18;
}

int I2cClockPin(Mcu mcu)
{
    return mcu == Mcu::Atmega2560 ? 21 : 19;
}

std::optional<int> ArduinoPinNumber(Mcu mcu, const PinName& pin)
{
    // The bound depends on the kind of name: on the Uno, A6 fails against 6 analog inputs, while
    // plain pin 19 passes against 20 pins.
    if (pin.number < 0 || pin.number >= (pin.analog ? AnalogInputCount(mcu) : PinCount(mcu)))
        return std::nullopt;
    // A0 becomes 14 on the Uno; A15 becomes 69 on the Mega.
    return pin.analog ? FirstAnalogPin(mcu) + pin.number : pin.number;
}

std::string CheckPinFor(const PinName& pin, Mcu mcu)
{
    if (ArduinoPinNumber(mcu, pin))
        return {};
    const std::string board = std::string("the ") + McuName(mcu) + " board (" + BoardName(mcu) + ")";
    const std::string lastAnalog = "A" + std::to_string(AnalogInputCount(mcu) - 1);
    if (pin.analog)
        return board + " has no " + LiveProtocol::PinLabel(pin) + ": its analog inputs are A0 to " + lastAnalog;
    // For a missing plain pin on the Uno the message ends "its pins are 0 to 19 (A0 to A5 are 14
    // to 19)".
    return board + " has no pin " + LiveProtocol::PinLabel(pin) + ": its pins are 0 to "
        + std::to_string(PinCount(mcu) - 1) + " (A0 to " + lastAnalog + " are " + std::to_string(FirstAnalogPin(mcu))
        + " to " + std::to_string(PinCount(mcu) - 1) + ")";
}
