// One generation run from start to end. Every command that generates comes
// through here, so the order of the steps is written once.
#include "generator/codegenerator.h"

#include "generator/pregenerationchecks.h"
#include "generator/userinterface.h"
#include "model/cp1252.h"
#include "model/designgraph.h"

#include <QFileInfo>

namespace {

/// "~\\" as "~ \\": single characters read better apart.
std::string SpacedOut(const std::string& characters)
{
    std::string spaced;
    for (char c : characters)
        spaced += (spaced.empty() ? "" : " ") + std::string(1, c);
    return spaced;
}

} // namespace

CGenerationReport CCodeGenerator::GenerateCode()
{
    m_report = {};
    m_writeFailed = false;
    m_templateMissing = false;
    m_update.reset();
    m_previousBytes.reset();
    m_lackingCharacters.clear();
    m_lacking.clear();
    // The names come from the blocks' parameters, which an edit may have
    // changed since the last refresh; the checks read them.
    m_design.RefreshBlocks();
    // A design made by hand (mlgen, JSON) may hold saved values without
    // their slots; the designer gives them when the menu is edited.
    AssignSavedSlots(m_design);
    if (std::optional<CCheckProblem> problem = FindGenerationProblem(m_design)) {
        m_report.problem = std::move(problem);
        return Ended(GenerationResult::CheckFailed);
    }
    if (!m_settings.m_filesInMemory && !TakeExistingSketch())
        return m_report;

    if (!m_settings.m_filesInMemory && !TemplateFiles::CopyLibraries(TemplateFiles::LibraryFolder(),
            FromCp1252(TemplateFiles::EnsureTrailingSeparator(m_settings.m_outputFolder)), m_ui))
        return Ended(GenerationResult::CopyFailed);

    bool allWritten = true;
    // Each step needs the previous one: the identifiers objectIDs.h gives the
    // menus are read by the flow code.
    for (bool (CCodeGenerator::*step)() : { &CCodeGenerator::GenerateObjectDefs, &CCodeGenerator::GenerateObjectIds,
             &CCodeGenerator::GenerateObjectFlow, &CCodeGenerator::GenerateSketch }) {
        allWritten = (this->*step)() && allWritten;
        if (m_writeFailed)
            return Ended(GenerationResult::WriteFailed);
    }
    if (m_settings.m_generateVSProject) {
        allWritten = GenerateVisualStudioProject() && allWritten;
        if (m_writeFailed)
            return Ended(GenerationResult::WriteFailed);
    }
    if (!m_lackingCharacters.empty())
        for (const auto& [owner, characters] : m_lackingCharacters)
            m_lacking.push_back(owner + ": " + SpacedOut(characters));
    if (!m_settings.m_quiet)
        TellOutcome();
    m_report.warnings.insert(m_report.warnings.end(), m_lacking.begin(), m_lacking.end());
    m_report.result = m_report.droppedLinks > 0 ? GenerationResult::Incomplete : GenerationResult::Done;
    m_report.allFilesWritten = allWritten && !m_templateMissing;
    return m_report;
}

void CCodeGenerator::TellOutcome()
{
    if (!m_report.warnings.empty())
        m_ui.ShowWarnings("Check your code\nSome of what you changed in " + SketchFile()
                + " could not be kept where it was:",
            m_report.warnings);
    if (!m_lacking.empty())
        m_ui.ShowWarnings("Characters the display lacks\nThe display has no glyph for these characters, so they "
                          "show as blanks:",
            m_lacking);
    // Without a caller that takes them, the kept bodies live only in the
    // sketch; the maker should know the project file lags behind.
    if (!m_settings.m_designTakesSketchCode)
        for (const CSketchCode& body : m_report.takenCode)
            m_ui.ShowMessage(IUserInterface::MessageKind::Information,
                "Kept " + (body.name.empty() ? std::string("the declarations") : body.name)
                    + " as edited in the sketch; the project file still holds the earlier version.");
    const int dropped = m_report.droppedLinks;
    const bool incomplete = dropped > 0;
    std::string done = "Done\nThe code has been generated";
    if (incomplete)
        done = "Incomplete code\nThe code has been generated, but "
            + (dropped == 1 ? std::string("1 link that loops back was left out, so what it triggers does nothing.")
                            : std::to_string(dropped)
                        + " links that loop back were left out, so what they trigger does nothing.")
            + " Break the cycle of code blocks and generate again.";
    if (m_update)
        done += "\nThe sketch was updated: your code outside the generated section is kept.";
    if (!m_design.UserButtonPins().empty())
        done += "\nPush buttons with the trigger User call ML_UserButtonPressed(pin) on every press: write that "
                "function in the sketch.";
    if (m_settings.m_designTakesSketchCode && !m_report.takenCode.empty()) {
        std::string names;
        for (const CSketchCode& code : m_report.takenCode)
            names += (names.empty() ? "" : ", ") + (code.name.empty() ? std::string("the declarations") : code.name);
        done += "\nTaken from the sketch into the design: " + names + ".";
    }
    m_ui.ShowMessage(incomplete ? IUserInterface::MessageKind::Problem : IUserInterface::MessageKind::Information, done);
}

CGenerationReport CCodeGenerator::Ended(GenerationResult result)
{
    m_report.result = result;
    m_report.allFilesWritten = false;
    return m_report;
}

bool CCodeGenerator::TakeExistingSketch()
{
    const std::string sketch = SketchFile();
    const QString path = FromCp1252(m_settings.m_outputFolder + sketch);
    // A folder in the way is no sketch: writing will report it.
    if (!QFileInfo(path).isFile())
        return true;
    const IUserInterface::ExistingSketch answer = m_settings.m_existingSketch
        ? *m_settings.m_existingSketch
        : m_ui.AskExistingSketch("Sketch exists\nThe project " + sketch
            + " already exists in the destination folder.\nUpdate rewrites only the generated section and keeps "
              "your own code; Replace writes the sketch anew. Either way the old sketch is kept as "
            + SketchFile(".ino.bak") + ".");
    if (answer == IUserInterface::ExistingSketch::Cancel) {
        Ended(GenerationResult::Declined);
        return false;
    }
    std::optional<std::string> bytes = TemplateFiles::ReadFileBytes(path);
    if (!bytes) {
        m_ui.ShowMessage(
            IUserInterface::MessageKind::Problem, "Error\nCan't read the sketch\n" + TemplateFiles::PathText(path));
        Ended(GenerationResult::Refused);
        return false;
    }
    if (answer == IUserInterface::ExistingSketch::Update) {
        CSketchLayout layout = ReadSketchLayout(*bytes);
        if (!layout.Found()) {
            const std::string& missing = layout.missingMarker;
            const std::string where = missing == SketchMarkers::kStart
                ? " is missing from " + sketch
                : " is missing after " + std::string(SketchMarkers::kStart) + " in " + sketch;
            m_ui.ShowMessage(IUserInterface::MessageKind::Problem,
                "Can't update " + sketch + "\nThe marker " + missing + where
                    + ", so its generated section cannot be found. Nothing was written. Put the marker back, or "
                      "choose Replace to write the sketch anew (the old one is kept as "
                    + SketchFile(".ino.bak") + ").");
            Ended(GenerationResult::Refused);
            return false;
        }
        // A marker deleted, doubled or moved would mix generated code with
        // the maker's: the update would keep a screen's function as edited
        // declarations and write it again below.
        if (const std::optional<CMarkerDamage> damage = FindMarkerDamage(layout)) {
            m_ui.ShowMessage(IUserInterface::MessageKind::Problem,
                "Can't update " + sketch + "\nThe marker " + damage->marker + " " + damage->problem + " " + sketch
                    + ", so what was generated cannot be told from your code. Nothing was written. Put the marker "
                      "line back where it was, or choose Replace to write the sketch anew (the old one is kept as "
                    + SketchFile(".ino.bak") + ").");
            Ended(GenerationResult::Refused);
            return false;
        }
        m_update.emplace(std::move(layout), sketch);
    }
    m_previousBytes = std::move(*bytes);
    return true;
}
