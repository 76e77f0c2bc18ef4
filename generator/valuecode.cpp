/*
 * Derives the names, C literals and preprocessor lines that the generated sketch uses for menu
 * value items. Names come from TemplateText::CodeIdentifier, applied to a value's variable or a
 * menu's text id, with fixed prefixes and suffixes added. InitialLiteral picks the literal's form
 * from RuntimeKind. Defines walks every block's items once to decide which of three define groups
 * to write, and takes the slot total from SavedSlotCount.
 */
#include "generator/valuecode.h"

#include "generator/templatetext.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"

#include <algorithm>

namespace ValueCode {

bool MenuHasValues(const CGraphicObject& menu)
{
    // Only a Menu block counts, even if a block of another type holds value items.
    return menu.m_type == BlockType::Menu
        && std::any_of(menu.m_items.begin(), menu.m_items.end(),
            [](const CMenuItemEntry& item) { return item.value.IsValue(); });
}

bool HasValues(const CDesignGraph& design)
{
    return std::any_of(design.Blocks().begin(), design.Blocks().end(),
        [](const auto& block) { return MenuHasValues(*block); });
}

std::string VariableName(const CMenuValue& value)
{
    return TemplateText::CodeIdentifier(value.variable);
}

std::string DescriptorName(const CMenuValue& value)
{
    return "ML_Value_" + VariableName(value);
}

std::string ValuesTableName(const CGraphicObject& menu)
{
    return TemplateText::CodeIdentifier(menu.m_textId) + "_Values";
}

std::string PositionName(const CGraphicObject& menu)
{
    return TemplateText::CodeIdentifier(menu.m_textId) + "_Position";
}

std::string InitialLiteral(const CMenuValue& value)
{
    switch (value.RuntimeKind()) {
    case RuntimeValueKind::Bool: return value.initial != 0 ? "true" : "false";
    case RuntimeValueKind::Choice: return std::to_string(value.Scaled(value.initial));
    case RuntimeValueKind::Long: return std::to_string(value.Scaled(value.initial)) + "L";
    case RuntimeValueKind::Float: {
        // ValueText gets a copy with its unit cleared, so the literal is built without the unit
        // and value itself is left as it is.
        CMenuValue plain = value;
        plain.unit.clear();
        return ValueText(plain, value.initial) + "f";
    }
    default: return std::to_string(value.Scaled(value.initial));
    }
}

int SavedSlotCount(const CDesignGraph& design)
{
    int count = 0;
    // The count is the highest slot plus one, not the number of entries: slots 0 and 3 give 4, and
    // no entries give 0.
    for (const CSavedSlot& entry : PlanSavedSlots(design))
        count = std::max(count, entry.slot + 1);
    return count;
}

std::string Defines(const CDesignGraph& design)
{
    bool floats = false;
    int saved = 0;
    int idleSeconds = 0;
    // Unlike HasValues, this loop looks at the items of every block, not only at menus.
    for (const auto& block : design.Blocks()) {
        for (const CMenuItemEntry& item : block->m_items) {
            if (!item.value.IsValue())
                continue;
            floats = floats || item.value.RuntimeKind() == RuntimeValueKind::Float;
            saved += item.value.saved ? 1 : 0;
        }
    }
    const int displayId = design.FindBlockOfType(BlockType::Display);
    // When FindBlock finds no display, idleSeconds stays 0 and no idle define is written.
    if (const CGraphicObject* display = design.FindBlock(displayId))
        idleSeconds = display->m_idleReturnSeconds;
    std::string text;
    if (floats)
        text += "// A menu value has decimals: the runtime edits floats\r\n#define ML_VALUE_FLOATS 1\r\n";
    if (saved > 0)
        text += "// Values kept in the EEPROM, and the slots they take\r\n#define ML_SAVED_VALUE_COUNT "
            + std::to_string(saved) + "\r\n#define ML_SAVED_SLOT_COUNT " + std::to_string(SavedSlotCount(design))
            + "\r\n";
    // The 1000L makes the product a long: 30 s gives "#define ML_IDLE_RETURN_MS 30000UL".
    if (idleSeconds > 0)
        text += "// Back to the start-up screen after " + std::to_string(idleSeconds)
            + " s without input\r\n#define ML_IDLE_RETURN_MS " + std::to_string(idleSeconds * 1000L) + "UL\r\n";
    // The leading CR LF separates the defines from what comes before them only when there are any;
    // an empty result stays empty.
    return text.empty() ? text : "\r\n" + text;
}

} // namespace ValueCode
