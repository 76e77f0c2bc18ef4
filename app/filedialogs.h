#pragma once

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

/// The file dialogs the document commands ask. An interface so tests can
/// answer them without a dialog on screen.
class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    /// An empty result means the user cancelled.
    virtual QString OpenProject(QWidget* parent, const QString& folder) = 0;
    virtual QString SaveProject(QWidget* parent, const QString& folder, const QString& initialName) = 0;
    /// Where Export Output Image writes its PNG file.
    virtual QString SaveImage(QWidget* parent, const QString& initialPath) = 0;
};

/// The program's own file dialogs, drawn in the dark theme like every other
/// window of the program.
class CSystemFileDialogs : public IFileDialogs {
public:
    QString OpenProject(QWidget* parent, const QString& folder) override;
    QString SaveProject(QWidget* parent, const QString& folder, const QString& initialName) override;
    QString SaveImage(QWidget* parent, const QString& initialPath) override;
};

/// The Open Project dialog (save off) or the Save Project dialog (save on),
/// set up but not shown.
std::unique_ptr<QFileDialog> MakeProjectFileDialog(
    QWidget* parent, const QString& folder, bool save, const QString& initialName = QString());
