/*
 * Keeps a list widget in step with the document. Rebuild refills every row from the design's
 * blocks, tags each row with its block id, then reselects the first selected block. FollowNames
 * rebuilds only when a shown name differs from the block's current one. A pick goes the other way:
 * it selects the block in the document, then emits BlockPicked with that id.
 */
#include "panels/rightpanelapply.h"

#include "darkkit/blacksimplelist.h"
#include "model/blocklistname.h"
#include "model/cp1252.h"
#include "model/menuloomdoc.h"

namespace {
/// Where the list sits inside the pane, as the page was laid out.
constexpr int kListLeft = 4;
constexpr int kListTop = 4;
constexpr int kBottomGap = 10;
} // namespace

CRightPanelApply::CRightPanelApply(CMenuloomDoc& document, QWidget* parent)
    : CBlackPaneDlg(parent)
    , m_document(document)
{
    m_list = new CBlackSimpleList(this);
    m_list->setObjectName(QStringLiteral("objectList"));
    connect(m_list, &CBlackSimpleList::pickEnded, this, &CRightPanelApply::OnPickEnded);
    // Renaming a block in the properties pane changes its row.
    connect(&m_document, &CMenuloomDoc::ViewsNeedRedraw, this, &CRightPanelApply::FollowNames);
    connect(&m_document, &CMenuloomDoc::BlockListChanged, this, &CRightPanelApply::Rebuild);
    connect(&m_document, &CMenuloomDoc::SelectionChanged, this, &CRightPanelApply::SelectFirstSelectedBlock);
    // Fills the rows at once, before any document signal arrives.
    Rebuild();
}

void CRightPanelApply::resizeEvent(QResizeEvent* event)
{
    CBlackPaneDlg::resizeEvent(event);
    m_list->setGeometry(kListLeft, kListTop, qMax(0, width() - 2 * kListLeft),
        qMax(0, height() - kListTop - kBottomGap));
}

void CRightPanelApply::Rebuild()
{
    m_list->Clear();
    for (const auto& block : m_document.Design().Blocks())
        m_list->AddRow(FromCp1252(BlockListName(*block)), QString(), block->m_id);
    // Reselects after refilling, so the highlight follows the design's selection on the new rows.
    SelectFirstSelectedBlock();
}

void CRightPanelApply::FollowNames()
{
    const CDesignGraph& design = m_document.Design();
    for (int row = 0; row < m_list->RowCount(); ++row) {
        const CGraphicObject* block = design.FindBlock(m_list->RowData(row));
        // Rows whose block is no longer found are skipped. The first changed name rebuilds every
        // row and ends the loop.
        if (block && m_list->RowText(row) != FromCp1252(BlockListName(*block))) {
            Rebuild();
            return;
        }
    }
}

void CRightPanelApply::SelectFirstSelectedBlock()
{
    const CDesignGraph& design = m_document.Design();
    // Passes -1 as the data when nothing is selected.
    m_list->SelectByData(design.HasSelection() ? design.FirstSelected() : -1);
    m_list->update();
}

void CRightPanelApply::OnPickEnded(int row)
{
    // Checks the row index against the list before reading its data.
    if (row < 0 || row >= m_list->RowCount())
        return;
    m_document.SelectBlock(m_list->RowData(row));
    emit BlockPicked(m_list->RowData(row));
}
