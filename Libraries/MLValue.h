// MLValue.h - menu items that set a variable of the sketch (numbers with
// limits and a step, on/off toggles, choice lists), and the settings among
// them that are kept in the EEPROM. Part of the Menuloom runtime, copied
// into every generated sketch.
#ifndef ML_VALUE_H
#define ML_VALUE_H

#include <Arduino.h>

// First, so that what the design defines there wins over the defaults
// below.
#include "objectDefs.h"

// The kinds of value, by the type of the variable they set.
#define ML_VALUE_INT 0    // int, whole numbers
#define ML_VALUE_LONG 1   // long, whole numbers beyond an int
#define ML_VALUE_FLOAT 2  // float, numbers with 1 to 3 decimals
#define ML_VALUE_BOOL 3   // bool, a toggle
#define ML_VALUE_CHOICE 4 // uint8_t, the index of one of a list of texts

// The slot of a value that is not kept in the EEPROM.
#define ML_NOT_SAVED 255

// A design whose values are all whole numbers links no floating-point
// code for them; the generator defines this to 1 when one has decimals.
#ifndef ML_VALUE_FLOATS
#define ML_VALUE_FLOATS 0
#endif

// A saved value is kept ML_SAVE_DELAY_MS after a toggle was last flipped,
// so that flipping it to and fro writes the EEPROM once; a number or a
// choice is kept as soon as SEL ends its editing. Turning alone never
// writes. Define it in objectDefs.h to change it.
#ifndef ML_SAVE_DELAY_MS
#define ML_SAVE_DELAY_MS 2000
#endif

// Encoder acceleration: while a number is edited, a NEXT or PREV that
// comes less than ML_ROTARY_FAST_MS after the one before is quick, and from
// the fourth quick one in a row on, each moves the number
// ML_ROTARY_FAST_FACTOR steps (still stopping at its limits). Only an
// encoder turned briskly is that quick: a button's press and release take
// twice ML_DEBOUNCE_MS at least. Choices and slow turns always move one
// step. A factor of 1 turns acceleration off.
#ifndef ML_ROTARY_FAST_MS
#define ML_ROTARY_FAST_MS 50
#endif
#ifndef ML_ROTARY_FAST_FACTOR
#define ML_ROTARY_FAST_FACTOR 10
#endif

// Each saved value has a record of this many bytes in the EEPROM, after a
// header of ML_SAVED_HEADER_BYTES: slot n starts at
// ML_SAVED_HEADER_BYTES + n * ML_SAVED_RECORD_BYTES.
#define ML_SAVED_HEADER_BYTES 4
#define ML_SAVED_RECORD_BYTES 8

// What a value item sets and how; the generator writes one in flash for
// each. Numbers are scaled by 10^decimals (21.5 with one decimal is 215).
struct ML_Value {
    void* variable;           // the sketch's variable
    uint8_t kind;             // ML_VALUE_*
    uint8_t decimals;         // 0..3 for numbers, else 0
    long minimum;             // scaled; a toggle 0, a choice 0
    long maximum;             // scaled; a toggle 1, a choice its count - 1
    long step;                // scaled, above 0; a toggle or a choice 1
    long initial;             // scaled
    const char* unit;         // flash text after a number, or nullptr
    const char* const* texts; // flash table of flash texts: a toggle's off
                              // and on, a choice's list; else nullptr
    void (*changed)();        // called once a value was kept or flipped
    uint8_t slot;             // EEPROM slot, or ML_NOT_SAVED
    uint16_t key;             // who owns the slot: the variable's name and kind
};

// The saved values, which the generated code lists in flash.
#if defined(ML_SAVED_VALUE_COUNT) && ML_SAVED_VALUE_COUNT > 0
#define ML_HAS_SAVED_VALUES
extern const ML_Value* const ML_SavedValues[];
#endif

// Writes the saved values that changed to the EEPROM at once, for code
// that changes a saved variable itself. Only the bytes that differ from
// what the EEPROM holds are written. While the maker edits a value the
// save waits until the editing ends.
void ML_SaveSettings();

// For the runtime: loads the saved values in ML_Begin(); a value whose
// record is missing, damaged or another's gets its initial value, and a
// loaded value beyond its limits is brought back inside them.
void ML_LoadSettings();

// For the runtime: writes the saved values that changed now (ML_SaveSettings
// waits while a value is being edited); whether a save waits, and asking
// for one.
void ML_WriteSettings();
bool ML_SavePending();
void ML_ScheduleSave();

// For the runtime: a value as a scaled whole number, from its variable and
// back. v is a copy in RAM of the ML_Value.
long ML_ValueGet(const ML_Value& v);
void ML_ValueSet(const ML_Value& v, long scaled);
// The value's text as a menu row shows it, written so that it ends just
// before end; returns its start, or nullptr for a choice beyond its list.
// It takes up to ML_VALUE_TEXT_ROOM characters (a longer unit or text is
// cut, and shows as '#' in any row).
#define ML_VALUE_TEXT_ROOM 44
char* ML_ValueText(const ML_Value& v, long scaled, char* end);

#endif
