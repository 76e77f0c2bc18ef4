// MLInput.cpp - push buttons and the rotary encoder, turned into triggers.
// Part of the Menuloom runtime, copied into every generated sketch.
#include "MLInput.h"

#include "objectDefs.h"

namespace {

// A push button on an input with the internal pull-up: pressed reads low.
// A press counts once the pin has been still for ML_DEBOUNCE_MS.
struct Button {
    uint8_t pin;
    uint8_t trigger;
    bool pressed;   // the debounced state
    bool lastRead;  // the raw state last sampled
    bool unreported; // a press ML_InputPoll has yet to report
    unsigned long changedAt;
};

Button g_buttons[] = {
#ifdef ML_HAS_SEL_BUTTON
    { ML_PIN_SEL, ML_TRIGGER_SEL, false, false, false, 0 },
#endif
#ifdef ML_HAS_NEXT_BUTTON
    { ML_PIN_NEXT, ML_TRIGGER_NEXT, false, false, false, 0 },
#endif
#ifdef ML_HAS_PREV_BUTTON
    { ML_PIN_PREV, ML_TRIGGER_PREV, false, false, false, 0 },
#endif
#ifdef ML_HAS_BACK_BUTTON
    { ML_PIN_BACK, ML_TRIGGER_BACK, false, false, false, 0 },
#endif
#ifdef ML_USER_BUTTONS
#define ML_USER_BUTTON(pin) { pin, ML_TRIGGER_USER, false, false, false, 0 },
    ML_USER_BUTTONS
#endif
    // Ends the table. A design may have no navigation button at all, so
    // the loops look for this entry rather than count: a count of zero would
    // make their comparison always false, which the compiler warns about.
    { 0, ML_TRIGGER_NONE, false, false, false, 0 },
};

// Reads every button; forgetting, takes the state each is in now as the
// one it rests in, so that neither a press nor a release is reported.
void SampleButtons(bool forget)
{
    const unsigned long now = millis();
    for (Button* button = g_buttons; button->trigger != ML_TRIGGER_NONE; ++button) {
        const bool down = digitalRead(button->pin) == LOW;
        if (forget) {
            button->pressed = down;
            button->unreported = false;
        }
        if (forget || down != button->lastRead) {
            button->lastRead = down;
            button->changedAt = now;
        } else if (down != button->pressed && now - button->changedAt >= ML_DEBOUNCE_MS) {
            button->pressed = down;
            if (down)
                button->unreported = true;
        }
    }
}

uint8_t PollButtons()
{
    ML_InputSample();
    for (Button* button = g_buttons; button->trigger != ML_TRIGGER_NONE; ++button) {
        if (!button->unreported)
            continue;
        button->unreported = false;
        if (button->trigger != ML_TRIGGER_USER)
            return button->trigger;
        ML_UserButtonPressed(button->pin);
    }
    return ML_TRIGGER_NONE;
}

#ifdef ML_HAS_ROTARY

// The encoder's two outputs on the external interrupt pins 2 and 3, read
// as a 2-bit state (pin 2 high bit). Every valid transition moves the count
// one quarter of a pulse; a step is reported when the encoder rests in a
// detent, so contact bounce that returns to where it started reports
// nothing.
const uint8_t kPinA = 2;
const uint8_t kPinB = 3;

volatile uint8_t g_state = 0;
volatile int8_t g_quarters = 0;
// Steps not yet reported. It stops at its limits: a fast spin while slow
// code runs must not wrap round and turn the value the other way.
volatile int8_t g_steps = 0;

// Quarter steps for (previous state << 2 | new state): +1 one way, -1 the
// other, 0 for no change or an impossible jump.
const int8_t kTransitions[16] = { 0, -1, 1, 0, 1, 0, 0, -1, -1, 0, 0, 1, 0, 1, -1, 0 };

uint8_t ReadState()
{
    return static_cast<uint8_t>((digitalRead(kPinA) == HIGH ? 2 : 0) | (digitalRead(kPinB) == HIGH ? 1 : 0));
}

// A detent of a one-click-per-pulse encoder is the rest state 11; an
// encoder with two clicks per pulse also rests in 00.
bool IsDetent(uint8_t state)
{
#ifdef ML_ROTARY_HALF_STEP
    return state == 0 || state == 3;
#else
    return state == 3;
#endif
}

void OnEncoderChange()
{
    const uint8_t state = ReadState();
    g_quarters += kTransitions[(g_state << 2) | state];
    g_state = state;
    if (IsDetent(state)) {
        if (g_quarters > 0 && g_steps < 127)
            ++g_steps;
        else if (g_quarters < 0 && g_steps > -128)
            --g_steps;
        g_quarters = 0;
    }
}

uint8_t PollEncoder()
{
    noInterrupts();
    const int8_t steps = g_steps;
    if (steps > 0)
        --g_steps;
    else if (steps < 0)
        ++g_steps;
    interrupts();
#ifdef ML_ROTARY_REVERSE
    return steps > 0 ? ML_TRIGGER_PREV : steps < 0 ? ML_TRIGGER_NEXT : ML_TRIGGER_NONE;
#else
    return steps > 0 ? ML_TRIGGER_NEXT : steps < 0 ? ML_TRIGGER_PREV : ML_TRIGGER_NONE;
#endif
}

#endif // ML_HAS_ROTARY

} // namespace

// The sketch's own definition replaces this one.
__attribute__((weak)) void ML_UserButtonPressed(uint8_t)
{
}

void ML_InputBegin()
{
    for (Button* button = g_buttons; button->trigger != ML_TRIGGER_NONE; ++button)
        pinMode(button->pin, INPUT_PULLUP);
    // A button held at power-on counts once it was let go.
    ML_InputDrop();
#ifdef ML_HAS_ROTARY
    // A breakout board with its own resistors needs no internal pull-ups.
#ifdef ML_ROTARY_PULLUPS
    pinMode(kPinA, INPUT_PULLUP);
    pinMode(kPinB, INPUT_PULLUP);
#else
    pinMode(kPinA, INPUT);
    pinMode(kPinB, INPUT);
#endif
    g_state = ReadState();
    attachInterrupt(digitalPinToInterrupt(kPinA), OnEncoderChange, CHANGE);
    attachInterrupt(digitalPinToInterrupt(kPinB), OnEncoderChange, CHANGE);
#endif
}

void ML_InputSample()
{
    SampleButtons(false);
}

void ML_InputDrop()
{
    SampleButtons(true);
#ifdef ML_HAS_ROTARY
    // A store of one byte needs no guard against the encoder's interrupt.
    g_steps = 0;
#endif
}

uint8_t ML_InputPoll()
{
#ifdef ML_HAS_ROTARY
    const uint8_t turned = PollEncoder();
    if (turned != ML_TRIGGER_NONE)
        return turned;
#endif
    return PollButtons();
}
