#include "adcfeed.h"

#include <sim_io.h>
#include <sim_regbit.h>

#include <cstring>
#include <iterator>

namespace {

// simavr's ADC keeps this many channel voltages.
const int kSlots = 8;

} // namespace

CAdcFeed::CAdcFeed(avr_t* avr)
    : m_avr(avr)
{
    m_channelOf.fill(-1);
    // simavr hands out no ioctl for its ADC; it is the module named "adc".
    for (avr_io_t* io = avr->io_port; io && !m_adc; io = io->next) {
        if (io->kind && std::strcmp(io->kind, "adc") == 0)
            m_adc = reinterpret_cast<avr_adc_t*>(io);
    }
    if (!m_adc)
        return;
    for (size_t setting = 0; setting < m_channelOf.size(); ++setting) {
        avr_adc_mux_t& mux = m_adc->muxmode[setting];
        if (mux.kind != ADC_MUX_SINGLE || mux.src >= kChannels)
            continue;
        m_channelOf[setting] = int(mux.src);
        mux.src %= kSlots;
    }
    avr_irq_register_notify(
        avr_io_getirq(avr, AVR_IOCTL_ADC_GETIRQ, ADC_IRQ_OUT_TRIGGER), &CAdcFeed::OnConversionStart, this);
}

void CAdcFeed::Set(int channel, uint16_t millivolts)
{
    if (channel < 0 || channel >= kChannels)
        return;
    m_millivolts[size_t(channel)] = millivolts;
    // A conversion already under way reads the new voltage too, as simavr
    // samples when the firmware reads the result.
    FeedSelected();
}

void CAdcFeed::OnConversionStart(avr_irq_t*, uint32_t, void* param)
{
    auto* self = static_cast<CAdcFeed*>(param);
    self->FeedSelected();
    if (!self->m_adc)
        return;
    const uint8_t setting = avr_regbit_get_array(self->m_avr, self->m_adc->mux, int(std::size(self->m_adc->mux)));
    if (const int channel = self->m_channelOf[setting % self->m_channelOf.size()]; channel >= 0)
        self->m_channelsRead |= static_cast<uint16_t>(1u << channel);
}

void CAdcFeed::FeedSelected()
{
    if (!m_adc)
        return;
    const uint8_t setting = avr_regbit_get_array(m_avr, m_adc->mux, int(std::size(m_adc->mux)));
    const int channel = m_channelOf[setting % m_channelOf.size()];
    if (channel < 0)
        return;
    avr_raise_irq(
        avr_io_getirq(m_avr, AVR_IOCTL_ADC_GETIRQ, ADC_IRQ_ADC0 + channel % kSlots), m_millivolts[size_t(channel)]);
}
