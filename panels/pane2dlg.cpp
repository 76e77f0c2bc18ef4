#include "panels/pane2dlg.h"

#include "darkkit/headstatic.h"
#include "model/menuloomdoc.h"
#include "panels/multicontrol.h"

#include <QWheelEvent>

#include <algorithm>

namespace {

// Where the pane's design puts the strip and, below it, the rows.
constexpr int kMargin = 5;
constexpr int kCaptionHeight = 20;
constexpr int kControlTop = kMargin + kCaptionHeight + 5;
constexpr int kBottomGap = 5;

} // namespace

CPane2Dlg::CPane2Dlg(CMenuloomDoc& document, QWidget* parent)
    : CBlackPaneDlg(parent)
    , m_document(document)
{
    setObjectName(QStringLiteral("propertiesPane"));
    m_caption = new CHeadStatic(QStringLiteral("Properties"), this);
    m_caption->setObjectName(QStringLiteral("propertiesCaption"));
    m_control = new CMultiControl(this);
    m_control->SetRowCount(0);
    m_control->SetLiveNotify(true);
    resize(200, 300);
    m_caption->setGeometry(kMargin, kMargin, width() - 2 * kMargin, kCaptionHeight);
    m_control->setGeometry(kMargin, kControlTop, width() - kMargin, height() - kControlTop - kBottomGap);
    InitDarkDialog();
    connect(m_control, &CMultiControl::Notified, this, &CPane2Dlg::OnControlNotified);
    connect(&m_document, &CMenuloomDoc::SelectionChanged, this, &CPane2Dlg::ShowSelectedBlock);
}

void CPane2Dlg::ShowSelectedBlock()
{
    // Typing was written back with every keystroke; an editor still open
    // belongs to the block that was shown and must not end into the next.
    m_control->CancelEdit();
    m_document.EndTypingBurst();
    CDesignGraph& design = m_document.Design();
    // A deleted block stays in the design's selection: it is shown as none.
    CGraphParameter* parameters = design.SelectedParameters();
    m_shownBlock = parameters ? design.FirstSelected() : -1;
    if (parameters)
        parameters->FillControl(*m_control);
    else
        m_control->SetRowCount(0);
    m_control->update();
}

void CPane2Dlg::OnControlNotified(int code, int)
{
    CDesignGraph& design = m_document.Design();
    CGraphParameter* parameters = design.SelectedParameters();
    // Rows of a block that is no longer the selection belong to nobody.
    if (!parameters || design.FirstSelected() != m_shownBlock)
        return;
    const int row = m_control->CurrentRow();
    m_document.BeginEditStep();
    const std::vector<CParamEntry> before = parameters->Entries();
    parameters->ReadControl(*m_control);
    const bool buttonPressed = m_control->CurrentRowKind() == ParamKind::Button;
    if (buttonPressed) {
        // Asks for the block's editor, which edits the block in place.
        m_document.PressParameterButton(row, m_control->CurrentValue());
    }
    // A click on a caption or note reports too; it changed nothing.
    if (buttonPressed || before != parameters->Entries())
        m_document.ParametersEdited();
    const CGraphicObject* block = design.FindBlock(design.FirstSelected());
    // Keystrokes in one row are one step until the typing ends.
    CStepMerge merge;
    if (!buttonPressed)
        merge = { CStepMerge::Kind::Typing, design.Selection(), row, m_document.TypingBurst() };
    m_document.EndEditStep(CMenuloomDoc::ParameterStepName(block, row), merge);
    if (code == CMultiControl::kNotifyDone)
        m_document.EndTypingBurst();
    m_control->update();
}

void CPane2Dlg::resizeEvent(QResizeEvent* event)
{
    CBlackPaneDlg::resizeEvent(event);
    const int w = std::max(width(), kMinSize);
    const int h = std::max(height(), kMinSize);
    const QRect control = m_control->geometry();
    m_control->setGeometry(control.left(), control.top(), w - control.left(), h - kBottomGap - control.top());
    const QRect caption = m_caption->geometry();
    m_caption->setGeometry(caption.left(), caption.top(), w - 2 * caption.left(), caption.height());
}

void CPane2Dlg::wheelEvent(QWheelEvent* event)
{
    if (m_control->isVisible() && m_control->isEnabled() && event->angleDelta().y() != 0)
        m_control->WheelTurn(event->angleDelta().y() > 0);
    event->accept();
}
