// MLTwi.cpp - a small polled I2C master for the display's backpack.
// Part of the Menuloom runtime, copied into every generated sketch.
#include "MLTwi.h"

#include <util/twi.h>

namespace {

const uint32_t kClockHz = 100000;

// How often a step polls for its end. The slowest clock Wire can set
// (about 31 kHz) moves a byte in 300 us; this gives up after several ms,
// as Wire's own timeout does.
const uint16_t kPolls = 10000;

// Wire's interrupt handler must not see these transfers (TWIE), and its
// slave mode (TWEA) must come back as it was.
const uint8_t kWireBits = _BV(TWIE) | _BV(TWEA);

const uint8_t kHung = 0xFF; // no TWI status has its low bits set

// Whether the device acknowledged the last byte. Some simulators report an
// acknowledged address as an acknowledged data byte; Wire takes either as
// well.
bool Acknowledged(uint8_t status)
{
    return status == TW_MT_SLA_ACK || status == TW_MT_DATA_ACK;
}

// Starts the next step of the transfer; the status it ended in, or kHung.
uint8_t Step(uint8_t control)
{
    TWCR = control | _BV(TWINT) | _BV(TWEN);
    for (uint16_t polls = kPolls; !(TWCR & _BV(TWINT));) {
        if (--polls == 0)
            return kHung;
    }
    return TW_STATUS;
}

// Drives an open-drain line low for half a clock at 100 kHz, then lets it
// go high for the other half. As an input its output latch is low, so as
// an output it drives low.
void Pulse(uint8_t pin)
{
    pinMode(pin, INPUT);
    pinMode(pin, OUTPUT);
    delayMicroseconds(5);
    pinMode(pin, INPUT_PULLUP);
    delayMicroseconds(5);
}

} // namespace

void ML_TwiBegin()
{
    if (TWBR != 0)
        return; // Wire runs the bus, and turned on its pull-ups
    // A device that the Arduino's reset caught in the middle of a transfer
    // may hold SDA low, waiting for clocks that never come, and the display
    // would look absent on every boot. Nine clocks on SCL let it finish its
    // byte, and SDA pulsed while SCL is high is a START and a STOP, which
    // leave the bus free: the I2C specification's bus clear. With nobody
    // addressed, the bus ignores it. Both lines keep their pull-ups.
    for (uint8_t clocks = 0; clocks < 9; ++clocks)
        Pulse(SCL);
    Pulse(SDA);
    TWSR &= static_cast<uint8_t>(~(_BV(TWPS0) | _BV(TWPS1)));
    TWBR = (F_CPU / kClockHz - 16) / 2;
}

bool ML_TwiWrite(uint8_t address, const uint8_t* bytes, uint8_t count)
{
    const uint8_t found = TWCR & (kWireBits | _BV(TWEN));
    uint8_t status = Step(_BV(TWSTA));
    bool sent = status == TW_START || status == TW_REP_START;
    if (sent) {
        TWDR = static_cast<uint8_t>(address << 1);
        status = Step(0);
        sent = Acknowledged(status);
    }
    for (; sent && count > 0; --count) {
        TWDR = *bytes++;
        status = Step(0);
        sent = Acknowledged(status);
    }
    if (status != kHung) {
        TWCR = _BV(TWINT) | _BV(TWEN) | _BV(TWSTO) | (found & kWireBits);
        for (uint16_t polls = kPolls; TWCR & _BV(TWSTO);) {
            if (--polls == 0) {
                status = kHung;
                break;
            }
        }
    }
    if (status == kHung) {
        // Switching the unit off releases both lines; Wire's settings
        // return with it.
        TWCR = 0;
        TWCR = found;
        return false;
    }
    return sent;
}
