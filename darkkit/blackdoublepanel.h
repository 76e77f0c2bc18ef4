#pragma once

#include "darkkit/blackoverflowpane.h"

#include <QPointer>

/// A pane stacking two parts: one part of fixed height, the other taking
/// what it leaves. When the upper part's content is taller than its
/// room, the upper part gives up a strip on its right and a bar at its
/// bottom, with which the user scrolls its content.
class CBlackDoublePanel : public CBlackOverflowPane {
    Q_OBJECT
public:
    enum Mode {
        /// The lower part has a fixed height at the bottom.
        FixedLower = 0,
        /// The upper part has a fixed height at the top, as long as the
        /// lower part keeps kMinLowerHeight; the lower part takes the rest.
        FixedUpper = 1,
        /// Both parts share the top-left corner and the whole client area;
        /// the parts arrange themselves.
        SameTop = 2,
    };

    explicit CBlackDoublePanel(QWidget* parent = nullptr);

    /// Takes both parts as children, shows them and measures the upper
    /// content (bottom of its lowest child plus a margin). The height is the
    /// lower part's, or with FixedUpper the upper part's.
    void Attach(QWidget* upper, QWidget* lower, int fixedHeight = kDefaultLowerHeight, int mode = FixedLower);

    /// Whether a too-tall upper part scrolls (true) or is cut off (false).
    void SetOverflow(bool allowed);
    bool OverflowAllowed() const { return m_overflowAllowed; }

    QWidget* Upper() const { return m_upper; }
    QWidget* Lower() const { return m_lower; }
    /// The lower part's height at the panel's present size.
    int LowerHeight() const;
    int PanelMode() const { return m_mode; }
    int UpperContentHeight() const { return m_upperContent; }

    /// True while the upper part gives up room to its scroll strip and bar.
    bool UpperScrolls() const { return Scroller().Scrolls(); }


    static constexpr int kDefaultLowerHeight = 100;
    /// What a FixedUpper panel leaves its lower part at least.
    static constexpr int kMinLowerHeight = 80;
    /// The lower part starts this far below the upper part's room.
    static constexpr int kLowerGap = 3;

protected:
    void resizeEvent(QResizeEvent* event) override;
    /// Only the upper part scrolls; the lower part keeps the wheel.
    bool WheelScrollsAt(const QPointF& position) const override { return position.y() < UpperRoom(); }

private:
    void LayoutParts();
    /// The room of the upper part without its strip and bar.
    int UpperRoom() const { return height() - LowerHeight(); }

    QPointer<QWidget> m_upper;
    QPointer<QWidget> m_lower;
    int m_mode = FixedLower;
    /// The fixed part's height, lower or upper by the mode.
    int m_fixedHeight = kDefaultLowerHeight;
    int m_upperContent = 0;
    bool m_overflowAllowed = true;
};
