#pragma once

#include "model/designgraph.h"
#include "model/projectfile.h"

#include <QObject>
#include <QString>

/// The one project document: the design, the generation settings saved with
/// it, the file it came from and whether it changed since. Every edit from
/// the canvas and the panes goes through here or through its graph; the
/// document tells views and panes what changed through its signals. File
/// dialogs and questions stay with the window that owns the document.
class CMenuloomDoc : public QObject {
    Q_OBJECT
public:
    explicit CMenuloomDoc(QObject* parent = nullptr);
    ~CMenuloomDoc() override;

    /// The document of the main window, for panes that reach the design.
    static CMenuloomDoc* GetDoc();

    CDesignGraph& Design() { return m_design; }
    CProjectSettings& Project() { return m_project; }

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);

    /// The file the project was loaded from or saved to; empty when new.
    QString PathName() const { return m_pathName; }
    /// The file name without folder, or "Untitled" for a new project.
    QString Title() const;

    /// Starts a new, empty project. The project name, the output folder and
    /// the Visual Studio choice carry over to the next generation.
    void NewDocument();

    /// Loads a project. On success the design and path are replaced and the
    /// project counts as modified (a freshly opened project may have been
    /// converted while read). On failure nothing changes.
    ProjectLoadResult OpenDocument(const QString& path);

    enum class SaveStatus { Saved, CannotCreate, WriteFailed };
    /// Saves to path; on success the path is taken and the flag cleared.
    SaveStatus SaveDocument(const QString& path);

    /// Makes one block the only selected one and tells the panes.
    void SelectBlock(int id);
    /// Adds a block with its top-left corner at canvas pixel (x, y) and
    /// selects it; returns its id.
    int AddBlockAt(int type, int x, int y);
    /// Moves the selection by an arrow key; marks the project changed when
    /// a block really moved (at the canvas edge it may not).
    void NudgeBlocks(NudgeKey key, bool shift);

    /// Marks the project changed. Every edit of what the project file holds
    /// ends here, so a user who edits and closes is asked to save.
    void DesignEdited();
    /// Passes a (channel, reason) pair to the panes; see PanelsNeedRefresh.
    void RefreshPanels(int channel, int reason);
    /// Moves the pressed selection with the pointer (CDesignGraph::DragTo,
    /// canvas pixels). Returns whether the canvas must repaint; the project
    /// counts as changed only when a block's position changed.
    bool DragSelection(int x, int y, bool shift);
    /// Links one output of a block to a target, or unlinks it with target 0
    /// (CDesignGraph::SetLink). Marks the project changed only when the
    /// output's stored target changed, as an ignored link request does not.
    void LinkOutput(int sourceId, int targetId, int key);
    /// A double-click at a canvas point (CDesignGraph::OpenAt): selects as a
    /// press does and may run a block's modal editor, which edits in place;
    /// the project counts as changed when the editor changed what the file
    /// holds. Returns whether the selection changed.
    bool OpenBlockAt(int x, int y, bool shift);
    /// Deletes the selected blocks and tells the object list.
    void DeleteSelection();
    /// Duplicates the copied blocks and tells the object list.
    void PasteBlocks();
    /// The properties pane wrote a value into the selected block's
    /// parameters: identifiers are derived again and the block repainted.
    void ParametersEdited();
    /// Zoom in percent, kept within 50 to 200; views re-layout and redraw.
    /// Not part of the project file, so the project does not change.
    void SetZoomPercent(int percent);
    /// Asks the quick-help pane for a page; the same page twice is ignored.
    void ShowHelp(const QString& page);
    QString HelpPage() const { return m_helpPage; }

    bool m_generateVSProject = true;
    int m_zoomPercent = 100;
    int m_displayWidth = 10;
    int m_displayHeight = 10;

signals:
    void ViewsNeedRedraw();
    /// The canvas size changed: views re-layout their scroll ranges.
    void ViewsNeedLayout();
    /// The (channel, reason) pairs the panes know; see CMainFrame.
    void PanelsNeedRefresh(int channel, int reason);
    void HelpPageRequested(const QString& page);
    void ModifiedChanged(bool modified);
    void PathNameChanged(const QString& path);

private:
    void TakeCanvasSize();
    void SetPathName(const QString& path);

    CDesignGraph m_design;
    CProjectSettings m_project;
    QString m_pathName;
    QString m_helpPage;
    bool m_modified = false;
};
