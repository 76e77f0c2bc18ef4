// MLLcd.h - HD44780 character LCD behind a PCF8574 or PCF8574A I2C backpack.
// Part of the Menuloom runtime, copied into every generated sketch.
#ifndef ML_LCD_H
#define ML_LCD_H

#include <Arduino.h>

#include "objectDefs.h"

// How often the display is set up again and redrawn from the copy when
// nothing went wrong. A controller that a dip in its supply reset shows
// garbage and acknowledges as before, so nothing else would notice it; it
// comes back within this time. Each time costs what a full redraw does
// (about 40 ms on a 20 x 4, with the buttons read between the cells), so
// 5 s keeps that below 1 % of the loop's time. Define it in objectDefs.h
// to change it.
#ifndef ML_LCD_REFRESH_MS
#define ML_LCD_REFRESH_MS 5000
#endif
static_assert(ML_LCD_REFRESH_MS < 65536, "ML_LCD_REFRESH_MS is timed in 16 bits");

// The copy of what the display shows has a byte a cell, sized by the
// design's display.
#if defined(ML_HAS_LCD) && defined(ML_LCD_COLUMNS) && defined(ML_LCD_ROWS)
#define ML_LCD_CELLS (ML_LCD_COLUMNS * ML_LCD_ROWS)
#else
#define ML_LCD_CELLS 1
#endif

// Drives the display in 4-bit mode through the backpack's expander, wired
// the usual way: P0 = RS, P1 = RW, P2 = E, P3 = backlight, P4..P7 = D4..D7.
//
// It keeps a copy of what the display shows and sends only the cells that
// change, moving the display's cursor only when the next changed cell is
// not where it already stands. Drawing a screen again therefore costs no
// bus traffic and never flickers. There is one display per sketch.
//
// Text goes to the display byte for byte: codes above 127 show the
// display's own characters (0xDF the degree sign, 0xE1 ä), codes 0 to 7
// its user-defined ones.
//
// The display may go away and come back (a loose connector, a glitch on
// the bus, a controller reset by a relay switching nearby). After a
// transfer fails, nothing more is sent and the copy stays up to date; the
// display is tried again at once and then about once a second, and when it
// answers it is set up again and redrawn from the copy. Every
// ML_LCD_REFRESH_MS it is set up and redrawn even when nothing failed. The
// user-defined characters are the sketch's own and are not sent again.
class MLLcd
{
public:
    // Starts the bus and initialises the display; the backlight is on. The
    // size is cut to the design's display.
    void begin(uint8_t address, uint8_t columns, uint8_t rows);
    void clear();
    void setCursor(uint8_t column, uint8_t row);
    // Writes at the cursor, which moves one cell to the right.
    void write(uint8_t character);
    void setBacklight(bool on);

    // The cell shows this character; cells beyond the display are ignored.
    void put(uint8_t row, uint8_t column, uint8_t character);

    // Writes a whole row: the text is cut or padded with spaces to the
    // display's width, so nothing of the previous content remains. Cells a
    // screen's fields hold are left to them.
    void writeRow(uint8_t row, const char* text);
    void writeRow_P(uint8_t row, const char* flashText);

    // Reserves cells for a live value, so that rows written later leave
    // them alone; releaseCells() frees them all for the next screen.
    void holdCells(uint8_t row, uint8_t column, uint8_t width);
    void releaseCells();

    uint8_t columns() const { return m_columns; }
    uint8_t rows() const { return m_rows; }

    // Tries a display that stopped answering again, and sets the display up
    // and redraws it now and then; ML_Update calls it on every pass.
    void maintain();

private:
    // Puts the controller in 4-bit mode from whatever state it is in, and
    // sets the modes the runtime uses; leaves the text as it is.
    void initialise();
    void command(uint8_t value);
    void send(uint8_t value, uint8_t mode);
    void writeNibble(uint8_t nibble);
    void transfer(const uint8_t* bytes, uint8_t count);
    void writeRowFrom(uint8_t row, const char* text, bool inFlash);
    bool held(uint8_t cell) const;

    uint8_t m_shown[ML_LCD_CELLS];
    uint8_t m_held[(ML_LCD_CELLS + 7) / 8];
    // All zero until begin(), so that the object needs no constructor and
    // nothing is drawn before then.
    uint8_t m_address;
    uint8_t m_columns;
    uint8_t m_rows;
    uint8_t m_backlight;
    // A transfer failed since the display was last set up.
    bool m_failed;
    // When the display was last set up or tried, in the low bits of millis().
    uint16_t m_initialisedAt;
    // The level of RS (kRegisterSelect or 0) the expander drives now.
    uint8_t m_mode;
    // Where the display writes the next character (its address counter).
    uint8_t m_next;
    uint8_t m_cursorRow;
    uint8_t m_cursorColumn;
};

#endif
