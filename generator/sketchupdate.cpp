// Updating a sketch that is already in the folder: which bodies the maker
// changed there, and which of their edits cannot be kept.
#include "generator/sketchupdate.h"

#include "generator/sectionwriter.h"
#include "generator/sketchchecksum.h"
#include "generator/templatetext.h"

#include "model/blocktypes.h"
#include "model/designgraph.h"

#include <unordered_set>

namespace {

/// A body as the design stores code: CR LF line ends.
std::string AsDesignCode(std::string_view sketchBody)
{
    // The body as SketchChecksum normalizes it, with a CR put before each LF; the reserve leaves
    // room for roughly one CR per sixteen bytes.
    const std::string normalized = SketchChecksum::NormalizedBody(sketchBody);
    std::string code;
    code.reserve(normalized.size() + normalized.size() / 16);
    for (char c : normalized) {
        if (c == '\n')
            code += '\r';
        code += c;
    }
    return code;
}

/// The declarations as the writer put them: the line ends after them
/// separate the next piece of the section and are written anew with it.
std::string_view DeclarationsOf(std::string_view content)
{
    // Trailing CRs and LFs are dropped: "int x;\r\n\r\n" gives "int x;", and content made only of
    // line ends gives an empty view.
    const size_t end = content.find_last_not_of("\r\n");
    return end == std::string_view::npos ? std::string_view() : content.substr(0, end + 1);
}

bool IsCodeBlock(const CGraphicObject* block)
{
    // A null block, such as FindBlock's result for an id the design lacks, counts as no code
    // block.
    return block && block->m_category == BlockCategory::CodeOrFunction;
}

} // namespace

CSketchUpdate::CSketchUpdate(CSketchLayout previous, std::string sketchFile)
    : m_previous(std::move(previous))
    , m_sketchFile(std::move(sketchFile))
{
}

std::string CSketchUpdate::Backup() const
{
    // "Clock.ino" gives "Clock.ino.bak".
    return m_sketchFile + ".bak";
}

const std::string* CSketchUpdate::KeptBody(int32_t blockId) const
{
    const auto found = m_codeBodies.find(blockId);
    // Null both for a block that was never merged and for one whose sketch body was not kept.
    return found != m_codeBodies.end() && found->second.kept ? &found->second.body : nullptr;
}

const std::string* CSketchUpdate::KeptDeclarations() const
{
    return m_declarations.kept ? &m_declarations.body : nullptr;
}

// A three-way merge against the design's checksum from when the sketch was written: the same code
// on both sides, or an edit in the sketch only, keeps the sketch's body; an edit in the design
// only, or in both, writes the design's body, the last with a warning.
CSketchUpdate::CKeptBody CSketchUpdate::MergeOneBody(const CSketchUnit& previous, std::string_view sketchBody,
    const std::string& designBody, const std::string& name, int32_t blockId)
{
    using SketchChecksum::OfBody;
    // The same code on both sides: the sketch keeps its bytes, whatever
    // line ends its editor gave them.
    if (SketchChecksum::NormalizedBody(sketchBody) == SketchChecksum::NormalizedBody(designBody))
        return { true, std::string(sketchBody) };
    const std::string& base = previous.DesignBase();
    // The sketch holds what the design held when it was written: nothing
    // of the maker's to keep.
    if (OfBody(sketchBody) == base)
        return {};
    // An empty name stands for the sketch declarations.
    const std::string what = name.empty() ? std::string("The declarations") : name;
    if (OfBody(designBody) == base) {
        // The sketch's body is kept as written and also recorded in CR LF form, so that the design
        // can take it.
        m_takenCode.push_back({ blockId, name, AsDesignCode(sketchBody) });
        return { true, std::string(sketchBody) };
    }
    Warn(what + (name.empty() ? " were" : " was") + " changed both in the sketch and in the design: the design's "
        + "code was written. Your version from the sketch is in " + Backup() + ".");
    return {};
}

void CSketchUpdate::MergeBodies(const CDesignGraph& design)
{
    // Everything is reset, so a second call starts over instead of adding to the last one.
    m_codeBodies.clear();
    m_declarations = {};
    m_takenCode.clear();
    // Without checksums no side can be told apart: nothing is kept, so every body comes from the
    // design.
    if (!m_previous.HasChecksums()) {
        Warn(m_sketchFile + " was generated before Menuloom kept checksums in it, so its generated section was "
            + "written anew from the design. If you changed code between the markers, take it from "
            + Backup() + ".");
        return;
    }

    std::unordered_map<int32_t, const CSketchUnit*> previousCode;
    const CSketchUnit* previousDeclarations = nullptr;
    // emplace keeps the first unit for a block id and ignores later copies, which ReportLostEdits
    // warns about; only the first declarations unit counts.
    for (const CSketchUnit& unit : m_previous.units) {
        if (unit.kind == CSketchUnit::Kind::Code)
            previousCode.emplace(unit.blockId, &unit);
        else if (unit.kind == CSketchUnit::Kind::Declarations && !previousDeclarations)
            previousDeclarations = &unit;
    }

    // The declarations merge under block id 0 with an empty name.
    if (previousDeclarations)
        m_declarations = MergeOneBody(*previousDeclarations, DeclarationsOf(previousDeclarations->content),
            design.m_sketchDeclarations, {}, 0);
    for (const auto& block : design.Blocks()) {
        if (!IsCodeBlock(block.get()))
            continue;
        const auto found = previousCode.find(block->m_id);
        // A code block the old sketch lacks simply gets the design's code.
        if (found == previousCode.end())
            continue;
        const CSketchUnit& previous = *found->second;
        const std::string name = TemplateText::CodeIdentifier(block->m_functionName);
        // No body was told apart when it was written (see CSectionWriter).
        if (previous.bodyChecksum.empty()) {
            if (SketchChecksum::OfText(previous.content) != previous.textChecksum)
                Warn(name + " was edited in the sketch, but its code in the design reaches past its own braces, so "
                    + "only the design's version can be written. Your version is in " + Backup() + ".");
            continue;
        }
        CFunctionParts parts;
        // When the function cannot be split at its braces, the design's code wins.
        if (!SplitFunction(previous.content, parts)) {
            Warn("The body of " + name + " could not be found in the sketch (a brace is missing?): the design's "
                + "code was written. Your version is in " + Backup() + ".");
            continue;
        }
        m_codeBodies[block->m_id] = MergeOneBody(previous, parts.body, block->m_code, name, block->m_id);
        // Text outside the body is checked on its own, so this warning can come even when the body
        // was kept.
        if (FunctionTextChecksum(parts) != previous.textChecksum)
            Warn(name + " was edited outside its body (its comment or its first line): that part was written "
                + "anew. Your version is in " + Backup() + ".");
    }
}

void CSketchUpdate::ReportLostEdits(const CDesignGraph& design)
{
    // MergeBodies has already warned that the whole section was rewritten.
    if (!m_previous.HasChecksums())
        return;
    const std::string backup = Backup();
    // Screens as the sketch names them.
    std::unordered_set<std::string> screens;
    // Screen identifiers in the design, used to tell a screen that was edited from one that was
    // deleted.
    for (const auto& block : design.Blocks())
        if (block->m_type == BlockType::Screen)
            screens.insert(TemplateText::CodeIdentifier(block->m_textId));
    std::unordered_set<int32_t> seenCode;
    for (const CSketchUnit& unit : m_previous.units) {
        switch (unit.kind) {
        case CSketchUnit::Kind::Intro:
            // Any change to the introduction is lost, since it is always written anew.
            if (SketchChecksum::OfText(unit.content) != unit.textChecksum)
                Warn("What you wrote at the top of the generated section was replaced; keep your own code "
                     "above " + std::string(SketchMarkers::kStart) + " or below "
                    + std::string(SketchMarkers::kEnd) + ". Your version is in " + backup + ".");
            break;
        // Declarations are settled by MergeBodies.
        case CSketchUnit::Kind::Declarations: break;
        case CSketchUnit::Kind::Screen: {
            if (SketchChecksum::OfText(unit.content) == unit.textChecksum)
                break;
            Warn(screens.count(unit.name) ? "The function of screen " + unit.name + " was edited in the sketch: it was written "
                         + "anew from the design (screens are edited in the designer). Your version is in " + backup
                         + "."
                         : "Screen " + unit.name + " was edited in the sketch, but it is no longer in the design: "
                         + "its function was removed. Your version is in " + backup + ".");
            break;
        }
        case CSketchUnit::Kind::Code: {
            // Only the first unit for a block id is merged; each later copy is dropped with a
            // warning.
            if (!seenCode.insert(unit.blockId).second) {
                Warn(unit.name + " appears twice in the generated section: the second copy was removed. It is in "
                    + backup + ".");
                break;
            }
            // A unit whose block is still a code block was handled by MergeBodies.
            if (IsCodeBlock(design.FindBlock(unit.blockId)))
                break;
            CFunctionParts parts;
            // The same tests as MergeBodies: the whole text when there is no body checksum,
            // otherwise a failed split, a body that differs from the design base, or changed text
            // outside the body.
            const bool edited = unit.bodyChecksum.empty()
                ? SketchChecksum::OfText(unit.content) != unit.textChecksum
                : !SplitFunction(unit.content, parts) || SketchChecksum::OfBody(parts.body) != unit.DesignBase()
                    || FunctionTextChecksum(parts) != unit.textChecksum;
            if (edited)
                Warn(unit.name + " was edited in the sketch, but its block is no longer in the design: the "
                    + "function was removed. Its code is in " + backup + ".");
            break;
        }
        }
    }
}

