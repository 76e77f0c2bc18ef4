#pragma once

#include "darkkit/blackpanedlg.h"
#include "darkkit/overflowscroller.h"

#include <QPointer>

/// A pane stacking two parts: an upper part taking what the lower part of
/// fixed height leaves. When the upper part's content is taller than its
/// room, the upper part gives up a strip on its right and a bar at its
/// bottom, with which the user scrolls its content.
class CBlackDoublePanel : public CBlackPaneDlg {
    Q_OBJECT
public:
    enum Mode {
        /// The lower part has a fixed height at the bottom.
        FixedLower = 0,
        /// Both parts share the top-left corner and the whole client area;
        /// the parts arrange themselves.
        SameTop = 2,
    };

    explicit CBlackDoublePanel(QWidget* parent = nullptr);

    /// Takes both parts as children, shows them and measures the upper
    /// content (bottom of its lowest child plus a margin).
    void Attach(QWidget* upper, QWidget* lower, int lowerHeight = kDefaultLowerHeight, int mode = FixedLower);

    /// Whether a too-tall upper part scrolls (true) or is cut off (false).
    void SetOverflow(bool allowed);
    bool OverflowAllowed() const { return m_overflowAllowed; }

    QWidget* Upper() const { return m_upper; }
    QWidget* Lower() const { return m_lower; }
    int LowerHeight() const { return m_lowerHeight; }
    int PanelMode() const { return m_mode; }
    int UpperContentHeight() const { return m_upperContent; }

    /// True while the upper part gives up room to its scroll strip and bar.
    bool UpperScrolls() const { return m_scroller->Scrolls(); }
    /// How far the upper content is moved: 0 or negative (see springback.h).
    int ScrollOffset() const { return m_scroller->Offset(); }
    int LowestOffset() const { return m_scroller->LowestOffset(); }
    QRect StripRect() const { return m_scroller->StripRect(); }
    QRect BarRect() const { return m_scroller->BarRect(); }
    QRect ThumbRect() const { return m_scroller->ThumbRect(); }

    /// Passes the notification to both parts that are panes; the answer is
    /// the last non-negative one.
    int OnRefreshPanels(int channel, int reason) override;

    static constexpr int kDefaultLowerHeight = 100;
    static constexpr int kStripWidth = COverflowScroller::kStripWidth;
    static constexpr int kBarHeight = COverflowScroller::kBarHeight;
    /// The upper part scrolls only when it lacks more than this.
    static constexpr int kOverflowSlack = 12;
    static constexpr int kContentMargin = 15;
    /// The lower part starts this far below the upper part's room.
    static constexpr int kLowerGap = 3;
    static constexpr int kDragThreshold = COverflowScroller::kDragThreshold;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void LayoutParts();
    /// The room of the upper part without its strip and bar.
    int UpperRoom() const { return height() - m_lowerHeight; }

    QPointer<QWidget> m_upper;
    QPointer<QWidget> m_lower;
    int m_mode = FixedLower;
    int m_lowerHeight = kDefaultLowerHeight;
    int m_upperContent = 0;
    bool m_overflowAllowed = true;
    COverflowScroller* m_scroller;
};
