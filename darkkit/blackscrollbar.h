#pragma once

#include <QScrollBar>

/// Scroll bar drawn flat in the program's colours. It paints and hit-tests
/// its own arrows, track and thumb, so the look does not depend on the
/// style; range, value, steps and signals are QScrollBar's own.
class CBlackScrollBar : public QScrollBar {
    Q_OBJECT
public:
    enum Part { NoPart, SubArrow, AddArrow, SubPage, AddPage, Thumb };

    explicit CBlackScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    QRect PartRect(Part part) const;
    Part PartAt(const QPoint& pos) const;
    Part HoverPart() const { return m_hover; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int Length() const;
    int Thickness() const;
    int ArrowLength() const;
    /// The thumb's start and length along the bar, in pixels.
    std::pair<int, int> ThumbSpan() const;
    QRect SpanRect(int start, int length) const;
    int ValueAt(int thumbStart) const;
    static SliderAction ActionOf(Part part);
    void SetHover(Part part);
    void PaintArrow(class QPainter& painter, const QRect& rect, bool towardsStart);

    Part m_hover = NoPart;
    Part m_pressed = NoPart;
    int m_dragOffset = 0;
};
