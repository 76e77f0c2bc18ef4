#pragma once

#include "liveprotocol/words.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The triggers a design's screens and menus answer to, as scripts and
/// live commands name them.
using Trigger = LiveProtocol::Trigger;

/// The encoder's contacts, fixed by the runtime: its two outputs on the
/// external interrupt pins, its switch wired as the SEL button.
inline constexpr int kEncoderPinA = 2;
inline constexpr int kEncoderPinB = 3;

/// The board around the controller, as the sketch's objectDefs.h sets it up.
struct CBoardWiring {
    uint8_t lcdAddress = 0x27;
    int columns = 16;
    int rows = 2;
    /// Push-button pin by trigger (SEL, NEXT, PREV, BACK order); -1 where
    /// the trigger has no button.
    std::array<int, 4> buttonPins { -1, -1, -1, -1 };
    /// Push buttons whose trigger is User: the firmware hands their presses
    /// to the maker's own function.
    std::vector<int> userButtonPins;
    bool hasEncoder = false;
    /// Two clicks per pulse: the encoder also rests halfway through a cycle.
    bool encoderHalfStep = false;
    /// The firmware takes clockwise as PREV.
    bool encoderReverse = false;

    /// Whether a push button sits on the pin, a trigger's or a User one.
    bool HasPushButton(int pin) const;
    int ButtonPin(Trigger trigger) const { return buttonPins[static_cast<size_t>(trigger)]; }
    /// Whether a press of the trigger reaches the firmware.
    bool Wired(Trigger trigger) const
    {
        return ButtonPin(trigger) >= 0 || (hasEncoder && (trigger == Trigger::Next || trigger == Trigger::Prev));
    }
};

enum class Mcu;

/// What of the wiring the board with this controller cannot carry (a pin
/// it does not have, two inputs on one pin), or "".
std::string CheckWiringFor(const CBoardWiring& wiring, Mcu mcu);
