#pragma once

#include <QPushButton>

/// The program's owner-drawn button: push buttons, the dialog's default
/// button, check boxes and radio buttons share one class, as the dialog
/// templates declare them by kind. Check boxes keep the classic three
/// states; a click on a radio button checks it and unchecks the radio
/// buttons among its siblings, as a template's group would.
class CBlackButton : public QPushButton {
    Q_OBJECT
public:
    enum Kind { PushButton, DefaultPushButton, CheckBox, RadioButton };

    CBlackButton(Kind kind, const QString& text, QWidget* parent = nullptr);

    Kind GetKind() const { return m_kind; }
    bool IsCheckKind() const { return m_kind == CheckBox || m_kind == RadioButton; }

    /// 0 unchecked, 1 checked, 2 indeterminate (which also counts as checked).
    void SetCheck(int state);
    int GetCheck() const;

    /// Buttons in a pop-up's bottom strip sit on the surround colour, so
    /// check boxes and radio buttons there draw their captions light.
    void SetInBottomStrip(bool on);
    bool IsInBottomStrip() const { return m_inBottomStrip; }

    /// The colour the caption is drawn in, given the current state.
    QColor CaptionColor() const;

    QSize sizeHint() const override;
    /// Where the caption is drawn: beside the indicator of check boxes and
    /// radio buttons, across the whole face of push buttons.
    QRect CaptionRect() const;
    /// The size that shows the caption whole in the current font.
    QSize CaptionFitSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void nextCheckState() override;
    bool hitButton(const QPoint& pos) const override;

private:
    void PaintPushButton(class QPainter& painter);
    void PaintIndicator(class QPainter& painter, const QRect& box);

    Kind m_kind;
    bool m_indeterminate = false;
    bool m_inBottomStrip = false;
    bool m_hover = false;
};
