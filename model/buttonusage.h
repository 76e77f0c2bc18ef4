#pragma once

#include <cstdint>
#include <unordered_set>

class CGraphicObject;

/// The pins and triggers taken by the push buttons of a design, and whether
/// a rotary encoder holds pins 2 to 4 and the SEL trigger. Collected once so
/// that proposing a free pin does not rescan the design for every candidate.
class CButtonUsage {
public:
    /// Counts a block; a button whose id is exceptId is left out.
    void Add(const CGraphicObject& block, int32_t exceptId);

    bool IsPinUsed(int32_t pin) const;
    bool IsTriggerUsed(int32_t trigger) const;
    /// The first free pin from 4 upward. Remembers how far it searched,
    /// which stays right while blocks are only added.
    int32_t NextFreePin() const;
    /// SEL when free, else the first free trigger from NEXT on, else User.
    int32_t NextFreeTrigger() const;

private:
    std::unordered_set<int32_t> m_pins;
    std::unordered_set<int32_t> m_triggers;
    bool m_hasRotary = false;
    mutable int32_t m_pinSearchStart = 4;
};
