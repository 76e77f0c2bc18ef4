/*
 * Turns wheel, key and mouse input into detent counts and switch states for a simulated rotary
 * encoder, and draws it as a disc with a notch. Every input path ends in Turn or Push, which
 * change the drawn state, repaint and emit Turned or Pushed. Wheel movement is summed in
 * m_wheelRest so that the small steps of high-resolution wheels add up to whole detents.
 */
#include "panels/encoderknob.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

CEncoderKnob::CEncoderKnob(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("encoderKnob"));
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("Encoder: turn with the wheel or the arrow keys, push with a click or Space"));
    setMinimumSize(48, 48);
}

void CEncoderKnob::Turn(int detents)
{
    // A zero count, such as wheel movement still short of a detent, neither repaints nor signals.
    if (detents == 0)
        return;
    m_position += detents;
    update();
    emit Turned(detents);
}

void CEncoderKnob::Push(bool down)
{
    // Pushed is emitted only on a change of state, so a second press before a release reports
    // nothing.
    if (m_down == down)
        return;
    m_down = down;
    update();
    emit Pushed(down);
}

void CEncoderKnob::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height()) - 6;
    const QRectF knob((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    painter.setPen(QPen(hasFocus() ? QColor(90, 150, 230) : QColor(90, 90, 94), 2));
    painter.setBrush(m_down ? QColor(70, 70, 74) : QColor(52, 52, 56));
    painter.drawEllipse(knob);
    // The notch moves a twentieth of a turn per detent.
    const double angle = m_position * 2 * M_PI / 20 - M_PI / 2;
    const QPointF centre = knob.center();
    const double radius = side / 2.0 - 6;
    painter.setPen(QPen(QColor(220, 220, 220), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(std::cos(angle), std::sin(angle)) * radius * 0.45,
        centre + QPointF(std::cos(angle), std::sin(angle)) * radius);
}

void CEncoderKnob::wheelEvent(QWheelEvent* event)
{
    m_wheelRest += event->angleDelta().y();
    // 120 units make one detent and the division truncates towards zero, so the rest keeps its
    // sign: three events of 40 give rests of 40, 80 and then one detent with 0 left, while -50
    // gives no detent and a rest of -50.
    const int detents = m_wheelRest / 120;
    m_wheelRest -= detents * 120;
    Turn(detents);
    event->accept();
}

void CEncoderKnob::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right: Turn(1); break;
    case Qt::Key_Down:
    case Qt::Key_Left: Turn(-1); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key gives one push, not a push per repeat; arrow keys do repeat, turning once per
        // repeat.
        if (!event->isAutoRepeat())
            Push(true);
        break;
    // Returning here skips the accept below, so unhandled keys stay with the base class.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void CEncoderKnob::keyReleaseEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !event->isAutoRepeat()) {
        Push(false);
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void CEncoderKnob::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Push(true);
}

void CEncoderKnob::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Push(false);
}
