#pragma once

#include "darkkit/blackoverflowpane.h"

#include <QPointer>

/// A pane stacking two parts: an upper part taking what the lower part of
/// fixed height leaves. When the upper part's content is taller than its
/// room, the upper part gives up a strip on its right and a bar at its
/// bottom, with which the user scrolls its content.
class CBlackDoublePanel : public CBlackOverflowPane {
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
    bool UpperScrolls() const { return Scroller().Scrolls(); }

    /// Passes the notification to both parts that are panes; the answer is
    /// the last non-negative one.
    int OnRefreshPanels(int channel, int reason) override;

    static constexpr int kDefaultLowerHeight = 100;
    /// The lower part starts this far below the upper part's room.
    static constexpr int kLowerGap = 3;

protected:
    void resizeEvent(QResizeEvent* event) override;
    /// Only the upper part scrolls; the lower part keeps the wheel.
    bool WheelScrollsAt(const QPointF& position) const override { return position.y() < UpperRoom(); }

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
};
