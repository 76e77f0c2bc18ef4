/*
 * Accumulates the pins and triggers taken by a design's buttons, counting a rotary encoder as
 * holding pin 4 and SEL, then proposes free values for a new button. Call Add for every block
 * before asking for free values.
 */
#include "model/buttonusage.h"

#include "model/blocktypes.h"
#include "model/graphicobjectbutton.h"

void CButtonUsage::Add(const CGraphicObject& block, int32_t exceptId)
{
    if (block.m_type == BlockType::Rotary) {
        m_hasRotary = true;
    } else if (block.m_type == BlockType::Button && block.m_id != exceptId) {
        m_pins.insert(TruncToInt(block.m_params.GetValue(ButtonParam::Pin)));
        m_triggers.insert(TruncToInt(block.m_params.GetValue(ButtonParam::Trigger)));
    }
}

bool CButtonUsage::IsPinUsed(int32_t pin) const
{
    // The encoder's push switch is wired to pin 4.
    return m_pins.count(pin) > 0 || (pin == 4 && m_hasRotary);
}

bool CButtonUsage::IsTriggerUsed(int32_t trigger) const
{
    return m_triggers.count(trigger) > 0 || (trigger == Trigger::Sel && m_hasRotary);
}

int32_t CButtonUsage::NextFreePin() const
{
    // The start only ever moves up and stays there for later calls, which holds because Add never
    // frees a pin.
    while (IsPinUsed(m_pinSearchStart))
        ++m_pinSearchStart;
    return m_pinSearchStart;
}

int32_t CButtonUsage::NextFreeTrigger() const
{
    if (!IsTriggerUsed(Trigger::Sel))
        return Trigger::Sel;
    int32_t trigger = Trigger::Next;
    while (IsTriggerUsed(trigger))
        ++trigger;
    // Example: with SEL, NEXT, PREV and BACK all taken, trigger reaches 6, past Back, so User is
    // proposed.
    return trigger > Trigger::Back ? Trigger::User : trigger;
}
