/*
 * Runs a one-shot line edit over a property row: the constructor places, fills, selects and
 * focuses it, and every way out goes through Close. Close hands the focus back to the parent,
 * hides the edit, schedules its deletion and, unless cancelled, emits EditEnded with the row and
 * the final text. While the user types, OnTextChanged keeps numeric text in range through
 * Normalise and reports each change with EditChanged. m_closed lets Close run only once, and
 * m_replacing keeps the setText inside Normalise from being handled as typing.
 */
#include "panels/inplaceedit.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

CInplaceEdit::CInplaceEdit(QWidget* parent, const QRect& rect, const QString& text, int row, bool numeric, int minimum,
    int maximum, int textLimit)
    : QLineEdit(parent)
    , m_row(row)
    , m_numeric(numeric)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    setObjectName(QStringLiteral("inplaceEdit"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(203, 207, 218));
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    setTextMargins(1, 0, 1, 0);
    if (textLimit > 0)
        setMaxLength(textLimit);
    setGeometry(rect);
    setText(text);
    selectAll();
    connect(this, &QLineEdit::textChanged, this, &CInplaceEdit::OnTextChanged);
    show();
    setFocus(Qt::OtherFocusReason);
}

void CInplaceEdit::Cancel()
{
    m_cancelled = true;
    Close(false);
}

void CInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: Cancel(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: Close(true); return;
    default: QLineEdit::keyPressEvent(event);
    }
}

void CInplaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu or another pop-up taking the keyboard is no end.
    if (event->reason() != Qt::PopupFocusReason)
        Close(!m_cancelled);
}

void CInplaceEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // A right click ends the edit and reports it, and no context menu opens.
        Close(true);
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void CInplaceEdit::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void CInplaceEdit::OnTextChanged(const QString& text)
{
    // Skips the textChanged that Normalise's own setText raises, and any change after the close.
    if (m_replacing || m_closed)
        return;
    if (m_numeric)
        Normalise(text);
    // Reads the text again, since Normalise may have replaced the text passed in.
    emit EditChanged(m_row, this->text());
}

bool CInplaceEdit::Normalise(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    qlonglong replacement = value;
    // Only the exact decimal form passes: "007", "+5", " 5" and empty text all fail the comparison
    // and become the minimum.
    if (!ok || text != QString::number(value))
        replacement = m_minimum;
    else if (m_maximum > 0 && value > m_maximum)
        replacement = m_maximum;
    else if (value < m_minimum)
        replacement = m_minimum;
    // Text that is already a valid number in range is left untouched, and its caret stays where it
    // was.
    if (ok && replacement == value && text == QString::number(value))
        return false;
    m_replacing = true;
    setText(QString::number(replacement));
    selectAll();
    m_replacing = false;
    return true;
}

void CInplaceEdit::Close(bool report)
{
    if (m_closed)
        return;
    m_closed = true;
    // Read before hiding, so the reported text is the one the user saw.
    const QString finalText = text();
    // Handing the focus back first keeps it from wandering to whatever
    // widget happens to be next when this one disappears.
    if (hasFocus() && parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
    hide();
    deleteLater();
    // The signal goes out after deleteLater, but the object lives until control returns to the
    // event loop.
    if (report)
        emit EditEnded(m_row, finalText);
}
