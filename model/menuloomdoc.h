#pragma once

#include "model/blockdrag.h"
#include "model/designgraph.h"
#include "model/designstep.h"
#include "model/projectfile.h"

#include "platform/fileidentity.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

/// The one project document: the design with its selection, the edit
/// history, the copy buffer, the generation settings saved with the design,
/// the file it came from and whether it changed since. Every edit from the
/// canvas and the panes goes through here or through its graph; the
/// document tells views and panes what changed through named signals, and
/// asks the designer for a block's editor (EditorRequested) rather than
/// opening one. File dialogs and questions stay with the window that owns
/// the document.
///
/// Every edit of the design becomes a step of one history. An edit is
/// bracketed by BeginEditStep and EndEditStep: the design is frozen at the
/// start and compared at the end, so an edit that changed nothing leaves no
/// step, and editors that change blocks in place need no undo code of their
/// own. The modified flag follows the history's clean state.
struct CRecoveryCopy;

class CMenuloomDoc : public QObject {
    Q_OBJECT
public:
    explicit CMenuloomDoc(QObject* parent = nullptr);
    ~CMenuloomDoc() override;

    CDesignGraph& Design() { return m_design; }
    CProjectSettings& Project() { return m_project; }

    bool IsModified() const { return m_modified; }
    /// False marks the present state as the saved one; true marks the
    /// project changed in a way the history does not undo.
    void SetModifiedFlag(bool modified = true);

    // Edit history
    const QUndoStack& History() const { return m_history; }
    bool CanUndo() const { return m_openSteps == 0 && m_history.canUndo(); }
    bool CanRedo() const { return m_openSteps == 0 && m_history.canRedo(); }
    /// Refused while an edit is under way (a drag with the button down).
    void Undo();
    void Redo();
    /// Edits made until the matching EndEditStep form one step; brackets
    /// nest, and only the outermost one makes the step.
    void BeginEditStep();
    /// Ends an edit: when the design differs from how BeginEditStep found
    /// it, a step with this name ("Move", "Delete") joins the history.
    void EndEditStep(const QString& name, const CStepMerge& merge = {});
    /// The user stopped typing in a properties row; what is typed next,
    /// even in the same row, is a new step.
    void EndTypingBurst() { ++m_typingBurst; }
    int TypingBurst() const { return m_typingBurst; }
    /// Puts the design back as a snapshot holds it and tells every view
    /// and pane.
    void RestoreDesign(const CDesignSnapshot& snapshot);

    /// The file the project was loaded from or saved to; empty when new.
    QString PathName() const { return m_pathName; }
    /// The file name without folder, or "Untitled" for a new project.
    QString Title() const;

    /// Starts a new, empty project with an empty history. The project name,
    /// the output folder and the Visual Studio choice carry over to the next
    /// generation.
    void NewDocument();

    /// Loads a project. On success the design and path are replaced, the
    /// project is unmodified until it is edited, and the history starts
    /// empty. On failure nothing changes.
    ProjectLoadResult OpenDocument(const QString& path);

    /// Puts back the work a recovery copy holds, as the project it belongs
    /// to: that project's path (none when it was untitled), marked changed,
    /// so Save writes it where it belongs, with a history that starts here.
    /// On failure nothing changes.
    ProjectLoadResult RecoverDocument(const CRecoveryCopy& copy);

    /// The project file as it was last read or written here; none for a new
    /// project.
    const CFileIdentity& DiskIdentity() const { return m_diskIdentity; }
    /// The project file as it is on disk now, to compare with DiskIdentity.
    CFileIdentity FileOnDisk() const;

    enum class SaveStatus { Saved, CannotCreate, WriteFailed };
    /// Saves to path; on success the path is taken and the present state of
    /// the history becomes the saved one.
    SaveStatus SaveDocument(const QString& path);

    /// Makes one block the only selected one and tells the panes.
    void SelectBlock(int id);
    /// A press on the canvas at a canvas pixel (CDesignGraph::SelectAt);
    /// the panes are told when the selection may have changed.
    CPressResult PressAt(int x, int y, bool shift);
    /// Points the maker at a block a check refused: it becomes the only
    /// selection, and views draw its halo red (ProblemShown).
    void ShowProblemAt(int id);
    /// Copy: the selection becomes what Paste copies.
    void CopySelection();
    bool HasCopies() const { return !m_copies.empty(); }
    /// Whether Paste's copies fit what a project file may hold.
    bool PasteFits() const { return m_design.PasteFits(m_copies); }
    /// Adds a block with its top-left corner at canvas pixel (x, y) and
    /// selects it; returns its id.
    int AddBlockAt(int type, int x, int y);
    /// Moves the selection by an arrow key; marks the project changed when
    /// a block really moved (at the canvas edge it may not).
    void NudgeBlocks(NudgeKey key, bool shift);

    /// Marks the project changed by something outside the design, such as
    /// the generation settings the file also holds; undo does not reach it.
    void DesignEdited();
    /// Moves the blocks a press grabbed with the pointer (canvas pixels).
    /// Returns whether the canvas must repaint. The view brackets the whole
    /// drag in one edit step.
    bool DragBlocks(const CBlockDrag& drag, int x, int y, bool shift);
    /// A press on an output starts a link from it: its block becomes the
    /// only selection and the panes are told.
    void SelectLinkSource(int id);
    /// Links one output of a block to a target, or unlinks it with target 0
    /// (CDesignGraph::SetLink). Makes a step only when the output's stored
    /// target changed, as an ignored link request does not.
    void LinkOutput(int sourceId, int targetId, int key);
    /// "Link", "Unlink" or "Move Link", from an output's target before and
    /// after an edit.
    static QString LinkStepName(int32_t before, int32_t after);
    /// A double-click at a canvas point (CDesignGraph::OpenAt): selects as a
    /// press does and may ask for a block's editor (EditorRequested), which
    /// edits in place; whatever the editor changed is one step. The panes
    /// are told when the selection changed, which is returned.
    bool OpenBlockAt(int x, int y, bool shift);
    /// A button row of the properties pane was pressed: asks for the editor
    /// it stands for. The pane brackets the press in an edit step.
    void PressParameterButton(int row, double value);
    /// Asks the designer for a block's editor and lets the block draw what
    /// the editor changed.
    void RequestEditor(const CEditorRequest& request);
    /// Deletes the selected blocks and tells the object list and the
    /// properties pane.
    void DeleteSelection();
    /// Duplicates the copied blocks as one step; the copies become the
    /// selection and the panes are told.
    void PasteBlocks();
    /// Selects every block and tells the panes.
    void SelectAllBlocks();
    /// The properties pane wrote a value into the selected block's
    /// parameters: identifiers are derived again and the block repainted.
    /// The pane brackets the write in an edit step.
    void ParametersEdited();
    /// The name of a step made in a properties row: a button row opens the
    /// block's editor ("Edit Items"), any other row makes "Property Change".
    static QString ParameterStepName(const CGraphicObject* block, int row);
    static constexpr int kMinZoomPercent = 10;
    static constexpr int kMaxZoomPercent = 400;
    /// Zoom in percent, kept within the limits above; views re-layout and
    /// redraw.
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
    /// Blocks were added or removed, or the whole design replaced: lists of
    /// blocks are built again.
    void BlockListChanged();
    /// The selection changed: the object list follows, and the properties
    /// pane shows the first selected block.
    void SelectionChanged();
    /// A check refused this block, now the only selection: views draw its
    /// halo red on their next paint.
    void ProblemShown(int blockId);
    /// A gesture asks for a block's modal editor. The designer answers at
    /// once, by opening it, while the document's edit step is open; without
    /// an answer nothing is edited.
    void EditorRequested(const CEditorRequest& request);
    /// What Copy put in the buffer changed: Paste re-checks whether it is
    /// enabled.
    void CopiesChanged();
    void HelpPageRequested(const QString& page);
    void ModifiedChanged(bool modified);
    /// The design or the generation settings changed in memory: an edit, an
    /// undo or redo, or a change the history does not hold. Nothing is said
    /// for New, Open or Save, which leave nothing unsaved.
    void ContentChanged();
    void PathNameChanged(const QString& path);

private:
    void TakeCanvasSize();
    void SetPathName(const QString& path);
    /// Starts the history afresh, as after New and Open; whether its first
    /// state is the saved one.
    void ClearHistory(bool startIsSaved);
    void UpdateModified();
    /// Tells the views and every pane that the whole design may differ.
    void DesignReplaced();

    CDesignGraph m_design;
    CProjectSettings m_project;
    QString m_pathName;
    CFileIdentity m_diskIdentity;
    QString m_helpPage;
    bool m_modified = false;
    /// A change the history does not hold (see DesignEdited).
    bool m_changedOutsideHistory = false;
    /// Set while New or Open reset the history, whose intermediate clean
    /// states are not the document's.
    bool m_holdModified = false;

    /// The blocks Copy took, by id; Paste copies those that still exist.
    std::vector<int32_t> m_copies;

    QUndoStack m_history;
    int m_openSteps = 0;
    CDesignSnapshot m_stepStart;
    /// The design as the history last left it, whose bytes the next step
    /// shares when nothing changed it in between.
    CDesignSnapshot m_latest;
    int m_typingBurst = 0;
};
