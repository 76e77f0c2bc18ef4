#pragma once

#include <QComboBox>

/// The drop-down list the properties control opens over a list row. It
/// opens with its list dropped; once the list closes the focus goes back to
/// the control, and losing the focus ends the choice and deletes the box.
/// Escape ends it without reporting.
class CInPlaceComboBox : public QComboBox {
    Q_OBJECT
public:
    CInPlaceComboBox(QWidget* parent, const QRect& rect, const QStringList& entries, int current);

    /// Closes without reporting a choice, as Escape does.
    void Cancel();

    void hidePopup() override;

signals:
    /// The list closed without Escape; index is the selected entry.
    void ListEnded(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ReturnFocus();
    void Close(bool report);

    bool m_cancelled = false;
    bool m_closed = false;
    bool m_dropped = false;
};
