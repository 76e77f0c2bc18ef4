/*
 * Runs the file side of generation: templates are read by name from the program's template folder,
 * and outputs go either into the settings' in-memory map or into the output folder. Both tell the
 * user of a failure and set a flag that GenerateCode checks after each step.
 */
#include "generator/codegenerator.h"

#include "generator/userinterface.h"
#include "model/cp1252.h"
#include "model/designgraph.h"

CCodeGenerator::CCodeGenerator(CDesignGraph& design, CGenerationSettings settings, IUserInterface& ui)
    : m_design(design)
    , m_settings(std::move(settings))
    , m_ui(ui)
{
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
    // Once a write has failed, every later one returns false without trying, so the user is told
    // of only one failed file.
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
