/*
 * Sets up the program's Qt file dialogs, all non-native and styled with the dark sheet, and runs
 * them modally. RunForFile turns a dialog's result into a path with native separators, or an empty
 * string when nothing was chosen. MakeProjectFileDialog builds both project dialogs from one flag:
 * open and save differ in title, object name, accept mode, file mode and the starting name.
 */
#include "app/filedialogs.h"

#include "darkkit/darktheme.h"

#include <QDir>
#include <QFileDialog>

namespace {

QString RunForFile(QFileDialog& dialog)
{
    // Cancel or an empty selection gives an empty string, which callers read as cancelled.
    // Otherwise only the first selected file counts.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

} // namespace

std::unique_ptr<QFileDialog> MakeProjectFileDialog(
    QWidget* parent, const QString& folder, bool save, const QString& initialName)
{
    auto dialog = std::make_unique<QFileDialog>(parent, save ? QStringLiteral("Save Project")
                                                             : QStringLiteral("Load Project file"),
        folder, QStringLiteral("Menuloom Project (*.mlproj)"));
    // The platform's own dialog would ignore the program's dark theme.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setStyleSheet(DarkStandardDialogSheet());
    dialog->setObjectName(save ? QStringLiteral("saveProjectDialog") : QStringLiteral("openProjectDialog"));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without extension gets ".mlproj"; overwriting is asked.
    dialog->setDefaultSuffix(QStringLiteral("mlproj"));
    if (!initialName.isEmpty())
        dialog->selectFile(initialName);
    return dialog;
}

QString CSystemFileDialogs::OpenProject(QWidget* parent, const QString& folder)
{
    // The dialog from MakeProjectFileDialog lives until the end of this statement, after
    // RunForFile has returned.
    return RunForFile(*MakeProjectFileDialog(parent, folder, false));
}

QString CSystemFileDialogs::SaveProject(QWidget* parent, const QString& folder, const QString& initialName)
{
    return RunForFile(*MakeProjectFileDialog(parent, folder, true, initialName));
}

QString CSystemFileDialogs::SaveImage(QWidget* parent, const QString& initialPath)
{
    QFileDialog dialog(parent, QStringLiteral("Export Output Image"), QString(), QStringLiteral("PNG Image (*.png)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setStyleSheet(DarkStandardDialogSheet());
    dialog.setObjectName(QStringLiteral("exportImageDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // The constructor gets no folder, so this one path supplies both the starting folder and the
    // file name.
    dialog.selectFile(initialPath);
    return RunForFile(dialog);
}
