/*
 * Checks output folders named by a typed path and creates them, telling problems through the
 * IUserInterface it is handed. BuildFolderPath walks the path one name at a time, checks each name
 * and, unless only validating, makes each missing level. EnsureFolder runs it once to validate,
 * asks about a missing folder, then runs it again to create it.
 */
#include "app/folderpaths.h"

#include "generator/foldernames.h"
#include "generator/userinterface.h"
#include "model/cp1252.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool IsFolder(const QString& path)
{
    return QFileInfo(path).isDir();
}

/// The messages use the %s form of their templates; the path is shown as
/// typed.
std::string FolderMessage(const QString& path, const char* ending)
{
    return "The folder:\n\n" + ToCp1252Lossy(path) + "\n\n" + ending;
}

void ShowFolderError(const QString& path, int status, IUserInterface& ui)
{
    // Every status other than Invalid gets the cannot-be-created text.
    ui.ShowMessage(IUserInterface::MessageKind::Problem,
        FolderMessage(path,
            status == FolderPathStatus::Invalid ? "is invalid. Please reenter."
                                                : "can not be created. Please double check."));
}

} // namespace

int BuildFolderPath(const QString& path, bool validateOnly)
{
    const QChar separator = QDir::separator();
    // Trace for "/a/b": name "a" ends at index 2, and level "/a" is checked or made. Then name "b"
    // runs to the end, and level "/a/b" ends the walk with Fine.
    if (!path.startsWith(separator))
        return FolderPathStatus::Invalid;
    if (path.size() == 1) {
        if (validateOnly)
            return FolderPathStatus::Fine;
        // The root alone is never created, only checked for existence.
        return IsFolder(path) ? FolderPathStatus::Fine : FolderPathStatus::CannotCreate;
    }

    qsizetype start = 1;
    while (true) {
        const qsizetype end = path.indexOf(separator, start);
        const QString name = path.mid(start, end < 0 ? -1 : end - start);
        // The names must also fit the project file, which holds them as
        // Windows-1252 bytes: characters it lacks become '?', which no
        // folder name may hold.
        if (!IsValidFolderName(ToCp1252Lossy(name)))
            return FolderPathStatus::Invalid;
        if (!validateOnly) {
            const QString level = end < 0 ? path : path.left(end);
            // The result of mkdir is not used; whether the level is a folder afterwards decides
            // the outcome.
            if (!IsFolder(level))
                QDir().mkdir(level);
            if (!IsFolder(level))
                return FolderPathStatus::CannotCreate;
        }
        if (end < 0)
            return FolderPathStatus::Fine;
        start = end + 1;
    }
}

int EnsureFolder(const QString& path, bool ask, IUserInterface& ui)
{
    int status = BuildFolderPath(path, true);
    if (status != FolderPathStatus::Fine) {
        ShowFolderError(path, status, ui);
        return status;
    }
    // A folder that already exists returns before any question is asked.
    if (IsFolder(path))
        return FolderPathStatus::Fine;
    if (ask && !ui.AskYesNo(FolderMessage(path, "does not exist. Do you want the folder to be created?")))
        return FolderPathStatus::Declined;
    // The second pass repeats the name checks while creating. A level that fails leaves the levels
    // made before it in place.
    status = BuildFolderPath(path, false);
    if (status != FolderPathStatus::Fine)
        ShowFolderError(path, status, ui);
    return status;
}
