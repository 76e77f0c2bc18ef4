#include "generator/codegenerator.h"

#include "generator/userinterface.h"
#include "model/cp1252.h"
#include "model/designgraph.h"

#include <QFileInfo>

CCodeGenerator::CCodeGenerator(CDesignGraph& design, CGenerationSettings settings, IUserInterface& ui)
    : m_design(design)
    , m_settings(std::move(settings))
    , m_ui(ui)
{
}

CGenerationReport CCodeGenerator::GenerateCode()
{
    const std::string sketch = m_settings.m_projectName + ".ino";
    if (QFileInfo::exists(FromCp1252(m_settings.m_outputFolder + sketch))) {
        const bool overwrite = m_ui.AskYesNo("The project " + sketch
            + " already exist in the destination folder.\n At this moment the software only generates new code, but "
              "does not update previous code (this will be added later).\nIf you continue the old project will be "
              "overwritten.\nContinue?");
        if (!overwrite)
            return { GenerationResult::Declined, false };
    }

    m_writeFailed = false;
    m_templateMissing = false;
    if (!TemplateFiles::CopyLibraries(TemplateFiles::LibraryFolder(),
            FromCp1252(TemplateFiles::EnsureTrailingSeparator(m_settings.m_outputFolder)), m_ui))
        return { GenerationResult::CopyFailed, false };

    m_design.RefreshBlocks();
    bool allWritten = true;
    // Each step needs the previous one: the identifiers objectIDs.h gives the
    // menus are read by the flow code.
    for (bool (CCodeGenerator::*step)() : { &CCodeGenerator::GenerateObjectDefs, &CCodeGenerator::GenerateObjectIds,
             &CCodeGenerator::GenerateObjectFlow, &CCodeGenerator::GenerateSketch }) {
        allWritten = (this->*step)() && allWritten;
        if (m_writeFailed)
            return { GenerationResult::WriteFailed, false };
    }
    if (m_settings.m_generateVSProject) {
        allWritten = GenerateVisualStudioProject() && allWritten;
        if (m_writeFailed)
            return { GenerationResult::WriteFailed, false };
    }
    m_ui.ShowMessage(IUserInterface::MessageKind::Information, "Done\nThe code has been generated");
    return { GenerationResult::Done, allWritten && !m_templateMissing };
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
    const QString path = FromCp1252(m_settings.m_outputFolder + fileName);
    if (TemplateFiles::WriteTextFile(text, path))
        return true;
    m_writeFailed = true;
    m_ui.ShowMessage(IUserInterface::MessageKind::Problem, "Error\nCan't write file\n" + TemplateFiles::PathText(path));
    return false;
}
