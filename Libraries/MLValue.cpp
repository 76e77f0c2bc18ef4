// MLValue.cpp - value items: their variables, their texts and the saved
// settings in the EEPROM. Part of the Menuloom runtime, copied into every
// generated sketch.
#include "MLNavigation.h"

#ifdef ML_HAS_SAVED_VALUES
#include <avr/eeprom.h>
#include <util/crc16.h>
#endif

namespace {

#if ML_VALUE_FLOATS
const uint16_t kPowersOfTen[4] = { 1, 10, 100, 1000 };

// scaled / 10^decimals as the float nearest to it (ties to even), worked
// out in whole numbers: the float library's division alone would cost more
// flash than this, and multiplying by 0.1 is not always nearest.
float ScaledToFloat(long scaled, uint8_t decimals)
{
    const uint32_t divisor = kPowersOfTen[decimals & 3];
    uint32_t bits = 0;
    if (scaled != 0) {
        const bool negative = scaled < 0;
        uint32_t magnitude = negative ? 0UL - static_cast<uint32_t>(scaled) : static_cast<uint32_t>(scaled);
        uint32_t significand = magnitude / divisor;
        uint32_t rest = magnitude % divisor;
        int16_t exponent = 0;
        // Bits of the fraction, until 26 bits: the float's 24 and two
        // below them for the rounding.
        while (significand < (1UL << 25)) {
            rest <<= 1;
            significand <<= 1;
            if (rest >= divisor) {
                rest -= divisor;
                significand |= 1;
            }
            --exponent;
        }
        bool sticky = rest != 0;
        while (significand >= (1UL << 26)) {
            sticky |= significand & 1;
            significand >>= 1;
            ++exponent;
        }
        const uint8_t below = significand & 3;
        significand >>= 2;
        exponent += 2;
        if (below > 2 || (below == 2 && (sticky || (significand & 1)))) {
            if (++significand == (1UL << 24)) {
                significand >>= 1;
                ++exponent;
            }
        }
        bits = (uint32_t(exponent + 150) << 23) | (significand & 0x7FFFFFUL);
        if (negative)
            bits |= 0x80000000UL;
    }
    float value;
    memcpy(&value, &bits, sizeof value);
    return value;
}
#endif

#ifdef ML_HAS_SAVED_VALUES
// The bytes of the variable of each kind.
uint8_t VariableSize(uint8_t kind)
{
    return kind == ML_VALUE_INT ? sizeof(int) : kind <= ML_VALUE_FLOAT ? 4 : 1;
}

// The header: "ML", the layout's version and the record size. It names
// the layout for whoever reads the EEPROM; the records are trusted on their
// own, so a damaged header costs nothing and the next save mends it.
const uint8_t kHeader[ML_SAVED_HEADER_BYTES] = { 'M', 'L', 1, ML_SAVED_RECORD_BYTES };

// A record: the key (2 bytes, low first), the variable's bytes (4, unused
// ones 0) and a CRC-16 (2) of the slot and those 6 bytes. The CRC is
// written last, so a record cut short by a power cut fails it, and so do
// a flipped bit and a foreign sketch's bytes; a record whose key is not the
// value's belongs to another variable, or to this one of another kind.
struct Record {
    uint8_t bytes[ML_SAVED_RECORD_BYTES];
};

uint16_t RecordCrc(uint8_t slot, const Record& record)
{
    uint16_t crc = _crc16_update(0xFFFF, slot);
    for (uint8_t i = 0; i < ML_SAVED_RECORD_BYTES - 2; ++i)
        crc = _crc16_update(crc, record.bytes[i]);
    return crc;
}

uint8_t* RecordAddress(uint8_t slot)
{
    return reinterpret_cast<uint8_t*>(ML_SAVED_HEADER_BYTES + slot * ML_SAVED_RECORD_BYTES);
}

// Writes bytes that differ, in order; eeprom_update_byte reads first and
// leaves an equal byte alone.
void Update(uint8_t* address, const uint8_t* bytes, uint8_t count)
{
    for (uint8_t i = 0; i < count; ++i)
        eeprom_update_byte(address + i, bytes[i]);
}

bool g_savePending = false;

#endif

} // namespace

long ML_ValueGet(const ML_Value& v)
{
    switch (v.kind) {
    case ML_VALUE_INT: return *static_cast<int*>(v.variable);
    case ML_VALUE_LONG: return *static_cast<long*>(v.variable);
#if ML_VALUE_FLOATS
    case ML_VALUE_FLOAT: {
        unsigned long magnitude;
        bool negative;
        // Beyond a long (or nan): the nearest limit, where it is clamped to.
        if (!ML_FloatScaled(*static_cast<float*>(v.variable), v.decimals, magnitude, negative)
            || magnitude > 0x7FFFFFFFUL)
            return negative ? v.minimum : v.maximum;
        return negative ? -static_cast<long>(magnitude) : static_cast<long>(magnitude);
    }
#endif
    default: return *static_cast<uint8_t*>(v.variable);
    }
}

void ML_ValueSet(const ML_Value& v, long scaled)
{
    switch (v.kind) {
    case ML_VALUE_INT: *static_cast<int*>(v.variable) = static_cast<int>(scaled); break;
    case ML_VALUE_LONG: *static_cast<long*>(v.variable) = scaled; break;
#if ML_VALUE_FLOATS
    case ML_VALUE_FLOAT: *static_cast<float*>(v.variable) = ScaledToFloat(scaled, v.decimals); break;
#endif
    case ML_VALUE_BOOL: *static_cast<bool*>(v.variable) = scaled != 0; break;
    default: *static_cast<uint8_t*>(v.variable) = static_cast<uint8_t>(scaled); break;
    }
}

char* ML_ValueText(const ML_Value& v, long scaled, char* end)
{
    const char* text = v.unit;
    const bool number = v.kind <= ML_VALUE_FLOAT;
    if (!number) {
        // A choice the sketch set beyond its list shows as too wide.
        if (static_cast<unsigned long>(scaled) > static_cast<unsigned long>(v.maximum))
            return nullptr;
        text = reinterpret_cast<const char*>(pgm_read_word(&v.texts[scaled]));
    }
    // One copy of the text for every kind: a number's unit, or the whole
    // text of a toggle or a choice.
    const size_t length = text ? strnlen_P(text, ML_VALUE_TEXT_ROOM - ML_NUMBER_TEXT_ROOM) : 0;
    end -= length;
    memcpy_P(end, text, length);
    if (!number)
        return end;
    const unsigned long magnitude = scaled < 0 ? 0UL - static_cast<unsigned long>(scaled) : scaled;
    return ML_NumberText(end, magnitude, scaled < 0, v.decimals);
}

#ifdef ML_HAS_SAVED_VALUES
namespace {

// Loads every saved value from its record, or writes every record from its
// value: one walk, as the two build and check records alike.
void WalkSettings(bool save)
{
    for (uint8_t i = 0; i < ML_SAVED_VALUE_COUNT; ++i) {
        ML_Value v;
        memcpy_P(&v, reinterpret_cast<const ML_Value*>(pgm_read_word(&ML_SavedValues[i])), sizeof v);
        uint8_t* const address = RecordAddress(v.slot);
        Record record = {};
        const uint8_t size = VariableSize(v.kind);
        // The key and the CRC are low byte first, as the AVR keeps them.
        if (save) {
            memcpy(record.bytes, &v.key, 2);
            memcpy(record.bytes + 2, v.variable, size);
        } else {
            eeprom_read_block(record.bytes, address, sizeof record.bytes);
        }
        const uint16_t crc = RecordCrc(v.slot, record);
        if (save) {
            memcpy(record.bytes + 6, &crc, 2);
            Update(address, record.bytes, sizeof record.bytes);
            continue;
        }
        long value = v.initial;
        uint16_t stored[2];
        memcpy(&stored[0], record.bytes, 2);
        memcpy(&stored[1], record.bytes + 6, 2);
        if (stored[0] == v.key && stored[1] == crc) {
            memcpy(v.variable, record.bytes + 2, size);
            value = ML_ValueGet(v);
        }
        // The design may have narrowed the limits since it was saved.
        if (value < v.minimum)
            value = v.minimum;
        else if (value > v.maximum)
            value = v.maximum;
        ML_ValueSet(v, value);
    }
}

} // namespace
#endif

void ML_LoadSettings()
{
#ifdef ML_HAS_SAVED_VALUES
    WalkSettings(false);
#endif
}

void ML_WriteSettings()
{
#ifdef ML_HAS_SAVED_VALUES
    g_savePending = false;
    Update(reinterpret_cast<uint8_t*>(0), kHeader, sizeof kHeader);
    WalkSettings(true);
#endif
}

bool ML_SavePending()
{
#ifdef ML_HAS_SAVED_VALUES
    return g_savePending;
#else
    return false;
#endif
}

void ML_ScheduleSave()
{
#ifdef ML_HAS_SAVED_VALUES
    g_savePending = true;
#endif
}
