#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

class QMouseEvent;
class QPainter;
class QWheelEvent;
class QWidget;

/// The strip on the right and the bar at the bottom with which the dark
/// panels scroll content taller than its room. The content widget keeps its
/// size; its direct children are moved, as if seen through it. Drags past
/// either end spring back on release.
class COverflowScroller : public QObject {
    Q_OBJECT
public:
    /// owner is the panel that paints the strip and receives the mouse.
    explicit COverflowScroller(QWidget* owner);

    /// Returns the content to its top and forgets a drag in progress, so
    /// its controls are back where they were placed.
    void Reset();
    /// The widget whose children scroll, and the height they need.
    void SetContent(QWidget* content, int contentHeight);
    /// From the owner's layout: whether strip and bar are shown, and the
    /// height of the room above the bar. Keeps the offset in range unless
    /// the user is scrolling.
    void SetScrolls(bool scrolls, int visibleHeight);

    bool Scrolls() const { return m_scrolls; }
    /// 0 or negative (see springback.h).
    int Offset() const { return m_offset; }
    int LowestOffset() const;
    QRect StripRect() const;
    QRect BarRect() const;
    QRect ThumbRect() const;

    void Paint(QPainter& painter) const;
    /// Each returns whether the event was the scroller's.
    bool MousePress(const QMouseEvent& event);
    bool MouseMove(const QMouseEvent& event);
    bool MouseRelease(const QMouseEvent& event);
    bool Wheel(const QWheelEvent& event);

    static constexpr int kStripWidth = 7;
    static constexpr int kBarHeight = 11;
    static constexpr int kDragThreshold = 4;

private:
    enum class Drag { None, BarPending, Bar, Thumb };

    void SetOffset(int offset);
    void StepSpringBack();
    int OffsetForPointer(int y) const;

    QWidget* m_owner;
    QPointer<QWidget> m_content;
    int m_contentHeight = 0;
    bool m_scrolls = false;
    int m_visibleHeight = 0;

    int m_offset = 0;
    /// The offset the content's children were last moved by.
    int m_applied = 0;
    Drag m_drag = Drag::None;
    int m_pressY = 0;
    int m_pressOffset = 0;
    int m_thumbGrab = 0;
    QTimer m_springBack;
};
