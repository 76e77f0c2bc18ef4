/*
 * Carries out the project file commands between the document, the file dialogs and the saved
 * settings. New and Open first let SaveModified save or discard unsaved work. Each load or save
 * runs under a wait cursor, then errors are shown in dark message boxes and the recent-file list
 * is updated. DoSave and CheckFileOnDisk compare the file's identity on disk with the one the
 * document recorded. CheckFileOnDisk keeps what it last reported in m_diskSpokenOf and
 * m_diskSpokenOfPath, so the same change is not reported twice.
 */
#include "app/documentcommands.h"

#include "app/filedialogs.h"
#include "app/savenaming.h"
#include "app/waitcursor.h"
#include "darkkit/blackmessagebox.h"
#include "model/cp1252.h"
#include "model/designgraph.h"
#include "model/designrender.h"
#include "model/menuloomdoc.h"
#include "platform/atomicfile.h"
#include "platform/settings.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {

// Both paths get '/' separators and are cleaned before a case-sensitive comparison, so
// "C:\p\..\a.mlproj" matches "C:/a.mlproj".
bool SamePath(const QString& a, const QString& b)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(a)) == QDir::cleanPath(QDir::fromNativeSeparators(b));
}

} // namespace

// The recent list is read from the settings once here; each later add or remove writes the whole
// list back.
CDocumentCommands::CDocumentCommands(CMenuloomDoc& document, IFileDialogs& dialogs, QWidget* window)
    : QObject(window)
    , m_document(document)
    , m_dialogs(dialogs)
    , m_window(window)
    , m_recentFiles(Settings::RecentFiles())
{
}

bool CDocumentCommands::NewProject()
{
    // A cancelled question or a failed save keeps the current project and reports false.
    if (!SaveModified())
        return false;
    WaitCursor wait;
    m_document.NewDocument();
    emit ProjectReplaced();
    return true;
}

bool CDocumentCommands::OpenProject()
{
    const QString path = m_dialogs.OpenProject(m_window, Settings::OpenFolder());
    if (path.isEmpty())
        return false;
    const bool opened = OpenFile(path);
    // Only a folder that worked is offered again: a dialog opened in an
    // unreadable folder may hang.
    if (opened) {
        const QString folder = SaveNaming::FolderOf(path);
        // When FolderOf gives nothing, the full path is stored as the folder to start in.
        Settings::SetOpenFolder(folder.isEmpty() ? path : folder);
    }
    return opened;
}

bool CDocumentCommands::OpenFile(const QString& path)
{
    if (!SaveModified())
        return false;
    ProjectLoadResult result;
    {
        WaitCursor wait;
        result = m_document.OpenDocument(path);
    }
    switch (result.status) {
    case ProjectLoadStatus::Loaded:
        AddRecentFile(path);
        emit ProjectReplaced();
        return true;
    case ProjectLoadStatus::NotAProject:
        DarkMessageBox(FromCp1252(result.message), MessageBox::IconError);
        break;
    case ProjectLoadStatus::CannotOpen:
    case ProjectLoadStatus::ReadError:
        DarkMessageBox(QStringLiteral("Failed to open document.\n") + QDir::toNativeSeparators(path),
            MessageBox::IconError);
        break;
    }
    // Every failed load drops the path from the recent list, so a broken entry is not offered
    // again.
    RemoveRecentFile(path);
    return false;
}

bool CDocumentCommands::Save()
{
    const QString path = m_document.PathName();
    const QFileInfo file(path);
    // A named project whose file is missing or writable is saved in place. A read-only file, or an
    // untitled project, goes through the save dialog.
    if (!path.isEmpty() && (!file.exists() || file.isWritable()))
        return DoSave(path, true);
    return DoSave(QString(), true);
}

bool CDocumentCommands::SaveAs()
{
    return DoSave(QString(), true);
}

bool CDocumentCommands::ExportImage()
{
    const QString project = m_document.PathName();
    // For "C:\p\menu.mlproj" this gives "menu.png" in "C:\p". An untitled project gives
    // "Untitled.png" in the last save folder, or the bare name when no folder is stored.
    const QString name = (project.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(project).completeBaseName())
        + QStringLiteral(".png");
    const QString folder = project.isEmpty() ? Settings::SaveFolder() : QFileInfo(project).absolutePath();
    const QString path = m_dialogs.SaveImage(m_window, folder.isEmpty() ? name : QDir(folder).filePath(name));
    if (path.isEmpty())
        return false;
    CDesignGraph& design = m_document.Design();
    // The picture of the design, not of this moment's selection.
    const std::vector<int32_t> selection = design.Selection();
    design.SelectOnly(0);
    QImage image;
    {
        WaitCursor wait;
        image = RenderCanvas(design);
    }
    design.RestoreSelection(selection);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    // A null image is taken to mean the canvas could not be allocated. The PNG is encoded into
    // memory first, so the file is written only with complete data. WriteFileAtomically returns an
    // error text, which is empty on success.
    if (image.isNull())
        error = QStringLiteral("The canvas of %1 x %2 pixels does not fit in memory.")
                    .arg(design.m_canvasWidth)
                    .arg(design.m_canvasHeight);
    else if (!image.save(&buffer, "PNG") || png.isEmpty())
        error = QStringLiteral("The picture could not be encoded as PNG.");
    else
        error = WriteFileAtomically(path, png);
    if (!error.isEmpty()) {
        DarkMessageBox(QStringLiteral("The image was not written\n%1\n%2").arg(QDir::toNativeSeparators(path), error),
            MessageBox::IconError);
        return false;
    }
    return true;
}

bool CDocumentCommands::DoSave(const QString& givenName, bool replace)
{
    QString name = givenName;
    if (name.isEmpty()) {
        const QString initial = SaveNaming::InitialName(m_document.PathName(), m_document.Title(), replace);
        const QString chosen = m_dialogs.SaveProject(m_window, Settings::SaveFolder(), initial);
        if (chosen.isEmpty())
            return false;
        name = SaveNaming::ForceProjectExtension(chosen);
    }
    // Only a save to the project's own current path is checked for changes on disk; a name picked
    // in the dialog is written without that check.
    if (givenName == m_document.PathName() && !givenName.isEmpty()) {
        switch (AskBeforeOverwriting(givenName)) {
        case Overwrite::Save: break;
        // The recursive call has an empty name, so it opens the dialog and skips this check.
        case Overwrite::SaveAs: return DoSave(QString(), true);
        case Overwrite::Cancel: return false;
        }
    }
    CMenuloomDoc::SaveStatus status;
    {
        WaitCursor wait;
        status = m_document.SaveDocument(name);
    }
    switch (status) {
    case CMenuloomDoc::SaveStatus::Saved:
        AddRecentFile(name);
        // As for Open, only a folder a chosen name was saved in is offered
        // again.
        if (const QString folder = SaveNaming::FolderOf(name); givenName.isEmpty() && !folder.isEmpty())
            Settings::SetSaveFolder(folder);
        return true;
    case CMenuloomDoc::SaveStatus::CannotCreate:
        DarkMessageBox(QStringLiteral("Incorrect filename."), MessageBox::IconError);
        return false;
    case CMenuloomDoc::SaveStatus::WriteFailed:
        DarkMessageBox(QStringLiteral("Failed to save document."), MessageBox::IconError);
        return false;
    }
    // Reached only for a status outside the three handled above.
    return false;
}

bool CDocumentCommands::SaveModified()
{
    if (!m_document.IsModified())
        return true;
    const int answer = DarkMessageBox(QStringLiteral("Save changes to %1?").arg(m_document.Title()),
        MessageBox::YesNoCancel | MessageBox::IconWarning);
    // Yes continues only if the save succeeds. No continues without saving, and any other answer
    // stays.
    if (answer == MessageBox::IdYes)
        return Save();
    return answer == MessageBox::IdNo;
}

CDocumentCommands::Overwrite CDocumentCommands::AskBeforeOverwriting(const QString& path)
{
    const CFileIdentity now = m_document.FileOnDisk();
    // A file deleted or moved away is simply written again.
    if (!now.exists || SameFile(m_document.DiskIdentity(), now))
        return Overwrite::Save;
    const int answer = DarkMessageBox(QStringLiteral("The project file changed on disk\n%1 was changed by another "
                                                     "program since you opened or saved it here. Saving writes over "
                                                     "those changes.")
                                          .arg(QDir::toNativeSeparators(path)),
        MessageBox::YesNoCancel | MessageBox::IconWarning, QString(),
        { QStringLiteral("Save &anyway"), QStringLiteral("Save &As..."), QStringLiteral("&Cancel") });
    switch (answer) {
    case MessageBox::IdYes: return Overwrite::Save;
    case MessageBox::IdNo: return Overwrite::SaveAs;
    default: return Overwrite::Cancel;
    }
}

void CDocumentCommands::CheckFileOnDisk()
{
    const QString path = m_document.PathName();
    if (path.isEmpty())
        return;
    const CFileIdentity now = m_document.FileOnDisk();
    // The file is unchanged on disk, so there is nothing to report.
    if (now.exists && SameFile(m_document.DiskIdentity(), now))
        return;
    // Spoken of already: the same change, or the same absence.
    if (path == m_diskSpokenOfPath && SameFile(m_diskSpokenOf, now))
        return;
    // These are recorded before any box is shown, so a call made while the box is open returns
    // early.
    m_diskSpokenOfPath = path;
    m_diskSpokenOf = now;
    const QString native = QDir::toNativeSeparators(path);
    if (!now.exists) {
        DarkMessageBox(QStringLiteral("The project file is gone\n%1 was deleted or moved away. Your design is still "
                                      "here; Save writes the file again.")
                           .arg(native),
            MessageBox::Ok | MessageBox::IconWarning);
        return;
    }
    // With unsaved changes no reload is offered, because reloading would drop them.
    if (m_document.IsModified()) {
        DarkMessageBox(QStringLiteral("The project file changed on disk\n%1 was changed by another program. Your "
                                      "changes here are not saved; Save will ask before writing over the file, and "
                                      "Save As keeps both.")
                           .arg(native),
            MessageBox::Ok | MessageBox::IconWarning);
        return;
    }
    const int answer = DarkMessageBox(QStringLiteral("The project file changed on disk\n%1 was changed by another "
                                                     "program. Reload it?")
                                          .arg(native),
        MessageBox::YesNo | MessageBox::IconQuestion, QString(), { QStringLiteral("&Reload"), QStringLiteral("&Keep") });
    // Reload goes through OpenFile. Keep leaves the design as it is, and the recorded change stops
    // the question from coming back.
    if (answer == MessageBox::IdYes)
        OpenFile(path);
}

void CDocumentCommands::AddRecentFile(const QString& path)
{
    // Entries are stored as absolute native paths. An existing entry for the same file moves to
    // the front, and the list is trimmed to kRecentFileCount from the end.
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    m_recentFiles.removeIf([&](const QString& file) { return SamePath(file, native); });
    m_recentFiles.prepend(native);
    while (m_recentFiles.size() > Settings::kRecentFileCount)
        m_recentFiles.removeLast();
    Settings::SetRecentFiles(m_recentFiles);
    emit RecentFilesChanged();
}

void CDocumentCommands::RemoveRecentFile(const QString& path)
{
    const qsizetype before = m_recentFiles.size();
    // The stored entries are matched against the absolute form of the path, so a relative path
    // still finds its entry. The settings and the signal are touched only when something was
    // removed.
    m_recentFiles.removeIf([&](const QString& file) { return SamePath(file, QFileInfo(path).absoluteFilePath()); });
    if (m_recentFiles.size() == before)
        return;
    Settings::SetRecentFiles(m_recentFiles);
    emit RecentFilesChanged();
}
