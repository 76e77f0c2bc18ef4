#include "canvas/menuloomview.h"

#include "darkkit/darkpalette.h"
#include "model/designrender.h"
#include "model/menuloomdoc.h"

#include <QPainter>

CMenuloomView::CMenuloomView(CMenuloomDoc& document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    connect(&m_document, &CMenuloomDoc::ViewsNeedRedraw, this, qOverload<>(&QWidget::update));
    connect(&m_document, &CMenuloomDoc::ViewsNeedLayout, this, qOverload<>(&QWidget::update));
}

void CMenuloomView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), DarkPalette::Surround());
    PrepareCanvasPainter(painter);
    PaintDesign(painter, m_document.Design(), 0, 0);
}
