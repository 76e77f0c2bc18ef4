// MLField.cpp - writing a value into a screen field's cells.
// Part of the Menuloom runtime, copied into every generated sketch.
#include "MLNavigation.h"

namespace {

// No field can be wider than the widest display.
const uint8_t kWidestField = 20;
// A length no field fits.
const uint8_t kTooLong = 255;

// Fills a field's cells: right-aligned for numbers, left-aligned for text,
// spaces around it, '#' throughout when it does not fit. Only the cells the
// display has are the field's, and they are held from now on, so that the
// screen's lines leave them alone.
void PutCells(
    uint8_t row, uint8_t column, uint8_t width, const char* text, uint8_t length, bool inFlash, bool alignRight)
{
    const uint8_t columns = ML_Lcd.columns();
    if (row >= ML_Lcd.rows() || column >= columns)
        return;
    if (width > columns - column)
        width = columns - column;
    ML_Lcd.holdCells(row, column, width);
    const bool fits = length <= width;
    const uint8_t start = fits && alignRight ? width - length : 0;
    for (uint8_t cell = 0; cell < width; ++cell) {
        uint8_t character = '#';
        if (fits) {
            const uint8_t at = cell - start;
            character = cell < start || at >= length ? ' '
                : inFlash                            ? pgm_read_byte(text + at)
                                                     : static_cast<uint8_t>(text[at]);
        }
        ML_Lcd.put(row, column + cell, character);
    }
}

// The decimal digits of a magnitude, with a point before the last
// decimals of them and as many leading zeros as that needs ("0.05").
template <typename Magnitude>
void PutNumber(uint8_t row, uint8_t column, uint8_t width, Magnitude magnitude, bool negative, uint8_t decimals)
{
    char text[kWidestField + 2];
    char* const end = text + sizeof text;
    char* first = end;
    uint8_t digits = 0;
    bool more;
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        if (++digits == decimals)
            *--first = '.';
        more = magnitude != 0 || digits <= decimals;
    } while (more && first - text >= 3); // room for a digit, a point and a sign
    if (negative)
        *--first = '-';
    PutCells(row, column, width, first, more ? kTooLong : static_cast<uint8_t>(end - first), false, true);
}

// The length of text that ends with a 0, up to one more than any field.
uint8_t TextLength(const char* text, bool inFlash)
{
    return static_cast<uint8_t>(inFlash ? strnlen_P(text, kWidestField + 1) : strnlen(text, kWidestField + 1));
}

} // namespace

void ML_FieldSigned(uint8_t row, uint8_t column, uint8_t width, long value)
{
    const unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : value;
    PutNumber(row, column, width, magnitude, value < 0, 0);
}

void ML_FieldUnsigned(uint8_t row, uint8_t column, uint8_t width, unsigned long value)
{
    PutNumber(row, column, width, value, false, 0);
}

void ML_FieldSigned64(uint8_t row, uint8_t column, uint8_t width, long long value)
{
    const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    PutNumber(row, column, width, magnitude, value < 0, 0);
}

void ML_FieldUnsigned64(uint8_t row, uint8_t column, uint8_t width, unsigned long long value)
{
    PutNumber(row, column, width, value, false, 0);
}

// Goes by the bits of the value where it can: the float library's
// comparisons cost more flash than the formatting itself.
void ML_FieldFloat(uint8_t row, uint8_t column, uint8_t width, uint8_t decimals, float value)
{
    const uint32_t kSign = 0x80000000UL;
    const uint32_t kInfinity = 0x7F800000UL;
    const uint32_t kTwoToThe32 = 0x4F800000UL;
    uint32_t bits;
    memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits & kSign) != 0;
    bits &= ~kSign;
    if (bits >= kInfinity) {
        const char* text = PSTR("-inf");
        uint8_t length = 4;
        if (bits > kInfinity) {
            text = PSTR("nan");
            length = 3;
        } else if (!negative) {
            ++text;
            --length;
        }
        PutCells(row, column, width, text, length, true, true);
        return;
    }
    if (decimals == ML_NO_DECIMALS)
        decimals = 2;
    float scaled;
    memcpy(&scaled, &bits, sizeof scaled);
    for (uint8_t i = 0; i < decimals; ++i)
        scaled *= 10;
    scaled += 0.5f;
    memcpy(&bits, &scaled, sizeof bits);
    // Also true for a scale that overflowed to infinity.
    if (bits >= kTwoToThe32) {
        PutCells(row, column, width, nullptr, kTooLong, false, true);
        return;
    }
    const unsigned long magnitude = static_cast<unsigned long>(scaled);
    PutNumber(row, column, width, magnitude, negative && magnitude != 0, decimals);
}

void ML_FieldText(uint8_t row, uint8_t column, uint8_t width, const char* text, uint8_t length)
{
    if (length == ML_TEXT_ENDS_WITH_ZERO)
        length = TextLength(text, false);
    PutCells(row, column, width, text, length, false, false);
}

void ML_FieldText_P(uint8_t row, uint8_t column, uint8_t width, const char* flashText)
{
    PutCells(row, column, width, flashText, TextLength(flashText, true), true, false);
}
