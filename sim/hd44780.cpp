#include "hd44780.h"

namespace {

const uint8_t kPinRs = 0x01;
const uint8_t kPinRw = 0x02;
const uint8_t kPinE = 0x04;
const uint8_t kPinBacklight = 0x08;

// DDRAM address of each row's first character.
const uint8_t kRowOffsets[4] = { 0x00, 0x40, 0x14, 0x54 };

// Execution times of the data sheet at 270 kHz; the reset sequence's waits
// stand in for the busy flag, which cannot be read before it.
const double kPowerOnUs = 40000;
const double kFirstResetWaitUs = 4100;
const double kSecondResetWaitUs = 100;
const double kClearUs = 1520;
const double kInstructionUs = 37;
const double kDataUs = 41;

} // namespace

CHd44780::CHd44780(int columns, int rows)
    : m_columns(columns)
    , m_rows(rows)
{
    PowerCycle(0, true);
}

void CHd44780::PowerCycle(double timeUs, bool withExpander)
{
    // DDRAM holds garbage after power-on; a program that leaves cells
    // unwritten shows it.
    m_ddram.fill(0xFF);
    m_cgram.fill(0);
    m_address = 0;
    m_addressInCgram = false;
    m_increment = true;
    m_eightBit = true;
    m_twoLines = false;
    m_displayOn = false;
    m_haveHighNibble = false;
    m_busyUntilUs = 0;
    m_resetFunctionSets = 0;
    m_lastResetUs = timeUs;
    m_resetSequenceOk = false;
    m_resetSequenceBroken = false;
    // A PCF8574 comes out of reset with every output high.
    if (withExpander)
        m_lastPins = 0xFF;
}

void CHd44780::OnExpanderOutput(uint8_t pins, double timeUs)
{
    m_backlight = (pins & kPinBacklight) != 0;
    // RS must be settled before E rises (tAS): one write that changes both
    // gives the controller no such time.
    if ((pins & kPinE) && ((pins ^ m_lastPins) & kPinRs))
        ++m_rsWithEnable;
    // RS, RW and the data lines are sampled while E is high, before it falls.
    if ((m_lastPins & kPinE) && !(pins & kPinE))
        Latch(static_cast<uint8_t>(m_lastPins >> 4), (m_lastPins & kPinRs) != 0, (m_lastPins & kPinRw) != 0, timeUs);
    m_lastPins = pins;
}

void CHd44780::Latch(uint8_t nibble, bool rs, bool rw, double timeUs)
{
    if (m_eightBit) {
        // D3..D0 are not wired on the backpack and read as 0.
        if (!rw)
            Execute(static_cast<uint8_t>(nibble << 4), rs, timeUs);
        return;
    }
    if (!m_haveHighNibble) {
        m_haveHighNibble = true;
        m_highNibble = nibble;
        if (!rw && timeUs < m_busyUntilUs)
            ++m_busyViolations;
        return;
    }
    m_haveHighNibble = false;
    if (!rw)
        Execute(static_cast<uint8_t>(m_highNibble << 4 | nibble), rs, timeUs);
}

void CHd44780::Execute(uint8_t value, bool rs, double timeUs)
{
    if (m_eightBit && timeUs < m_busyUntilUs)
        ++m_busyViolations;

    const bool functionSet = !rs && (value & 0xE0) == 0x20;
    if (!m_resetSequenceOk && !m_resetSequenceBroken) {
        if (functionSet && m_eightBit && (value & 0x10)) {
            // Three times "8-bit interface", each after its wait.
            const double waited = timeUs - m_lastResetUs;
            const double needed = m_resetFunctionSets == 0 ? kPowerOnUs
                : m_resetFunctionSets == 1                 ? kFirstResetWaitUs
                                                           : kSecondResetWaitUs;
            if (waited < needed)
                m_resetSequenceBroken = true;
            ++m_resetFunctionSets;
            m_lastResetUs = timeUs;
        } else if (functionSet && m_eightBit && m_resetFunctionSets >= 3) {
            m_resetSequenceOk = true;
        } else {
            m_resetSequenceBroken = true;
        }
    }

    if (rs) {
        WriteData(value);
        m_busyUntilUs = timeUs + kDataUs;
        return;
    }
    Instruction(value);
    if (value == 0x01 || (value & 0xFE) == 0x02)
        m_busyUntilUs = timeUs + kClearUs;
    else if (functionSet && m_eightBit && m_resetFunctionSets == 1)
        m_busyUntilUs = timeUs + kFirstResetWaitUs;
    else if (functionSet && m_eightBit && m_resetFunctionSets == 2)
        m_busyUntilUs = timeUs + kSecondResetWaitUs;
    else
        m_busyUntilUs = timeUs + kInstructionUs;
}

void CHd44780::Instruction(uint8_t value)
{
    if (value & 0x80) { // set DDRAM address
        m_address = value & 0x7F;
        m_addressInCgram = false;
        ++m_cursorMoves;
    } else if (value & 0x40) { // set CGRAM address
        m_address = value & 0x3F;
        m_addressInCgram = true;
    } else if (value & 0x20) { // function set
        m_eightBit = (value & 0x10) != 0;
        m_twoLines = (value & 0x08) != 0;
        m_haveHighNibble = false;
    } else if (value & 0x10) { // cursor or display shift
        if (!(value & 0x08)) {
            m_increment = (value & 0x04) != 0;
            Advance();
            m_increment = true;
        }
    } else if (value & 0x08) { // display on/off control
        m_displayOn = (value & 0x04) != 0;
    } else if (value & 0x04) { // entry mode set
        m_increment = (value & 0x02) != 0;
    } else if (value & 0x02) { // return home
        m_address = 0;
        m_addressInCgram = false;
    } else if (value & 0x01) { // clear display
        m_ddram.fill(' ');
        m_address = 0;
        m_addressInCgram = false;
        m_increment = true;
        ++m_clears;
    }
}

void CHd44780::WriteData(uint8_t value)
{
    if (m_addressInCgram) {
        // Dot rows of the user-defined characters, 8 a character.
        m_cgram[m_address & 0x3F] = value & 0x1F;
        m_address = static_cast<uint8_t>((m_address + (m_increment ? 1 : -1)) & 0x3F);
        return;
    }
    m_ddram[m_address & 0x7F] = value;
    ++m_dataWrites;
    Advance();
}

void CHd44780::Advance()
{
    if (m_twoLines) {
        // Two lines of 40 cells: 0x00..0x27 and 0x40..0x67.
        if (m_increment)
            m_address = m_address == 0x27 ? 0x40 : m_address == 0x67 ? 0x00 : static_cast<uint8_t>(m_address + 1);
        else
            m_address = m_address == 0x00 ? 0x67 : m_address == 0x40 ? 0x27 : static_cast<uint8_t>(m_address - 1);
    } else {
        if (m_increment)
            m_address = m_address >= 0x4F ? 0x00 : static_cast<uint8_t>(m_address + 1);
        else
            m_address = m_address == 0x00 ? 0x4F : static_cast<uint8_t>(m_address - 1);
    }
}

std::string CHd44780::UserCharacter(int code) const
{
    const size_t first = size_t(code & 7) * 8;
    return std::string(m_cgram.begin() + first, m_cgram.begin() + first + 8);
}

std::vector<std::string> CHd44780::Rows() const
{
    std::vector<std::string> rows;
    for (int row = 0; row < m_rows && row < 4; ++row) {
        std::string text;
        for (int column = 0; column < m_columns; ++column)
            text += static_cast<char>(m_ddram[(kRowOffsets[row] + column) & 0x7F]);
        rows.push_back(text);
    }
    return rows;
}
