#pragma once

#include "darkkit/blackpanedlg.h"
#include "darkkit/overflowscroller.h"

#include <QPointF>

/// A dark pane whose content may be taller than its room. It paints the
/// strip and bar of its scroller and offers it the mouse and the wheel
/// first; the panels built on it decide what scrolls and when.
class CBlackOverflowPane : public CBlackPaneDlg {
    Q_OBJECT
public:
    explicit CBlackOverflowPane(QWidget* parent = nullptr);

    /// How far the content is moved: 0 or negative (see springback.h).
    int ScrollOffset() const { return m_scroller->Offset(); }
    int LowestOffset() const { return m_scroller->LowestOffset(); }
    QRect StripRect() const { return m_scroller->StripRect(); }
    QRect BarRect() const { return m_scroller->BarRect(); }
    QRect ThumbRect() const { return m_scroller->ThumbRect(); }

    static constexpr int kStripWidth = COverflowScroller::kStripWidth;
    static constexpr int kBarHeight = COverflowScroller::kBarHeight;
    static constexpr int kDragThreshold = COverflowScroller::kDragThreshold;
    /// Content scrolls only when it lacks more than this.
    static constexpr int kOverflowSlack = 12;
    /// Added below the lowest child when content is measured.
    static constexpr int kContentMargin = 15;

protected:
    COverflowScroller& Scroller() const { return *m_scroller; }
    /// Whether the wheel at this point scrolls the content.
    virtual bool WheelScrollsAt(const QPointF&) const { return true; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    COverflowScroller* m_scroller;
};
