#include "generator/pregenerationchecks.h"

#include "generator/namechecks.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/screenfields.h"

namespace {

/// Why a line's fields cannot be generated, or "".
std::string FieldProblem(const CScreenLine& line, int columns)
{
    if (!line.error.empty())
        return line.error + ". Write {{ for a { that starts no field.";
    for (const CScreenField& field : line.fields)
        if (field.column + field.width > columns)
            return "the field at column " + std::to_string(field.column + 1) + " runs past the display's "
                + std::to_string(columns) + " columns, so its value would be cut off.";
    return {};
}

CCheckProblem ButtonProblem(const CButtonConflict& conflict, bool hasEncoder)
{
    if (conflict.kind == ButtonConflict::Trigger)
        return { conflict.id, "Duplicate Trigger collision!",
            hasEncoder ? "The same trigger is already in use by other button or encoder"
                       : "The same trigger is already in use by other button." };
    return { conflict.id, "Duplicate Pin collision!",
        hasEncoder ? "This Pin is already in use by other button or encoder (Encoder use pins 2,3,4)"
                   : "This Pin is already in use by other button" };
}

} // namespace

std::optional<CCheckProblem> FindGenerationProblem(const CDesignGraph& design)
{
    if (design.FindBlockOfType(BlockType::Display) == 0)
        return CCheckProblem { 0, "Incomplete design", "You need to add Display to the design!" };
    const bool hasEncoder = design.FindBlockOfType(BlockType::Rotary) > 0;
    if (!hasEncoder && design.FindBlockOfType(BlockType::Button) == 0)
        return CCheckProblem { 0, "Incomplete design", "You need to add Rotary encoder or buttons to the design" };
    if (const std::vector<CButtonConflict> conflicts = design.ButtonConflicts(); !conflicts.empty())
        return ButtonProblem(conflicts.front(), hasEncoder);
    const int columns = design.GetDisplaySettings().variant == 1 ? 20 : 16;
    for (const auto& block : design.Blocks()) {
        if (block->m_type != BlockType::Screen)
            continue;
        for (size_t line = 0; line < block->m_lines.size(); ++line) {
            const std::string problem = FieldProblem(ParseScreenLine(block->m_lines[line]), columns);
            if (!problem.empty())
                return CCheckProblem { block->m_id, "Field error",
                    "Screen " + block->m_textId + ", line " + std::to_string(line + 1) + ": " + problem };
        }
    }
    return FindNameProblem(design);
}
