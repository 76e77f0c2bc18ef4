// MLLcd.cpp - HD44780 character LCD behind a PCF8574 or PCF8574A I2C backpack.
// Part of the Menuloom runtime, copied into every generated sketch.
#include "MLLcd.h"

#include <Wire.h>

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

} // namespace

void MLLcd::begin(uint8_t address, uint8_t columns, uint8_t rows)
{
    m_address = address;
    m_columns = columns > 20 ? 20 : columns;
    m_rows = rows > 4 ? 4 : rows;
    m_backlight = kBacklight;

    Wire.begin();
    // A display that is missing or miswired must not hang the program.
    Wire.setWireTimeout(3000, true);
    expanderWrite(0);
    delay(50); // the controller needs 40 ms after power-up

    // The reset sequence of the data sheet: three times 8-bit mode, then
    // 4-bit mode, each as a single nibble.
    writeNibble(0x03, 0);
    delayMicroseconds(4500);
    writeNibble(0x03, 0);
    delayMicroseconds(4500);
    writeNibble(0x03, 0);
    delayMicroseconds(150);
    writeNibble(0x02, 0);

    command(kFunctionSet4Bit2Lines);
    command(kDisplayOn);
    clear();
    command(kEntryModeIncrement);
}

void MLLcd::clear()
{
    command(kClearDisplay);
    delayMicroseconds(2000); // the slowest instruction
}

void MLLcd::setCursor(uint8_t column, uint8_t row)
{
    if (row >= m_rows)
        row = m_rows - 1;
    command(kSetDdramAddress | (kRowOffsets[row] + column));
}

void MLLcd::write(uint8_t character)
{
    send(character, kRegisterSelect);
}

void MLLcd::setBacklight(bool on)
{
    m_backlight = on ? kBacklight : 0;
    expanderWrite(0);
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
    setCursor(0, row);
    bool ended = false;
    for (uint8_t column = 0; column < m_columns; ++column) {
        uint8_t character = ' ';
        if (!ended) {
            const uint8_t next = inFlash ? pgm_read_byte(text + column) : static_cast<uint8_t>(text[column]);
            if (next == 0)
                ended = true;
            else if (next >= 32 && next <= 127)
                character = next;
        }
        write(character);
    }
}

void MLLcd::command(uint8_t value)
{
    send(value, 0);
}

void MLLcd::send(uint8_t value, uint8_t mode)
{
    writeNibble(value >> 4, mode);
    writeNibble(value & 0x0F, mode);
}

void MLLcd::writeNibble(uint8_t nibble, uint8_t mode)
{
    const uint8_t data = static_cast<uint8_t>(nibble << 4) | mode;
    // The controller latches the nibble on the falling edge of E.
    Wire.beginTransmission(m_address);
    Wire.write(data | m_backlight | kEnable);
    Wire.write(data | m_backlight);
    Wire.endTransmission();
    delayMicroseconds(40); // most instructions take 37 us
}

void MLLcd::expanderWrite(uint8_t data)
{
    Wire.beginTransmission(m_address);
    Wire.write(data | m_backlight);
    Wire.endTransmission();
}
