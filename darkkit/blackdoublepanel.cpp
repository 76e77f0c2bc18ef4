#include "darkkit/blackdoublepanel.h"

#include "darkkit/darkpalette.h"
#include "darkkit/springback.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kMinThumb = 12;
constexpr int kWheelStep = 48;
/// A page scrolled by a click on the bar keeps this much of the previous
/// view, so the eye finds its place.
constexpr int kPageOverlap = 16;

/// Bottom of the lowest child plus the margin below it; controls are
/// placed in pixels, so this is the height the content needs.
int MeasureContent(const QWidget* part, int margin)
{
    int bottom = 0;
    for (const QWidget* child : part->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        bottom = std::max(bottom, child->geometry().y() + child->height());
    return bottom + margin;
}

/// Three small arrows across the bar, pointing where a click scrolls.
void PaintBar(QPainter& p, const QRect& bar, bool down)
{
    p.fillRect(bar, DarkPalette::ScrollTrack());
    p.setPen(Qt::NoPen);
    p.setBrush(DarkPalette::ScrollRest());
    const int cy = bar.center().y();
    for (int i = 1; i <= 3; ++i) {
        const int cx = bar.left() + bar.width() * i / 4;
        const int tip = down ? cy + 2 : cy - 2;
        const int base = down ? cy - 2 : cy + 2;
        const QPoint arrow[3] = { QPoint(cx - 3, base), QPoint(cx + 3, base), QPoint(cx, tip) };
        p.drawPolygon(arrow, 3);
    }
}
} // namespace

CBlackDoublePanel::CBlackDoublePanel(QWidget* parent)
    : CBlackPaneDlg(parent)
{
    m_springBack.setInterval(SpringBack::kTickMs);
    connect(&m_springBack, &QTimer::timeout, this, &CBlackDoublePanel::StepSpringBack);
}

void CBlackDoublePanel::Attach(QWidget* upper, QWidget* lower, int lowerHeight, int mode)
{
    // The old upper part gets its children back where it placed them.
    m_springBack.stop();
    m_drag = Drag::None;
    SetOffset(0);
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
    m_upperContent = upper ? MeasureContent(upper, kContentMargin) : 0;
    LayoutParts();
}

void CBlackDoublePanel::SetOverflow(bool allowed)
{
    if (allowed == m_overflowAllowed)
        return;
    m_overflowAllowed = allowed;
    LayoutParts();
}

int CBlackDoublePanel::VisibleHeight() const
{
    return m_scrolls ? UpperRoom() - kBarHeight : UpperRoom();
}

int CBlackDoublePanel::LowestOffset() const
{
    return m_scrolls ? SpringBack::Lowest(VisibleHeight(), m_upperContent) : 0;
}

QRect CBlackDoublePanel::StripRect() const
{
    return m_scrolls ? QRect(width() - kStripWidth, 0, kStripWidth, VisibleHeight()) : QRect();
}

QRect CBlackDoublePanel::BarRect() const
{
    return m_scrolls ? QRect(0, VisibleHeight(), width(), kBarHeight) : QRect();
}

QRect CBlackDoublePanel::ThumbRect() const
{
    if (!m_scrolls)
        return QRect();
    const int track = VisibleHeight();
    const int length = SpringBack::ThumbLength(track, track, m_upperContent, kMinThumb);
    const int top = SpringBack::ThumbTop(m_offset, track, track, m_upperContent, kMinThumb);
    return QRect(width() - kStripWidth, top, kStripWidth, length);
}

void CBlackDoublePanel::LayoutParts()
{
    const int w = width();
    const int h = height();
    if (m_mode == SameTop) {
        m_scrolls = false;
        for (QWidget* part : { m_upper.data(), m_lower.data() }) {
            if (part)
                part->setGeometry(0, 0, w, h);
        }
    } else {
        const int room = UpperRoom();
        m_scrolls = m_upper && m_overflowAllowed && m_upperContent - room > kOverflowSlack;
        if (m_upper) {
            if (m_scrolls)
                m_upper->setGeometry(0, 0, w - kStripWidth, room - kBarHeight);
            else
                m_upper->setGeometry(0, 0, w, room);
        }
        if (m_lower)
            m_lower->setGeometry(0, h - m_lowerHeight + kLowerGap, w, m_lowerHeight);
    }
    // The room may have grown past the scrolled content.
    if (m_drag == Drag::None && !m_springBack.isActive())
        SetOffset(SpringBack::Clamp(m_offset, LowestOffset()));
    update();
}

void CBlackDoublePanel::SetOffset(int offset)
{
    if (offset == m_offset && offset == m_applied)
        return;
    m_offset = offset;
    // The part keeps its size; its controls move, as if seen through it.
    if (m_upper && m_offset != m_applied) {
        const QPoint delta(0, m_offset - m_applied);
        for (QWidget* child : m_upper->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->move(child->pos() + delta);
        m_upper->update();
    }
    m_applied = m_offset;
    update();
}

void CBlackDoublePanel::StepSpringBack()
{
    const int lowest = LowestOffset();
    SetOffset(SpringBack::Step(m_offset, lowest));
    if (SpringBack::InRange(m_offset, lowest))
        m_springBack.stop();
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
    if (!m_scrolls)
        return;
    QPainter p(this);
    p.fillRect(StripRect(), DarkPalette::ScrollTrack());
    const QColor thumb = m_drag == Drag::Thumb ? DarkPalette::ScrollHover() : DarkPalette::ScrollRest();
    p.fillRect(ThumbRect().adjusted(1, 1, -1, -1), thumb);
    PaintBar(p, BarRect(), m_offset > LowestOffset());
}

void CBlackDoublePanel::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !m_scrolls || !(StripRect().contains(pos) || BarRect().contains(pos))) {
        CBlackPaneDlg::mousePressEvent(event);
        return;
    }
    m_springBack.stop();
    if (StripRect().contains(pos)) {
        const QRect thumb = ThumbRect();
        m_thumbGrab = thumb.contains(pos) ? pos.y() - thumb.top() : thumb.height() / 2;
        const int track = VisibleHeight();
        SetOffset(SpringBack::OffsetForThumbTop(pos.y() - m_thumbGrab, track, track, m_upperContent, kMinThumb));
        m_drag = Drag::Thumb;
    } else {
        m_drag = Drag::BarPending;
        m_pressY = pos.y();
        m_pressOffset = m_offset;
    }
    update();
}

void CBlackDoublePanel::mouseMoveEvent(QMouseEvent* event)
{
    const int y = event->position().toPoint().y();
    switch (m_drag) {
    case Drag::None: CBlackPaneDlg::mouseMoveEvent(event); return;
    case Drag::Thumb: {
        const int track = VisibleHeight();
        SetOffset(SpringBack::OffsetForThumbTop(y - m_thumbGrab, track, track, m_upperContent, kMinThumb));
        return;
    }
    case Drag::BarPending:
        if (std::abs(y - m_pressY) <= kDragThreshold)
            return;
        m_drag = Drag::Bar;
        setCursor(Qt::ClosedHandCursor);
        [[fallthrough]];
    case Drag::Bar:
        // The content follows the pointer, past its ends too; the
        // spring-back returns it on release.
        SetOffset(m_pressOffset + y - m_pressY);
        return;
    }
}

void CBlackDoublePanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_drag == Drag::None) {
        CBlackPaneDlg::mouseReleaseEvent(event);
        return;
    }
    const Drag drag = m_drag;
    m_drag = Drag::None;
    unsetCursor();
    const int lowest = LowestOffset();
    if (drag == Drag::BarPending) {
        // A click on the bar pages on towards the end, and from the end back
        // to the top, so the bar alone reaches all of the content.
        const int page = std::max(1, VisibleHeight() - kPageOverlap);
        SetOffset(m_offset > lowest ? std::max(lowest, m_offset - page) : 0);
    } else if (!SpringBack::InRange(m_offset, lowest)) {
        m_springBack.start();
    }
    update();
}

void CBlackDoublePanel::wheelEvent(QWheelEvent* event)
{
    if (!m_scrolls || m_drag != Drag::None || event->position().y() >= UpperRoom()) {
        CBlackPaneDlg::wheelEvent(event);
        return;
    }
    m_springBack.stop();
    SetOffset(SpringBack::Clamp(m_offset + event->angleDelta().y() * kWheelStep / 120, LowestOffset()));
    event->accept();
}
