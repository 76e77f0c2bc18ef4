/*
 * Runs the project document: the design, its settings, its file path and disk identity, and an
 * undo history of whole-design snapshots. An edit calls BeginEditStep, changes the design, then
 * EndEditStep, which snapshots the design again and pushes a CDesignStep only when it differs from
 * the opening snapshot; undo and redo restore snapshots through RestoreDesign. The modified flag
 * is worked out from the history's clean state together with a flag for changes the history does
 * not hold. Views and panes learn of changes only through the signals, so each method emits those
 * its change needs.
 */
#include "model/menuloomdoc.h"

#include "model/blocktypes.h"
#include "model/recoverycopy.h"
#include "platform/settings.h"

#include <QFileInfo>

#include <algorithm>

namespace {
/// Deep enough for an afternoon's work. Steps share the design they meet
/// at, so each holds about one copy of it.
constexpr int kHistoryDepth = 200;

/// The step an editor makes, named after what it edits.
QString EditorStepName(const CGraphicObject* block)
{
    switch (block ? block->m_type : 0) {
    case BlockType::Menu: return QStringLiteral("Edit Items");
    case BlockType::Screen: return QStringLiteral("Edit Screen");
    case BlockType::Code:
    case BlockType::EmptyFunction: return QStringLiteral("Edit Code");
    default: return QStringLiteral("Edit");
    }
}
} // namespace

CMenuloomDoc::CMenuloomDoc(QObject* parent)
    : QObject(parent)
    , m_generateVSProject(Settings::GenerateVSProject())
{
    TakeCanvasSize();
    m_history.setUndoLimit(kHistoryDepth);
    // Undoing back to the saved step, or moving away from it, flips the clean state and recomputes
    // the modified flag.
    connect(&m_history, &QUndoStack::cleanChanged, this, [this] { UpdateModified(); });
}

CMenuloomDoc::~CMenuloomDoc() = default;

void CMenuloomDoc::SetModifiedFlag(bool modified)
{
    // True records a change outside the history. False clears that flag and marks the stack clean,
    // so both sources agree that the present state is the saved one; only true announces new
    // content.
    if (modified) {
        m_changedOutsideHistory = true;
    } else {
        m_changedOutsideHistory = false;
        m_history.setClean();
    }
    UpdateModified();
    if (modified)
        emit ContentChanged();
}

void CMenuloomDoc::UpdateModified()
{
    // While ClearHistory resets the stack, cleanChanged fires for states that are not the
    // document's; the hold keeps m_modified from following them.
    if (m_holdModified)
        return;
    const bool modified = m_changedOutsideHistory || !m_history.isClean();
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit ModifiedChanged(modified);
}

void CMenuloomDoc::ClearHistory(bool startIsSaved)
{
    m_holdModified = true;
    m_history.clear();
    // Without a clean index no state reached by undo or redo counts as saved, so the stack reports
    // not clean from the start.
    if (!startIsSaved)
        m_history.resetClean();
    m_holdModified = false;
    // Any open bracket is abandoned, and m_latest is emptied so that the next step shares no bytes
    // with a design from before the reset.
    m_openSteps = 0;
    m_latest = {};
    m_changedOutsideHistory = false;
}

void CMenuloomDoc::Undo()
{
    if (CanUndo())
        m_history.undo();
}

void CMenuloomDoc::Redo()
{
    if (CanRedo())
        m_history.redo();
}

void CMenuloomDoc::BeginEditStep()
{
    // Post-increment: only the call that finds the count at zero takes the snapshot. A nested call
    // only counts, from 1 to 2 for example, and its edits join the outer step.
    if (m_openSteps++ > 0)
        return;
    m_stepStart = CDesignSnapshot::Take(m_design);
    // When nothing changed the design since the history last left it, the start snapshot reuses
    // m_latest's bytes instead of holding its own copy.
    m_stepStart.ShareBytesWith(m_latest);
}

void CMenuloomDoc::EndEditStep(const QString& name, const CStepMerge& merge)
{
    // An EndEditStep with no open bracket is ignored; otherwise only the one that brings the count
    // back to zero goes on.
    if (m_openSteps == 0 || --m_openSteps > 0)
        return;
    CDesignSnapshot after = CDesignSnapshot::Take(m_design);
    // An unchanged design makes no step; m_stepStart stays until the next outermost BeginEditStep
    // replaces it.
    if (after.SameDesign(m_stepStart))
        return;
    m_latest = after;
    // The callback lets the step put its snapshots back through RestoreDesign when it is undone or
    // redone.
    m_history.push(new CDesignStep(name, std::move(m_stepStart), std::move(after), merge,
        [this](const CDesignSnapshot& snapshot) { RestoreDesign(snapshot); }));
    m_stepStart = {};
    emit ContentChanged();
}

void CMenuloomDoc::RestoreDesign(const CDesignSnapshot& snapshot)
{
    // A snapshot that cannot be restored leaves the document and the views untouched, with no
    // signal.
    if (!snapshot.RestoreInto(m_design))
        return;
    // The restored design becomes the one the next step's start can share bytes with.
    m_latest = snapshot;
    DesignReplaced();
    emit ContentChanged();
}

void CMenuloomDoc::DesignReplaced()
{
    // The canvas size is taken before ViewsNeedLayout so that views lay out their scroll ranges
    // with the new size.
    TakeCanvasSize();
    emit ViewsNeedLayout();
    emit BlockListChanged();
    emit SelectionChanged();
    emit ViewsNeedRedraw();
}

QString CMenuloomDoc::Title() const
{
    if (m_pathName.isEmpty())
        return QStringLiteral("Untitled");
    return QFileInfo(m_pathName).fileName();
}

void CMenuloomDoc::SetPathName(const QString& path)
{
    m_pathName = path;
    emit PathNameChanged(path);
}

void CMenuloomDoc::TakeCanvasSize()
{
    m_displayWidth = m_design.m_canvasWidth;
    m_displayHeight = m_design.m_canvasHeight;
}

void CMenuloomDoc::NewDocument()
{
    // ClearHistory holds the flag while it resets, so UpdateModified settles it afterwards.
    ClearHistory(true);
    UpdateModified();
    m_diskIdentity = {};
    SetPathName(QString());
    m_design.Clear();
    DesignReplaced();
}

ProjectLoadResult CMenuloomDoc::OpenDocument(const QString& path)
{
    CFileIdentity identity;
    ProjectLoadResult result = LoadProjectFile(path, m_project, m_design, LoadFidelity::AsDesigner, &identity);
    if (!result.Ok())
        return result;
    m_diskIdentity = identity;
    SetPathName(path);
    // What was opened is what the file holds: unmodified until edited, so
    // looking at a project (or a shipped example) never asks to save it.
    ClearHistory(true);
    // After ClearHistory(true) the stack is clean and the outside flag is cleared, so
    // UpdateModified computes false.
    m_modified = false;
    UpdateModified();
    DesignReplaced();
    return result;
}

ProjectLoadResult CMenuloomDoc::RecoverDocument(const CRecoveryCopy& copy)
{
    ProjectLoadResult result = RecoveryCopies::Load(copy, m_project, m_design);
    if (!result.Ok())
        return result;
    // An untitled project's copy has no file to compare against; otherwise the identity the copy
    // recorded lets FileOnDisk reveal a file changed since.
    m_diskIdentity = copy.projectPath.isEmpty() ? CFileIdentity {} : copy.projectOnDisk;
    SetPathName(copy.projectPath);
    // Unsaved work: no state of the new history is the saved one.
    ClearHistory(false);
    // ClearHistory(false) left the stack not clean, so starting from false makes UpdateModified
    // compute true and emit ModifiedChanged(true).
    m_modified = false;
    UpdateModified();
    DesignReplaced();
    return result;
}

CFileIdentity CMenuloomDoc::FileOnDisk() const
{
    return m_pathName.isEmpty() ? CFileIdentity {} : IdentityOnDisk(m_pathName, m_diskIdentity);
}

CMenuloomDoc::SaveStatus CMenuloomDoc::SaveDocument(const QString& path)
{
    bool openFailed = false;
    CFileIdentity identity;
    const QString error = SaveProjectFile(path, m_project, m_design, &openFailed, &identity);
    // On failure the path, the disk identity and the modified flag are left as they were;
    // openFailed separates a file that could not be created from a failed write.
    if (!error.isEmpty())
        return openFailed ? SaveStatus::CannotCreate : SaveStatus::WriteFailed;
    m_diskIdentity = identity;
    SetPathName(path);
    SetModifiedFlag(false);
    return SaveStatus::Saved;
}

void CMenuloomDoc::SelectBlock(int id)
{
    m_design.SelectOnly(id);
    emit SelectionChanged();
    emit ViewsNeedRedraw();
}

CPressResult CMenuloomDoc::PressAt(int x, int y, bool shift)
{
    const CPressResult press = m_design.SelectAt(x, y, shift);
    // The panes are told only when the press reports a repaint.
    if (press.repaint)
        emit SelectionChanged();
    return press;
}

void CMenuloomDoc::SelectLinkSource(int id)
{
    m_design.SetSelection(id);
    emit SelectionChanged();
}

void CMenuloomDoc::ShowProblemAt(int id)
{
    SelectBlock(id);
    emit ProblemShown(id);
}

void CMenuloomDoc::CopySelection()
{
    m_copies = m_design.Selection();
    emit CopiesChanged();
}

int CMenuloomDoc::AddBlockAt(int type, int x, int y)
{
    BeginEditStep();
    // A block that AddBlock did not create is neither announced nor selected, and EndEditStep then
    // finds no change and makes no step.
    const int id = m_design.AddBlock(type, x, y, 100, 100);
    if (m_design.FindBlock(id)) {
        emit BlockListChanged();
        SelectBlock(id);
    }
    EndEditStep(QStringLiteral("Add Block"));
    return id;
}

void CMenuloomDoc::NudgeBlocks(NudgeKey key, bool shift)
{
    BeginEditStep();
    m_design.NudgeSelection(key, shift);
    // At the canvas edge a nudge may move nothing, which makes no step.
    EndEditStep(QStringLiteral("Move"), { CStepMerge::Kind::Nudge, m_design.Selection() });
    emit ViewsNeedRedraw();
}

void CMenuloomDoc::DesignEdited()
{
    SetModifiedFlag(true);
}

bool CMenuloomDoc::DragBlocks(const CBlockDrag& drag, int x, int y, bool shift)
{
    return drag.MoveTo(m_design, x, y, shift);
}

void CMenuloomDoc::LinkOutput(int sourceId, int targetId, int key)
{
    const CGraphicObject* source = m_design.FindBlock(sourceId);
    // The step name compares the output's target before and after the link: 0 to 5 gives "Link", 5
    // to 0 "Unlink", 5 to 7 "Move Link". A request that leaves 5 as 5 changes nothing, so no step
    // is made.
    const int32_t before = source ? source->OutputTarget(key) : 0;
    BeginEditStep();
    m_design.SetLink(sourceId, targetId, key);
    const int32_t after = source ? source->OutputTarget(key) : 0;
    EndEditStep(LinkStepName(before, after));
}

QString CMenuloomDoc::LinkStepName(int32_t before, int32_t after)
{
    if (before == 0)
        return QStringLiteral("Link");
    if (after == 0)
        return QStringLiteral("Unlink");
    return QStringLiteral("Move Link");
}

bool CMenuloomDoc::OpenBlockAt(int x, int y, bool shift)
{
    // Editors change blocks in place and say nothing about it; the step
    // catches whatever they changed.
    BeginEditStep();
    const COpenResult opened = m_design.OpenAt(x, y, shift);
    // The designer answers EditorRequested at once with a modal editor, so its in-place edits fall
    // inside this bracket.
    RequestEditor(opened.editor);
    // The name comes from the selection after OpenAt, which may have changed it.
    EndEditStep(EditorStepName(m_design.FindBlock(m_design.FirstSelected())));
    if (opened.selectionChanged)
        emit SelectionChanged();
    return opened.selectionChanged;
}

void CMenuloomDoc::PressParameterButton(int row, double value)
{
    RequestEditor(m_design.PressSelectedButton(row, value));
}

void CMenuloomDoc::RequestEditor(const CEditorRequest& request)
{
    // An empty request asks for nothing and marks no block.
    if (!request)
        return;
    emit EditorRequested(request);
    // The preview shows what the editor changed.
    if (CGraphicObject* block = m_design.FindBlock(request.blockId))
        block->m_dirty = true;
}

void CMenuloomDoc::DeleteSelection()
{
    BeginEditStep();
    m_design.DeleteSelection();
    EndEditStep(QStringLiteral("Delete"));
    emit BlockListChanged();
    // The deleted blocks were the selection: the properties pane must not
    // keep showing, and taking typing for, a block that is gone.
    emit SelectionChanged();
    emit ViewsNeedRedraw();
}

void CMenuloomDoc::PasteBlocks()
{
    BeginEditStep();
    m_design.Paste(m_copies);
    EndEditStep(QStringLiteral("Paste"));
    emit ViewsNeedRedraw();
    emit BlockListChanged();
    // The copies are the new selection.
    emit SelectionChanged();
}

void CMenuloomDoc::SelectAllBlocks()
{
    m_design.SelectAll();
    emit SelectionChanged();
    emit ViewsNeedRedraw();
}

void CMenuloomDoc::ParametersEdited()
{
    m_design.MarkSelectedDirty();
    m_design.RefreshBlocks();
    emit ViewsNeedRedraw();
}

QString CMenuloomDoc::ParameterStepName(const CGraphicObject* block, int row)
{
    // A null block or a row outside its parameter list gives "Property Change".
    if (block && row >= 0 && row < static_cast<int>(block->m_params.Entries().size())) {
        if (block->m_params.Entries()[static_cast<size_t>(row)].kind == ParamKind::Button)
            return EditorStepName(block);
    }
    return QStringLiteral("Property Change");
}

void CMenuloomDoc::SetZoomPercent(int percent)
{
    // 500 becomes 400 and 5 becomes 10.
    m_zoomPercent = std::clamp(percent, kMinZoomPercent, kMaxZoomPercent);
    TakeCanvasSize();
    emit ViewsNeedLayout();
    emit ViewsNeedRedraw();
}

void CMenuloomDoc::ShowHelp(const QString& page)
{
    if (page == m_helpPage)
        return;
    QString name = page;
    // A name without the suffix gets ".htm": "intro" becomes "intro.htm", while "intro.html" stays
    // as it is.
    if (!name.endsWith(QLatin1String(".htm")) && !name.endsWith(QLatin1String("html")))
        name += QLatin1String(".htm");
    emit HelpPageRequested(name);
    m_helpPage = name;
}
