/*
 * Scrolls a panel's content by moving the content's direct children rather than the content
 * widget, and draws the strip and bar inside the owner panel. The owner forwards paint, mouse and
 * wheel events, and each handler returns whether it used the event. m_offset is the wanted offset
 * and m_applied the one the children already carry, so each SetOffset moves them by the
 * difference. Drags may overshoot; a timer then steps the offset back with SpringBack::Step.
 */
#include "darkkit/overflowscroller.h"

#include "darkkit/darkpalette.h"
#include "darkkit/springback.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kMinThumb = 12;
constexpr int kWheelStep = 48;
/// A page scrolled by a click on the bar keeps this much of the previous
/// view, so the eye finds its place.
constexpr int kPageOverlap = 16;

/// Three small arrows across the bar, pointing where a click scrolls.
void PaintBar(QPainter& p, const QRect& bar, bool down)
{
    p.fillRect(bar, DarkPalette::ScrollTrack());
    p.setPen(Qt::NoPen);
    p.setBrush(DarkPalette::ScrollRest());
    const int cy = bar.center().y();
    for (int i = 1; i <= 3; ++i) {
        // The arrows sit at a quarter, half and three quarters of the bar's width. They point down
        // while a click scrolls further and up once a click returns to the top.
        const int cx = bar.left() + bar.width() * i / 4;
        const int tip = down ? cy + 2 : cy - 2;
        const int base = down ? cy - 2 : cy + 2;
        const QPoint arrow[3] = { QPoint(cx - 3, base), QPoint(cx + 3, base), QPoint(cx, tip) };
        p.drawPolygon(arrow, 3);
    }
}
} // namespace

COverflowScroller::COverflowScroller(QWidget* owner)
    : QObject(owner)
    , m_owner(owner)
{
    m_springBack.setInterval(SpringBack::kTickMs);
    connect(&m_springBack, &QTimer::timeout, this, &COverflowScroller::StepSpringBack);
}

void COverflowScroller::Reset()
{
    m_springBack.stop();
    m_drag = Drag::None;
    m_owner->unsetCursor();
    SetOffset(0);
}

void COverflowScroller::SetContent(QWidget* content, int contentHeight)
{
    m_content = content;
    m_contentHeight = contentHeight;
}

void COverflowScroller::SetScrolls(bool scrolls, int visibleHeight)
{
    m_scrolls = scrolls;
    m_visibleHeight = visibleHeight;
    // The room may have grown past the scrolled content.
    if (m_drag == Drag::None && !m_springBack.isActive())
        SetOffset(SpringBack::Clamp(m_offset, LowestOffset()));
}

int COverflowScroller::LowestOffset() const
{
    return m_scrolls ? SpringBack::Lowest(m_visibleHeight, m_contentHeight) : 0;
}

QRect COverflowScroller::StripRect() const
{
    return m_scrolls ? QRect(m_owner->width() - kStripWidth, 0, kStripWidth, m_visibleHeight) : QRect();
}

QRect COverflowScroller::BarRect() const
{
    return m_scrolls ? QRect(0, m_visibleHeight, m_owner->width(), kBarHeight) : QRect();
}

QRect COverflowScroller::ThumbRect() const
{
    if (!m_scrolls)
        return QRect();
    const int track = m_visibleHeight;
    // The strip is exactly as tall as the room, so that height serves as both track and visible
    // height. With 200 px of room and 400 of content, the thumb is 100 px long and travels 100 px
    // over 200 px of scrolling, so offset -100 puts its top at 50.
    const int length = SpringBack::ThumbLength(track, track, m_contentHeight, kMinThumb);
    const int top = SpringBack::ThumbTop(m_offset, track, track, m_contentHeight, kMinThumb);
    return QRect(m_owner->width() - kStripWidth, top, kStripWidth, length);
}

int COverflowScroller::OffsetForPointer(int y) const
{
    const int track = m_visibleHeight;
    // Subtracting the grab point keeps the same spot of the thumb under the pointer while it
    // moves.
    return SpringBack::OffsetForThumbTop(y - m_thumbGrab, track, track, m_contentHeight, kMinThumb);
}

void COverflowScroller::SetOffset(int offset)
{
    m_offset = offset;
    // Children move only by the change since the last call, so a child placed at y 30 sits at 30 +
    // offset.
    if (m_content && m_offset != m_applied) {
        const QPoint delta(0, m_offset - m_applied);
        for (QWidget* child : m_content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->move(child->pos() + delta);
        m_content->update();
    }
    m_applied = m_offset;
    m_owner->update();
}

void COverflowScroller::StepSpringBack()
{
    const int lowest = LowestOffset();
    SetOffset(SpringBack::Step(m_offset, lowest));
    if (SpringBack::InRange(m_offset, lowest))
        m_springBack.stop();
}

void COverflowScroller::Paint(QPainter& p) const
{
    if (!m_scrolls)
        return;
    p.fillRect(StripRect(), DarkPalette::ScrollTrack());
    const QColor thumb = m_drag == Drag::Thumb ? DarkPalette::ScrollHover() : DarkPalette::ScrollRest();
    p.fillRect(ThumbRect().adjusted(1, 1, -1, -1), thumb);
    PaintBar(p, BarRect(), m_offset > LowestOffset());
}

bool COverflowScroller::MousePress(const QMouseEvent& event)
{
    const QPoint pos = event.position().toPoint();
    if (event.button() != Qt::LeftButton || !m_scrolls || !(StripRect().contains(pos) || BarRect().contains(pos)))
        return false;
    m_springBack.stop();
    if (StripRect().contains(pos)) {
        const QRect thumb = ThumbRect();
        // A press on the thumb keeps the grab point. A press elsewhere on the strip centres the
        // thumb under the pointer and jumps there at once.
        m_thumbGrab = thumb.contains(pos) ? pos.y() - thumb.top() : thumb.height() / 2;
        SetOffset(OffsetForPointer(pos.y()));
        m_drag = Drag::Thumb;
    } else {
        m_drag = Drag::BarPending;
        m_pressY = pos.y();
        m_pressOffset = m_offset;
    }
    m_owner->update();
    return true;
}

bool COverflowScroller::MouseMove(const QMouseEvent& event)
{
    const int y = event.position().toPoint().y();
    switch (m_drag) {
    case Drag::None: return false;
    case Drag::Thumb: SetOffset(OffsetForPointer(y)); return true;
    case Drag::BarPending:
        // Moves within kDragThreshold px keep the press a click, so a little jitter still pages on
        // release.
        if (std::abs(y - m_pressY) <= kDragThreshold)
            return true;
        m_drag = Drag::Bar;
        m_owner->setCursor(Qt::ClosedHandCursor);
        [[fallthrough]];
    case Drag::Bar:
        // The content follows the pointer, past its ends too; the
        // spring-back returns it on release.
        SetOffset(m_pressOffset + y - m_pressY);
        return true;
    }
    return false;
}

bool COverflowScroller::MouseRelease(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton || m_drag == Drag::None)
        return false;
    const Drag drag = m_drag;
    m_drag = Drag::None;
    m_owner->unsetCursor();
    const int lowest = LowestOffset();
    if (drag == Drag::BarPending) {
        // A click on the bar pages on towards the end, and from the end back
        // to the top, so the bar alone reaches all of the content.
        const int page = std::max(1, m_visibleHeight - kPageOverlap);
        SetOffset(m_offset > lowest ? std::max(lowest, m_offset - page) : 0);
    } else if (!SpringBack::InRange(m_offset, lowest)) {
        m_springBack.start();
    }
    m_owner->update();
    return true;
}

bool COverflowScroller::Wheel(const QWheelEvent& event)
{
    if (!m_scrolls || m_drag != Drag::None)
        return false;
    m_springBack.stop();
    // A standard wheel notch reports 120, so one notch moves 48 px, and turning up raises the
    // offset towards 0. Unlike a drag, the wheel is clamped and never overshoots.
    SetOffset(SpringBack::Clamp(m_offset + event.angleDelta().y() * kWheelStep / 120, LowestOffset()));
    return true;
}
