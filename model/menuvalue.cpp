/*
 * Turns a menu item's value settings into what the generated runtime uses: its C kind and type,
 * numbers scaled to integers by their decimals, the text a row shows, and its EEPROM slot.
 * MenuRowText builds a row from ValueText, which takes its digits from Scaled. Slot planning walks
 * the design's blocks and items in order. PlanSavedSlots only computes the slots. AssignSavedSlots
 * clears the slots of values that are not saved, then writes the plan back into the same design.
 */
#include "model/menuvalue.h"

#include "model/designgraph.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

int32_t CMenuValue::RuntimeKind() const
{
    switch (kind) {
    case ValueKind::Toggle: return RuntimeValueKind::Bool;
    case ValueKind::Choice: return RuntimeValueKind::Choice;
    default: break;
    }
    // Any decimals make a float; otherwise the limits decide, so 0..1000 stays int and 0..100000
    // becomes long.
    if (decimals > 0)
        return RuntimeValueKind::Float;
    // An int is 16 bits on the AVR boards.
    const bool fitsInt = minimum >= -32768 && maximum <= 32767 && minimum <= 32767 && maximum >= -32768;
    return fitsInt ? RuntimeValueKind::Int : RuntimeValueKind::Long;
}

const char* CMenuValue::CType() const
{
    switch (RuntimeKind()) {
    case RuntimeValueKind::Long: return "long";
    case RuntimeValueKind::Float: return "float";
    case RuntimeValueKind::Bool: return "bool";
    case RuntimeValueKind::Choice: return "uint8_t";
    default: return "int";
    }
}

long long CMenuValue::Scaled(double number) const
{
    // Only numbers carry decimals, capped at three places; toggles and choices scale by 1.
    const int places = kind == ValueKind::Number ? std::clamp(decimals, 0, 3) : 0;
    const double scaled = number * std::pow(10.0, places);
    // NaN, infinities and results beyond the 32-bit range saturate instead of reaching llround, so
    // 3e9 gives 2147483647.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 2147483647.0)
        return scaled < 0 ? -2147483647LL - 1 : 2147483647LL;
    return std::llround(scaled);
}

std::vector<std::string> CMenuValue::DefaultTexts(int32_t kind)
{
    if (kind == ValueKind::Toggle)
        return { "Off", "On" };
    if (kind == ValueKind::Choice)
        return { "First", "Second" };
    return {};
}

uint16_t SavedValueKey(const std::string& variable, int32_t runtimeKind)
{
    // The hash runs over the name's bytes, then the kind's low byte; its two 16-bit halves are
    // then XORed together.
    uint32_t hash = 2166136261u;
    auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    for (const char c : variable)
        add(static_cast<unsigned char>(c));
    add(static_cast<unsigned char>(runtimeKind));
    const uint16_t key = uint16_t((hash >> 16) ^ (hash & 0xFFFF));
    // A cleared slotKey holds 0, so a hash that folds to 0 is moved to 1.
    return key == 0 ? 1 : key;
}

std::string ValueText(const CMenuValue& value, double current)
{
    if (value.kind == ValueKind::Toggle || value.kind == ValueKind::Choice) {
        // A nonzero toggle picks its second text; a choice rounds to an index, and an index out of
        // range shows nothing.
        const long long index = value.kind == ValueKind::Toggle ? (current != 0 ? 1 : 0) : std::llround(current);
        return index >= 0 && size_t(index) < value.texts.size() ? value.texts[size_t(index)] : std::string();
    }
    const int places = std::clamp(value.decimals, 0, 3);
    const long long scaled = value.Scaled(current);
    // Digits come from the magnitude so a negative fraction is not signed twice; unsigned negation
    // also covers the most negative value.
    const unsigned long long magnitude = scaled < 0 ? 0ULL - (unsigned long long)scaled : (unsigned long long)scaled;
    unsigned long long divisor = 1;
    for (int i = 0; i < places; ++i)
        divisor *= 10;
    std::string text = scaled < 0 ? "-" : "";
    text += std::to_string(magnitude / divisor);
    if (places > 0) {
        std::string fraction = std::to_string(magnitude % divisor);
        // With two decimals and -3.05: scaled is -305, the whole part 3, and the fraction "5" is
        // padded to "05", giving "-3.05" before the unit.
        text += "." + std::string(size_t(places) - fraction.size(), '0') + fraction;
    }
    return text + value.unit;
}

std::string MenuRowText(const std::string& label, const CMenuValue& value, int columns, const std::string& open,
    const std::string& close, bool current, bool editing)
{
    const size_t width = size_t(std::max(columns, 0));
    // While a value is being edited, the markers move from the label to the value.
    const bool labelMarked = current && !(value.IsValue() && editing);
    std::string row = labelMarked ? open + label + close : " " + label;
    row.resize(std::max(row.size(), width), ' ');
    row.resize(width);
    if (!value.IsValue())
        return row;
    // The field is what remains after the marker column, the label and one space: 16 columns with
    // the label "Temp" leave 10.
    const long long field = (long long)columns - ((long long)label.size() + 2);
    if (field <= 0)
        return row;
    std::string text = ValueText(value, value.initial);
    if (current && editing)
        text = open + text + close;
    // A text longer than the field becomes a run of '#' as wide as the field, rather than being
    // cut.
    if ((long long)text.size() > field)
        text = std::string(size_t(field), '#');
    const size_t start = width - size_t(field);
    row.replace(start, size_t(field), std::string(size_t(field) - text.size(), ' ') + text);
    return row;
}

std::vector<CSavedSlot> PlanSavedSlots(const CDesignGraph& design)
{
    std::vector<const CMenuValue*> saved;
    for (const auto& block : design.Blocks())
        for (const CMenuItemEntry& item : block->m_items)
            if (item.value.IsValue() && item.value.saved)
                saved.push_back(&item.value);
    std::vector<CSavedSlot> plan(saved.size());
    std::set<int32_t> taken;
    // First pass: a value keeps its stored slot only if the slot is in range, its key still
    // matches, and no earlier value has claimed that slot, since the set insert fails for a later
    // duplicate.
    for (size_t i = 0; i < saved.size(); ++i) {
        const CMenuValue& value = *saved[i];
        plan[i].value = &value;
        plan[i].key = SavedValueKey(value.variable, value.RuntimeKind());
        const bool keeps = value.slot >= 0 && value.slot <= kMaxSavedSlot && value.slotKey == plan[i].key
            && taken.insert(value.slot).second;
        plan[i].slot = keeps ? value.slot : kNoSlot;
    }
    int32_t next = 0;
    for (CSavedSlot& entry : plan) {
        if (entry.slot != kNoSlot)
            continue;
        // Second pass: the rest fill the lowest free slots; next never moves back, because every
        // slot below it is taken.
        while (taken.count(next))
            ++next;
        // Once slots 0..254 are used up, this value and every later one stay at kNoSlot.
        if (next > kMaxSavedSlot)
            break;
        entry.slot = next;
        taken.insert(next);
    }
    return plan;
}

bool AssignSavedSlots(CDesignGraph& design)
{
    bool changed = false;
    for (const auto& block : design.Blocks())
        for (CMenuItemEntry& item : block->m_items) {
            CMenuValue& value = item.value;
            // Values that are not saved, actions included, lose any slot and key.
            if (!(value.IsValue() && value.saved) && (value.slot != kNoSlot || value.slotKey != 0)) {
                value.slot = kNoSlot;
                value.slotKey = 0;
                changed = true;
            }
        }
    for (const CSavedSlot& entry : PlanSavedSlots(design)) {
        // The plan points into the design it was made from.
        CMenuValue& value = const_cast<CMenuValue&>(*entry.value);
        if (value.slot != entry.slot || value.slotKey != entry.key) {
            value.slot = entry.slot;
            value.slotKey = entry.key;
            changed = true;
        }
    }
    return changed;
}
