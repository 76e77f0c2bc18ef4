#pragma once

#include <QByteArray>
#include <QVector>
#include <QWidget>

/// A character LCD as the simulated controller holds it: its rows of ROM
/// codes drawn by the shared dot-matrix renderer, lit or dark with the
/// backlight, blank while the controller's display is off. Scales to the
/// room it has, keeping the glass's proportions.
class CLcdGlass : public QWidget {
    Q_OBJECT
public:
    explicit CLcdGlass(QWidget* parent = nullptr);

    void SetSize(int columns, int rows);
    void SetRow(int row, const QByteArray& codes);
    void SetBacklight(bool on);
    void SetDisplayOn(bool on);
    int Columns() const { return m_columns; }
    int Rows() const { return int(m_rows.size()); }
    /// A row's ROM codes as last set.
    QByteArray Row(int row) const { return m_rows.value(row); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_columns = 16;
    QVector<QByteArray> m_rows;
    bool m_backlight = false;
    bool m_displayOn = false;
};
