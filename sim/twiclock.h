#pragma once

#include <avr_twi.h>
#include <sim_avr.h>

/// Gives simavr's TWI the speed of the clock the firmware set (TWBR and the
/// prescaler), and a TWINT flag a program can wait on. simavr 1.6 lets a
/// byte take 9 us whatever they say, and leaves TWINT set when the program
/// writes it to start the next step, so a polling master runs on at once
/// and reads the status of the step before. On such a bus a redraw takes a
/// fraction of the time it takes on a board, and so does the time the
/// buttons go unread meanwhile. After each write to TWCR, TWINT reads 0 and
/// the status comes when the clocks of SCL the step takes have passed.
class CTwiClock {
public:
    /// Takes over the TWI of a controller that avr_init set up.
    explicit CTwiClock(avr_t* avr);
    CTwiClock(const CTwiClock&) = delete;
    CTwiClock& operator=(const CTwiClock&) = delete;

private:
    static void OnControlWrite(avr_t* avr, avr_io_addr_t address, uint8_t value, void* param);
    /// The CPU cycles of one SCL clock at the current settings.
    avr_cycle_count_t ClockCycles() const;

    avr_t* m_avr;
    avr_twi_t* m_twi = nullptr;
    avr_io_write_t m_write = nullptr;
    void* m_writeParam = nullptr;
};
