#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CArchive;
class CDesignGraph;

/// What a menu item is: an action (its SEL follows its link) or a value the
/// maker sets on the device.
namespace ValueKind {
constexpr int32_t Action = 0;
constexpr int32_t Number = 1;
constexpr int32_t Toggle = 2;
constexpr int32_t Choice = 3;
} // namespace ValueKind

/// The runtime's kinds (ML_VALUE_* in MLValue.h): what a variable is in C,
/// which is also what a saved value's identity is made of.
namespace RuntimeValueKind {
constexpr int32_t Int = 0;
constexpr int32_t Long = 1;
constexpr int32_t Float = 2;
constexpr int32_t Bool = 3;
constexpr int32_t Choice = 4;
} // namespace RuntimeValueKind

/// No EEPROM slot (not saved, or not yet given one).
constexpr int32_t kNoSlot = -1;
/// Slots 0..254; 255 is the runtime's "not saved".
constexpr int32_t kMaxSavedSlot = 254;

/// The value a menu item sets. Limits, step and initial value are in the
/// units the maker types (21.5 with one decimal); the generated code scales
/// them by 10^decimals. Texts: a Toggle's {off, on}, a Choice's list.
struct CMenuValue {
    int32_t kind = ValueKind::Action;
    std::string variable;
    double minimum = 0;
    double maximum = 100;
    double step = 1;
    double initial = 0;
    int32_t decimals = 0;
    std::string unit;
    std::vector<std::string> texts;
    /// A function called once after the value was kept or flipped.
    std::string changed;
    bool saved = false;
    /// The EEPROM slot and the key it was given for: the slot is kept only
    /// while the value's key (its variable's name and C kind) stays the same.
    int32_t slot = kNoSlot;
    uint16_t slotKey = 0;

    bool IsValue() const { return kind != ValueKind::Action; }
    /// ML_VALUE_* of the variable.
    int32_t RuntimeKind() const;
    /// The C type the generated section declares.
    const char* CType() const;
    /// A number scaled by 10^decimals and rounded, as the runtime holds it.
    long long Scaled(double number) const;
    /// The texts a kind starts with in the editor.
    static std::vector<std::string> DefaultTexts(int32_t kind);

    bool operator==(const CMenuValue&) const = default;
};

/// The identity of a saved value in the EEPROM: 16-bit FNV-1a of the
/// variable's bytes followed by the runtime kind; never 0.
uint16_t SavedValueKey(const std::string& variable, int32_t runtimeKind);

/// The text a value row shows for this value: a number with its decimals
/// and unit, a toggle's or choice's text. `current` is the variable's value
/// in the maker's units (the initial value in previews).
std::string ValueText(const CMenuValue& value, double current);

/// One menu row as the runtime draws it, `columns` wide: the marker slot,
/// the label and (for a value) the value right-aligned in the row's last
/// columns. open/close are the menu's markers; `current` marks the row,
/// `editing` the value being edited.
std::string MenuRowText(const std::string& label, const CMenuValue& value, int columns, const std::string& open,
    const std::string& close, bool current, bool editing);

/// The slot a saved value has or will be given, and its key; kNoSlot when
/// the 255 slots are taken.
struct CSavedSlot {
    const CMenuValue* value = nullptr;
    int32_t slot = kNoSlot;
    uint16_t key = 0;
};
/// The slots AssignSavedSlots gives, in design order, without giving them:
/// what the checks count before a run assigns them.
std::vector<CSavedSlot> PlanSavedSlots(const CDesignGraph& design);

/// Gives every saved value an EEPROM slot: one keeps its slot while its key
/// is the one the slot was given for and no earlier value holds the slot;
/// the others take the lowest free slots, in design order. Not-saved values
/// lose theirs. Returns whether anything changed.
bool AssignSavedSlots(CDesignGraph& design);
