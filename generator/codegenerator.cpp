#include "generator/codegenerator.h"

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

CCodeGenerator::CCodeGenerator(CDesignGraph& design, CGenerationSettings settings, IUserInterface& ui)
    : m_design(design)
    , m_settings(std::move(settings))
    , m_ui(ui)
{
}

CGenerationReport CCodeGenerator::GenerateCode()
{
    m_report = {};
    m_writeFailed = false;
    m_templateMissing = false;
    m_previous.reset();
    m_previousBytes.reset();
    m_lackingCharacters.clear();
    if (!m_settings.m_filesInMemory && !TakeExistingSketch())
        return m_report;

    if (!m_settings.m_filesInMemory && !TemplateFiles::CopyLibraries(TemplateFiles::LibraryFolder(),
            FromCp1252(TemplateFiles::EnsureTrailingSeparator(m_settings.m_outputFolder)), m_ui))
        return Ended(GenerationResult::CopyFailed);

    m_design.RefreshBlocks();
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
    if (!m_report.warnings.empty())
        m_ui.ShowWarnings("Check your code\nSome of what you changed in " + SketchFile()
                + " could not be kept where it was:",
            m_report.warnings);
    if (!m_lackingCharacters.empty()) {
        std::vector<std::string> lacking;
        for (const auto& [owner, characters] : m_lackingCharacters)
            lacking.push_back(owner + ": " + SpacedOut(characters));
        m_ui.ShowWarnings("Characters the display lacks\nThe display has no glyph for these characters, so they "
                          "show as blanks:",
            lacking);
        m_report.warnings.insert(m_report.warnings.end(), lacking.begin(), lacking.end());
    }
    const int dropped = m_report.droppedLinks;
    const bool incomplete = dropped > 0;
    std::string done = "Done\nThe code has been generated";
    if (incomplete)
        done = "Incomplete code\nThe code has been generated, but "
            + (dropped == 1 ? std::string("1 link that loops back was left out, so what it triggers does nothing.")
                            : std::to_string(dropped)
                        + " links that loop back were left out, so what they trigger does nothing.")
            + " Break the cycle of code blocks and generate again.";
    if (m_previous)
        done += "\nThe sketch was updated: your code outside the generated section is kept.";
    if (!m_design.UserButtonPins().empty())
        done += "\nPush buttons with the trigger User call ML_UserButtonPressed(pin) on every press: write that "
                "function in the sketch.";
    if (!m_report.takenFromSketch.empty()) {
        std::string names;
        for (const std::string& name : m_report.takenFromSketch)
            names += (names.empty() ? "" : ", ") + (name.empty() ? std::string("the declarations") : name);
        done += "\nTaken from the sketch into the design: " + names + ".";
    }
    m_ui.ShowMessage(incomplete ? IUserInterface::MessageKind::Problem : IUserInterface::MessageKind::Information, done);
    m_report.result = incomplete ? GenerationResult::Incomplete : GenerationResult::Done;
    m_report.allFilesWritten = allWritten && !m_templateMissing;
    return m_report;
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
    const IUserInterface::ExistingSketch answer = m_ui.AskExistingSketch("Sketch exists\nThe project " + sketch
        + " already exists in the destination folder.\nUpdate rewrites only the generated section and keeps your "
          "own code; Replace writes the sketch anew. Either way the old sketch is kept as "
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
        m_previous = std::move(layout);
    }
    m_previousBytes = std::move(*bytes);
    return true;
}

std::optional<std::string> CCodeGenerator::ReadTemplate(const char* name)
{
    const QString path = TemplateFiles::TemplatePath(QString::fromLatin1(name));
    std::optional<std::string> text = TemplateFiles::ReadTextFile(path);
    if (!text) {
        m_templateMissing = true;
        m_ui.ShowMessage(
            IUserInterface::MessageKind::Problem, "Error\nCan't read template\n" + TemplateFiles::PathText(path));
    }
    return text;
}

bool CCodeGenerator::WriteOutput(const std::string& text, const std::string& fileName)
{
    if (m_writeFailed)
        return false;
    if (m_settings.m_filesInMemory) {
        (*m_settings.m_filesInMemory)[fileName] = text;
        return true;
    }
    const QString path = FromCp1252(m_settings.m_outputFolder + fileName);
    if (TemplateFiles::WriteTextFile(text, path))
        return true;
    m_writeFailed = true;
    m_ui.ShowMessage(IUserInterface::MessageKind::Problem, "Error\nCan't write file\n" + TemplateFiles::PathText(path));
    return false;
}
