// MLLcd.cpp - HD44780 character LCD behind a PCF8574 or PCF8574A I2C backpack.
// Part of the Menuloom runtime, copied into every generated sketch.
#include "MLLcd.h"

#include "MLInput.h"
#include "MLTwi.h"

namespace {

const uint8_t kRegisterSelect = 0x01; // P0
const uint8_t kEnable = 0x04;         // P2
const uint8_t kBacklight = 0x08;      // P3

const uint8_t kClearDisplay = 0x01;
const uint8_t kEntryModeIncrement = 0x06;
const uint8_t kDisplayOn = 0x0C;
const uint8_t kFunctionSet4Bit2Lines = 0x28;
const uint8_t kSetDdramAddress = 0x80;

// DDRAM address of each row's first character; a 20 x 4 display continues
// rows 0 and 1 in rows 2 and 3.
const uint8_t kRowOffsets[4] = { 0x00, 0x40, 0x14, 0x54 };
// No cell has it: the next write sets the address first.
const uint8_t kNoAddress = 0xFF;

// How often a display that does not answer is tried again.
const uint16_t kRetryMs = 1000;

} // namespace

void MLLcd::begin(uint8_t address, uint8_t columns, uint8_t rows)
{
    m_address = address;
    m_columns = columns > ML_LCD_COLUMNS ? ML_LCD_COLUMNS : columns;
    m_rows = rows > ML_LCD_ROWS ? ML_LCD_ROWS : rows;
    if (m_rows > 4)
        m_rows = 4;
    m_backlight = kBacklight;

    ML_TwiBegin();
    delay(50); // the controller needs 40 ms after power-up
    initialise();
    clear();
}

void MLLcd::maintain()
{
    if (static_cast<uint16_t>(millis() - m_initialisedAt) < (m_failed ? kRetryMs : ML_LCD_REFRESH_MS))
        return;
    m_failed = false;
    initialise();
    m_initialisedAt = millis();
    // What the display shows is unknown now: all of the copy is sent again,
    // each cell put as if it had shown something else. The buttons are read
    // between the cells, as for any long redraw.
    uint8_t* cell = m_shown;
    for (uint8_t row = 0; row < m_rows; ++row) {
        for (uint8_t column = 0; column < m_columns; ++column, ++cell) {
            const uint8_t character = *cell;
            *cell = static_cast<uint8_t>(~character);
            put(row, column, character);
        }
    }
}

// The reset sequence of the data sheet: three times 8-bit mode, then 4-bit
// mode, each as a single nibble. From 4-bit mode, or halfway through a
// byte after a failed transfer, it ends in 4-bit mode as well; the first
// wait also covers the slowest instruction that half byte could complete.
void MLLcd::initialise()
{
    transfer(&m_backlight, 1);
    m_mode = 0;
    writeNibble(0x03);
    delayMicroseconds(4500);
    writeNibble(0x03);
    delayMicroseconds(150);
    writeNibble(0x03);
    delayMicroseconds(150);
    writeNibble(0x02);

    command(kFunctionSet4Bit2Lines);
    command(kDisplayOn);
    command(kEntryModeIncrement);
    m_next = kNoAddress;
}

void MLLcd::clear()
{
    command(kClearDisplay);
    delayMicroseconds(2000); // the slowest instruction
    memset(m_shown, ' ', sizeof m_shown);
    m_next = 0;
}

void MLLcd::setCursor(uint8_t column, uint8_t row)
{
    m_cursorColumn = column;
    m_cursorRow = row < m_rows ? row : m_rows - 1;
}

void MLLcd::write(uint8_t character)
{
    put(m_cursorRow, m_cursorColumn++, character);
}

void MLLcd::setBacklight(bool on)
{
    m_backlight = on ? kBacklight : 0;
    transfer(&m_backlight, 1);
    m_mode = 0;
}

void MLLcd::put(uint8_t row, uint8_t column, uint8_t character)
{
    if (row >= m_rows || column >= m_columns)
        return;
    uint8_t& shown = m_shown[row * m_columns + column];
    if (shown == character)
        return;
    shown = character;
    const uint8_t address = kRowOffsets[row] + column;
    if (address != m_next)
        command(kSetDdramAddress | address);
    send(character, kRegisterSelect);
    // One on, as the display's counter goes. Where the display wraps to
    // another line instead (after 0x27 and 0x67), this points at no cell,
    // so the next write moves the cursor.
    m_next = address + 1;
}

void MLLcd::writeRow(uint8_t row, const char* text)
{
    writeRowFrom(row, text, false);
}

void MLLcd::writeRow_P(uint8_t row, const char* flashText)
{
    writeRowFrom(row, flashText, true);
}

void MLLcd::writeRowFrom(uint8_t row, const char* text, bool inFlash)
{
    if (row >= m_rows)
        return;
    bool ended = false;
    for (uint8_t column = 0; column < m_columns; ++column) {
        uint8_t character = ' ';
        if (!ended) {
            const uint8_t next = inFlash ? pgm_read_byte(text + column) : static_cast<uint8_t>(text[column]);
            if (next == 0)
                ended = true;
            else
                character = next;
        }
        if (!held(row * m_columns + column))
            put(row, column, character);
    }
}

void MLLcd::holdCells(uint8_t row, uint8_t column, uint8_t width)
{
    for (; width > 0 && row < m_rows && column < m_columns; --width, ++column) {
        const uint8_t cell = row * m_columns + column;
        m_held[cell / 8] |= static_cast<uint8_t>(1 << (cell % 8));
    }
}

void MLLcd::releaseCells()
{
    memset(m_held, 0, sizeof m_held);
}

bool MLLcd::held(uint8_t cell) const
{
    return m_held[cell / 8] & (1 << (cell % 8));
}

void MLLcd::command(uint8_t value)
{
    send(value, 0);
}

// A byte is two nibbles, each latched on the falling edge of E, in one
// transfer.
//
// The expander changes all its outputs at once, and the controller wants RS
// settled before E rises (tAS, 40 ns): where RS changes, RS and the data go
// out with E low first, in the same transfer.
void MLLcd::send(uint8_t value, uint8_t mode)
{
    const uint8_t high = (value & 0xF0) | mode | m_backlight;
    const uint8_t low = static_cast<uint8_t>(value << 4) | mode | m_backlight;
    const uint8_t bytes[5] = { high, static_cast<uint8_t>(high | kEnable), high, static_cast<uint8_t>(low | kEnable), low };
    const bool settle = mode != m_mode;
    m_mode = mode;
    transfer(bytes + !settle, sizeof bytes - !settle);
}

// One nibble of an instruction, for the reset sequence in 8-bit mode.
void MLLcd::writeNibble(uint8_t nibble)
{
    const uint8_t data = static_cast<uint8_t>(nibble << 4) | m_backlight;
    const uint8_t bytes[2] = { static_cast<uint8_t>(data | kEnable), data };
    transfer(bytes, sizeof bytes);
}

// After an instruction the controller needs 41 us at most (clear aside); on
// a bus faster than the PCF8574's 100 kHz the next one could come sooner.
void MLLcd::transfer(const uint8_t* bytes, uint8_t count)
{
    // A whole screen takes tens of milliseconds to send; the buttons are
    // read between its cells.
    ML_InputSample();
    if (m_failed)
        return;
    if (!ML_TwiWrite(m_address, bytes, count)) {
        m_failed = true;
        // Tried again on the next pass: one glitch costs no more than that.
        m_initialisedAt -= kRetryMs;
        return;
    }
    delayMicroseconds(41);
}
