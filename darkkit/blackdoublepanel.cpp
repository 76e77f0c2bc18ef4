#include "darkkit/blackdoublepanel.h"

#include "darkkit/panelcontent.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

CBlackDoublePanel::CBlackDoublePanel(QWidget* parent)
    : CBlackPaneDlg(parent)
    , m_scroller(new COverflowScroller(this))
{
}

void CBlackDoublePanel::Attach(QWidget* upper, QWidget* lower, int lowerHeight, int mode)
{
    // The old upper part gets its children back where it placed them.
    m_scroller->Reset();
    m_upper = upper;
    m_lower = lower;
    m_lowerHeight = std::max(0, lowerHeight);
    m_mode = mode;
    for (QWidget* part : { upper, lower }) {
        if (!part)
            continue;
        part->setParent(this);
        part->show();
    }
    m_upperContent = upper ? MeasurePanelContent(upper, kContentMargin) : 0;
    m_scroller->SetContent(upper, m_upperContent);
    LayoutParts();
}

void CBlackDoublePanel::SetOverflow(bool allowed)
{
    if (allowed == m_overflowAllowed)
        return;
    m_overflowAllowed = allowed;
    LayoutParts();
}

void CBlackDoublePanel::LayoutParts()
{
    const int w = width();
    const int h = height();
    bool scrolls = false;
    if (m_mode == SameTop) {
        for (QWidget* part : { m_upper.data(), m_lower.data() }) {
            if (part)
                part->setGeometry(0, 0, w, h);
        }
    } else {
        const int room = UpperRoom();
        scrolls = m_upper && m_overflowAllowed && m_upperContent - room > kOverflowSlack;
        if (m_upper) {
            if (scrolls)
                m_upper->setGeometry(0, 0, w - kStripWidth, room - kBarHeight);
            else
                m_upper->setGeometry(0, 0, w, room);
        }
        if (m_lower)
            m_lower->setGeometry(0, h - m_lowerHeight + kLowerGap, w, m_lowerHeight);
    }
    m_scroller->SetScrolls(scrolls, scrolls ? UpperRoom() - kBarHeight : UpperRoom());
    update();
}

int CBlackDoublePanel::OnRefreshPanels(int channel, int reason)
{
    int answer = -1;
    for (QWidget* part : { m_upper.data(), m_lower.data() }) {
        if (auto* pane = qobject_cast<CBlackPaneDlg*>(part)) {
            const int partAnswer = pane->OnRefreshPanels(channel, reason);
            if (partAnswer >= 0)
                answer = partAnswer;
        }
    }
    return answer;
}

void CBlackDoublePanel::resizeEvent(QResizeEvent* event)
{
    CBlackPaneDlg::resizeEvent(event);
    LayoutParts();
}

void CBlackDoublePanel::paintEvent(QPaintEvent* event)
{
    CBlackPaneDlg::paintEvent(event);
    if (!m_scroller->Scrolls())
        return;
    QPainter painter(this);
    m_scroller->Paint(painter);
}

void CBlackDoublePanel::mousePressEvent(QMouseEvent* event)
{
    if (!m_scroller->MousePress(*event))
        CBlackPaneDlg::mousePressEvent(event);
}

void CBlackDoublePanel::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_scroller->MouseMove(*event))
        CBlackPaneDlg::mouseMoveEvent(event);
}

void CBlackDoublePanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_scroller->MouseRelease(*event))
        CBlackPaneDlg::mouseReleaseEvent(event);
}

void CBlackDoublePanel::wheelEvent(QWheelEvent* event)
{
    // Only the upper part scrolls; the lower part keeps the wheel.
    if (event->position().y() < UpperRoom() && m_scroller->Wheel(*event))
        event->accept();
    else
        CBlackPaneDlg::wheelEvent(event);
}
