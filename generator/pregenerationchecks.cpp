/*
 * Runs the checks a design must pass before a sketch is generated, and reports the first failure
 * as a CCheckProblem naming the block to select. FindGenerationProblem calls them in a fixed
 * order: a display and an input device, button conflicts, screen-line fields, value item settings,
 * names, then EEPROM space. It returns at the first problem, so each later check runs only when
 * every earlier one passed. Each helper turns one kind of fault into a message string, and an
 * empty string means no fault. Messages quote the design's own text ids, item texts and numbers,
 * so the maker can find the spot.
 */
#include "generator/pregenerationchecks.h"

#include "generator/namechecks.h"
#include "generator/valuecode.h"
#include "model/graphicobject1602.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/screenfields.h"

#include <cstdio>

namespace {

/// Why a line's fields cannot be generated, or "".
std::string FieldProblem(const CScreenLine& line, int columns)
{
    // A line the parser could not read carries its own error. The hint appended to it tells the
    // maker how to write a literal brace.
    if (!line.error.empty())
        return line.error + ". Write {{ for a { that starts no field.";
    // Columns count from 0 here. A field at column 14 with width 3 ends at 17, which is past a
    // 16-column display, and the message reports it as column 15.
    for (const CScreenField& field : line.fields)
        if (field.column + field.width > columns)
            return "the field at column " + std::to_string(field.column + 1) + " runs past the display's "
                + std::to_string(columns) + " columns, so its value would be cut off.";
    return {};
}

// Only the wording depends on hasEncoder: with an encoder in the design, the encoder is named as a
// possible owner of the trigger or pin.
CCheckProblem ButtonProblem(const CButtonConflict& conflict, bool hasEncoder)
{
    // Any conflict that is not a trigger clash is reported as a pin clash.
    if (conflict.kind == ButtonConflict::Trigger)
        return { conflict.id, "Duplicate Trigger collision!",
            hasEncoder ? "The same trigger is already in use by other button or encoder"
                       : "The same trigger is already in use by other button." };
    return { conflict.id, "Duplicate Pin collision!",
        hasEncoder ? "This Pin is already in use by other button or encoder (Encoder use pins 2,3,4)"
                   : "This Pin is already in use by other button" };
}

/// A number as the maker typed it: no trailing zeros.
std::string Number(double value)
{
    char text[40];
    // Three decimals is the most a number item allows. Trailing zeros go first and then a bare
    // point, so 2.500 becomes "2.5", 4.000 becomes "4" and 100.000 becomes "100".
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string result = text;
    // The loop cannot eat into the integer part, because "%.3f" always prints a point and the
    // point stops it.
    while (result.back() == '0')
        result.pop_back();
    if (result.back() == '.')
        result.pop_back();
    // A tiny negative such as -0.0004 prints as "-0.000" and trims to "-0", which is shown as "0".
    return result == "-0" ? "0" : result;
}

/// What is wrong with a value item's settings, or "".
std::string ValueProblem(const CMenuValue& value)
{
    // Limits, step and initial value are compared in their Scaled form, the same integers
    // BuildValueSketch writes into the descriptor. The check therefore judges what the sketch will
    // actually hold.
    if (value.kind == ValueKind::Number) {
        // This is the same 0 to 3 range that Number prints and the descriptor clamps to.
        if (value.decimals < 0 || value.decimals > 3)
            return "a number has 0 to 3 decimals, not " + std::to_string(value.decimals) + ".";
        const long long minimum = value.Scaled(value.minimum);
        const long long maximum = value.Scaled(value.maximum);
        if (minimum > maximum)
            return "its minimum " + Number(value.minimum) + " is above its maximum " + Number(value.maximum)
                + ". Swap them.";
        // The step is tested after scaling, which is why the message names the decimals along with
        // the typed step.
        if (value.Scaled(value.step) <= 0)
            return "its step is " + Number(value.step) + " with " + std::to_string(value.decimals)
                + " decimals; it must be more than 0.";
        const long long initial = value.Scaled(value.initial);
        if (initial < minimum || initial > maximum)
            return "its initial value " + Number(value.initial) + " lies outside its limits " + Number(value.minimum)
                + " to " + Number(value.maximum) + ".";
        return {};
    }
    // A toggle needs exactly two texts. Fewer or more are refused.
    if (value.kind == ValueKind::Toggle && value.texts.size() != 2)
        return "a toggle needs two texts, for off and on.";
    if (value.kind == ValueKind::Choice) {
        if (value.texts.empty())
            return "a choice needs at least one text.";
        if (value.texts.size() > 255)
            return "a choice holds at most 255 texts.";
        // The initial choice is compared as a 0-based index but reported 1-based: index 3 with
        // three texts is reported as choice 4 of 3.
        const long long initial = value.Scaled(value.initial);
        if (initial < 0 || initial >= (long long)value.texts.size())
            return "its initial choice " + std::to_string(initial + 1) + " is not one of its "
                + std::to_string(value.texts.size()) + " texts.";
    }
    // Other kinds, and toggles with two texts, need no further check.
    return {};
}

// Walks every block's items in design order and skips items that are not values. The first item
// whose settings fail is reported under its menu's text id and its item text.
std::optional<CCheckProblem> FindValueProblem(const CDesignGraph& design)
{
    for (const auto& block : design.Blocks())
        for (const CMenuItemEntry& item : block->m_items) {
            if (!item.value.IsValue())
                continue;
            const std::string problem = ValueProblem(item.value);
            if (!problem.empty())
                return CCheckProblem { block->m_id, "Value error",
                    "Menu " + block->m_textId + ", item \"" + item.text + "\": " + problem };
        }
    return std::nullopt;
}

// Two limits apply. PlanSavedSlots marks an entry kNoSlot when it found no slot for it, and the
// total record bytes must fit the board's EEPROM.
std::optional<CCheckProblem> FindEepromProblem(const CDesignGraph& design)
{
    const std::vector<CSavedSlot> plan = PlanSavedSlots(design);
    // Plan entries point at CMenuValue objects, so the owning block and item are found by
    // comparing addresses across all blocks.
    for (const CSavedSlot& entry : plan)
        if (entry.slot == kNoSlot)
            for (const auto& block : design.Blocks())
                for (const CMenuItemEntry& item : block->m_items)
                    if (&item.value == entry.value)
                        return CCheckProblem { block->m_id, "Too many saved values",
                            "Menu " + block->m_textId + ", item \"" + item.text
                                + "\": the EEPROM holds at most 255 saved values. Untick Saved on some." };
    const size_t saved = plan.size();
    // With nothing saved the EEPROM is not used, so the board size is never looked up.
    if (saved == 0)
        return std::nullopt;
    const CGraphicObject* display = design.FindBlock(design.FindBlockOfType(BlockType::Display));
    // A design without a display counts as the smaller board. Only a wiring value of 1 selects the
    // Mega's 4096 bytes.
    const bool mega = display && TruncToInt(display->m_params.GetValue(DisplayParam::Wiring)) == 1;
    const int size = mega ? 4096 : 1024;
    // The space needed is one header plus one fixed-size record per slot, as counted by
    // SavedSlotCount rather than by plan.size().
    const int needed = ValueCode::kEepromHeaderBytes + ValueCode::kEepromRecordBytes * ValueCode::SavedSlotCount(design);
    if (needed <= size)
        return std::nullopt;
    // Block id 0 means the whole design is at fault, not one block.
    return CCheckProblem { 0, "Saved values don't fit",
        "The saved values need " + std::to_string(needed) + " bytes of EEPROM, but the " + (mega ? "Mega" : "Uno")
            + " has " + std::to_string(size) + ". Untick Saved on some values." };
}

} // namespace

std::optional<CCheckProblem> FindGenerationProblem(const CDesignGraph& design)
{
    // FindBlockOfType returns 0 when the design has no block of that type.
    if (design.FindBlockOfType(BlockType::Display) == 0)
        return CCheckProblem { 0, "Incomplete design", "You need to add Display to the design!" };
    // hasEncoder also chooses the wording of the button-conflict message below.
    const bool hasEncoder = design.FindBlockOfType(BlockType::Rotary) > 0;
    if (!hasEncoder && design.FindBlockOfType(BlockType::Button) == 0)
        return CCheckProblem { 0, "Incomplete design", "You need to add Rotary encoder or buttons to the design" };
    // Only the first conflict is reported; the maker sees the next one on the following run.
    if (const std::vector<CButtonConflict> conflicts = design.ButtonConflicts(); !conflicts.empty())
        return ButtonProblem(conflicts.front(), hasEncoder);
    // Variant 1 is taken as 20 columns; every other variant is taken as 16.
    const int columns = design.GetDisplaySettings().variant == 1 ? 20 : 16;
    for (const auto& block : design.Blocks()) {
        if (block->m_type != BlockType::Screen)
            continue;
        for (size_t line = 0; line < block->m_lines.size(); ++line) {
            // ParseScreenLine is the same parser BuildScreenSketch uses. Line numbers in the
            // message are 1-based.
            const std::string problem = FieldProblem(ParseScreenLine(block->m_lines[line]), columns);
            if (!problem.empty())
                return CCheckProblem { block->m_id, "Field error",
                    "Screen " + block->m_textId + ", line " + std::to_string(line + 1) + ": " + problem };
        }
    }
    // Value settings come before names, and EEPROM space is checked last.
    if (std::optional<CCheckProblem> problem = FindValueProblem(design))
        return problem;
    if (std::optional<CCheckProblem> problem = FindNameProblem(design))
        return problem;
    return FindEepromProblem(design);
}
