/*
 * Keeps a character LCD's state (its columns, rows of ROM codes, eight user glyphs and the
 * backlight and display flags) and repaints only when a setter changes something. Each paint
 * renders the whole matrix through an LcdDotMatrix into a bitmap at its native size, then scales
 * it into the widget inside a fixed bezel and records where it was drawn. Height follows width:
 * heightForWidth takes it from the bitmap's proportions, and KeepProportions makes it the minimum
 * height after each resize or size change.
 */
#include "panels/lcdglass.h"

#include "model/lcddotmatrix.h"
#include "model/quickbitmap.h"

#include <QPainter>

namespace {

const int kBezel = 10;

} // namespace

CLcdGlass::CLcdGlass(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("lcdGlass"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Tells layouts to ask heightForWidth rather than use a fixed height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    SetSize(16, 2);
}

void CLcdGlass::SetSize(int columns, int rows)
{
    m_columns = qBound(1, columns, 40);
    // Sizes are clamped and every row restarts as spaces: SetSize(0, 9) gives 1 column and 4 rows.
    m_rows = QVector<QByteArray>(qBound(1, rows, 4), QByteArray(m_columns, ' '));
    KeepProportions();
    updateGeometry();
    update();
}

void CLcdGlass::SetRow(int row, const QByteArray& codes)
{
    // Rows outside the display and unchanged codes are ignored, with no repaint.
    if (row < 0 || row >= m_rows.size() || m_rows[row] == codes)
        return;
    m_rows[row] = codes;
    update();
}

void CLcdGlass::SetUserCharacter(int code, const QByteArray& dots)
{
    if (code < 0 || code > 7)
        return;
    std::array<uint8_t, 8> glyph {};
    for (int row = 0; row < 8 && row < dots.size(); ++row)
        glyph[size_t(row)] = uint8_t(dots[row]) & 0x1F;
    if (glyph != m_userGlyphs[size_t(code)]) {
        m_userGlyphs[size_t(code)] = glyph;
        update();
    }
}

void CLcdGlass::ClearUserCharacters()
{
    m_userGlyphs = {};
    update();
}

void CLcdGlass::SetBacklight(bool on)
{
    if (m_backlight != on) {
        m_backlight = on;
        update();
    }
}

void CLcdGlass::SetDisplayOn(bool on)
{
    if (m_displayOn != on) {
        m_displayOn = on;
        update();
    }
}

QSize CLcdGlass::sizeHint() const
{
    LcdDotMatrix matrix;
    return matrix.BitmapSize(m_columns, Rows()) + QSize(2 * kBezel, 2 * kBezel);
}

QSize CLcdGlass::minimumSizeHint() const
{
    // Small enough for a narrow pane; the glass grows with the room.
    const QSize full = sizeHint();
    // A third of the natural width, with the height its proportions need.
    return { full.width() / 3, heightForWidth(full.width() / 3) };
}

void CLcdGlass::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    KeepProportions();
}

void CLcdGlass::KeepProportions()
{
    // The width is the room across; the height follows it, taken from
    // whatever is below in the pane rather than shrinking the glass.
    const int wanted = heightForWidth(width());
    if (minimumHeight() != wanted)
        setMinimumHeight(wanted);
}

int CLcdGlass::heightForWidth(int width) const
{
    LcdDotMatrix matrix;
    const QSize size = matrix.BitmapSize(m_columns, Rows());
    const int glassWidth = qMax(1, width - 2 * kBezel);
    // For a bitmap of 200 × 50 and a width of 420, the glass is 400 wide, so the height is 400 ×
    // 50 / 200 + 20 = 120.
    return glassWidth * size.height() / qMax(1, size.width()) + 2 * kBezel;
}

void CLcdGlass::paintEvent(QPaintEvent*)
{
    LcdDotMatrix matrix;
    if (!m_backlight) {
        // Without its backlight the glass stays readable only close up.
        matrix.m_onColour = qRgb(70, 110, 140);
        matrix.m_offColour = qRgb(12, 22, 60);
        matrix.m_background = qRgb(8, 16, 52);
    }
    matrix.m_userGlyphs = &m_userGlyphs;
    CQuickBitmap bitmap;
    const QSize size = matrix.BitmapSize(m_columns, Rows());
    bitmap.Create(size.width(), size.height(), true);
    matrix.FillBackground(bitmap);
    for (int row = 0; row < Rows(); ++row) {
        // With the display off, spaces are drawn, but the stored rows are kept for when it comes
        // back on.
        const QByteArray codes = m_displayOn ? m_rows[row] : QByteArray(m_columns, ' ');
        matrix.DrawRomRow(bitmap, row, std::string_view(codes.constData(), size_t(codes.size())));
    }

    QPainter painter(this);
    painter.fillRect(rect(), QColor(24, 24, 26));
    const QRect room = rect().adjusted(kBezel, kBezel, -kBezel, -kBezel);
    // The smaller ratio fits both ways: room 400 × 120 for a 200 × 50 bitmap gives min(2.0, 2.4) =
    // 2.0, centred with room to spare above and below.
    const double scale = qMin(double(room.width()) / size.width(), double(room.height()) / size.height());
    const QSize shown(int(size.width() * scale), int(size.height() * scale));
    const QRect target(room.center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
    m_glass = target;
    // Smoothing only when shrinking; enlarged dots stay sharp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1);
    // A 4-pixel margin in the glass's background colour frames the dots.
    painter.fillRect(target.adjusted(-4, -4, 4, 4), QColor(matrix.m_background));
    painter.drawImage(target, bitmap.Image());
}
