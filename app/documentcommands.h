#pragma once

#include "platform/fileidentity.h"

#include <QObject>
#include <QStringList>

class CMenuloomDoc;
class IFileDialogs;
class QWidget;

/// New, Open, Save and Save As with their dialogs, questions and error
/// reports, and the list of recently used projects. The document itself
/// only loads and stores; this is where the user is asked and told.
class CDocumentCommands : public QObject {
    Q_OBJECT
public:
    CDocumentCommands(CMenuloomDoc& document, IFileDialogs& dialogs, QWidget* window);

    /// Each returns false when cancelled or failed.
    bool NewProject();
    bool OpenProject();
    bool OpenFile(const QString& path);
    bool Save();
    bool SaveAs();
    /// Export Output Image: the whole canvas as a PNG file, painted as
    /// mlgen render paints it, without the selection's marks.
    bool ExportImage();
    /// Saves to name, or asks for a name when it is empty.
    bool DoSave(const QString& name, bool replace);
    /// Asks whether to save a modified project; false means "stay".
    bool SaveModified();
    /// Looks whether the project file changed on disk since it was opened
    /// or saved here: offers to reload it when nothing is unsaved, says so
    /// when something is, and says once that it is gone. Each change on
    /// disk is spoken of once.
    void CheckFileOnDisk();

    QStringList RecentFiles() const { return m_recentFiles; }

signals:
    void RecentFilesChanged();
    /// New or Open put another project in place of the last one.
    void ProjectReplaced();

private:
    void AddRecentFile(const QString& path);
    void RemoveRecentFile(const QString& path);
    /// Before writing over the project file: when it changed on disk since
    /// it was read or written here, asks Save anyway, Save As or Cancel.
    /// Returns what to do.
    enum class Overwrite { Save, SaveAs, Cancel };
    Overwrite AskBeforeOverwriting(const QString& path);

    CMenuloomDoc& m_document;
    IFileDialogs& m_dialogs;
    QWidget* m_window;
    QStringList m_recentFiles;
    /// The file as it was on disk when its last change was spoken of.
    CFileIdentity m_diskSpokenOf;
    QString m_diskSpokenOfPath;
};
