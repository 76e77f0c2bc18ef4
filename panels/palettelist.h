#pragma once

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

class CBlackScrollBar;

/// One entry of a palette list: what the row shows and the kind of block a
/// drop creates.
struct CPaletteItem {
    QString caption;
    /// At the picture's own size; rows draw it smaller, the drag image uses
    /// it as it is.
    QPixmap icon;
    int blockType = 0;
};

/// One group of the block palette: a title bar over a column of icon rows.
/// Rows are dragged out to the canvas; the list itself scrolls only with
/// its scroll bar (or the wheel), so a drag never gets mistaken for a scroll.
class CPaletteList : public QWidget {
    Q_OBJECT
public:
    /// Called with the dragged item once a press passes the threshold. The
    /// default runs a real drag and drop, which blocks until the release.
    using DragStarter = std::function<void(const CPaletteItem& item)>;

    explicit CPaletteList(const QString& title = QString(), QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    QString Title() const { return m_title; }

    void Clear();
    void AddItem(const CPaletteItem& item);
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    /// An empty item outside the list.
    CPaletteItem Item(int index) const;

    /// -1 when none is selected. A press selects; the item stays selected
    /// after its drag.
    int SelectedItem() const { return m_selected; }
    /// The row under the pointer while no button is held, -1 when none.
    int HoverItem() const { return m_hover; }
    /// The item under a point in this widget's coordinates, -1 when none.
    int ItemAt(const QPoint& pos) const;
    /// Where the item's row is drawn, scrolled; empty outside the list.
    QRect ItemRect(int index) const;
    QRect TitleRect() const;
    /// The rows' area: inside the frame, below the title, left of the bar.
    QRect RowsRect() const;
    /// The height that shows the title and every item without scrolling.
    int FullHeight() const;
    CBlackScrollBar* ScrollBar() const { return m_scrollBar; }

    /// An empty starter restores the real drag.
    void SetDragStarter(DragStarter starter);

    static constexpr int kTitleHeight = 16;
    static constexpr int kRowHeight = 36;
    static constexpr int kIconCell = 32;

    static QColor TitleFill() { return QColor(58, 139, 226); }
    static QColor FrameColor() { return QColor(80, 80, 80); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateScrollBar();
    void SetHover(int index);
    void StartDrag(const CPaletteItem& item);

    QString m_title;
    QList<CPaletteItem> m_items;
    int m_selected = -1;
    int m_hover = -1;
    CBlackScrollBar* m_scrollBar = nullptr;
    DragStarter m_dragStarter;

    /// A left press on an item that may still become a drag.
    bool m_pressPending = false;
    QPoint m_pressPoint;
};
