#pragma once

#include "boardpins.h"
#include "boardwiring.h"

#include <string>
#include <string_view>
#include <vector>

/// One line of an mlsim script.
struct CScriptStep {
    enum class Kind {
        Wait,
        Press,
        PressPin,
        Turn,
        Expect,
        ExpectSerial,
        Analog,
        ExpectPin,
        ExpectWrites,
        Dump,
        Display,
        Nack,
        HoldSda,
        ExpectGap,
        PowerCycle,
        EraseEeprom,
        CutPower,
        ExpectEepromWrites
    };
    /// What a display step does to the display.
    enum class DisplayChange { Absent, Present, PowerCycle };

    Kind kind = Kind::Dump;
    /// Where it stands in the script, from 1.
    int line = 0;
    /// Wait, HoldSda: simulated milliseconds. ExpectGap: the longest gap
    /// allowed, in milliseconds.
    long ms = 0;
    /// Press: the trigger.
    Trigger trigger = Trigger::Sel;
    /// Turn: detents, positive clockwise.
    int detents = 0;
    /// Expect: the display row, from 0.
    int row = 0;
    /// Expect: the display's ROM codes the row should show. ExpectSerial:
    /// the bytes as written. Escapes resolved in both.
    std::string text;
    /// Analog: an analog input; ExpectPin, PressPin: any pin. Whether the board has
    /// it is for CheckScript.
    PinName pin;
    /// Analog: the input's voltage, 0 to 5000 millivolts.
    int millivolts = 0;
    /// ExpectPin: the level the pin should be driven to.
    bool high = false;
    /// ExpectWrites: the characters the display should have taken since the
    /// previous such step, and its cursor moves (-1: not checked).
    int characters = 0;
    int moves = -1;
    /// Display: what happens to it.
    DisplayChange display = DisplayChange::Present;
    /// Nack: how many bytes the bus refuses. CutPower: the EEPROM write,
    /// from 1, at which the power goes. ExpectEepromWrites: the bytes the
    /// program should have written to the EEPROM.
    int bytes = 0;
};

/// A script read from its text, or the first line that could not be read.
struct CScript {
    std::vector<CScriptStep> steps;
    /// Empty when every line was understood.
    std::string error;
    int errorLine = 0;
};

/// Reads a script, one step a line:
///   wait MS | press SEL|NEXT|PREV|BACK | turn +N | turn -N
///   expect ROW "TEXT" | expect-serial "TEXT" | dump
///   analog A0..A15 VOLTS | expect-pin PIN HIGH|LOW
///   expect-writes CHARACTERS [MOVES]
///   display absent|present|power-cycle | nack BYTES | hold-sda MS
///   expect-gap MS
///   power-cycle | erase-eeprom | cut-power-at-eeprom-write N
///   expect-eeprom-writes N
/// A # outside a text starts a comment; blank lines are passed over.
/// VOLTS is a decimal number from 0 to 5, kept to the millivolt; a value
/// outside that range is an error rather than clamped, since a script that
/// asks for 6 V is wrong about the circuit. PIN is an Arduino pin number
/// (13) or an analog input (A0, a0).
/// Texts are quoted; inside, \" \n \r \t and \xHH stand for one byte each.
/// An expect text is UTF-8 and compares by what the display shows: each
/// character becomes the code of the display's ROM (HD44780, A00) that shows
/// it (° 0xDF, ä 0xE1, → 0x7E, ¥ 0x5C) and \xHH is one raw code. A character
/// the ROM lacks is an error, as the step could never pass: \ and ~ among
/// them, as the ROM has ¥ and → at their codes. An expect-serial text is the
/// bytes as written, \\ a backslash.
CScript ParseScript(std::string_view text);
