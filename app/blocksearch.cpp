/*
 * Puts a search field on a toolbar and looks through the design's blocks for one whose list name
 * holds the text, ignoring case. A match becomes the document's selection and is scrolled into
 * view. Message reports the outcome, and any edit of the text clears it.
 */
#include "app/blocksearch.h"

#include "canvas/menuloomview.h"
#include "darkkit/blackedit.h"
#include "darkkit/commandids.h"
#include "model/blocklistname.h"
#include "model/cp1252.h"
#include "model/designgraph.h"
#include "model/graphicobject.h"
#include "model/menuloomdoc.h"

#include <QAction>
#include <QKeyEvent>
#include <QToolBar>

namespace {

/// Room left around a found block the canvas scrolls into view.
const int kRevealMarginPx = 40;

/// Escape in the field hands the keyboard back to the canvas.
class CSearchField : public CBlackEdit {
public:
    CSearchField(CMenuloomView& view, QWidget* parent)
        : CBlackEdit(parent)
        , m_view(view)
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Escape is consumed here and never reaches the line edit.
        if (event->key() == Qt::Key_Escape) {
            m_view.setFocus(Qt::ShortcutFocusReason);
            return;
        }
        CBlackEdit::keyPressEvent(event);
    }

private:
    CMenuloomView& m_view;
};

} // namespace

CBlockSearch::CBlockSearch(CMenuloomDoc& document, CMenuloomView& view, QToolBar& bar, QAction* before, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_view(view)
{
    m_field = new CSearchField(view, &bar);
    m_field->setObjectName(QStringLiteral("blockSearch"));
    m_field->setPlaceholderText(QStringLiteral("Find block (Ctrl+F)"));
    m_field->setToolTip(QStringLiteral("Find a block by its name or ID: Enter or F3 finds the next"));
    // Fixed to the placeholder's width plus two M's, so the hint fits in the field's current font.
    m_field->setFixedWidth(m_field->fontMetrics().horizontalAdvance(QStringLiteral("Find block (Ctrl+F)MM")));
    // Named on the toolbar as the command that goes to it.
    bar.insertWidget(before, m_field)->setData(CommandId::Find);
    connect(m_field, &QLineEdit::returnPressed, this, &CBlockSearch::FindNext);
    connect(m_field, &QLineEdit::textChanged, this, [this] { emit Message(QString()); });
}

void CBlockSearch::Focus()
{
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

bool CBlockSearch::FindNext()
{
    const QString wanted = m_field->text().trimmed();
    // Empty or whitespace-only text would match every block, so the field gets the focus instead.
    if (wanted.isEmpty()) {
        Focus();
        return false;
    }
    const CDesignGraph& design = m_document.Design();
    const auto& blocks = design.Blocks();
    const int count = int(blocks.size());
    // The search starts just after the first selected block, or at 0 when none is selected. With
    // five blocks and the third one selected, start is 3 and the blocks are tried as 3, 4, 0, 1,
    // 2. The selected block comes last and is found again if it is the only match.
    int start = 0;
    for (int i = 0; i < count; ++i) {
        if (blocks[size_t(i)]->m_id == design.FirstSelected())
            start = i + 1;
    }
    for (int step = 0; step < count; ++step) {
        const CGraphicObject& block = *blocks[size_t((start + step) % count)];
        if (!FromCp1252(BlockListName(block)).contains(wanted, Qt::CaseInsensitive))
            continue;
        m_document.SelectBlock(block.m_id);
        // Offsets of 0, 0 give the block's rectangle in canvas pixels, which RevealCanvasRect
        // takes with kRevealMarginPx around it.
        const CRect rect = block.PixelRect(design.m_canvasWidth, design.m_canvasHeight, 0, 0);
        m_view.RevealCanvasRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom)), kRevealMarginPx);
        emit Message(QString());
        return true;
    }
    // No match, or no blocks at all, leaves the selection as it was.
    emit Message(QStringLiteral("No block's name or ID holds \"%1\"").arg(wanted));
    return false;
}

void CBlockSearch::Clear()
{
    m_field->clear();
    emit Message(QString());
}
