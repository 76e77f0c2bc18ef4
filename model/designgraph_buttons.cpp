/*
 * Answers questions about push buttons' pins and triggers, and about the first display block, each
 * by one scan of the block list in list order. A Rotary block anywhere in the design takes pin 4
 * and the Sel trigger, so IsPinUsed and IsTriggerUsed count it as an extra user of both, and
 * ButtonConflicts asks them once per button. NextFreePin and NextFreeTrigger feed every block to a
 * fresh CButtonUsage and leave the choice to it.
 */
#include "model/designgraph.h"

#include "model/blocktypes.h"
#include "model/buttonusage.h"
#include "model/graphicobject1602.h"
#include "model/graphicobjectbutton.h"

namespace {

int32_t PinOf(const CGraphicObject& button)
{
    // The parameter value is truncated to an integer, so a stored 5.9 counts as pin 5.
    return TruncToInt(button.m_params.GetValue(ButtonParam::Pin));
}

int32_t TriggerOf(const CGraphicObject& button)
{
    return TruncToInt(button.m_params.GetValue(ButtonParam::Trigger));
}

} // namespace

bool CDesignGraph::IsPinUsed(int pin, int exceptId) const
{
    bool hasRotary = false;
    // The scan cannot stop at the first Rotary block, because a clashing button may come later,
    // and a Rotary block found late still counts.
    for (const auto& block : m_blocks) {
        if (block->m_type == BlockType::Rotary)
            hasRotary = true;
        else if (block->m_type == BlockType::Button && block->m_id != exceptId && PinOf(*block) == pin)
            return true;
    }
    // Pin 4 counts as taken only when the design holds an encoder and no other button already
    // answered.
    return pin == 4 && hasRotary;
}

bool CDesignGraph::IsTriggerUsed(int trigger, int exceptId) const
{
    bool hasRotary = false;
    for (const auto& block : m_blocks) {
        if (block->m_type == BlockType::Rotary)
            hasRotary = true;
        else if (block->m_type == BlockType::Button && block->m_id != exceptId && TriggerOf(*block) == trigger)
            return true;
    }
    // The same rule as IsPinUsed, for the encoder's Sel trigger.
    return trigger == Trigger::Sel && hasRotary;
}

std::vector<int32_t> CDesignGraph::UserButtonPins() const
{
    std::vector<int32_t> pins;
    for (const auto& block : m_blocks)
        if (block->m_type == BlockType::Button && TriggerOf(*block) == Trigger::User)
            pins.push_back(PinOf(*block));
    return pins;
}

int CDesignGraph::NextFreePin() const
{
    CButtonUsage usage;
    for (const auto& block : m_blocks)
        usage.Add(*block, 0);
    return usage.NextFreePin();
}

int CDesignGraph::NextFreeTrigger() const
{
    CButtonUsage usage;
    for (const auto& block : m_blocks)
        usage.Add(*block, 0);
    return usage.NextFreeTrigger();
}

std::vector<CButtonConflict> CDesignGraph::ButtonConflicts() const
{
    std::vector<CButtonConflict> conflicts;
    for (const auto& block : m_blocks) {
        if (block->m_type != BlockType::Button)
            continue;
        const int32_t pin = PinOf(*block);
        const int32_t trigger = TriggerOf(*block);
        // The encoder's own push switch sits on pin 4 and fires SEL.
        if (pin == 4 && trigger == Trigger::Sel)
            continue;
        // The pin is tested first, so a button that clashes on both is reported once, as Pin. Two
        // buttons both on pin 5 are each reported, since each sees the other.
        if (IsPinUsed(pin, block->m_id))
            conflicts.push_back({ block->m_id, ButtonConflict::Pin });
        // Every User button tells the sketch its own pin, so any number of
        // them can share the trigger.
        else if (trigger != Trigger::User && IsTriggerUsed(trigger, block->m_id))
            conflicts.push_back({ block->m_id, ButtonConflict::Trigger });
    }
    return conflicts;
}

CButtonAtTrigger CDesignGraph::FindButtonByTrigger(int trigger) const
{
    // The first match in block order wins; when none matches, the result is {0, 0}.
    for (const auto& block : m_blocks)
        if (block->m_type == BlockType::Button && TriggerOf(*block) == trigger)
            return { block->m_id, PinOf(*block) };
    return {};
}

CDisplaySettings CDesignGraph::GetDisplaySettings() const
{
    for (const auto& block : m_blocks) {
        // Only the first display block is read; any later ones are ignored.
        if (block->m_type == BlockType::Display) {
            return { TruncToInt(block->m_params.GetValue(DisplayParam::Variant)),
                TruncToInt(block->m_params.GetValue(DisplayParam::Address)) };
        }
    }
    return {};
}
