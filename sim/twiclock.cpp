#include "twiclock.h"

#include <sim_cycle_timers.h>
#include <sim_regbit.h>

#include <cstring>

CTwiClock::CTwiClock(avr_t* avr)
    : m_avr(avr)
{
    // simavr hands out no ioctl for its TWI; it is the module named "twi".
    for (avr_io_t* io = avr->io_port; io && !m_twi; io = io->next) {
        if (io->kind && std::strcmp(io->kind, "twi") == 0)
            m_twi = reinterpret_cast<avr_twi_t*>(io);
    }
    if (!m_twi)
        return;
    auto& control = avr->io[AVR_DATA_TO_IO(m_twi->r_twcr)].w;
    m_write = control.c;
    m_writeParam = control.param;
    control.c = &CTwiClock::OnControlWrite;
    control.param = this;
}

avr_cycle_count_t CTwiClock::ClockCycles() const
{
    // The data sheet's SCL frequency: CPU clock / (16 + 2 * TWBR * 4^TWPS).
    const avr_cycle_count_t prescale = avr_cycle_count_t(1) << (2 * avr_regbit_get(m_avr, m_twi->twps));
    return 16 + 2 * avr_cycle_count_t(m_avr->data[m_twi->r_twbr]) * prescale;
}

void CTwiClock::OnControlWrite(avr_t* avr, avr_io_addr_t address, uint8_t value, void* param)
{
    auto* self = static_cast<CTwiClock*>(param);
    if (self->m_write)
        self->m_write(avr, address, value, self->m_writeParam);
    // The step just started ends with simavr's timer, which counts a
    // microsecond a clock.
    const avr_cycle_count_t cyclesPerMicrosecond = avr->frequency / 1000000;
    avr_cycle_timer_slot_p step = avr->cycle_timers.timer;
    while (step && step->param != self->m_twi)
        step = step->next;
    if (!step || cyclesPerMicrosecond == 0)
        return;
    if (step->when > avr->cycle) {
        const avr_cycle_count_t clocks = (step->when - avr->cycle) / cyclesPerMicrosecond;
        const avr_cycle_timer_t timer = step->timer;
        avr_cycle_timer_cancel(avr, timer, self->m_twi);
        avr_cycle_timer_register(avr, clocks * self->ClockCycles(), timer, self->m_twi);
    }
    // Writing TWINT clears it until the step is done; simavr 1.6 leaves it
    // set, and a program polling it would read the previous step's status.
    if (value & (1 << self->m_twi->twi.raised.bit))
        avr_regbit_clear(avr, self->m_twi->twi.raised);
}
