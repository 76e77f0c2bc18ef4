#include "model/designgraph.h"

#include "model/blocktypes.h"
#include "model/buttonusage.h"
#include "model/graphicobject1602.h"
#include "model/graphicobjectbutton.h"

namespace {

int32_t PinOf(const CGraphicObject& button)
{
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
    for (const auto& block : m_blocks) {
        if (block->m_type == BlockType::Rotary)
            hasRotary = true;
        else if (block->m_type == BlockType::Button && block->m_id != exceptId && PinOf(*block) == pin)
            return true;
    }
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

int CDesignGraph::CheckButtons()
{
    int conflicts = 0;
    for (const auto& block : m_blocks) {
        if (block->m_type != BlockType::Button || block->m_checkMark != 0)
            continue;
        const int32_t pin = PinOf(*block);
        const int32_t trigger = TriggerOf(*block);
        if (pin == 4 && trigger == Trigger::Sel) {
            // The encoder's own push switch sits on pin 4 and fires SEL.
            block->m_checkMark = 1;
            continue;
        }
        // Every User button tells the sketch its own pin, so any number of
        // them can share the trigger.
        if (trigger != Trigger::User && IsTriggerUsed(trigger, block->m_id)) {
            block->m_checkMark = -1;
            ++conflicts;
        }
        if (IsPinUsed(pin, block->m_id)) {
            block->m_checkMark = -2;
            ++conflicts;
        }
    }
    return conflicts;
}

void CDesignGraph::ResetCheckMarks()
{
    for (const auto& block : m_blocks)
        block->m_checkMark = 0;
}

CCheckFailure CDesignGraph::FirstCheckFailure() const
{
    for (const auto& block : m_blocks)
        if (block->m_checkMark < 0)
            return { block->m_id, block->m_checkMark };
    return {};
}

CButtonAtTrigger CDesignGraph::FindButtonByTrigger(int trigger) const
{
    for (const auto& block : m_blocks)
        if (block->m_type == BlockType::Button && TriggerOf(*block) == trigger)
            return { block->m_id, PinOf(*block) };
    return {};
}

CDisplaySettings CDesignGraph::GetDisplaySettings()
{
    for (const auto& block : m_blocks) {
        if (block->m_type == BlockType::Display) {
            block->ReadDisplayType();
            return { block->m_displayType, TruncToInt(block->m_params.GetValue(DisplayParam::Address)) };
        }
    }
    return {};
}
