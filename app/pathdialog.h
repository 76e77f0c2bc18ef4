#pragma once

#include "app/darkuserinterface.h"
#include "darkkit/blackdlg.h"

class CBlackButton;
class CBlackEdit;
class QFileSystemModel;
class QLabel;
class QTreeView;

/// The folder picker: a tree of the file system's folders with an editable
/// path field below it. A typed path is checked on OK and, after asking,
/// created, so the user can pick a folder that does not exist yet. The
/// dialog's result is Accepted only when OK found a usable folder.
class CPathDialog : public CBlackDlg {
    Q_OBJECT
public:
    /// An empty initial path starts at the process's current folder.
    CPathDialog(const QString& caption, const QString& instruction, const QString& initialPath, QWidget* owner);

    /// The chosen folder: the path field's text, at most kMaxPath characters.
    QString GetPathName() const { return m_path; }

    static constexpr int kMaxPath = 260;

    QTreeView* Tree() const { return m_tree; }
    CBlackEdit* PathEdit() const { return m_edit; }
    QString StatusText() const;
    CBlackButton* OkButton() const { return m_ok; }

public slots:
    void accept() override;

private:
    void SelectFolder(const QString& path);
    void FolderSelected();
    void PathEdited(const QString& text);

    CDarkUserInterface m_ui;
    QFileSystemModel* m_model = nullptr;
    QTreeView* m_tree = nullptr;
    QLabel* m_status = nullptr;
    CBlackEdit* m_edit = nullptr;
    CBlackButton* m_ok = nullptr;
    QString m_path;
    /// Shows the start folder again once the folder holding it was read.
    QMetaObject::Connection m_startLoaded;
};
