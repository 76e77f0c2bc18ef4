#include "app/generatecodecommand.h"

#include "app/darkuserinterface.h"
#include "app/generatecodedlg.h"
#include "app/waitcursor.h"
#include "darkkit/blackmessagebox.h"
#include "generator/pregenerationchecks.h"
#include "model/cp1252.h"
#include "model/menuloomdoc.h"
#include "platform/desktopopen.h"
#include "platform/settings.h"

#include <QApplication>
#include <QFileInfo>

#include <utility>

namespace {

/// Points the maker at what a check refused: its block is selected and its
/// halo drawn red while the message is up.
void ShowProblem(CMenuloomDoc& document, const CCheckProblem& problem)
{
    if (problem.blockId != 0)
        document.ShowProblemAt(problem.blockId);
    CDarkUserInterface().ShowMessage(IUserInterface::MessageKind::Problem, problem.Message());
}

/// Bodies the maker changed in the sketch come into the design as one step
/// of the history, which undo takes back.
void TakeCodeFromSketch(CMenuloomDoc& document, const std::vector<CSketchCode>& code)
{
    if (code.empty())
        return;
    CDesignGraph& design = document.Design();
    document.BeginEditStep();
    for (const CSketchCode& body : code) {
        if (body.blockId == 0)
            design.m_sketchDeclarations = body.code;
        else if (CGraphicObject* block = design.FindBlock(body.blockId))
            block->m_code = body.code;
    }
    document.EndEditStep(QStringLiteral("Take Code from Sketch"));
}

/// Answers the generator as the designer does, but "Done" names the folder
/// the sketch went to and offers to open it.
class CGenerationUserInterface : public CDarkUserInterface {
public:
    explicit CGenerationUserInterface(QString folder)
        : m_folder(std::move(folder))
    {
    }

    void ShowMessage(MessageKind kind, const std::string& text) override
    {
        if (kind != MessageKind::Information || text.rfind("Done\n", 0) != 0) {
            CDarkUserInterface::ShowMessage(kind, text);
            return;
        }
        const QString folder = CGenerateCodeDlg::FolderToEnsure(m_folder);
        const QString shown = FromCp1252(text) + QStringLiteral("\nThe sketch is in ") + folder;
        const int answer = DarkMessageBox(shown, MessageBox::YesNo | MessageBox::IconInformation, QString(),
            { QStringLiteral("OK"), QStringLiteral("Open &Folder") }, MessageBox::IdYes);
        if (answer != MessageBox::IdNo)
            return;
        OpenWithDesktop(folder, qApp, [folder] {
            DarkMessageBox(QStringLiteral("The folder did not open\nThis desktop has no program that opens "
                                          "folders. The sketch is in %1")
                               .arg(folder),
                MessageBox::IconWarning);
        });
    }

private:
    QString m_folder;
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
    // Checked before the dialog: a design that cannot be generated needs no
    // folder. The names come from parameters an edit may have changed.
    design.RefreshBlocks();
    if (const std::optional<CCheckProblem> problem = FindGenerationProblem(design)) {
        ShowProblem(m_document, *problem);
        return std::nullopt;
    }

    CProjectSettings& project = m_document.Project();
    CGenerateCodeDlg dialog(m_window);
    dialog.SetGenerateVSProject(m_document.m_generateVSProject);
    dialog.SetOutputPath(FromCp1252(project.m_outputFolder));
    // A project that was generated before starts where its sketch is.
    dialog.SetBaseFolder(CGenerateCodeDlg::BaseFolderOf(FromCp1252(project.m_outputFolder)));
    // A project never generated yet is named after its file.
    QString shownName = FromCp1252(project.m_projectName);
    if (shownName.isEmpty() && !m_document.PathName().isEmpty())
        shownName = QFileInfo(m_document.PathName()).completeBaseName();
    if (!shownName.isEmpty())
        dialog.SetProjectName(shownName);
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
    settings.m_designTakesSketchCode = true;
    CGenerationUserInterface ui(dialog.OutputPath());
    CGenerationReport report;
    {
        WaitCursor wait;
        report = CCodeGenerator(design, settings, ui).GenerateCode();
    }
    if (report.problem)
        ShowProblem(m_document, *report.problem);
    TakeCodeFromSketch(m_document, report.takenCode);
    return report;
}
