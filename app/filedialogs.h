#pragma once

#include <QString>

class QWidget;

/// The file dialogs the document commands ask. An interface so tests can
/// answer them without a dialog on screen.
class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    /// An empty result means the user cancelled.
    virtual QString OpenProject(QWidget* parent, const QString& folder) = 0;
    virtual QString SaveProject(QWidget* parent, const QString& folder, const QString& initialName) = 0;
};

/// The platform's own dialogs.
class CSystemFileDialogs : public IFileDialogs {
public:
    QString OpenProject(QWidget* parent, const QString& folder) override;
    QString SaveProject(QWidget* parent, const QString& folder, const QString& initialName) override;
};
