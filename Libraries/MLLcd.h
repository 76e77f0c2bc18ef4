// MLLcd.h - HD44780 character LCD behind a PCF8574 or PCF8574A I2C backpack.
// Part of the Menuloom runtime, copied into every generated sketch.
#ifndef ML_LCD_H
#define ML_LCD_H

#include <Arduino.h>

// Drives the display in 4-bit mode through the backpack's expander, wired
// the usual way: P0 = RS, P1 = RW, P2 = E, P3 = backlight, P4..P7 = D4..D7.
class MLLcd
{
public:
    // Starts the I2C bus and initialises the display; the backlight is on.
    void begin(uint8_t address, uint8_t columns, uint8_t rows);
    void clear();
    void setCursor(uint8_t column, uint8_t row);
    void write(uint8_t character);
    void setBacklight(bool on);

    // Writes a whole row: the text is cut or padded with spaces to the
    // display's width, so nothing of the previous content remains and the
    // display never flickers through a clear. Characters the display's own
    // font has no glyph for in the designer's preview (below 32, above 127)
    // show as spaces, as the preview shows them.
    void writeRow(uint8_t row, const char* text);
    void writeRow_P(uint8_t row, const char* flashText);

    uint8_t columns() const { return m_columns; }
    uint8_t rows() const { return m_rows; }

private:
    void command(uint8_t value);
    void send(uint8_t value, uint8_t mode);
    void writeNibble(uint8_t nibble, uint8_t mode);
    void expanderWrite(uint8_t data);
    void writeRowFrom(uint8_t row, const char* text, bool inFlash);

    uint8_t m_address = 0x27;
    uint8_t m_columns = 16;
    uint8_t m_rows = 2;
    uint8_t m_backlight = 0x08;
};

#endif
