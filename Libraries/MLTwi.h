// MLTwi.h - a small polled I2C master for the display's backpack.
// Part of the Menuloom runtime, copied into every generated sketch.
#ifndef ML_TWI_H
#define ML_TWI_H

#include <Arduino.h>

// Wire costs about 1.7 KB of flash and 200 bytes of RAM for buffers and an
// interrupt handler the display never needs. This master only writes, waits
// for the hardware by polling, and shares the bus with a sketch that uses
// Wire for other devices: it keeps the clock Wire set and hands TWIE and
// TWEA back as it found them.

// Unless the sketch already started Wire: frees a bus that a device still
// holds, turns on the bus lines' pull-ups and sets a 100 kHz clock (the
// PCF8574's limit).
void ML_TwiBegin();

// Sends bytes to the device at a 7-bit address in one transfer. False when
// no device acknowledged or the bus hung (a miswired display): the wait is
// bounded, and a hung bus is reset rather than waited for.
bool ML_TwiWrite(uint8_t address, const uint8_t* bytes, uint8_t count);

#endif
