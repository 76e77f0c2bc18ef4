#include "app/filedialogs.h"

#include <QDir>
#include <QFileDialog>

namespace {

QString ProjectFilter()
{
    return QStringLiteral("Menuloom Project (*.mlproj)");
}

} // namespace

QString CSystemFileDialogs::OpenProject(QWidget* parent, const QString& folder)
{
    QFileDialog dialog(parent, QStringLiteral("Load Project file"), folder, ProjectFilter());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("mlproj"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

QString CSystemFileDialogs::SaveProject(QWidget* parent, const QString& folder, const QString& initialName)
{
    QFileDialog dialog(parent, QStringLiteral("Save Project"), folder, ProjectFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without extension gets ".mlproj"; overwriting is asked.
    dialog.setDefaultSuffix(QStringLiteral("mlproj"));
    dialog.selectFile(initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}
