/*
 * Line edit that restyles itself through a style sheet rebuilt from the current background colour.
 * While locked, it blocks every user input by ignoring the events. Once linked, it turns each user
 * edit into a scaled number for a callback.
 */
#include "darkkit/blackedit.h"

#include "darkkit/darkpalette.h"

#include <QKeyEvent>
#include <QLocale>

using DarkPalette::CssColor;

CBlackEdit::CBlackEdit(QWidget* parent)
    : CBlackEdit(QString(), parent)
{
}

CBlackEdit::CBlackEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
    , m_background(DarkPalette::Field())
{
    UpdateLook();
    // textEdited fires for typing only, not for setText, so filling the field from code passes no
    // value back to the sink.
    connect(this, &QLineEdit::textEdited, this, &CBlackEdit::PassValue);
}

void CBlackEdit::SetBackgroundColor(const QColor& color)
{
    m_background = color;
    UpdateLook();
    update();
}

void CBlackEdit::SetLocked(bool locked)
{
    if (m_locked == locked)
        return;
    m_locked = locked;
    // A hidden cursor is the one thing read-only mode would still show;
    // the text itself keeps the normal colours.
    setReadOnly(locked);
    setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    // Without focus the edit takes no keys, and clearing focus here also removes the text cursor
    // it was showing.
    if (locked && hasFocus())
        clearFocus();
    setCursor(locked ? Qt::ArrowCursor : Qt::IBeamCursor);
    UpdateLook();
    update();
}

void CBlackEdit::LinkToValue(std::function<void(double)> sink, bool decimal, double scale, double offset)
{
    m_sink = std::move(sink);
    m_decimal = decimal;
    m_scale = scale;
    m_offset = offset;
}

void CBlackEdit::PassValue(const QString& text)
{
    if (!m_sink)
        return;
    const QString trimmed = text.trimmed();
    double number = 0;
    if (m_decimal) {
        bool ok = false;
        // The C locale is tried first. For example, "1,5" fails there but reads as 1.5 in a locale
        // with a decimal comma, and with scale 10 and offset 0 the sink gets 15.
        number = trimmed.toDouble(&ok);
        // Users type the separator of their locale as often as a point.
        if (!ok)
            number = QLocale().toDouble(trimmed, &ok);
        if (!ok)
            number = 0;
    } else {
        bool ok = false;
        // Integer mode accepts no fraction: "12.5" fails toLongLong, and the sink gets 0 * scale +
        // offset.
        number = static_cast<double>(trimmed.toLongLong(&ok));
        if (!ok)
            number = 0;
    }
    m_sink(number * m_scale + m_offset);
}

void CBlackEdit::UpdateLook()
{
    const QString style
        = QStringLiteral("QLineEdit { border: 1px solid %1; background-color: %2; color: %3;"
                         " selection-background-color: %4; selection-color: %5; padding: 0px 1px; }")
              .arg(CssColor(DarkPalette::FrameOuter()), CssColor(m_background), CssColor(DarkPalette::FieldText()),
                  CssColor(DarkPalette::Accent()), CssColor(QColor(255, 255, 255)));
    setStyleSheet(style);
}

void CBlackEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_locked) {
        // Ignored events go on to the parent widget, so a locked edit neither edits nor selects
        // while the widget beneath still sees the input.
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CBlackEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void CBlackEdit::mousePressEvent(QMouseEvent* event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void CBlackEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CBlackEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void CBlackEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void CBlackEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    QLineEdit::contextMenuEvent(event);
}
