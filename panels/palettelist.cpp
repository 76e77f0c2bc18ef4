/*
 * A titled, owner-drawn list of palette items, each an icon and a caption, with its own scroll bar
 * that appears only when the rows overflow. ItemRect and ItemAt both map between rows and pixels
 * through the scroll bar's value, so painting, hit testing and hovering stay in step with
 * scrolling. A left press selects the item under the pointer and arms one drag. The first move
 * past the threshold with the button held disarms it and starts the drag, through the installed
 * starter if there is one, otherwise through PaletteDrag. Moves with no button held only track the
 * hover row.
 */
#include "panels/palettelist.h"

#include "darkkit/blackscrollbar.h"
#include "darkkit/darkpalette.h"
#include "panels/palettedrag.h"

#include <QDrag>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
constexpr int kFrame = 1;
constexpr int kIconIndent = 4;
constexpr int kCaptionGap = 6;
constexpr int kWheelRows = 1;
} // namespace

CPaletteList::CPaletteList(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
{
    // Tracking lets moves without a button update the hover row.
    setMouseTracking(true);
    // paintEvent fills the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scrollBar = new CBlackScrollBar(Qt::Vertical, this);
    m_scrollBar->setSingleStep(kRowHeight);
    m_scrollBar->hide();
    // Row positions depend on the scroll value, so every change repaints.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { update(); });
}

void CPaletteList::SetTitle(const QString& title)
{
    m_title = title;
    update();
}

void CPaletteList::Clear()
{
    m_items.clear();
    // Selection, hover and a pending press are reset so that no index still refers to a removed
    // item.
    m_selected = -1;
    m_hover = -1;
    m_pressPending = false;
    UpdateScrollBar();
    update();
}

void CPaletteList::AddItem(const CPaletteItem& item)
{
    m_items.append(item);
    UpdateScrollBar();
    update();
}

CPaletteItem CPaletteList::Item(int index) const
{
    // An index out of range gives a default item.
    return index >= 0 && index < ItemCount() ? m_items[index] : CPaletteItem {};
}

QRect CPaletteList::TitleRect() const
{
    return QRect(kFrame, kFrame, qMax(0, width() - 2 * kFrame), kTitleHeight);
}

QRect CPaletteList::RowsRect() const
{
    const int top = kFrame + kTitleHeight;
    // Rows give up the bar's width only while the bar is shown; isVisibleTo answers this even
    // while the list itself is hidden.
    const int barWidth = m_scrollBar->isVisibleTo(this) ? m_scrollBar->width() : 0;
    return QRect(kFrame, top, qMax(0, width() - 2 * kFrame - barWidth), qMax(0, height() - top - kFrame));
}

QRect CPaletteList::ItemRect(int index) const
{
    if (index < 0 || index >= ItemCount())
        return {};
    const QRect rows = RowsRect();
    return QRect(rows.left(), rows.top() + index * kRowHeight - m_scrollBar->value(), rows.width(), kRowHeight);
}

int CPaletteList::ItemAt(const QPoint& pos) const
{
    const QRect rows = RowsRect();
    if (!rows.contains(pos))
        return -1;
    // Adding the scroll value turns the pointer's y into a content offset. With rows 20 px high
    // and the list scrolled by 30, a point 15 px below the top of the rows lies at 45 and hits
    // item 2; a point below the last item gives -1.
    const int index = (pos.y() - rows.top() + m_scrollBar->value()) / kRowHeight;
    return index < ItemCount() ? index : -1;
}

void CPaletteList::SetDragStarter(DragStarter starter)
{
    m_dragStarter = std::move(starter);
}

int CPaletteList::FullHeight() const
{
    return 2 * kFrame + kTitleHeight + ItemCount() * kRowHeight;
}

void CPaletteList::UpdateScrollBar()
{
    const int top = kFrame + kTitleHeight;
    const int visible = qMax(0, height() - top - kFrame);
    // With rows 20 px high, 10 items need 200 px. In 150 visible pixels that leaves 50, which
    // becomes the bar's range, and the bar shows only when this overflow is positive.
    const int overflow = ItemCount() * kRowHeight - visible;
    const int barWidth = m_scrollBar->sizeHint().width();
    m_scrollBar->setGeometry(width() - kFrame - barWidth, top, barWidth, visible);
    m_scrollBar->setRange(0, qMax(0, overflow));
    m_scrollBar->setPageStep(qMax(1, visible));
    m_scrollBar->setVisible(overflow > 0);
}

void CPaletteList::SetHover(int index)
{
    // Repaints only when the hover row really changes, so moves within one row cost nothing.
    if (index == m_hover)
        return;
    m_hover = index;
    update();
}

void CPaletteList::StartDrag(const CPaletteItem& item)
{
    if (m_dragStarter) {
        m_dragStarter(item);
        return;
    }
    // exec() returns after the release; Qt deletes the drag afterwards.
    PaletteDrag::Make(this, item.blockType, item.icon)->exec(Qt::CopyAction);
}

void CPaletteList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateScrollBar();
}

void CPaletteList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), DarkPalette::Field());

    const QRect title = TitleRect();
    painter.fillRect(title, TitleFill());
    painter.setPen(DarkPalette::TitleText());
    painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, m_title);

    const QRect rows = RowsRect();
    painter.save();
    // Clipping keeps partly scrolled rows off the title and the frame; rows wholly outside are
    // skipped below.
    painter.setClipRect(rows);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < ItemCount(); ++i) {
        const QRect row = ItemRect(i);
        if (!row.intersects(rows))
            continue;
        QColor textColor = DarkPalette::FieldText();
        if (i == m_selected) {
            painter.fillRect(row, DarkPalette::Accent());
            textColor = DarkPalette::TitleText();
        } else if (i == m_hover) {
            QColor hover = DarkPalette::AccentLight();
            hover.setAlpha(80);
            painter.fillRect(row, hover);
        }
        const QPixmap& icon = m_items[i].icon;
        const QRect cell(row.left() + kIconIndent, row.top() + (kRowHeight - kIconCell) / 2, kIconCell, kIconCell);
        if (!icon.isNull()) {
            // Large pictures are shrunk to the cell; small ones keep their size.
            const QSize size = icon.size().boundedTo(cell.size()).expandedTo(QSize(1, 1));
            // Fitting within size keeps the aspect ratio, so a 64x32 icon in a 24-pixel cell
            // becomes 24x12, centred in the cell. The 1x1 floor avoids scaling to an empty size.
            const QSize fitted = icon.size().scaled(size, Qt::KeepAspectRatio);
            QRect target(QPoint(0, 0), fitted);
            target.moveCenter(cell.center());
            painter.drawPixmap(target, icon);
        }
        // The caption starts kCaptionGap to the right of the icon cell and ends kIconIndent short
        // of the row end; a longer caption is elided at the right.
        const QRect textRect = row.adjusted(cell.right() + 1 + kCaptionGap - row.left(), 0, -kIconIndent, 0);
        painter.setPen(textColor);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            fontMetrics().elidedText(m_items[i].caption, Qt::ElideRight, textRect.width()));
    }
    painter.restore();

    painter.setPen(FrameColor());
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CPaletteList::mousePressEvent(QMouseEvent* event)
{
    // Only the left button picks; the right one does nothing at all.
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    // A press on empty space clears the selection and arms no drag.
    m_selected = ItemAt(pos);
    m_pressPending = m_selected >= 0;
    m_pressPoint = pos;
    update();
}

void CPaletteList::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        SetHover(ItemAt(pos));
        return;
    }
    // Only a press that armed a drag and has moved past the threshold goes on.
    if (!m_pressPending || m_selected < 0 || !PaletteDrag::ThresholdPassed(m_pressPoint, pos))
        return;
    // One drag per press: the real drag swallows the release, and a starter
    // that returns at once must not be called again on the next move.
    // A copy: the starter may rebuild the list while the drag runs.
    m_pressPending = false;
    const CPaletteItem item = m_items[m_selected];
    StartDrag(item);
}

void CPaletteList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Disarms the press and refreshes the hover row under the release point.
    m_pressPending = false;
    SetHover(ItemAt(event->position().toPoint()));
}

void CPaletteList::wheelEvent(QWheelEvent* event)
{
    // Wheel deltas count in whole notches; a smaller delta, as some touchpads send, gives 0 steps.
    const int steps = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    // Ignoring the event lets it go on to the parent, so a list with nothing to scroll does not
    // swallow the wheel.
    if (steps == 0 || m_scrollBar->maximum() == 0) {
        event->ignore();
        return;
    }
    // One notch forward moves up by kWheelRows rows, and the scroll bar keeps the value within its
    // range.
    m_scrollBar->setValue(m_scrollBar->value() - steps * kWheelRows * kRowHeight);
    // The rows moved under the pointer, so the hover row is found again.
    SetHover(ItemAt(event->position().toPoint()));
}

void CPaletteList::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // The pointer has left, so no row stays highlighted.
    SetHover(-1);
}
