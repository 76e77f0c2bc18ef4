/*
 * Checks that a board wiring fits a controller. The encoder's two pins are claimed first, then
 * each trigger's button in SEL, NEXT, PREV, BACK order, then each User button. The first pin the
 * board lacks, or the first pin an earlier user already holds, returns its message; the users map
 * records who took each pin so a clash names both.
 */
#include "boardwiring.h"

#include "boardpins.h"

#include <algorithm>
#include <map>

bool CBoardWiring::HasPushButton(int pin) const
{
    // A pin listed in either vector counts, whichever trigger it serves.
    return std::find(userButtonPins.begin(), userButtonPins.end(), pin) != userButtonPins.end()
        || std::find(buttonPins.begin(), buttonPins.end(), pin) != buttonPins.end();
}

std::string CheckWiringFor(const CBoardWiring& wiring, Mcu mcu)
{
    std::map<int, std::string> users;
    if (wiring.hasEncoder) {
        users[kEncoderPinA] = "the encoder";
        users[kEncoderPinB] = "the encoder";
    }
    for (const Trigger trigger : { Trigger::Sel, Trigger::Next, Trigger::Prev, Trigger::Back }) {
        const int pin = wiring.ButtonPin(trigger);
        // -1 marks a trigger with no button, so it claims no pin.
        if (pin < 0)
            continue;
        const std::string user = std::string("the ") + LiveProtocol::TriggerName(trigger) + " button";
        if (!ArduinoPin(mcu, pin))
            return user + " is on pin " + std::to_string(pin) + ", which the " + McuName(mcu) + " board lacks";
        if (const auto it = users.find(pin); it != users.end())
            return user + " shares pin " + std::to_string(pin) + " with " + it->second;
        users[pin] = user;
    }
    // User buttons come last, so a clash with the encoder or a trigger's button names that one as
    // the holder; two User buttons on one pin also clash.
    for (const int pin : wiring.userButtonPins) {
        const std::string user = "the User button on pin " + std::to_string(pin);
        if (!ArduinoPin(mcu, pin))
            return user + " is on a pin the " + McuName(mcu) + " board lacks";
        if (const auto it = users.find(pin); it != users.end())
            return user + " shares its pin with " + it->second;
        users[pin] = user;
    }
    return {};
}
