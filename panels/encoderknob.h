#pragma once

#include <QWidget>

/// The rotary encoder as a knob: the wheel or the arrow keys over it turn
/// it a detent at a time, a click or Space pushes its switch.
class CEncoderKnob : public QWidget {
    Q_OBJECT
public:
    explicit CEncoderKnob(QWidget* parent = nullptr);
    QSize sizeHint() const override { return { 56, 56 }; }

signals:
    /// Detents, positive clockwise.
    void Turned(int detents);
    void Pushed(bool down);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Turn(int detents);
    void Push(bool down);

    int m_position = 0;
    bool m_down = false;
    /// Wheel movement short of a whole detent (high-resolution wheels).
    int m_wheelRest = 0;
};
