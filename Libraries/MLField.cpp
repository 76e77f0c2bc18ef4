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
// decimals of them and as many leading zeros as that needs ("0.05"), and a
// '-' when negative, written so that they end just before end; returns
// where they start. 22 characters before end hold any of them: 20 digits
// of a 64-bit number and its sign, or a float's "-0." and 18 decimals.
template <typename Magnitude>
__attribute__((noinline)) char* NumberText(char* end, Magnitude magnitude, bool negative, uint8_t decimals)
{
    char* first = end;
    uint8_t digits = 0;
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        if (++digits == decimals)
            *--first = '.';
    } while (magnitude != 0 || digits <= decimals);
    if (negative)
        *--first = '-';
    return first;
}

template <typename Magnitude>
__attribute__((noinline)) void PutNumber(uint8_t row, uint8_t column, uint8_t width, Magnitude magnitude, bool negative, uint8_t decimals)
{
    char text[ML_NUMBER_TEXT_ROOM];
    char* const end = text + sizeof text;
    const char* first = NumberText(end, magnitude, negative, decimals);
    PutCells(row, column, width, first, static_cast<uint8_t>(end - first), false, true);
}

// A whole number in kWideBytes bytes, lowest first: wide enough for a
// float's significand times 10^18, without 64-bit arithmetic.
const uint8_t kWideBytes = 9;

void TimesFive(uint8_t* number)
{
    uint16_t carry = 0;
    for (uint8_t i = 0; i < kWideBytes; ++i) {
        carry += number[i] * 5;
        number[i] = static_cast<uint8_t>(carry);
        carry >>= 8;
    }
}

// Returns the bit shifted out.
uint8_t Halve(uint8_t* number)
{
    uint8_t carry = 0;
    for (uint8_t i = kWideBytes; i-- > 0;) {
        const uint8_t byte = number[i];
        number[i] = static_cast<uint8_t>(byte >> 1 | carry << 7);
        carry = byte & 1;
    }
    return carry;
}

// False when the top bit would be lost.
bool Double(uint8_t* number)
{
    uint8_t carry = 0;
    for (uint8_t i = 0; i < kWideBytes; ++i) {
        const uint8_t byte = number[i];
        number[i] = static_cast<uint8_t>(byte << 1 | carry);
        carry = byte >> 7;
    }
    return carry == 0;
}

// The length of text that ends with a 0, up to one more than any field.
uint8_t TextLength(const char* text, bool inFlash)
{
    return static_cast<uint8_t>(inFlash ? strnlen_P(text, kWidestField + 1) : strnlen(text, kWidestField + 1));
}

} // namespace

char* ML_NumberText(char* end, unsigned long magnitude, bool negative, uint8_t decimals)
{
    return NumberText(end, magnitude, negative, decimals);
}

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

namespace {

// Goes by the bits of the value: the float library's comparisons cost more
// flash than the formatting itself, and scaling by powers of ten in float
// arithmetic makes up digits (1234567.0 would show as 1234567.04).
// A finite float's bits without the sign, times 10^decimals (at most 18);
// false when that is beyond an unsigned long.
bool ScaledMagnitude(uint32_t bits, uint8_t decimals, unsigned long& magnitude)
{
    // The value is significand * 2^(exponent - 150) exactly, so the value
    // times 10^decimals is significand * 5^decimals * 2^shift, worked out
    // here in whole numbers: 9 bytes hold 2^24 * 5^18.
    uint8_t exponent = static_cast<uint8_t>(bits >> 23);
    uint32_t significand = bits & 0x7FFFFFUL;
    if (exponent != 0)
        significand |= 0x800000UL;
    else
        exponent = 1; // subnormal
    uint8_t wide[kWideBytes] = {};
    memcpy(wide, &significand, sizeof significand);
    for (uint8_t i = 0; i < decimals; ++i)
        TimesFive(wide);
    int16_t shift = int16_t(exponent) - 150 + decimals;
    // Rounded half away from zero: up when the first bit cut off is set.
    uint8_t half = 0;
    for (; shift < 0; ++shift)
        half = Halve(wide);
    bool fits = true;
    for (; shift > 0 && fits; --shift)
        fits = Double(wide);
    for (uint8_t i = sizeof(uint32_t); i < kWideBytes; ++i)
        fits = fits && wide[i] == 0;
    memcpy(&magnitude, wide, sizeof magnitude);
    magnitude += half;
    return fits && !(half && magnitude == 0);
}

} // namespace

bool ML_FloatScaled(float value, uint8_t decimals, unsigned long& magnitude, bool& negative)
{
    uint32_t bits;
    memcpy(&bits, &value, sizeof bits);
    negative = (bits & 0x80000000UL) != 0;
    bits &= 0x7FFFFFFFUL;
    if (bits >= 0x7F800000UL || decimals > kWidestField - 2 || !ScaledMagnitude(bits, decimals, magnitude))
        return false;
    if (magnitude == 0)
        negative = false; // "-0.0" is 0
    return true;
}

void ML_FieldFloat(uint8_t row, uint8_t column, uint8_t width, uint8_t decimals, float value)
{
    const uint32_t kInfinity = 0x7F800000UL;
    uint32_t bits;
    memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits & 0x80000000UL) != 0;
    bits &= 0x7FFFFFFFUL;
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
    unsigned long magnitude;
    // "0." and the decimals fill the widest field at 18; more never fit.
    // Beyond an unsigned long once scaled, as the header says.
    if (decimals > kWidestField - 2 || !ScaledMagnitude(bits, decimals, magnitude)) {
        PutCells(row, column, width, nullptr, kTooLong, false, true);
        return;
    }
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
