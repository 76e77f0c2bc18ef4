/*
 * Routes this pane's painting and mouse input through its COverflowScroller. The scroller paints
 * over the pane only while it scrolls. Each mouse event reaches CBlackPaneDlg only when the
 * scroller's handler returns false, that is, when the scroller did not use it.
 */
#include "darkkit/blackoverflowpane.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

CBlackOverflowPane::CBlackOverflowPane(QWidget* parent)
    : CBlackPaneDlg(parent)
    , m_scroller(new COverflowScroller(this))
{
}

void CBlackOverflowPane::paintEvent(QPaintEvent* event)
{
    CBlackPaneDlg::paintEvent(event);
    if (!m_scroller->Scrolls())
        return;
    QPainter painter(this);
    m_scroller->Paint(painter);
}

void CBlackOverflowPane::mousePressEvent(QMouseEvent* event)
{
    if (!m_scroller->MousePress(*event))
        CBlackPaneDlg::mousePressEvent(event);
}

void CBlackOverflowPane::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_scroller->MouseMove(*event))
        CBlackPaneDlg::mouseMoveEvent(event);
}

void CBlackOverflowPane::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_scroller->MouseRelease(*event))
        CBlackPaneDlg::mouseReleaseEvent(event);
}

void CBlackOverflowPane::wheelEvent(QWheelEvent* event)
{
    // A subclass can refuse the wheel at a point through WheelScrollsAt; a refused wheel, or one
    // the scroller does not use, goes to the base pane.
    if (WheelScrollsAt(event->position()) && m_scroller->Wheel(*event))
        event->accept();
    else
        CBlackPaneDlg::wheelEvent(event);
}
