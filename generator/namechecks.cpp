/*
 * Checks every name the blocks give the sketch, in block order and each block's own entry order,
 * and returns at the first one that is empty, reserved or repeated. A map from each name to the
 * source that first gave it lets a collision message name both sources. The problem carries the
 * later block's id and its entry's remedy.
 */
#include "generator/namechecks.h"

#include "generator/reservednames.h"
#include "generator/sketchnames.h"
#include "model/designgraph.h"

#include <unordered_map>

namespace {

std::string Capitalised(std::string text)
{
    // Only an ASCII lowercase first byte is raised, so "menu Main" opens the message as "Menu
    // Main" and any other text is left as it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = char(text[0] - 'a' + 'A');
    return text;
}

} // namespace

std::optional<CCheckProblem> FindNameProblem(const CDesignGraph& design)
{
    // What first gave each name, to name both blocks of a collision.
    std::unordered_map<std::string, std::string> givenBy;
    for (const auto& block : design.Blocks()) {
        for (const SketchNames::CBlockName& entry : SketchNames::NamesOf(*block)) {
            const std::string who = Capitalised(entry.source);
            if (entry.name.empty())
                return CCheckProblem { block->m_id, "Missing name",
                    who + " has no name the sketch can use: it needs at least one letter or digit. "
                        + entry.remedy };
            const std::string reason = ReservedNameReason(entry.name);
            if (!reason.empty())
                return CCheckProblem { block->m_id, "Reserved name",
                    who + " becomes " + entry.name + " in the sketch, which " + reason + ". "
                        + entry.remedy };
            const auto [first, isNew] = givenBy.try_emplace(entry.name, entry.source);
            if (!isNew)
                return CCheckProblem { block->m_id, "Name collision",
                    who + " and " + first->second + " both become " + entry.name
                        + " in the sketch. " + entry.remedy };
        }
    }
    return std::nullopt;
}
