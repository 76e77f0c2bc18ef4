/*
 * Lays two child widgets out in one pane according to the mode. Attach takes and measures them.
 * LayoutParts runs again on each resize and each overflow change; it sets both geometries and
 * tells the scroller whether the upper part scrolls and over what height.
 */
#include "darkkit/blackdoublepanel.h"

#include "darkkit/panelcontent.h"

#include <algorithm>

CBlackDoublePanel::CBlackDoublePanel(QWidget* parent)
    : CBlackOverflowPane(parent)
{
}

void CBlackDoublePanel::Attach(QWidget* upper, QWidget* lower, int fixedHeight, int mode)
{
    // The old upper part gets its children back where it placed them.
    Scroller().Reset();
    m_upper = upper;
    m_lower = lower;
    m_fixedHeight = std::max(0, fixedHeight);
    m_mode = mode;
    for (QWidget* part : { upper, lower }) {
        if (!part)
            continue;
        part->setParent(this);
        part->show();
    }
    m_upperContent = upper ? MeasurePanelContent(upper, kContentMargin) : 0;
    Scroller().SetContent(upper, m_upperContent);
    LayoutParts();
}

int CBlackDoublePanel::LowerHeight() const
{
    // Only FixedUpper derives the lower height. For example, height 300 with a fixed upper of 250
    // gives max(50, 80) = 80, and height 50 gives max(-200, 50) = 50, so the lower part never gets
    // more than the panel's height.
    if (m_mode != FixedUpper)
        return m_fixedHeight;
    return std::max(height() - m_fixedHeight, std::min(int(kMinLowerHeight), height()));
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
        // Scrolling starts only when the content overflows the room by more than kOverflowSlack,
        // so an overflow of a few pixels is cut off rather than scrolled.
        scrolls = m_upper && m_overflowAllowed && m_upperContent - room > kOverflowSlack;
        if (m_upper) {
            if (scrolls)
                m_upper->setGeometry(0, 0, w - kStripWidth, room - kBarHeight);
            else
                m_upper->setGeometry(0, 0, w, room);
        }
        if (m_lower)
            m_lower->setGeometry(0, h - LowerHeight() + kLowerGap, w, LowerHeight());
    }
    Scroller().SetScrolls(scrolls, scrolls ? UpperRoom() - kBarHeight : UpperRoom());
    update();
}

void CBlackDoublePanel::resizeEvent(QResizeEvent* event)
{
    CBlackPaneDlg::resizeEvent(event);
    LayoutParts();
}
