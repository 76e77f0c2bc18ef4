#include "panels/inplacecombobox.h"

#include "darkkit/darkpalette.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace {

QFont ComboFont()
{
    QFont font = QApplication::font("QMenu");
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

CInPlaceComboBox::CInPlaceComboBox(QWidget* parent, const QRect& rect, const QStringList& entries, int current)
    : QComboBox(parent)
{
    setObjectName(QStringLiteral("inplaceComboBox"));
    setFont(ComboFont());
    addItems(entries);
    setCurrentIndex(current >= 0 && current < count() ? current : -1);
    setGeometry(rect);
    view()->installEventFilter(this);
    show();
    setFocus(Qt::OtherFocusReason);
    // Dropped from the start: the click that opened the box chose the row,
    // the next one should choose the entry.
    m_dropped = true;
    showPopup();
}

void CInPlaceComboBox::Cancel()
{
    m_cancelled = true;
    Close(false);
}

void CInPlaceComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (m_dropped && !m_closed) {
        m_dropped = false;
        // The list closes before the combo box takes the chosen entry, so
        // the choice is read once that has happened.
        QMetaObject::invokeMethod(this, &CInPlaceComboBox::ReturnFocus, Qt::QueuedConnection);
    }
}

bool CInPlaceComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // The dropped list handles its own keys; Escape there must still mean
    // "keep what the row had".
    if (watched == view() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        m_cancelled = true;
    return QComboBox::eventFilter(watched, event);
}

void CInPlaceComboBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: Cancel(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: ReturnFocus(); return;
    default: QComboBox::keyPressEvent(event);
    }
}

void CInPlaceComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Dropping the list moves the keyboard, and on some platforms the
    // activation, to the list; that is no end.
    if (event->reason() != Qt::PopupFocusReason && !m_dropped)
        Close(!m_cancelled);
}

void CInPlaceComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    const bool hot = m_dropped || underMouse();
    const int buttonWidth = qMin(16, width() / 3);
    const QRect button(frame.right() - buttonWidth, frame.top() + 1, buttonWidth, frame.height() - 1);
    painter.fillRect(rect(), QColor(203, 207, 218));
    painter.fillRect(button, hot ? DarkPalette::Accent() : DarkPalette::ScrollRest());
    painter.setPen(QColor(57, 69, 82));
    painter.drawRect(frame);
    painter.setPen(Qt::black);
    painter.drawText(QRect(4, 0, button.left() - 6, height()), Qt::AlignVCenter | Qt::TextSingleLine, currentText());
    const QPoint centre = button.center();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hot ? Qt::white : Qt::black);
    const QPointF arrow[] = { { centre.x() - 3.5, centre.y() - 1.5 }, { centre.x() + 3.5, centre.y() - 1.5 },
        { centre.x() + 0.0, centre.y() + 2.5 } };
    painter.drawPolygon(arrow, 3);
}

void CInPlaceComboBox::ReturnFocus()
{
    if (parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
    // Without an active window no focus moves, and the choice must still end.
    Close(!m_cancelled);
}

void CInPlaceComboBox::Close(bool report)
{
    if (m_closed)
        return;
    m_closed = true;
    const int index = currentIndex();
    if (hasFocus() && parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
    hide();
    deleteLater();
    if (report)
        emit ListEnded(index);
}
