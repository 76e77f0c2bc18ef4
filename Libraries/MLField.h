// MLField.h - writing a value into a screen field's cells. The sketch uses
// the ML_Field overloads of MLNavigation.h, which pick one of these by the
// value's type. Part of the Menuloom runtime, copied into every sketch.
#ifndef ML_FIELD_H
#define ML_FIELD_H

#include <Arduino.h>

// The text's length, for text that ends with a 0.
#define ML_TEXT_ENDS_WITH_ZERO 255

// Each stays out of line: inlined into a screen's fields function, it would
// cost its code once per field.
#define ML_FIELD_WRITER __attribute__((noinline))

ML_FIELD_WRITER void ML_FieldSigned(uint8_t row, uint8_t column, uint8_t width, long value);
ML_FIELD_WRITER void ML_FieldUnsigned(uint8_t row, uint8_t column, uint8_t width, unsigned long value);
// Apart from the 32-bit ones, so that only a sketch that shows a 64-bit
// value links 64-bit division.
ML_FIELD_WRITER void ML_FieldSigned64(uint8_t row, uint8_t column, uint8_t width, long long value);
ML_FIELD_WRITER void ML_FieldUnsigned64(uint8_t row, uint8_t column, uint8_t width, unsigned long long value);
ML_FIELD_WRITER void ML_FieldFloat(uint8_t row, uint8_t column, uint8_t width, uint8_t decimals, float value);
ML_FIELD_WRITER void ML_FieldText(uint8_t row, uint8_t column, uint8_t width, const char* text, uint8_t length);
ML_FIELD_WRITER void ML_FieldText_P(uint8_t row, uint8_t column, uint8_t width, const char* flashText);

// For menu rows, which share the fields' digits: the digits of a magnitude
// with a point before the last decimals (at most 18) and a '-' when
// negative, ending just before end; returns their start. They take up to
// ML_NUMBER_TEXT_ROOM characters.
#define ML_NUMBER_TEXT_ROOM 22
char* ML_NumberText(char* end, unsigned long magnitude, bool negative, uint8_t decimals);
// A float times 10^decimals, rounded half away from zero as the fields
// show it, as a magnitude and a sign; false for nan, the infinities and
// magnitudes beyond an unsigned long.
bool ML_FloatScaled(float value, uint8_t decimals, unsigned long& magnitude, bool& negative);

#endif
