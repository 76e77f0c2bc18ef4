#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// An HD44780 character display controller as a PCF8574 backpack drives it:
/// the expander's outputs P0 RS, P1 RW, P2 E, P3 backlight and P4..P7 on
/// D4..D7. It starts in 8-bit mode as after power-on, follows the reset
/// sequence into 4-bit mode, and keeps DDRAM as the real controller does, so
/// that the text on the glass can be read back row by row. Timing that a real
/// controller would not survive (an instruction while it is still busy, a
/// reset sequence sent too early or too fast) is counted, not forgiven.
class CHd44780 {
public:
    CHd44780(int columns, int rows);

    /// The expander drove new levels on its outputs at the given time; the
    /// controller latches D7..D4 when E falls.
    void OnExpanderOutput(uint8_t pins, double timeUs);

    /// The visible text: one string per row, the DDRAM bytes as they are
    /// (0xFF where nothing was written since power-on, as garbage shows).
    std::vector<std::string> Rows() const;
    int Columns() const { return m_columns; }
    int RowCount() const { return m_rows; }

    /// Whether the controller took the reset sequence (three 8-bit function
    /// sets, then 4-bit mode) before anything else, with the waits it needs.
    bool ResetSequenceSeen() const { return m_resetSequenceOk; }
    bool FourBitMode() const { return !m_eightBit; }
    bool TwoLineMode() const { return m_twoLines; }
    bool DisplayOn() const { return m_displayOn; }
    bool Backlight() const { return m_backlight; }

    /// Characters written into DDRAM since power-on; a redraw shows as a jump.
    int DataWrites() const { return m_dataWrites; }
    int Clears() const { return m_clears; }
    /// Instructions or data sent while the controller was still busy with
    /// the previous one (a real one would have dropped them).
    int BusyViolations() const { return m_busyViolations; }

private:
    void Latch(uint8_t nibble, bool rs, bool rw, double timeUs);
    void Execute(uint8_t value, bool rs, double timeUs);
    void Instruction(uint8_t value);
    void WriteData(uint8_t value);
    void Advance();

    int m_columns;
    int m_rows;
    std::array<uint8_t, 128> m_ddram {};
    uint8_t m_address = 0;
    bool m_addressInCgram = false;
    bool m_increment = true;
    bool m_eightBit = true;
    bool m_twoLines = false;
    bool m_displayOn = false;
    bool m_backlight = false;
    bool m_haveHighNibble = false;
    uint8_t m_highNibble = 0;
    uint8_t m_lastPins = 0;
    double m_busyUntilUs = 0;

    // Progress through the reset sequence: 8-bit function sets seen so far.
    int m_resetFunctionSets = 0;
    double m_lastResetUs = 0;
    bool m_resetSequenceOk = false;
    bool m_resetSequenceBroken = false;

    int m_dataWrites = 0;
    int m_clears = 0;
    int m_busyViolations = 0;
};

/// An Arduino Uno (ATmega328P at 16 MHz) running a built sketch in simavr,
/// with the test driving its inputs and reading back what its I2C displays
/// show.
class CAvrSim {
public:
    CAvrSim();
    ~CAvrSim();
    CAvrSim(const CAvrSim&) = delete;
    CAvrSim& operator=(const CAvrSim&) = delete;

    /// Whether the tests were built with simavr.
    static bool Available();

    /// Loads the linked program; returns what went wrong, or "" on success.
    /// Every input the harness drives starts released (high), as the pull-ups
    /// of a board with nothing pressed hold it.
    std::string Load(const std::string& elfPath);

    /// A PCF8574 backpack at a 7-bit I2C address with a display behind it.
    /// Attach after loading and before running; the reference stays valid
    /// for the simulator's lifetime.
    CHd44780& AttachLcd(uint8_t address, int columns, int rows);

    /// Runs the program for a stretch of simulated time; false once the
    /// program stopped or crashed.
    bool RunFor(double ms);
    double NowMs() const;

    /// Drives an Arduino pin number from outside, as a button or an encoder
    /// contact does: low or released (high). The program's own pull-up
    /// settings do not override it.
    void SetPin(int pin, bool high);
    void Press(int pin) { SetPin(pin, false); }
    void Release(int pin) { SetPin(pin, true); }
    /// Presses a button for holdMs, releases it and lets the program run on
    /// for afterMs.
    void Click(int pin, double holdMs = 60, double afterMs = 100);

    /// Whether the program drives a pin as an output and high.
    bool OutputHigh(int pin) const;
    /// Whether the program made a pin an input with its internal pull-up.
    bool PullUpOn(int pin) const;
    /// A byte of the data space (registers, I/O and SRAM).
    uint8_t DataByte(uint16_t address) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
