/*
 * Draws a combo box in the dark palette: its own field, arrow strip, divider, frame and current
 * item, while QComboBox keeps the behaviour. Hover and the open state of the list are kept in two
 * flags that the painter reads, and hidePopup recomputes hover from the pointer. In editable boxes
 * the line edit shows the text. PlaceLineEdit fits it between the left frame and the arrow strip
 * after every resize, show, style change or font change, and the painter stops before drawing any
 * text.
 */
#include "darkkit/blackcombobox.h"

#include "darkkit/darkpalette.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

CBlackComboBox::CBlackComboBox(QWidget* parent)
    : QComboBox(parent)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, DarkPalette::Field());
    colours.setColor(QPalette::Window, DarkPalette::Field());
    colours.setColor(QPalette::Text, DarkPalette::FieldText());
    colours.setColor(QPalette::WindowText, DarkPalette::FieldText());
    colours.setColor(QPalette::ButtonText, DarkPalette::FieldText());
    colours.setColor(QPalette::Highlight, DarkPalette::Accent());
    colours.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    setPalette(colours);
    // The same palette goes to the drop-down view so the open list matches the closed box.
    view()->setPalette(colours);
}

QRect CBlackComboBox::ArrowRect() const
{
    // The strip is one pixel wider than a scroll bar. With an extent of 16 in a 120 px box it is
    // 17 wide at x = 102, which leaves the right frame column free.
    const int arrowWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 1;
    return QRect(width() - 1 - arrowWidth, 1, arrowWidth, height() - 2);
}

void CBlackComboBox::showPopup()
{
    // The flag suppresses the focus highlight while the list is open.
    m_popupOpen = true;
    update();
    QComboBox::showPopup();
}

void CBlackComboBox::hidePopup()
{
    QComboBox::hidePopup();
    m_popupOpen = false;
    // The pointer may have left while the list covered the box.
    m_hover = rect().contains(mapFromGlobal(QCursor::pos()));
    update();
}

void CBlackComboBox::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QComboBox::enterEvent(event);
}

void CBlackComboBox::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QComboBox::leaveEvent(event);
}

void CBlackComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    PlaceLineEdit();
}

void CBlackComboBox::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    PlaceLineEdit();
}

void CBlackComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        PlaceLineEdit();
}

void CBlackComboBox::PlaceLineEdit()
{
    // The style would size the edit for its own arrow; this box draws a
    // different one, so the edit takes the rest of the frame.
    if (QLineEdit* edit = lineEdit()) {
        edit->setFrame(false);
        // In the 120 px example the edit spans x 2 to 100, and the divider is drawn at 101, just
        // left of the arrow strip at 102.
        edit->setGeometry(QRect(2, 1, ArrowRect().left() - 3, height() - 2));
    }
}

void CBlackComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    const bool hot = isEnabled() && IsHot();
    painter.fillRect(r, isEnabled() ? DarkPalette::Field() : DarkPalette::Panel());

    const QRect arrow = ArrowRect();
    painter.fillRect(arrow, hot ? DarkPalette::AccentLight() : DarkPalette::ScrollRest());
    painter.fillRect(QRect(arrow.left() - 1, 1, 1, r.height() - 2), DarkPalette::FrameMiddle());

    const QPointF c = QRectF(arrow).center();
    const QPointF triangle[]
        = { QPointF(c.x() - 4, c.y() - 2), QPointF(c.x() + 4, c.y() - 2), QPointF(c.x(), c.y() + 2) };
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? DarkPalette::FieldText() : DarkPalette::DisabledText());
    painter.drawPolygon(triangle, 3);
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(hot ? DarkPalette::Accent() : DarkPalette::FrameOuter());
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));

    // An editable box leaves the text to its line edit.
    if (isEditable())
        return;
    QRect textRect(3, 1, arrow.left() - 5, r.height() - 2);
    const QIcon icon = itemIcon(currentIndex());
    // A current item's icon is drawn first, centred vertically, and the text starts 4 px after it.
    if (!icon.isNull()) {
        const QSize size = iconSize();
        icon.paint(&painter, QRect(textRect.left(), (r.height() - size.height()) / 2, size.width(), size.height()));
        textRect.setLeft(textRect.left() + size.width() + 4);
    }
    // With focus and a closed list, the text is drawn white on an accent bar.
    if (hasFocus() && !m_popupOpen) {
        painter.fillRect(textRect.adjusted(-1, 1, 0, -1), DarkPalette::Accent());
        painter.setPen(QColor(255, 255, 255));
    } else {
        painter.setPen(isEnabled() ? DarkPalette::FieldText() : DarkPalette::DisabledText());
    }
    painter.setFont(font());
    // Text too long for the field is cut with an ellipsis at the right.
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        painter.fontMetrics().elidedText(currentText(), Qt::ElideRight, textRect.width()));
}
