#pragma once

#include <QLineEdit>

/// The text box the properties control opens over a text or number row.
/// It lives for one edit: losing the focus or Return ends the edit and the
/// editor deletes itself; Escape closes it without reporting an end, so
/// whatever was reported while typing stays as it is.
class CInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    /// Opens over rect (parent coordinates) with all text selected and the
    /// focus. In numeric mode the text is kept a plain decimal integer
    /// within minimum and maximum (maximum 0: none) while the user types.
    CInplaceEdit(QWidget* parent, const QRect& rect, const QString& text, int row, bool numeric = false,
        int minimum = 0, int maximum = 0, int textLimit = 0);

    int Row() const { return m_row; }
    bool IsNumeric() const { return m_numeric; }
    /// Closes without reporting an end, as Escape does.
    void Cancel();

signals:
    /// The edit ended without being cancelled.
    void EditEnded(int row, const QString& text);
    /// The text changed, after numeric normalisation.
    void EditChanged(int row, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnTextChanged(const QString& text);
    /// Replaces text the user may not leave in a number field; true when
    /// it did.
    bool Normalise(const QString& text);
    void Close(bool report);

    int m_row = -1;
    bool m_numeric = false;
    int m_minimum = 0;
    int m_maximum = 0;
    bool m_cancelled = false;
    bool m_closed = false;
    bool m_replacing = false;
};
