#include "app/generatecodecommand.h"

#include "app/darkuserinterface.h"
#include "app/generatecodedlg.h"
#include "app/waitcursor.h"
#include "generator/pregenerationchecks.h"
#include "model/cp1252.h"
#include "model/menuloomdoc.h"
#include "platform/settings.h"

#include <QApplication>

namespace {

/// Tells the checks' messages in dark boxes; when a check has marked a
/// conflicting block, the views repaint first so its red halo shows while
/// the message is up, and the panes follow the new selection.
class CCheckUserInterface : public CDarkUserInterface {
public:
    explicit CCheckUserInterface(CMenuloomDoc& document)
        : m_document(document)
    {
    }

    void ShowMessage(MessageKind kind, const std::string& text) override
    {
        const int highlighted = m_document.Design().m_highlightId;
        if (highlighted != 0)
            m_document.SelectBlock(highlighted);
        CDarkUserInterface::ShowMessage(kind, text);
    }

private:
    CMenuloomDoc& m_document;
};

/// Answers the run itself: bodies the maker changed in the sketch come
/// into the design as one step of the history, which undo takes back.
class CRunUserInterface : public CDarkUserInterface {
public:
    explicit CRunUserInterface(CMenuloomDoc& document)
        : m_document(document)
    {
    }

    bool TakeCodeFromSketch(const std::vector<CSketchCode>& code) override
    {
        CDesignGraph& design = m_document.Design();
        m_document.BeginEditStep();
        for (const CSketchCode& body : code) {
            if (body.blockId == 0)
                design.m_sketchDeclarations = body.code;
            else if (CGraphicObject* block = design.FindBlock(body.blockId))
                block->m_code = body.code;
        }
        m_document.EndEditStep(QStringLiteral("Take Code from Sketch"));
        return true;
    }

private:
    CMenuloomDoc& m_document;
};

} // namespace

CGenerateCodeCommand::CGenerateCodeCommand(CMenuloomDoc& document, QWidget* window)
    : m_runDialog([](CGenerateCodeDlg& dialog) { return dialog.exec(); })
    , m_document(document)
    , m_window(window)
{
}

std::optional<CGenerationReport> CGenerateCodeCommand::Run()
{
    CDesignGraph& design = m_document.Design();
    // A highlight that was never painted belongs to an earlier run; only a
    // failure of this run may show a red halo.
    design.m_highlightId = 0;
    CCheckUserInterface checkUi(m_document);
    if (!RunPreGenerationChecks(design, checkUi))
        return std::nullopt;

    CProjectSettings& project = m_document.Project();
    CGenerateCodeDlg dialog(m_window);
    dialog.SetGenerateVSProject(m_document.m_generateVSProject);
    dialog.SetOutputPath(FromCp1252(project.m_outputFolder));
    // A project that was generated before starts where its sketch is.
    dialog.SetBaseFolder(CGenerateCodeDlg::BaseFolderOf(FromCp1252(project.m_outputFolder)));
    dialog.SetProjectName(FromCp1252(project.m_projectName));
    if (m_runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;

    const std::string outputFolder = ToCp1252Lossy(dialog.OutputPath());
    const std::string projectName = ToCp1252Lossy(dialog.ProjectName());
    // The name and folder are saved with the project, so a change counts
    // as an edit; the Visual Studio choice is a setting of the program.
    if (outputFolder != project.m_outputFolder || projectName != project.m_projectName) {
        project.m_outputFolder = outputFolder;
        project.m_projectName = projectName;
        m_document.DesignEdited();
    }
    m_document.m_generateVSProject = dialog.GenerateVSProject();
    Settings::SetGenerateVSProject(m_document.m_generateVSProject);

    CGenerationSettings settings;
    settings.m_outputFolder = outputFolder;
    settings.m_projectName = projectName;
    settings.m_generateVSProject = m_document.m_generateVSProject;
    CRunUserInterface ui(m_document);
    WaitCursor wait;
    return CCodeGenerator(design, settings, ui).GenerateCode();
}
