#pragma once

#include <QWidget>

/// Caption strip heading a group of controls: the caption centred in white
/// on the accent colour. Highlights mark strips the user should notice; an
/// inactive strip dims its caption.
class CHeadStatic : public QWidget {
    Q_OBJECT
public:
    explicit CHeadStatic(const QString& text = QString(), QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const { return m_text; }
    /// The caption as drawn, with the disabled mark when set.
    QString Caption() const;

    /// 0 normal, 1 reddish, 2 bluish.
    void SetHighlight(int highlight);
    int Highlight() const { return m_highlight; }
    void SetInactive(bool inactive);
    bool IsInactive() const { return m_inactive; }
    void SetDisabledMark(bool on);
    bool HasDisabledMark() const { return m_disabledMark; }

    QColor FillColor() const;
    QColor CaptionColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QFont CaptionFont();

    QString m_text;
    int m_highlight = 0;
    bool m_inactive = false;
    bool m_disabledMark = false;
};
