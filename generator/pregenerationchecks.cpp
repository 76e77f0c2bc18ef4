#include "generator/pregenerationchecks.h"

#include "generator/namechecks.h"
#include "generator/userinterface.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/screenfields.h"

#include <string>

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

} // namespace

bool RunPreGenerationChecks(CDesignGraph& design, IUserInterface& ui)
{
    design.ResetCheckMarks();
    if (design.FindBlockOfType(BlockType::Display) == 0) {
        ui.ShowMessage(
            IUserInterface::MessageKind::Problem, "Incomplete design\nYou need to add Display to the design!");
        return false;
    }
    const bool hasEncoder = design.FindBlockOfType(BlockType::Rotary) > 0;
    if (!hasEncoder && design.FindBlockOfType(BlockType::Button) == 0) {
        ui.ShowMessage(IUserInterface::MessageKind::Problem,
            "Incomplete design\nYou need to add Rotary encoder or buttons to the design");
        return false;
    }
    if (design.CheckButtons() > 0) {
        const CCheckFailure failure = design.FirstCheckFailure();
        design.SetSelection(failure.id);
        design.m_highlightId = failure.id;
        if (failure.mark == -1)
            ui.ShowMessage(IUserInterface::MessageKind::Problem,
                hasEncoder
                    ? "Duplicate Trigger collision!\nThe same trigger is already in use by other button or encoder"
                    : "Duplicate Trigger collision!\nThe same trigger is already in use by other button.");
        else
            ui.ShowMessage(IUserInterface::MessageKind::Problem,
                hasEncoder ? "Duplicate Pin collision!\nThis Pin is already in use by other button or "
                             "encoder (Encoder use pins 2,3,4)"
                           : "Duplicate Pin collision!\nThis Pin is already in use by other button");
        return false;
    }
    const int columns = design.GetDisplaySettings().variant == 1 ? 20 : 16;
    for (const auto& block : design.Blocks()) {
        if (block->m_type != BlockType::Screen)
            continue;
        for (size_t line = 0; line < block->m_lines.size(); ++line) {
            const std::string problem = FieldProblem(ParseScreenLine(block->m_lines[line]), columns);
            if (problem.empty())
                continue;
            design.SetSelection(block->m_id);
            design.m_highlightId = block->m_id;
            ui.ShowMessage(IUserInterface::MessageKind::Problem,
                "Field error\nScreen " + block->m_textId + ", line " + std::to_string(line + 1) + ": " + problem);
            return false;
        }
    }
    // The names come from the blocks' parameters, which an edit may have
    // changed since the last refresh.
    design.RefreshBlocks();
    if (const std::optional<CNameProblem> problem = FindNameProblem(design)) {
        design.SetSelection(problem->blockId);
        design.m_highlightId = problem->blockId;
        ui.ShowMessage(IUserInterface::MessageKind::Problem, problem->message);
        return false;
    }
    return true;
}
