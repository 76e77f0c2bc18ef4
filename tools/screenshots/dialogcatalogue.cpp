/*
 * Builds a catalogue of named factories that create the program's dialogs and message boxes with
 * sample content, for screenshots. The constructor can open an example project, then registers the
 * dialogs and then the message boxes; Names returns them in that order, and Make creates a fresh
 * instance by name. Several message texts come from the program's own routines, run against a
 * recording user interface that collects what they say instead of showing it. Factories for the
 * editors use the document's design, which the catalogue owns, so they must only run while the
 * catalogue exists.
 */
#include "dialogcatalogue.h"

#include "app/aboutdlg.h"
#include "app/filedialogs.h"
#include "app/folderpaths.h"
#include "app/generatecodedlg.h"
#include "app/pathdialog.h"
#include "app/recoverydlg.h"
#include "darkkit/blackmessagebox.h"
#include "generator/pregenerationchecks.h"
#include "generator/userinterface.h"
#include "model/blocktypes.h"
#include "model/cp1252.h"
#include "model/graphicobject.h"
#include "model/menuloomdoc.h"
#include "model/recoverycopy.h"
#include "panels/codeeditdlg.h"
#include "panels/menueditdlg.h"
#include "panels/screendialog.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>

namespace {

/// Keeps what the real code paths would say, so the boxes show the
/// program's own texts.
class CRecordingUserInterface : public IUserInterface {
public:
    void ShowMessage(MessageKind, const std::string& text) override { m_texts << FromCp1252(text); }
    // Every question gets the negative answer, so the routines under test get no consent to go on,
    // and the question text is still kept.
    bool AskYesNo(const std::string& text) override
    {
        m_texts << FromCp1252(text);
        return false;
    }
    ExistingSketch AskExistingSketch(const std::string& text) override
    {
        m_texts << FromCp1252(text);
        return ExistingSketch::Cancel;
    }
    // Gives the newest recorded text; with nothing recorded the index is −1, and value() then
    // returns an empty string.
    QString Last() const { return m_texts.value(m_texts.size() - 1); }

private:
    QStringList m_texts;
};

/// A folder deep enough to make the long lines users see.
QString SampleFolder()
{
    return QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/Documents/Arduino/Greenhouse controller"));
}

// Returns the design's first block of the given type. If there is none, it adds one at (100, 100),
// so making an editor can change the design.
CGraphicObject* FirstOfType(CDesignGraph& design, int type)
{
    for (const auto& block : design.Blocks()) {
        if (block->m_type == type)
            return block.get();
    }
    return design.FindBlock(design.AddBlock(type, 100, 100));
}

} // namespace

CDialogCatalogue::CDialogCatalogue(const QString& exampleProject)
    : m_document(std::make_unique<CMenuloomDoc>())
{
    // An empty path leaves the new, empty document as it is.
    if (!exampleProject.isEmpty())
        m_document->OpenDocument(exampleProject);
    // Dialogs are registered before message boxes, and this order is the one Names reports.
    AddDialogs();
    AddMessageBoxes();
}

CDialogCatalogue::~CDialogCatalogue() = default;

QStringList CDialogCatalogue::Names() const
{
    QStringList names;
    for (const Entry& entry : m_entries)
        names << entry.name;
    return names;
}

// Each call builds a new dialog owned by the caller. An unknown name gives nullptr; with duplicate
// names the first entry wins.
std::unique_ptr<QDialog> CDialogCatalogue::Make(const QString& name, QWidget* parent) const
{
    for (const Entry& entry : m_entries) {
        if (entry.name == name)
            return entry.make(parent);
    }
    return nullptr;
}

void CDialogCatalogue::AddDialogs()
{
    // The lambdas below capture this reference, which points into m_document, so it stays valid as
    // long as the catalogue lives.
    CDesignGraph& design = m_document->Design();
    m_entries.push_back({ QStringLiteral("generate-code"), [](QWidget* parent) {
                             auto dialog = std::make_unique<CGenerateCodeDlg>(parent);
                             dialog->SetBaseFolder(SampleFolder());
                             dialog->SetProjectName(QStringLiteral("Greenhouse"));
                             dialog->SetGenerateVSProject(true);
                             // The folder, project name and project option are set before
                             // InitDialog, which receives them already in place.
                             dialog->InitDialog();
                             return dialog;
                         } });
    m_entries.push_back({ QStringLiteral("folder-picker"), [](QWidget* parent) {
                             return CGenerateCodeDlg::FolderPicker(SampleFolder(), parent);
                         } });
    m_entries.push_back(
        { QStringLiteral("about"), [](QWidget* parent) { return std::make_unique<CAboutDlg>(parent); } });
    m_entries.push_back({ QStringLiteral("menu-editor"), [&design](QWidget* parent) {
                             CGraphicObject* menu = FirstOfType(design, BlockType::Menu);
                             return std::make_unique<CMenuEditDlg>(design, *menu, 0, parent);
                         } });
    m_entries.push_back({ QStringLiteral("screen-designer"), [&design](QWidget* parent) {
                             return std::make_unique<CScreenDialog>(*FirstOfType(design, BlockType::Screen), parent);
                         } });
    m_entries.push_back({ QStringLiteral("code-editor"), [&design](QWidget* parent) {
                             const CGraphicObject* code = FirstOfType(design, BlockType::Code);
                             return std::make_unique<CCodeEditDlg>(QStringLiteral("Code"),
                                 QStringLiteral("void %1()").arg(FromCp1252(code->m_functionName)),
                                 QStringLiteral("Runs each time the flow reaches the block."), code->m_code,
                                 parent);
                         } });
    m_entries.push_back({ QStringLiteral("recover-work"), [](QWidget* parent) {
                             CRecoveryCopy copy;
                             copy.projectPath = QDir::fromNativeSeparators(SampleFolder())
                                 + QStringLiteral("/Greenhouse.mlproj");
                             // A fixed write time makes every run show the same recovery text.
                             copy.written = QDateTime(QDate(2026, 3, 1), QTime(9, 30));
                             return std::make_unique<CRecoveryDlg>(copy, 0, 2, parent);
                         } });
    m_entries.push_back({ QStringLiteral("open-project"),
        [](QWidget* parent) { return MakeProjectFileDialog(parent, QDir::homePath(), false); } });
    m_entries.push_back({ QStringLiteral("save-project"), [](QWidget* parent) {
                             return MakeProjectFileDialog(parent, QDir::homePath(), true, QStringLiteral("Untitled"));
                         } });
}

void CDialogCatalogue::AddMessage(const QString& name, const QString& text, unsigned type, const QStringList& buttonTexts)
{
    // The entry name gets a prefix, e.g. "done" becomes "message-done". The text, type and button
    // texts are captured by value, so they outlive this call.
    m_entries.push_back({ QStringLiteral("message-") + name, [text, type, buttonTexts](QWidget* parent) {
                             auto box = std::make_unique<CBlackMessageBox>(parent, text, QString(), type);
                             box->SetButtonTexts(buttonTexts);
                             return box;
                         } });
}

void CDialogCatalogue::AddMessageBoxes()
{
    using namespace MessageBox;
    // Collects the texts that EnsureFolder and the design check produce, so these boxes show the
    // program's own wording.
    CRecordingUserInterface said;
    const QString missing = SampleFolder() + QDir::separator() + QStringLiteral("Greenhouse");
    const QString absent = QDir::toNativeSeparators(QDir::tempPath() + QStringLiteral("/no such folder/Greenhouse"));
    // A folder under the temp path that does not exist gives the question asked before creating
    // it; the recorder answers no.
    EnsureFolder(absent, true, said);
    AddMessage(QStringLiteral("folder-create"), said.Last(), YesNo | IconQuestion);
    // The colon makes the name unusable as a folder, so EnsureFolder reports it; Last picks up
    // that report as the box text.
    EnsureFolder(QStringLiteral("Greenhouse:1"), false, said);
    AddMessage(QStringLiteral("folder-invalid"), said.Last(), Ok | IconWarning);
    CDesignGraph empty;
    // An empty design is enough for the generation check to report a problem, and its message
    // becomes the box text.
    AddMessage(QStringLiteral("incomplete-design"), FromCp1252(FindGenerationProblem(empty)->Message()),
        Ok | IconWarning);

    // The text comes from the menu editor itself, so the screenshot follows any change to its
    // wording.
    AddMessage(QStringLiteral("duplicate-id"), CMenuEditDlg::DuplicateIdMessage(QStringLiteral("ID_WATER_NOW")), Ok);
    AddMessage(QStringLiteral("name-empty"), QStringLiteral("Error\nProject Name is empty"), Ok | IconWarning);
    AddMessage(QStringLiteral("cannot-create-path"),
        QStringLiteral("Error\nCan't create the path:\n") + missing + QDir::separator(), Ok | IconWarning);
    AddMessage(QStringLiteral("done"),
        QStringLiteral("Done\nThe code has been generated\nThe sketch is in ") + missing, YesNo | IconInformation,
        { QStringLiteral("OK"), QStringLiteral("Open &Folder") });
    AddMessage(QStringLiteral("existing-sketch"),
        QStringLiteral("The sketch exists\nThe output folder already holds Greenhouse.ino. Update keeps the code you "
                       "wrote in it and rewrites only the generated part; Replace writes it anew."),
        YesNoCancel | IconQuestion, { QStringLiteral("&Update"), QStringLiteral("&Replace"), QStringLiteral("&Cancel") });
    AddMessage(QStringLiteral("save-changes"), QStringLiteral("Save changes to Greenhouse.mlproj?"),
        YesNoCancel | IconWarning);
    // A path without spaces, which word wrap cannot break.
    AddMessage(QStringLiteral("file-changed-on-save"),
        QStringLiteral("The project file changed on disk\n") + SampleFolder() + QDir::separator()
            + QStringLiteral("Greenhouse.mlproj was changed by another program since you opened or saved it here. "
                             "Saving writes over those changes."),
        YesNoCancel | IconWarning,
        { QStringLiteral("Save &anyway"), QStringLiteral("Save &As..."), QStringLiteral("&Cancel") });
    // A long path with no spaces, so it tests how the box handles wrapping.
    AddMessage(QStringLiteral("damaged-recovery-copy"),
        QStringLiteral("Damaged recovery copy\nA recovery copy of unsaved work could not be read. It was put aside, "
                       "and will not be offered again:\n")
            + QDir::toNativeSeparators(QDir::homePath()
                + QStringLiteral("/.local/share/Tallowin/Menuloom/recovery/damaged/4711-1767259800000-1.mlproj")),
        Ok | IconWarning);
    // The type has only an icon flag and no button flags.
    AddMessage(QStringLiteral("open-failed"),
        QStringLiteral("Failed to open document.\n")
            + QDir::toNativeSeparators(
                QDir::homePath() + QStringLiteral("/Documents/Arduino/Projects/GreenhouseController/Greenhouse.mlproj")),
        IconError);
    AddMessage(QStringLiteral("no-pdf-viewer"),
        QStringLiteral("No application!\nThere is no application installed to open PDF files. Install a PDF viewer "
                       "to read the manual."),
        IconWarning);
}
