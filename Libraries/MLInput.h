// MLInput.h - push buttons and the rotary encoder, turned into triggers.
// Part of the Menuloom runtime, copied into every generated sketch.
#ifndef ML_INPUT_H
#define ML_INPUT_H

#include <Arduino.h>

// First, so that a debounce time the design defines there wins over the
// default below.
#include "objectDefs.h"

// The triggers a design's outputs answer to.
#define ML_TRIGGER_NONE 0
#define ML_TRIGGER_SEL 1
#define ML_TRIGGER_NEXT 2
#define ML_TRIGGER_PREV 3
#define ML_TRIGGER_BACK 4
// A push button of the maker's own, reported to ML_UserButtonPressed.
#define ML_TRIGGER_USER 5

// How long a button must stay still before a change counts.
#ifndef ML_DEBOUNCE_MS
#define ML_DEBOUNCE_MS 25
#endif

// Sets up the pins the design configures (objectDefs.h).
void ML_InputBegin();

// The next trigger from the buttons or the encoder, ML_TRIGGER_NONE when
// nothing happened. Call it often: buttons are sampled here.
uint8_t ML_InputPoll();

// Samples the buttons without acting on them: a press is kept until
// ML_InputPoll reports it. The display calls this between its transfers,
// so that a short tap is not missed while a whole screen is sent.
void ML_InputSample();

// Forgets the encoder steps and button presses not yet reported. A button
// held now counts again only once it was let go. For input that was meant
// for what the display showed before slow code ran.
void ML_InputDrop();

// Called once for every press of a push button whose trigger is User, with
// the button's pin. Write it in the sketch, for example:
//     void ML_UserButtonPressed(uint8_t pin) { if (pin == 8) toggleLamp(); }
// Until you do, the presses do nothing.
void ML_UserButtonPressed(uint8_t pin);

#endif
