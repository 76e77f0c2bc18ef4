// MLNavigation.h - the navigation engine of a generated sketch: which
// screen or menu is shown, what the triggers do to it, and when it is
// drawn again. Part of the Menuloom runtime, copied into every sketch.
#ifndef ML_NAVIGATION_H
#define ML_NAVIGATION_H

#include <Arduino.h>

#include "MLInput.h"
#include "MLLcd.h"

// The identifiers of objectIDs.h.
typedef long ML_ObjectId;

// Selection markers of a menu's current line: [Item], <Item>, >Item.
#define _SELECTOR_TYPE0 0
#define _SELECTOR_TYPE1 1
#define _SELECTOR_TYPE2 2

// How a screen is kept up to date.
#define ML_REFRESH_ONCE 0     // drawn when it is shown
#define ML_REFRESH_PERIODIC 1 // drawn again every ML_REFRESH_INTERVAL_MS
#define ML_REFRESH_EXPIRE 2   // shown for ML_EXPIRE_TIME_MS, then SEL

// Define either before including this file (or in objectDefs.h) to change it.
#ifndef ML_REFRESH_INTERVAL_MS
#define ML_REFRESH_INTERVAL_MS 1000
#endif
#ifndef ML_EXPIRE_TIME_MS
#define ML_EXPIRE_TIME_MS 3000
#endif

// The display, for sketches that draw more than the screens' lines.
extern MLLcd ML_Lcd;

// setup(): starts the display and the inputs. The generated ML_StartUp()
// then shows the first object.
void ML_Begin();
// loop(): turns button presses and encoder steps into triggers and keeps
// the shown screen up to date. Call it as often as possible.
void ML_Update();

// Shows a screen or menu; the design's links end with this call.
void ML_DisplayObject(ML_ObjectId id);
ML_ObjectId ML_CurrentObject();
// Runs what the shown object does for a trigger, as a button press would.
void ML_Trigger(uint8_t trigger);

// For the screens' display functions.
void ML_SetRefresh(uint8_t mode);
// Text goes to the display byte for byte (codes above 127 are the
// display's own characters), padded with spaces.
void ML_ScreenLine(uint8_t row, const char* text);
void ML_ScreenLine(uint8_t row, const __FlashStringHelper* text);

// For the menus' functions: items is a table in flash of strings in flash.
// Their characters outside 32..127 show as spaces.
void ML_ShowMenu(const __FlashStringHelper* title, const char* const* items, uint8_t count, uint8_t selector,
    uint8_t defaultItem);
void ML_MenuNext();
void ML_MenuPrev();
uint8_t ML_MenuCurrent();

// Provided by the generated objectFlow.h.
void ML_ShowObject(ML_ObjectId id);
void ML_HandleTrigger(ML_ObjectId id, uint8_t trigger);

#endif
