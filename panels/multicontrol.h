#pragma once

#include "model/graphparameter.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <string>

class CInplaceEdit;
class QPainter;
class CInPlaceComboBox;

/// The owner-drawn stack of parameter rows in the properties pane. Each row
/// is only a kind, a text, a value, a range and an extra number, so the
/// control knows nothing of blocks; the pane moves values between it and
/// the selected block. Text and number rows are edited in a CInplaceEdit,
/// list rows in a CInPlaceComboBox opened over the row.
///
/// Changes are reported through Notified, always queued so the receiver
/// runs after the control finished its own handling: code 5 while the user
/// types (only with live notification), code 8 when a change is complete.
class CMultiControl : public QWidget, public IParamControl {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 30;
    /// Rows of a kind this far up are drawn and handled as disabled.
    static constexpr int kDisabledKinds = 150;
    /// Kind of a row that takes no room.
    static constexpr int kHiddenKind = 100;
    static constexpr int kNotifyChanging = 5;
    static constexpr int kNotifyDone = 8;
    static constexpr int kWheelStep = 30;
    static constexpr int kScrollBarWidth = 12;
    /// Right margin kept free for the scroll bar.
    static constexpr int kRightMargin = 15;
    static constexpr size_t kMaxTextLength = CGraphParameter::kMaxTextLength;

    explicit CMultiControl(QWidget* parent = nullptr);

    // IParamControl
    int RowCount() const override { return m_rowCount; }
    /// Ignored for 30 and more.
    void SetRowCount(int count) override;
    void SetRow(int index, const CParamEntry& entry) override;
    int32_t RowKind(int index) const override;
    double RowValue(int index) const override;
    /// Clamped to the row's range; a button row always goes back to 0.
    void SetRowValue(int index, double value) override;
    std::string RowText(int index) const override;

    /// Fills a row; indexes outside 0-29 are ignored. Equal bounds would
    /// leave no range, so the minimum is moved just below the maximum.
    void AddRow(
        int index, const std::string& text, double value, double minimum, double maximum, int kind, double extra = 0);

    int CurrentRow() const { return m_currentRow; }
    /// -1 when no row is current.
    int CurrentRowKind() const;
    double CurrentValue() const;
    int PressedRow() const { return m_pressedRow; }
    int EditRow() const { return m_editRow; }
    bool IsRowEnabled(int index) const;

    /// Where the row was last laid out, in control coordinates; empty for
    /// hidden rows and indexes out of range.
    QRect RowRect(int index) const;
    /// The rectangle of one choice of an options row.
    QRect OptionRect(int index, int choice) const;

    int ScrollOffset() const { return m_scrollOffset; }
    /// Most negative scroll offset; 0 when every row fits.
    int MinScrollOffset() const { return m_minScrollOffset; }
    bool HasScrollBar() const { return m_minScrollOffset < 0; }
    QRect ThumbRect() const;

    void SetLiveNotify(bool on) { m_liveNotify = on; }
    bool LiveNotify() const { return m_liveNotify; }
    void SetIdentifierLabel(const QString& label) { m_identifierLabel = label; }

    /// One wheel notch: forward moves towards the first row. Does nothing
    /// when every row fits.
    void WheelTurn(bool forward);
    /// The open in-place editor, if any.
    QWidget* InplaceEditor() const;
    /// Closes an open in-place editor without reporting its end.
    void CancelEdit();

signals:
    /// code 5 or 8; value is the integer part of the pressed row's value,
    /// 0 when no row is pressed.
    void Notified(int code, int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    /// A rectangle from its edges, right and bottom exclusive as the layout
    /// rules count them.
    static QRect Edges(int left, int top, int right, int bottom)
    {
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }

    struct Row {
        std::string text;
        double value = 0;
        double minimum = 0;
        double maximum = 0;
        double extra = 0;
        int kind = 0;
        int enabled = 0;
        QRect hit;
        /// The row's reference line; its top is 5 pixels above.
        int y = 0;
    };

    static int RealKind(int kind) { return kind >= kDisabledKinds ? kind - kDisabledKinds : kind; }
    bool InRange(int index) const { return index >= 0 && index < kMaxRows; }
    /// Places every row from the scroll offset down and sets the scroll
    /// range; painting and the mouse handling both work from it.
    void Layout();
    int NoteHeight(const Row& row) const;
    int RowAt(const QPoint& point) const;
    void Press(int index, const QPoint& point);
    void OpenEditor(int index);
    void ScrollThumbTo(int thumbTop);
    void Post(int code);

    void OnEditEnded(int row, const QString& text);
    void OnEditChanged(int row, const QString& text);
    void OnListEnded(int index);

    void PaintRow(QPainter& painter, int index, int width);
    void PaintScrollBar(QPainter& painter);

    std::array<Row, kMaxRows> m_rows;
    int m_rowCount = 1;
    int m_scrollOffset = 0;
    int m_minScrollOffset = 0;
    int m_currentRow = -1;
    int m_pressedRow = -1;
    int m_editRow = -1;
    QString m_identifierLabel;
    bool m_liveNotify = false;
    bool m_scrollHover = false;
    bool m_scrollDrag = false;
    int m_dragGrab = 0;
    QPointer<CInplaceEdit> m_edit;
    QPointer<CInPlaceComboBox> m_combo;
};
