#pragma once

#include <QByteArray>
#include <QVector>
#include <QWidget>

#include <array>
#include <cstdint>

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
    /// A user-defined character (0 to 7) as the controller's CGRAM holds
    /// it: 8 dot rows, top first, bit 4 leftmost.
    void SetUserCharacter(int code, const QByteArray& dots);
    /// Power-on: every user-defined character blank.
    void ClearUserCharacters();
    void SetBacklight(bool on);
    void SetDisplayOn(bool on);
    int Columns() const { return m_columns; }
    int Rows() const { return int(m_rows.size()); }
    /// A row's ROM codes as last set.
    QByteArray Row(int row) const { return m_rows.value(row); }

    /// Where the last paint put the dot matrix, inside the bezel.
    QRect GlassRect() const { return m_glass; }

    /// As wide as the room allows, as high as the glass's proportions
    /// want for that width.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The glass is as high as its width wants.
    void KeepProportions();

    int m_columns = 16;
    QVector<QByteArray> m_rows;
    std::array<std::array<uint8_t, 8>, 8> m_userGlyphs {};
    bool m_backlight = false;
    bool m_displayOn = false;
    QRect m_glass;
};
