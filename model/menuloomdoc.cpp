#include "model/menuloomdoc.h"

#include "model/archive.h"
#include "platform/settings.h"

#include <QFileInfo>

#include <algorithm>
#include <string>
#include <vector>

namespace {
CMenuloomDoc* g_document = nullptr;

/// Where the selected blocks stand, to tell a real move from a clamped one.
std::vector<double> SelectedPlaces(const CDesignGraph& design)
{
    std::vector<double> places;
    for (int32_t id : design.Selection()) {
        if (const CGraphicObject* block = design.FindBlock(id)) {
            places.push_back(block->m_x);
            places.push_back(block->m_y);
        }
    }
    return places;
}

/// Every output target of a block, its own connectors then its items.
std::vector<int32_t> OutputTargets(const CGraphicObject* block)
{
    std::vector<int32_t> targets;
    if (!block)
        return targets;
    for (const CConnector& connector : block->m_connectors)
        targets.push_back(connector.target);
    for (const CMenuItemEntry& item : block->m_items)
        targets.push_back(item.connector.target);
    return targets;
}

/// The design as the project file holds it.
std::string StoredBytes(CDesignGraph& design)
{
    CArchive archive = CArchive::ForStoring();
    design.Serialize(archive);
    return archive.TakeBytes();
}
} // namespace

CMenuloomDoc::CMenuloomDoc(QObject* parent)
    : QObject(parent)
    , m_generateVSProject(Settings::GenerateVSProject())
{
    g_document = this;
    TakeCanvasSize();
}

CMenuloomDoc::~CMenuloomDoc()
{
    if (g_document == this)
        g_document = nullptr;
}

CMenuloomDoc* CMenuloomDoc::GetDoc()
{
    return g_document;
}

void CMenuloomDoc::SetModifiedFlag(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit ModifiedChanged(modified);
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
    SetModifiedFlag(false);
    SetPathName(QString());
    m_design.Clear();
    TakeCanvasSize();
    emit ViewsNeedLayout();
    emit PanelsNeedRefresh(2, 1);
    emit PanelsNeedRefresh(3, 2);
    emit ViewsNeedRedraw();
}

ProjectLoadResult CMenuloomDoc::OpenDocument(const QString& path)
{
    ProjectLoadResult result = LoadProjectFile(path, m_project, m_design);
    if (!result.Ok())
        return result;
    TakeCanvasSize();
    SetPathName(path);
    // Opening may convert what the file held (identifiers, marks), so the
    // project counts as changed until it is saved.
    m_modified = false;
    SetModifiedFlag(true);
    emit ViewsNeedLayout();
    emit PanelsNeedRefresh(2, 1);
    emit PanelsNeedRefresh(3, 2);
    emit ViewsNeedRedraw();
    return result;
}

CMenuloomDoc::SaveStatus CMenuloomDoc::SaveDocument(const QString& path)
{
    bool openFailed = false;
    const QString error = SaveProjectFile(path, m_project, m_design, &openFailed);
    if (!error.isEmpty())
        return openFailed ? SaveStatus::CannotCreate : SaveStatus::WriteFailed;
    SetPathName(path);
    SetModifiedFlag(false);
    return SaveStatus::Saved;
}

void CMenuloomDoc::SelectBlock(int id)
{
    m_design.SelectOnly(id);
    emit PanelsNeedRefresh(3, 2);
    emit ViewsNeedRedraw();
}

int CMenuloomDoc::AddBlockAt(int type, int x, int y)
{
    DesignEdited();
    const int id = m_design.AddBlock(type, x, y, 100, 100);
    if (m_design.FindBlock(id))
        SelectBlock(id);
    return id;
}

void CMenuloomDoc::NudgeBlocks(NudgeKey key, bool shift)
{
    const std::vector<double> before = SelectedPlaces(m_design);
    m_design.NudgeSelection(key, shift);
    if (SelectedPlaces(m_design) != before)
        DesignEdited();
    emit ViewsNeedRedraw();
}

void CMenuloomDoc::DesignEdited()
{
    SetModifiedFlag(true);
}

void CMenuloomDoc::RefreshPanels(int channel, int reason)
{
    emit PanelsNeedRefresh(channel, reason);
}

bool CMenuloomDoc::DragSelection(int x, int y, bool shift)
{
    const std::vector<double> before = SelectedPlaces(m_design);
    const bool repaint = m_design.DragTo(x, y, shift);
    if (repaint && SelectedPlaces(m_design) != before)
        DesignEdited();
    return repaint;
}

void CMenuloomDoc::LinkOutput(int sourceId, int targetId, int key)
{
    const CGraphicObject* source = m_design.FindBlock(sourceId);
    const std::vector<int32_t> before = OutputTargets(source);
    m_design.SetLink(sourceId, targetId, key);
    if (OutputTargets(source) != before)
        DesignEdited();
}

bool CMenuloomDoc::OpenBlockAt(int x, int y, bool shift)
{
    // Editors change blocks in place and say nothing about it, so compare
    // what the file would hold; a double-click is rare enough for that.
    const std::string before = StoredBytes(m_design);
    const bool changed = m_design.OpenAt(x, y, shift);
    if (StoredBytes(m_design) != before)
        DesignEdited();
    return changed;
}

void CMenuloomDoc::DeleteSelection()
{
    const int before = m_design.BlockCount();
    m_design.DeleteSelection();
    if (m_design.BlockCount() != before)
        DesignEdited();
    emit PanelsNeedRefresh(2, 1);
    emit ViewsNeedRedraw();
}

void CMenuloomDoc::PasteBlocks()
{
    const int before = m_design.BlockCount();
    m_design.Paste();
    if (m_design.BlockCount() != before)
        DesignEdited();
    emit ViewsNeedRedraw();
    emit PanelsNeedRefresh(2, 1);
}

void CMenuloomDoc::ParametersEdited()
{
    m_design.MarkSelectedDirty();
    m_design.RefreshBlocks();
    DesignEdited();
    emit ViewsNeedRedraw();
}

void CMenuloomDoc::SetZoomPercent(int percent)
{
    m_zoomPercent = std::clamp(percent, 50, 200);
    TakeCanvasSize();
    emit ViewsNeedLayout();
    emit ViewsNeedRedraw();
}

void CMenuloomDoc::ShowHelp(const QString& page)
{
    if (page == m_helpPage)
        return;
    QString name = page;
    if (!name.endsWith(QLatin1String(".htm")) && !name.endsWith(QLatin1String("html")))
        name += QLatin1String(".htm");
    emit HelpPageRequested(name);
    m_helpPage = name;
}
