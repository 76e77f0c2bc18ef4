#pragma once

#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

/// A one-column list of text rows drawn on the dark panel, such as the list
/// of all blocks under the palette. Rows are picked with a click and
/// scrolled by dragging anywhere on them (the list sits in a narrow pane
/// where a separate scroll bar would be hard to hit) or by the thumb in the
/// strip at the right edge. A drag past either end springs back.
class CBlackSimpleList : public QWidget {
    Q_OBJECT
public:
    explicit CBlackSimpleList(QWidget* parent = nullptr);

    void Clear();
    /// Inserts at the top: the row added last is shown first.
    void AddRow(const QString& text, const QString& secondText, int data);

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    QString RowText(int row) const;
    QString RowSecondText(int row) const;
    int RowData(int row) const;

    /// -1 when no row is selected.
    int SelectedRow() const { return m_selected; }
    /// The data of the selected row, 0 when none is selected.
    int SelectedData() const;
    /// A row outside the list clears the selection.
    void SelectRow(int row);
    /// Selects the first row carrying data; returns it, or -1 (and clears
    /// the selection) when no row does.
    int SelectByData(int data);
    /// Scrolls the least distance that brings the selected row into view.
    void EnsureVisible();

    /// Where row 0 is drawn: 0 or negative, positive or below LowestOffset()
    /// only while a drag overshoots or the list springs back.
    int ScrollOffset() const { return m_offset; }
    int LowestOffset() const;
    /// The row under a point in client coordinates, -1 when none.
    int RowAt(const QPoint& pos) const;
    /// The thumb in the right strip; empty when every row fits.
    QRect ThumbRect() const;

    static constexpr int kRowHeight = 16;
    static constexpr int kStripWidth = 12;
    /// Vertical travel that turns a press into a scrolling drag.
    static constexpr int kDragThreshold = 4;

signals:
    /// The user released the mouse on a row and selected it.
    void pickEnded(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        QString text;
        QString secondText;
        int data = 0;
    };

    enum class Drag { None, Pending, Rows, Thumb };

    bool RowsOverflow() const;
    QRect StripRect() const;
    int ThumbLength() const;
    void SetOffset(int offset);
    void StepSpringBack();
    void EndDrag();

    QList<Row> m_rows;
    int m_selected = -1;
    int m_hover = -1;
    int m_offset = 0;

    Drag m_drag = Drag::None;
    int m_pressY = 0;
    int m_pressOffset = 0;
    /// Where in the thumb it was grabbed, so it does not jump under the
    /// pointer.
    int m_thumbGrab = 0;
    QTimer m_springBack;
};
