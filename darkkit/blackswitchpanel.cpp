#include "darkkit/blackswitchpanel.h"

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
/// placed in pixels, so this is the height the page needs.
int MeasureContent(const QWidget* page, int margin)
{
    int bottom = 0;
    for (const QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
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

CBlackSwitchPanel::CBlackSwitchPanel(QWidget* parent)
    : CBlackPaneDlg(parent)
{
    m_springBack.setInterval(SpringBack::kTickMs);
    connect(&m_springBack, &QTimer::timeout, this, &CBlackSwitchPanel::StepSpringBack);
}

bool CBlackSwitchPanel::AddPage(CBlackPaneDlg* page)
{
    if (!page || PageCount() >= kMaxPages)
        return false;
    if (std::any_of(m_pages.cbegin(), m_pages.cend(), [page](const PageSlot& s) { return s.page == page; }))
        return false;
    page->setParent(this);
    page->hide();
    m_pages.append(PageSlot { page, MeasureContent(page, kContentMargin) });
    if (m_current < 0)
        ShowPage(0);
    else
        LayoutPages();
    return true;
}

void CBlackSwitchPanel::ShowPage(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    // Each page is shown from its top; the one leaving gets its controls
    // back where it placed them.
    m_springBack.stop();
    m_drag = Drag::None;
    unsetCursor();
    SetOffset(0);
    if (CBlackPaneDlg* old = Page(m_current); old && m_current != index)
        old->hide();
    m_current = index;
    LayoutPages();
    if (CBlackPaneDlg* page = Page(m_current))
        page->show();
}

CBlackPaneDlg* CBlackSwitchPanel::Page(int index) const
{
    return index >= 0 && index < PageCount() ? m_pages[index].page.data() : nullptr;
}

int CBlackSwitchPanel::PageContentHeight(int index) const
{
    return index >= 0 && index < PageCount() ? m_pages[index].contentHeight : kUnmeasuredHeight;
}

void CBlackSwitchPanel::SetOverflow(bool allowed)
{
    if (allowed == m_overflowAllowed)
        return;
    m_overflowAllowed = allowed;
    LayoutPages();
}

int CBlackSwitchPanel::CurrentContent() const
{
    return PageContentHeight(m_current);
}

int CBlackSwitchPanel::VisibleHeight() const
{
    return m_scrolls ? height() - kBarHeight : height();
}

int CBlackSwitchPanel::LowestOffset() const
{
    return m_scrolls ? SpringBack::Lowest(VisibleHeight(), CurrentContent()) : 0;
}

QRect CBlackSwitchPanel::StripRect() const
{
    return m_scrolls ? QRect(width() - kStripWidth, 0, kStripWidth, VisibleHeight()) : QRect();
}

QRect CBlackSwitchPanel::BarRect() const
{
    return m_scrolls ? QRect(0, VisibleHeight(), width(), kBarHeight) : QRect();
}

QRect CBlackSwitchPanel::ThumbRect() const
{
    if (!m_scrolls)
        return QRect();
    const int track = VisibleHeight();
    const int length = SpringBack::ThumbLength(track, track, CurrentContent(), kMinThumb);
    const int top = SpringBack::ThumbTop(m_offset, track, track, CurrentContent(), kMinThumb);
    return QRect(width() - kStripWidth, top, kStripWidth, length);
}

void CBlackSwitchPanel::LayoutPages()
{
    const int pageWidth = m_overflowAllowed ? width() - kStripWidth : width();
    m_scrolls = m_overflowAllowed && Page(m_current) && CurrentContent() - height() > kOverflowSlack;
    for (int i = 0; i < PageCount(); ++i) {
        if (CBlackPaneDlg* page = Page(i))
            page->setGeometry(0, 0, pageWidth, i == m_current && m_scrolls ? height() - kBarHeight : height());
    }
    // The panel may have grown past the scrolled content.
    if (m_drag == Drag::None && !m_springBack.isActive())
        SetOffset(SpringBack::Clamp(m_offset, LowestOffset()));
    update();
}

void CBlackSwitchPanel::SetOffset(int offset)
{
    m_offset = offset;
    // The page keeps its size; its controls move, as if seen through it.
    CBlackPaneDlg* page = Page(m_current);
    if (page && m_offset != m_applied) {
        const QPoint delta(0, m_offset - m_applied);
        for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->move(child->pos() + delta);
        page->update();
        update();
    }
    m_applied = m_offset;
}

void CBlackSwitchPanel::StepSpringBack()
{
    const int lowest = LowestOffset();
    SetOffset(SpringBack::Step(m_offset, lowest));
    if (SpringBack::InRange(m_offset, lowest))
        m_springBack.stop();
}

int CBlackSwitchPanel::OnRefreshPanels(int channel, int reason)
{
    int answer = -1;
    for (const PageSlot& slot : std::as_const(m_pages)) {
        if (!slot.page)
            continue;
        const int pageAnswer = slot.page->OnRefreshPanels(channel, reason);
        if (pageAnswer >= 0)
            answer = pageAnswer;
    }
    return answer;
}

void CBlackSwitchPanel::resizeEvent(QResizeEvent* event)
{
    CBlackPaneDlg::resizeEvent(event);
    LayoutPages();
}

void CBlackSwitchPanel::paintEvent(QPaintEvent* event)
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

void CBlackSwitchPanel::mousePressEvent(QMouseEvent* event)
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
        SetOffset(SpringBack::OffsetForThumbTop(pos.y() - m_thumbGrab, track, track, CurrentContent(), kMinThumb));
        m_drag = Drag::Thumb;
    } else {
        m_drag = Drag::BarPending;
        m_pressY = pos.y();
        m_pressOffset = m_offset;
    }
    update();
}

void CBlackSwitchPanel::mouseMoveEvent(QMouseEvent* event)
{
    const int y = event->position().toPoint().y();
    switch (m_drag) {
    case Drag::None: CBlackPaneDlg::mouseMoveEvent(event); return;
    case Drag::Thumb: {
        const int track = VisibleHeight();
        SetOffset(SpringBack::OffsetForThumbTop(y - m_thumbGrab, track, track, CurrentContent(), kMinThumb));
        return;
    }
    case Drag::BarPending:
        if (std::abs(y - m_pressY) <= kDragThreshold)
            return;
        m_drag = Drag::Bar;
        setCursor(Qt::ClosedHandCursor);
        [[fallthrough]];
    case Drag::Bar:
        // The page follows the pointer, past its ends too; the spring-back
        // returns it on release.
        SetOffset(m_pressOffset + y - m_pressY);
        return;
    }
}

void CBlackSwitchPanel::mouseReleaseEvent(QMouseEvent* event)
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
        // to the top, so the bar alone reaches all of the page.
        const int page = std::max(1, VisibleHeight() - kPageOverlap);
        SetOffset(m_offset > lowest ? std::max(lowest, m_offset - page) : 0);
    } else if (!SpringBack::InRange(m_offset, lowest)) {
        m_springBack.start();
    }
    update();
}

void CBlackSwitchPanel::wheelEvent(QWheelEvent* event)
{
    if (!m_scrolls || m_drag != Drag::None) {
        CBlackPaneDlg::wheelEvent(event);
        return;
    }
    m_springBack.stop();
    SetOffset(SpringBack::Clamp(m_offset + event->angleDelta().y() * kWheelStep / 120, LowestOffset()));
    event->accept();
}
