/*
 * Keeps text rows in a QList and draws them from m_offset, a pixel offset of row 0 that can
 * overshoot either end during a drag. SpringBack functions clamp and step the offset and map it to
 * the thumb. A left press in the right strip starts a thumb drag. Anywhere else it starts a
 * pending drag, which turns into a rows drag after kDragThreshold pixels, or picks the row under
 * the pointer on release. Ending a drag out of range starts m_springBack, which steps the offset
 * until it is back in range; wheel, EnsureVisible and resize clamp at once instead.
 */
#include "darkkit/blacksimplelist.h"

#include "darkkit/darkpalette.h"
#include "darkkit/springback.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {
// Floor for the thumb's length, given to every SpringBack thumb call so drawing and dragging
// agree.
constexpr int kMinThumb = 16;
constexpr int kTextIndent = 4;
// One 120-unit wheel notch scrolls 3 rows, 48 pixels.
constexpr int kWheelRows = 3;
} // namespace

CBlackSimpleList::CBlackSimpleList(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont rowFont(QStringLiteral("Tahoma"));
    rowFont.setPixelSize(11);
    rowFont.setWeight(QFont::Normal);
    setFont(rowFont);
    // Drives the spring-back; only EndDrag starts it.
    m_springBack.setInterval(SpringBack::kTickMs);
    connect(&m_springBack, &QTimer::timeout, this, &CBlackSimpleList::StepSpringBack);
}

void CBlackSimpleList::Clear()
{
    m_rows.clear();
    m_selected = -1;
    m_hover = -1;
    m_springBack.stop();
    // Pending and rows drags are dropped, since their rows are gone; a thumb drag stays, as it
    // works from the offset alone.
    if (m_drag == Drag::Pending || m_drag == Drag::Rows)
        m_drag = Drag::None;
    m_offset = 0;
    update();
}

void CBlackSimpleList::AddRow(const QString& text, const QString& secondText, int data)
{
    m_rows.prepend(Row { text, secondText, data });
    // Indices below the new row shift by one; keep pointing at the same rows.
    if (m_selected >= 0)
        ++m_selected;
    if (m_hover >= 0)
        ++m_hover;
    update();
}

QString CBlackSimpleList::RowText(int row) const
{
    return row >= 0 && row < RowCount() ? m_rows[row].text : QString();
}

QString CBlackSimpleList::RowSecondText(int row) const
{
    return row >= 0 && row < RowCount() ? m_rows[row].secondText : QString();
}

int CBlackSimpleList::RowData(int row) const
{
    return row >= 0 && row < RowCount() ? m_rows[row].data : 0;
}

int CBlackSimpleList::SelectedData() const
{
    return RowData(m_selected);
}

void CBlackSimpleList::SelectRow(int row)
{
    const int selected = row >= 0 && row < RowCount() ? row : -1;
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

int CBlackSimpleList::SelectByData(int data)
{
    // The first match from the top, so among rows with equal data the one added last wins.
    const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(), [data](const Row& r) { return r.data == data; });
    const int row = found == m_rows.cend() ? -1 : static_cast<int>(found - m_rows.cbegin());
    SelectRow(row);
    return row;
}

void CBlackSimpleList::EnsureVisible()
{
    if (m_selected < 0)
        return;
    // The selected row's top in widget coordinates. With row 10, offset 0 and height 100, top is
    // 160, so offset becomes 100-176 = -76 and the row ends exactly at the bottom.
    const int top = m_selected * kRowHeight + m_offset;
    int offset = m_offset;
    if (top < 0)
        offset = -m_selected * kRowHeight;
    else if (top + kRowHeight > height())
        offset = height() - (m_selected + 1) * kRowHeight;
    // Stops a running spring-back so it cannot pull the new offset away.
    m_springBack.stop();
    SetOffset(SpringBack::Clamp(offset, LowestOffset()));
}

int CBlackSimpleList::LowestOffset() const
{
    return SpringBack::Lowest(height(), RowCount() * kRowHeight);
}

int CBlackSimpleList::RowAt(const QPoint& pos) const
{
    const int y = pos.y() - m_offset;
    // Checked before dividing: integer division would fold the first
    // pixels above row 0 onto row 0.
    if (y < 0 || pos.y() < 0 || pos.y() >= height() || pos.x() < 0 || pos.x() >= width())
        return -1;
    const int row = y / kRowHeight;
    // A point below the last row gives -1.
    return row < RowCount() ? row : -1;
}

bool CBlackSimpleList::RowsOverflow() const
{
    // Strictly greater: rows that exactly fill the height get no strip.
    return RowCount() * kRowHeight > height();
}

QRect CBlackSimpleList::StripRect() const
{
    return RowsOverflow() ? QRect(width() - kStripWidth, 0, kStripWidth, height()) : QRect();
}

int CBlackSimpleList::ThumbLength() const
{
    // The thumb's track is the full height, the same as the view.
    return SpringBack::ThumbLength(height(), height(), RowCount() * kRowHeight, kMinThumb);
}

QRect CBlackSimpleList::ThumbRect() const
{
    if (!RowsOverflow())
        return QRect();
    const int content = RowCount() * kRowHeight;
    const int top = SpringBack::ThumbTop(m_offset, height(), height(), content, kMinThumb);
    return QRect(width() - kStripWidth, top, kStripWidth, ThumbLength());
}

void CBlackSimpleList::SetOffset(int offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    update();
}

void CBlackSimpleList::StepSpringBack()
{
    // Each tick moves the offset one step towards the allowed range and stops the timer once it is
    // inside.
    const int lowest = LowestOffset();
    SetOffset(SpringBack::Step(m_offset, lowest));
    if (SpringBack::InRange(m_offset, lowest))
        m_springBack.stop();
}

void CBlackSimpleList::EndDrag()
{
    m_drag = Drag::None;
    // Restores the cursor that a rows drag set.
    unsetCursor();
    if (!SpringBack::InRange(m_offset, LowestOffset()))
        m_springBack.start();
    update();
}

void CBlackSimpleList::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), DarkPalette::Panel());
    const QRect strip = StripRect();
    // Rows end where the strip begins, so text never runs under it.
    const int rowWidth = strip.isNull() ? width() : strip.left();
    // Skips rows scrolled off above. Offset -40 starts at row 2, drawn at -8; a positive overshoot
    // starts at 0.
    const int first = std::max(0, -m_offset / kRowHeight);
    for (int row = first; row < RowCount(); ++row) {
        const QRect r(0, row * kRowHeight + m_offset, rowWidth, kRowHeight);
        if (r.top() >= height())
            break;
        QColor text = DarkPalette::FieldText();
        if (row == m_selected) {
            p.fillRect(r, DarkPalette::Accent());
            text = DarkPalette::TitleText();
        } else if (row == m_hover && m_drag == Drag::None) {
            p.fillRect(r, DarkPalette::Panel().lighter(115));
        }
        p.setPen(text);
        p.drawText(r.adjusted(kTextIndent, 0, -kTextIndent, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            m_rows[row].text);
    }
    if (!strip.isNull()) {
        p.fillRect(strip, DarkPalette::ScrollTrack());
        const QColor thumb = m_drag == Drag::Thumb ? DarkPalette::ScrollHover() : DarkPalette::ScrollRest();
        p.fillRect(ThumbRect().adjusted(2, 1, -2, -1), thumb);
    }
}

void CBlackSimpleList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The press keeps the mouse: Qt grabs it implicitly for the widget that
    // got the press, so the release arrives here even off the list.
    m_springBack.stop();
    const QPoint pos = event->position().toPoint();
    // StripRect is empty when every row fits, so such a list never starts a thumb drag.
    if (StripRect().contains(pos)) {
        const QRect thumb = ThumbRect();
        if (thumb.contains(pos)) {
            m_thumbGrab = pos.y() - thumb.top();
        } else {
            // Pressed beside the thumb: the thumb jumps to centre on the
            // pointer and is dragged from there.
            m_thumbGrab = thumb.height() / 2;
            SetOffset(SpringBack::OffsetForThumbTop(
                pos.y() - m_thumbGrab, height(), height(), RowCount() * kRowHeight, kMinThumb));
        }
        m_drag = Drag::Thumb;
        update();
        return;
    }
    m_drag = Drag::Pending;
    m_pressY = pos.y();
    m_pressOffset = m_offset;
    // Hover is cleared so no highlight shows while the press is held.
    m_hover = -1;
    update();
}

void CBlackSimpleList::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    switch (m_drag) {
    case Drag::Thumb:
        SetOffset(SpringBack::OffsetForThumbTop(
            pos.y() - m_thumbGrab, height(), height(), RowCount() * kRowHeight, kMinThumb));
        return;
    case Drag::Pending:
        // Within the threshold the press can still be a click.
        if (std::abs(pos.y() - m_pressY) <= kDragThreshold)
            return;
        // Moving the rows means the user is scrolling, not picking.
        m_drag = Drag::Rows;
        setCursor(Qt::ClosedHandCursor);
        [[fallthrough]];
    // The offset follows the pointer one to one from the press and is not clamped, which lets a
    // drag overshoot either end.
    case Drag::Rows: SetOffset(m_pressOffset + pos.y() - m_pressY); return;
    case Drag::None: break;
    }
    // Hover is tracked only with no button down.
    const int hover = event->buttons() == Qt::NoButton ? RowAt(pos) : -1;
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
}

void CBlackSimpleList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_drag == Drag::None) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Only a press that never became a drag picks a row; rows and thumb drags just end.
    const bool pick = m_drag == Drag::Pending;
    EndDrag();
    if (!pick)
        return;
    const int row = RowAt(event->position().toPoint());
    // Released off any row: nothing is picked and the selection stays.
    if (row < 0)
        return;
    SelectRow(row);
    emit pickEnded(row);
}

void CBlackSimpleList::wheelEvent(QWheelEvent* event)
{
    // During a drag, or when all rows fit, the wheel is ignored and goes on to the parent.
    if (m_drag != Drag::None || !RowsOverflow()) {
        event->ignore();
        return;
    }
    m_springBack.stop();
    // A wheel turned up (positive delta) raises the offset and moves the rows down: +120 gives +48
    // pixels.
    const int step = event->angleDelta().y() * kWheelRows * kRowHeight / 120;
    // Clamped, so the wheel never overshoots and needs no spring-back.
    SetOffset(SpringBack::Clamp(m_offset + step, LowestOffset()));
    event->accept();
}

void CBlackSimpleList::leaveEvent(QEvent* event)
{
    // Repaints only if a row was highlighted.
    if (m_hover >= 0) {
        m_hover = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

void CBlackSimpleList::resizeEvent(QResizeEvent* event)
{
    // A taller list may leave rows scrolled away that now fit; not while
    // the user holds them, the spring-back handles that afterwards.
    if (m_drag == Drag::None && !m_springBack.isActive())
        SetOffset(SpringBack::Clamp(m_offset, LowestOffset()));
    QWidget::resizeEvent(event);
}
