#pragma once

#include <avr_adc.h>
#include <sim_avr.h>

#include <array>
#include <cstdint>

/// The voltages on a simavr controller's ADC inputs, handed to its ADC as
/// each conversion starts.
///
/// simavr 1.6 keeps voltages for ADC0..ADC7 only: it ignores ADC_IRQ_ADC8
/// and up, and reads the Mega's second bank (ADC8..ADC15) from past the end
/// of its table. So the second bank is folded onto the first, and whenever
/// the firmware selects a channel, the shared slot gets that channel's
/// voltage.
class CAdcFeed {
public:
    static constexpr int kChannels = 16;

    /// Takes over the ADC of a controller that avr_init set up.
    explicit CAdcFeed(avr_t* avr);
    CAdcFeed(const CAdcFeed&) = delete;
    CAdcFeed& operator=(const CAdcFeed&) = delete;

    /// Sets channel ADCn's voltage; it stays until set again.
    void Set(int channel, uint16_t millivolts);
    /// The channels the firmware has started a conversion on, bit n for
    /// ADCn: the analog inputs the sketch reads.
    uint16_t ChannelsRead() const { return m_channelsRead; }

private:
    static void OnConversionStart(avr_irq_t*, uint32_t, void* param);
    /// Gives the slot the selected channel reads its voltage.
    void FeedSelected();

    avr_t* m_avr;
    avr_adc_t* m_adc = nullptr;
    /// The channel each multiplexer setting reads on its own, as the
    /// controller defines it; -1 for other settings (differential, 1.1 V).
    std::array<int, 64> m_channelOf {};
    std::array<uint16_t, kChannels> m_millivolts {};
    uint16_t m_channelsRead = 0;
};
