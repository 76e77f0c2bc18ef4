// MLNavigation.h - the navigation engine of a generated sketch: which
// screen or menu is shown, what the triggers do to it, and when it is
// drawn again. Part of the Menuloom runtime, copied into every sketch.
#ifndef ML_NAVIGATION_H
#define ML_NAVIGATION_H

#include <Arduino.h>

// First, so that the intervals a design defines there win over the
// defaults below in every file of the runtime.
#include "objectDefs.h"

#include "MLField.h"
#include "MLInput.h"
#include "MLLcd.h"
#include "MLValue.h"

// The identifiers of objectIDs.h; objectDefs.h says how wide they are.
#ifndef ML_OBJECT_ID_TYPE
#define ML_OBJECT_ID_TYPE long
#endif
typedef ML_OBJECT_ID_TYPE ML_ObjectId;

// Selection markers of a menu's current line: [Item], <Item>, >Item.
#define _SELECTOR_TYPE0 0
#define _SELECTOR_TYPE1 1
#define _SELECTOR_TYPE2 2

// How a screen is kept up to date.
#define ML_REFRESH_ONCE 0     // drawn when it is shown
#define ML_REFRESH_PERIODIC 1 // drawn again every ML_REFRESH_INTERVAL_MS
#define ML_REFRESH_EXPIRE 2   // shown for ML_EXPIRE_TIME_MS, then SEL

// Define any of these in objectDefs.h (or before including this file, in
// a file of your own that includes it) to change it.
#ifndef ML_REFRESH_INTERVAL_MS
#define ML_REFRESH_INTERVAL_MS 1000
#endif
#ifndef ML_EXPIRE_TIME_MS
#define ML_EXPIRE_TIME_MS 3000
#endif
// How often the shown screen's fields are drawn again, whatever its
// refresh mode: a changed value shows within this time.
#ifndef ML_FIELD_INTERVAL_MS
#define ML_FIELD_INTERVAL_MS 250
#endif
// A trigger's work (its code blocks and the drawing of what it shows) that
// takes longer than this drops the encoder steps and button presses that
// came meanwhile: they were meant for what was shown before, and would act
// on the next screen instead. A full redraw takes about 40 ms, so only slow
// code reaches it. What came in while the start-up code ran is dropped too.
#ifndef ML_STALE_INPUT_MS
#define ML_STALE_INPUT_MS 100
#endif

// Define ML_IDLE_RETURN_MS to have the runtime show the object the
// start-up code showed again once no trigger (SEL, NEXT, PREV, BACK or a
// detent; User buttons do not count) came for that long; a value being
// edited then keeps its old value. Without it the display stays where the
// maker left it.

// The display, for sketches that draw more than the screens' lines.
extern MLLcd ML_Lcd;

// setup(): starts the display and the inputs. The generated ML_StartUp()
// then shows the first object.
void ML_Begin();
// loop(): turns button presses and encoder steps into triggers and keeps
// the shown screen and the display up to date. Call it as often as
// possible.
void ML_Update();

// Define this in the sketch to have it called on every pass of ML_Update(),
// whichever screen or menu is shown: for work that must go on while the
// maker browses menus, such as switching a heater's relay. Keep it short,
// as buttons are only read between its calls. Without it nothing is called.
void ML_Background();

// Shows a screen or menu; the design's links end with this call. The
// fields of the screen shown before are dropped first; showing the shown
// screen again keeps them, so only what changed is sent.
void ML_DisplayObject(ML_ObjectId id);
ML_ObjectId ML_CurrentObject();
// Runs what the shown object does for a trigger, as a button press would.
void ML_Trigger(uint8_t trigger);
// Draws the shown object again at once: a screen its lines and fields, a
// menu its page, keeping its current item. For code that changed a value
// and wants it shown without waiting for ML_FIELD_INTERVAL_MS. Only cells
// that change are sent.
void ML_Refresh();

// For the screens' display functions.
void ML_SetRefresh(uint8_t mode);
// Text goes to the display byte for byte (codes above 127 are the
// display's own characters), padded with spaces; field cells are skipped.
void ML_ScreenLine(uint8_t row, const char* text);
void ML_ScreenLine(uint8_t row, const __FlashStringHelper* text);

// The fields of a screen: a function of ML_Field calls, drawn at once and
// then every ML_FIELD_INTERVAL_MS while the screen is shown. The cells the
// fields own are left alone by the screen's lines, so nothing flickers.
typedef void (*ML_FieldsFunction)();
void ML_SetFields(ML_FieldsFunction draw);

// A field has no decimals of its own: a float shows 2, an integer none.
#define ML_NO_DECIMALS 255

// ML_Field(row, column, width, decimals, value) shows a value in the width
// cells from column on, chosen by the value's type:
// - integers of every size, right-aligned; decimals are ignored;
// - float and double, right-aligned, rounded half away from zero to the
//   decimals ("-0.0" shows as "0.0"), with the digits of the value the
//   float holds (1234567.0 as "1234567.00", 0.1f to 9 decimals as
//   "0.100000001"); nan and infinities as "nan", "inf", "-inf";
// - char as one character; char*, String and F() text left-aligned.
// The rest of the field is spaces. A value too wide for the field fills it
// with '#' and never reaches the cells beside it; a field running past the
// display's right edge is cut there first. Floats beyond the range of an
// unsigned long once scaled by the decimals show as '#' as well.
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t, signed char value)
{
    ML_FieldSigned(row, column, width, value);
}
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t, short value)
{
    ML_FieldSigned(row, column, width, value);
}
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t, int value)
{
    ML_FieldSigned(row, column, width, value);
}
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t, long value)
{
    ML_FieldSigned(row, column, width, value);
}
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t, unsigned char value)
{
    ML_FieldUnsigned(row, column, width, value);
}
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t, unsigned short value)
{
    ML_FieldUnsigned(row, column, width, value);
}
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t, unsigned int value)
{
    ML_FieldUnsigned(row, column, width, value);
}
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t, unsigned long value)
{
    ML_FieldUnsigned(row, column, width, value);
}
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t, long long value)
{
    ML_FieldSigned64(row, column, width, value);
}
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t, unsigned long long value)
{
    ML_FieldUnsigned64(row, column, width, value);
}
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t decimals, float value)
{
    ML_FieldFloat(row, column, width, decimals, value);
}
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t decimals, double value)
{
    ML_FieldFloat(row, column, width, decimals, static_cast<float>(value));
}
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t, char value)
{
    ML_FieldText(row, column, width, &value, 1);
}
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t, const char* value)
{
    ML_FieldText(row, column, width, value, ML_TEXT_ENDS_WITH_ZERO);
}
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t, const String& value)
{
    ML_FieldText(row, column, width, value.c_str(), ML_TEXT_ENDS_WITH_ZERO);
}
inline void ML_Field(uint8_t row, uint8_t column, uint8_t width, uint8_t, const __FlashStringHelper* value)
{
    ML_FieldText_P(row, column, width, reinterpret_cast<const char*>(value));
}

// For the menus' functions: items is a table in flash of strings in flash.
// Their characters outside 32..127 show as spaces. values is a table in
// flash with an ML_Value for each value item and nullptr for each action
// item, or nullptr for a menu of actions only. position is the menu's own
// byte: the menu opens at the item it names and keeps it up to date, so
// coming back into the menu lands where the maker left it.
//
// A value item's row shows its label on the left and its value
// right-aligned in the last columns - width - (label length + 2) of them,
// '#' throughout when it does not fit. Its value is marked with the menu's
// markers while it is edited.
void ML_ShowActionMenu(
    const __FlashStringHelper* title, const char* const* items, uint8_t count, uint8_t selector, uint8_t* position);
void ML_ShowValueMenu(const __FlashStringHelper* title, const char* const* items, const ML_Value* const* values,
    uint8_t count, uint8_t selector, uint8_t* position);
// Inline, so that a design without value items passes nullptr where the
// compiler sees it and links none of the code that draws them.
inline void ML_ShowMenu(const __FlashStringHelper* title, const char* const* items, const ML_Value* const* values,
    uint8_t count, uint8_t selector, uint8_t* position)
{
    if (values)
        ML_ShowValueMenu(title, items, values, count, selector, position);
    else
        ML_ShowActionMenu(title, items, count, selector, position);
}
// A menu that opens at defaultItem every time, without value items.
inline void ML_ShowMenu(
    const __FlashStringHelper* title, const char* const* items, uint8_t count, uint8_t selector, uint8_t defaultItem)
{
    static uint8_t position;
    position = defaultItem;
    ML_ShowActionMenu(title, items, count, selector, &position);
}
void ML_MenuNext();
void ML_MenuPrev();
uint8_t ML_MenuCurrent();
// SEL on a value item: a number or a choice is edited (NEXT and PREV, or
// the encoder, change it by its step; SEL keeps it, BACK puts the old one
// back), a toggle flips at once. Once a value is kept or flipped its
// changed function is called and, when it is saved, it is written to the
// EEPROM. Nothing for an action item.
void ML_MenuEditValue();

// Provided by the generated objectFlow.h.
void ML_ShowObject(ML_ObjectId id);
void ML_HandleTrigger(ML_ObjectId id, uint8_t trigger);

#endif
