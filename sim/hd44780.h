#pragma once

#include <array>
#include <cstdint>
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

    /// The controller loses its supply for a moment at the given time and
    /// starts again as after power-on: 8-bit mode, one line, the display
    /// off, garbage in DDRAM and CGRAM, the reset sequence yet to come. With
    /// the expander, which then starts with every output high; without it,
    /// the expander keeps driving what it did. The counts go on.
    void PowerCycle(double timeUs, bool withExpander);

    /// The visible text: one string per row, the DDRAM bytes as they are,
    /// codes of the character ROM (0xFF where nothing was written since
    /// power-on, as garbage shows).
    std::vector<std::string> Rows() const;
    /// The 8 dot rows (top first, bit 4 leftmost) a user-defined character
    /// code 0 to 7 shows, from CGRAM; 8 to 15 show the same eight.
    std::string UserCharacter(int code) const;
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
    /// Set-DDRAM-address instructions since power-on: how often the program
    /// moved the cursor rather than writing on where it stood.
    int CursorMoves() const { return m_cursorMoves; }
    int Clears() const { return m_clears; }
    /// Instructions or data sent while the controller was still busy with
    /// the previous one (a real one would have dropped them).
    int BusyViolations() const { return m_busyViolations; }
    /// Expander writes that changed RS with E high: RS had no time to
    /// settle before E rose, as the data sheet's tAS wants.
    int RsChangesWithEnable() const { return m_rsWithEnable; }

private:
    void Latch(uint8_t nibble, bool rs, bool rw, double timeUs);
    void Execute(uint8_t value, bool rs, double timeUs);
    void Instruction(uint8_t value);
    void WriteData(uint8_t value);
    void Advance();

    int m_columns;
    int m_rows;
    std::array<uint8_t, 128> m_ddram {};
    std::array<uint8_t, 64> m_cgram {};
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

    // Progress through the reset sequence: 8-bit function sets seen so far,
    // the time of the last one (or of power-on, before the first).
    int m_resetFunctionSets = 0;
    double m_lastResetUs = 0;
    bool m_resetSequenceOk = false;
    bool m_resetSequenceBroken = false;

    int m_dataWrites = 0;
    int m_cursorMoves = 0;
    int m_clears = 0;
    int m_busyViolations = 0;
    int m_rsWithEnable = 0;
};
