#pragma once

#include "app/designereditors.h"
#include "app/filedialogs.h"

#include <QObject>
#include <QStringList>

#include <memory>

class CAutosave;
class CMainFrame;
class CMenuloomDoc;

/// Starts the designer: settings, the document, the main window and its
/// canvas. A start begins with a new, empty project, or with the project
/// the command line names.
class CMenuloomApp : public QObject {
    Q_OBJECT
public:
    explicit CMenuloomApp(QObject* parent = nullptr);
    ~CMenuloomApp() override;

    /// Builds and shows the main window; false when that failed.
    bool InitInstance(const QStringList& arguments, bool showSplash = true);

    CMainFrame* MainFrame() const { return m_frame.get(); }
    CMenuloomDoc* Document() const { return m_document.get(); }
    CAutosave* Autosave() const { return m_autosave.get(); }
    /// The command line as given, kept for reference only.
    QStringList CommandLine() const { return m_commandLine; }

private:
    /// Offers the recovery copies of designers that stopped with unsaved
    /// work, one after the other, and reports damaged ones. True when one
    /// was recovered into the document.
    bool OfferRecovery();

    CSystemFileDialogs m_dialogs;
    std::unique_ptr<CMenuloomDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CDesignerEditors> m_editors;
    std::unique_ptr<CAutosave> m_autosave;
    QStringList m_commandLine;
};
