/*
 * Draws the parameter rows of CMultiControl and its scroll bar. paintEvent runs Layout first, so
 * each row's reference line y and hit rectangle match the current scroll offset. It then hands
 * every row below m_rowCount to PaintRow, which picks a drawing by the row's kind with the
 * disabled offset removed. Rows with several parts (options, drop-down, buttons) take their labels
 * from the row text split at '|', and the row's value picks the checked, selected or pressed part.
 * The scroll bar is painted last, over the right margin, and only when the rows do not fit.
 */
#include "panels/multicontrol.h"

#include "darkkit/darkpalette.h"
#include "model/cp1252.h"
#include "model/geometry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

const QColor kBackground = DarkPalette::Panel();
const QColor kMarkFrame(30, 31, 32);
const QColor kDisabled(162, 167, 180);
const QColor kCaptionFill = DarkPalette::Surround();
const QColor kCaptionText(200, 200, 200);
const QColor kNoteText(32, 32, 32);
const QColor kBoxFill(203, 207, 218);
const QColor kBoxFrame(64, 64, 64);
const QColor kDropButton = DarkPalette::Accent();
const QColor kDropArrowDisabled(190, 192, 199);

QLinearGradient Vertical(const QRect& rect, const QColor& top, const QColor& bottom)
{
    // Start and end share their x, so the colour changes only from the top of the rectangle to its
    // bottom.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

QLinearGradient MarkGradient(const QRect& rect, bool set)
{
    return set ? Vertical(rect, QColor(169, 202, 243), QColor(68, 121, 183))
               : Vertical(rect, QColor(179, 182, 191), QColor(132, 136, 148));
}

/// A filled box with a one-pixel frame drawn on its outer edge.
void FramedBox(QPainter& painter, const QRect& rect, const QBrush& fill, const QColor& frame)
{
    painter.fillRect(rect, fill);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and taller than its size, so shrinking it
    // by one keeps the frame on the box's own outer pixels.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

/// The i-th "|"-separated part of a row text.
QString Part(const std::string& text, int index)
{
    // An index past the last part yields an empty string, so a value beyond the listed choices
    // draws no label.
    return FromCp1252(text).section(QLatin1Char('|'), index, index);
}

void DrawCheckMark(QPainter& painter, const QRect& box, const QColor& colour)
{
    // Three strokes of seven pixels, the classic hook shape.
    painter.setPen(colour);
    // Each pass moves the hook down one pixel, which gives strokes three pixels thick: a short one
    // going down-right to x+2 and a long one rising from x+3 to x+6.
    for (int stroke = 0; stroke < 3; ++stroke) {
        const int x = box.left() + 2;
        const int y = box.top() + 4 + stroke;
        painter.drawLine(x, y, x + 2, y + 2);
        painter.drawLine(x + 3, y + 1, x + 6, y - 2);
    }
}

} // namespace

void CMultiControl::paintEvent(QPaintEvent*)
{
    // Layout must come before painting, because the row positions used here and by the mouse
    // handling are refreshed only there.
    Layout();
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setFont(font());
    // Rows end kRightMargin short of the edge so they never run under the scroll bar.
    const int w = width() - kRightMargin;
    for (int i = 0; i < m_rowCount; ++i)
        PaintRow(painter, i, w);
    if (HasScrollBar())
        PaintScrollBar(painter);
}

void CMultiControl::PaintRow(QPainter& painter, int index, int w)
{
    const Row& row = m_rows[index];
    const bool enabled = IsRowEnabled(index);
    const QColor textColour = enabled ? QColor(Qt::black) : kDisabled;
    const QColor frameColour = enabled ? kMarkFrame : kDisabled;
    const int y = row.y;
    const QString text = FromCp1252(row.text);
    const int textFlags = Qt::AlignVCenter | Qt::TextSingleLine;
    switch (RealKind(row.kind)) {
    case ParamKind::CheckBox: {
        const QRect box(0, y - 3, 12, 12);
        // A check box counts as checked only when its value equals the row's maximum exactly; any
        // other value draws it unchecked.
        const bool checked = row.value == row.maximum;
        FramedBox(painter, box, MarkGradient(box, checked), frameColour);
        if (checked)
            DrawCheckMark(painter, box, frameColour);
        painter.setPen(textColour);
        painter.drawText(Edges(24, y - 4, w - 5, y + 10), textFlags, text);
        break;
    }
    case ParamKind::Caption:
        painter.fillRect(row.hit, kCaptionFill);
        painter.setPen(kCaptionText);
        painter.drawText(row.hit, Qt::AlignCenter | Qt::TextSingleLine, text);
        break;
    case ParamKind::Options: {
        // The maximum is the highest choice index, so a maximum of 2 draws three choices at y,
        // y+17 and y+34; at least one choice is always drawn.
        const int choices = std::max(TruncToInt(row.maximum) + 1, 1);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int k = 0; k < choices; ++k) {
            const int lineY = y + 17 * k;
            const QRect mark(1, lineY - 2, 10, 10);
            painter.setPen(frameColour);
            painter.setBrush(MarkGradient(mark, row.value == k));
            painter.drawEllipse(QRectF(mark).adjusted(0.5, 0.5, -0.5, -0.5));
            if (TruncToInt(row.value) == k) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(frameColour);
                painter.drawEllipse(QRectF(mark.left() + 3, mark.top() + 3, 4, 4));
            }
            painter.setPen(textColour);
            painter.drawText(Edges(24, lineY - 5, w - 5, lineY + 12), textFlags, Part(row.text, k));
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        break;
    }
    case ParamKind::Text: {
        // extra picks the label left of the box: 10 draws none, 20 draws the identifier label set
        // on the control, and any other value draws "Name".
        if (row.extra != 10) {
            painter.setPen(textColour);
            painter.drawText(
                Edges(0, y - 5, 55, y + 10), textFlags, row.extra == 20 ? m_identifierLabel : QStringLiteral("Name"));
        }
        FramedBox(painter, row.hit, kBoxFill, kBoxFrame);
        painter.setPen(textColour);
        painter.drawText(Edges(row.hit.left() + 5, y - 5, w - 5, y + 10), textFlags, text);
        break;
    }
    case ParamKind::DropDown: {
        // The box stops one scroll-bar width short of the row end; that strip, less a 4-pixel gap,
        // becomes the drop button.
        const int boxRight = w - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const QRect box = Edges(0, y - 5, boxRight, y + 15);
        FramedBox(painter, box, kBoxFill, kBoxFrame);
        painter.setPen(textColour);
        // The shown text is the part picked by the value's integer part, so a value of 1 shows the
        // second '|' part.
        painter.drawText(
            Edges(4, y - 5, boxRight - 2, y + 15), textFlags, Part(row.text, TruncToInt(row.value)));
        const QRect button = Edges(boxRight + 4, y - 5, w, y + 15);
        painter.fillRect(button, kDropButton);
        const QPoint centre = button.center();
        painter.setPen(Qt::NoPen);
        painter.setBrush(enabled ? QColor(Qt::black) : kDropArrowDisabled);
        const QPoint arrow[] = { { centre.x() - 3, centre.y() - 1 }, { centre.x() + 3, centre.y() - 1 },
            { centre.x(), centre.y() + 2 } };
        painter.drawPolygon(arrow, 3);
        painter.setBrush(Qt::NoBrush);
        break;
    }
    case ParamKind::Note: {
        QString note = text;
        note.replace(QLatin1Char('|'), QLatin1Char('\n'));
        painter.setPen(enabled ? kNoteText : kDisabled);
        // A '|' in a note starts a new line; the text wraps within the full control width and the
        // height Layout gave the row.
        painter.drawText(QRect(0, y - 5, width(), row.hit.height()), Qt::TextWordWrap, note);
        break;
    }
    case ParamKind::Button: {
        // maximum gives the number of buttons, at least one. With w 200 and two buttons, button 0
        // spans 0 to 97 and button 1 spans 100 to 197: the buttons share w evenly, and each gives
        // up 3 pixels of gap when there are two or more.
        const int buttons = std::max(TruncToInt(row.maximum), 1);
        for (int k = 0; k < buttons; ++k) {
            const int left = w * k / buttons;
            const int right = w * (k + 1) / buttons - (buttons >= 2 ? 3 : 0);
            const QRect face = Edges(left, y - 5, right, y + 15);
            // A button looks pressed only while this row is the pressed row and the row's value
            // names that button, counting from 1.
            const bool pressed = m_pressedRow == index && row.value == k + 1;
            if (!enabled) {
                FramedBox(
                    painter, face, Vertical(face, QColor(151, 155, 167), QColor(111, 116, 130)), QColor(63, 67, 76));
                painter.setPen(QColor(128, 133, 148));
                painter.drawRect(face.adjusted(1, 1, -2, -2));
                painter.setPen(QColor(156, 160, 170));
            } else {
                const QLinearGradient fill = pressed ? Vertical(face, QColor(192, 216, 239), QColor(98, 140, 176))
                                                     : Vertical(face, QColor(205, 207, 213), QColor(125, 129, 139));
                FramedBox(painter, face, fill, QColor(159, 163, 176));
                painter.setPen(Qt::black);
            }
            painter.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, Part(row.text, k));
        }
        break;
    }
    case ParamKind::Integer: {
        // The box is Layout's hit rectangle grown by two pixels above and below; the number is
        // drawn from x 105, and the row text fits within the 95 pixels to its left.
        FramedBox(painter, row.hit.adjusted(0, -2, 0, 2), kBoxFill, kBoxFrame);
        painter.setPen(textColour);
        // The value is truncated towards zero, so -2.7 shows as -2.
        painter.drawText(Edges(105, y - 5, w - 5, y + 10), textFlags,
            QString::number(static_cast<qlonglong>(std::trunc(row.value))));
        painter.drawText(Edges(0, y - 5, 95, y + 10), textFlags, text);
        break;
    }
    default: break;
    }
}

void CMultiControl::PaintScrollBar(QPainter& painter)
{
    const QRect track(width() - kScrollBarWidth, 0, kScrollBarWidth, height());
    // Hovering or dragging darkens the track; the thumb is brightest while dragged and a little
    // less bright while hovered.
    const bool active = m_scrollHover || m_scrollDrag;
    painter.fillRect(track, active ? QColor(72, 77, 90) : QColor(92, 97, 110));
    QColor thumbColour(162, 167, 180);
    if (m_scrollDrag)
        thumbColour = QColor(212, 217, 230);
    else if (m_scrollHover)
        thumbColour = QColor(192, 197, 210);
    const QRect thumb = ThumbRect();
    QPainterPath path;
    // A radius of half the thumb width gives the thumb fully rounded ends.
    const qreal radius = thumb.width() / 2.0;
    path.addRoundedRect(QRectF(thumb), radius, radius);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, thumbColour);
    painter.setRenderHint(QPainter::Antialiasing, false);
}
