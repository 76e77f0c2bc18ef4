/*
 * Builds the Generate Code dialog from dialog-unit positions and keeps three values in step: the
 * base folder, the project name and the output path made from them. Typing a name rebuilds the
 * path from the base folder. Typing a path makes its parent the base folder. Picking a folder with
 * "..." sets the base folder and rebuilds the path. The controls are filled once, by InitDialog on
 * the first show, so the setters must run before that. accept reads the controls back and refuses
 * an empty name; it closes only when EnsureFolder reports the output folder fine.
 */
#include "app/generatecodedlg.h"

#include "app/folderpaths.h"
#include "app/pathdialog.h"
#include "darkkit/blackbutton.h"
#include "darkkit/blackcombobox.h"
#include "darkkit/blackedit.h"
#include "darkkit/dialogunits.h"
#include "darkkit/headstatic.h"
#include "model/cp1252.h"
#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>

namespace {

// Converts a rectangle in dialog units to pixels through the dark dialog font, so the layout
// scales with that font.
QRect FromDialogUnits(int x, int y, int width, int height)
{
    return CDialogUnits(CBlackDlg::DialogFont()).Rect(x, y, width, height);
}

// Names and positions one control and hands it back, so a control is made and placed in one
// expression; the object names let tests find each control.
template <typename Control> Control* Place(Control* control, const char* name, int x, int y, int width, int height)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(FromDialogUnits(x, y, width, height));
    return control;
}

// The writable documents location, created if it is missing and given in native separators;
// InitDialog uses it when no base folder was set.
QString DocumentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    return QDir::toNativeSeparators(folder);
}

} // namespace

CGenerateCodeDlg::CGenerateCodeDlg(QWidget* parent)
    : CBlackDlg(parent)
{
    setObjectName(QStringLiteral("generateCodeDlg"));
    setWindowTitle(QStringLiteral("Generate Code"));
    // The template height leaves out the dark title area, so kTitleAreaHeight is added to it.
    const QRect templateRect = FromDialogUnits(0, 0, 309, 242);
    resize(templateRect.width(), templateRect.height() + kTitleAreaHeight);

    Place(new CHeadStatic(QStringLiteral("Platform"), this), "platformHeading", 13, 7, 289, 8);
    m_platform = Place(new CBlackComboBox(this), "platform", 12, 19, 106, 14);
    Place(new CHeadStatic(QStringLiteral("Options"), this), "optionsHeading", 12, 37, 290, 8);
    auto* independent = Place(new CBlackButton(CBlackButton::RadioButton,
                                  QStringLiteral("Generate library independent project (recommended)"), this),
        "independentProject", 16, 53, 181, 10);
    independent->SetCheck(1);
    auto* libraries = Place(new CBlackButton(CBlackButton::RadioButton, QStringLiteral("Use Libraries"), this),
        "useLibraries", 16, 67, 57, 10);
    // Shown for what may come; the generator knows only independent
    // projects.
    libraries->setEnabled(false);
    Place(new CHeadStatic(QStringLiteral("MS Visual Studio w/ Visual Micro"), this), "visualStudioHeading", 13, 81, 289,
        8);
    m_vsCheck = Place(
        new CBlackButton(CBlackButton::CheckBox, QStringLiteral("Generate Visual Studio Project (.vcxproj)"), this),
        "visualStudio", 17, 95, 147, 10);
    Place(new CHeadStatic(QStringLiteral("Project Name"), this), "nameHeading", 13, 116, 289, 8);
    m_nameEdit = Place(new CBlackEdit(this), "projectName", 12, 128, 71, 14);
    Place(new QLabel(QStringLiteral("Create project in nested sub-folder of the same name"), this), "nameNote", 88, 130,
        173, 8);
    Place(new CHeadStatic(QStringLiteral("Project Output Path"), this), "pathHeading", 14, 149, 288, 8);
    m_pathEdit = Place(new CBlackEdit(this), "outputPath", 12, 160, 273, 14);
    m_browse = Place(
        new CBlackButton(CBlackButton::PushButton, QStringLiteral("..."), this), "browseButton", 286, 159, 16, 14);
    m_ok = Place(
        new CBlackButton(CBlackButton::DefaultPushButton, QStringLiteral("OK"), this), "okButton", 198, 221, 50, 14);
    // Enter presses OK.
    m_ok->setDefault(true);
    m_cancel = Place(
        new CBlackButton(CBlackButton::PushButton, QStringLiteral("Cancel"), this), "cancelButton", 252, 221, 50, 14);

    // textChanged fires for setText too, so the name ShowValues writes also rebuilds the path. The
    // path edit listens to textEdited only, so only typing changes the base folder; the setText in
    // NameEdited does not call PathEdited back.
    connect(m_nameEdit, &QLineEdit::textChanged, this, &CGenerateCodeDlg::NameEdited);
    connect(m_pathEdit, &QLineEdit::textEdited, this, &CGenerateCodeDlg::PathEdited);
    connect(m_browse, &QAbstractButton::clicked, this, &CGenerateCodeDlg::Browse);
    connect(m_ok, &QAbstractButton::clicked, this, &CGenerateCodeDlg::accept);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    // The default picker runs modally and hands back the path only when it is accepted; tests
    // replace m_pickFolder.
    m_pickFolder = [this](const QString& startFolder) -> std::optional<QString> {
        const std::unique_ptr<CPathDialog> picker = FolderPicker(startFolder, this);
        if (picker->exec() != QDialog::Accepted)
            return std::nullopt;
        return picker->GetPathName();
    };

    InitDarkDialog();
}

std::unique_ptr<CPathDialog> CGenerateCodeDlg::FolderPicker(const QString& startFolder, QWidget* parent)
{
    return std::make_unique<CPathDialog>(QStringLiteral("Project Output Folder"),
        QStringLiteral("The folder in which the project's own folder is made:"), startFolder, parent);
}

// With '/' as the separator, base "/home/a" and name "Menu" give "/home/a/Menu/". An empty name
// gives "/home/a/".
QString CGenerateCodeDlg::ComposeOutputPath(const QString& base, const QString& name)
{
    QString path = base + QDir::separator() + name;
    if (!name.isEmpty())
        path += QDir::separator();
    return path;
}

// Trailing slashes are stripped but a lone "/" is kept, and an empty or relative path gives empty.
// "/home/a/Menu/" becomes "/home/a/Menu" and returns "/home/a" if that folder exists. For "/" the
// parent equals the folder itself, so the root gives empty.
QString CGenerateCodeDlg::BaseFolderOf(const QString& outputFolder)
{
    QString folder = QDir::fromNativeSeparators(outputFolder);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return QString();
    const QFileInfo output(folder);
    const QString base = output.absolutePath();
    if (base == output.absoluteFilePath() || !QFileInfo(base).isDir())
        return QString();
    return QDir::toNativeSeparators(base);
}

// "/home/a/Menu/" gives "/home/a/Menu"; only one separator goes, so "/home/a//" keeps one. "/"
// becomes empty and is then restored to "/".
QString CGenerateCodeDlg::FolderToEnsure(const QString& outputPath)
{
    QString folder = outputPath;
    if (folder.endsWith(QDir::separator()))
        folder.chop(1);
    // What is left of the root is no folder to check: the root itself is.
    if (folder.isEmpty())
        folder = QDir::separator();
    return folder;
}

void CGenerateCodeDlg::InitDialog()
{
    // Guards against a second show overwriting what the user typed.
    if (m_initialised)
        return;
    m_initialised = true;
    // The platform list holds a single entry.
    m_platform->clear();
    m_platform->addItem(QStringLiteral("Arduino 1.6"));
    m_platform->setCurrentIndex(0);
    if (m_baseFolder.isEmpty())
        m_baseFolder = DocumentsFolder();
    // One trailing separator is removed so ComposeOutputPath does not double it; a root of "/"
    // becomes empty and composes to "/Menu/".
    if (m_baseFolder.endsWith(QDir::separator()))
        m_baseFolder.chop(1);
    m_outputPath = ComposeOutputPath(m_baseFolder, m_projectName);
    ShowValues();
}

void CGenerateCodeDlg::showEvent(QShowEvent* event)
{
    InitDialog();
    CBlackDlg::showEvent(event);
}

void CGenerateCodeDlg::ShowValues()
{
    // Setting the name recomposes the output path, as typing would.
    m_nameEdit->setText(m_projectName);
    m_pathEdit->setText(m_outputPath);
    m_vsCheck->SetCheck(m_generateVSProject ? 1 : 0);
}

void CGenerateCodeDlg::NameEdited(const QString& text)
{
    // Runs for the user's typing and also for ShowValues' setText.
    m_projectName = text;
    m_outputPath = ComposeOutputPath(m_baseFolder, m_projectName);
    m_pathEdit->setText(m_outputPath);
}

void CGenerateCodeDlg::PathEdited(const QString& text)
{
    // A typed path is the output folder as it stands; the name typed next
    // makes a folder of that name beside it, as it does for a picked one.
    m_outputPath = text;
    // "/home/a/Proj/" gives the folder "/home/a/Proj" and the base "/home/a". A bare "Proj" has
    // the parent ".", which leaves the base empty.
    const QString folder = FolderToEnsure(text);
    const QString above = QDir::toNativeSeparators(QFileInfo(QDir::fromNativeSeparators(folder)).path());
    m_baseFolder = above == QStringLiteral(".") ? QString() : above;
    if (m_baseFolder.endsWith(QDir::separator()))
        m_baseFolder.chop(1);
}

void CGenerateCodeDlg::Browse()
{
    // The picker starts at the folder the path shows; the one picked last
    // time when that is not there.
    QString startFolder = m_baseFolder;
    // The start folder is the base folder if it is an existing folder, else the saved batch
    // folder, else the base folder as it is, even if empty or missing.
    if (startFolder.isEmpty() || !QFileInfo(QDir::fromNativeSeparators(startFolder)).isDir())
        startFolder = Settings::BatchOutputFolder();
    if (startFolder.isEmpty())
        startFolder = m_baseFolder;
    const std::optional<QString> chosen = m_pickFolder(startFolder);
    if (!chosen)
        return;
    // Reads the name and the check box before ShowValues rewrites them, so edits not yet stored
    // survive the pick.
    m_projectName = m_nameEdit->text();
    m_generateVSProject = m_vsCheck->GetCheck() != 0;
    m_baseFolder = *chosen;
    if (m_baseFolder.endsWith(QDir::separator()))
        m_baseFolder.chop(1);
    // The root loses its only character here; the picker still has to
    // start from it next time.
    Settings::SetBatchOutputFolder(m_baseFolder.isEmpty() ? *chosen : m_baseFolder);
    m_outputPath = ComposeOutputPath(m_baseFolder, m_projectName);
    ShowValues();
}

void CGenerateCodeDlg::accept()
{
    m_projectName = m_nameEdit->text();
    // Surrounding spaces are trimmed and one separator is appended unless the path is empty, so a
    // non-empty OutputPath ends with one.
    m_outputPath = m_pathEdit->text().trimmed();
    if (!m_outputPath.isEmpty() && !m_outputPath.endsWith(QDir::separator()))
        m_outputPath += QDir::separator();
    m_generateVSProject = m_vsCheck->GetCheck() != 0;
    // Each failed check shows a message and returns, so the dialog stays open.
    if (m_projectName.isEmpty()) {
        m_ui.ShowMessage(IUserInterface::MessageKind::Problem, "Error\nProject Name is empty");
        return;
    }
    if (EnsureFolder(FolderToEnsure(m_outputPath), false, m_ui) != FolderPathStatus::Fine) {
        // ToCp1252Lossy turns the path into the narrow text the rest of the message uses.
        m_ui.ShowMessage(
            IUserInterface::MessageKind::Problem, "Error\nCan't create the path:\n" + ToCp1252Lossy(m_outputPath));
        return;
    }
    // Reached only when the name is set and the folder is fine.
    CBlackDlg::accept();
}
