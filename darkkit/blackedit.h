#pragma once

#include <QColor>
#include <QLineEdit>

#include <functional>

/// Single-line edit field: black text on the field colour inside a thin
/// border. A locked edit shows its text like any other but takes no input
/// at all, not even a cursor, which read-only fields would still show.
class CBlackEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CBlackEdit(QWidget* parent = nullptr);
    explicit CBlackEdit(const QString& text, QWidget* parent = nullptr);

    void SetBackgroundColor(const QColor& color);
    QColor BackgroundColor() const { return m_background; }

    void SetLocked(bool locked);
    bool IsLocked() const { return m_locked; }

    /// From now on every edit by the user parses the text as a number
    /// (an integer unless decimal) and passes number * scale + offset to the
    /// sink. Text that is no number is passed on as 0, as the classic
    /// conversion did.
    void LinkToValue(std::function<void(double)> sink, bool decimal, double scale = 1.0, double offset = 0.0);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void UpdateLook();
    void PassValue(const QString& text);

    QColor m_background;
    bool m_locked = false;
    std::function<void(double)> m_sink;
    bool m_decimal = false;
    double m_scale = 1.0;
    double m_offset = 0.0;
};
