/*
 * Paints character LCD rows into a bitmap as grids of square dots. Each row first clears its band,
 * or the whole bitmap, with the background. It then maps every character to a glyph and fills one
 * dot-sized square per glyph bit in the lit or unlit colour. All painting goes through Fill, which
 * clips to the image and blends when the weight is below 1, so partial opacity lets a row draw
 * over what is already there.
 */
#include "model/lcddotmatrix.h"

#include "model/lcdromtext.h"
#include "model/quickbitmap.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

QRgb Blend(QRgb over, QRgb under, double weight)
{
    // Each channel moves from under toward over by weight: at 0.5, 255 over 0 gives lround(127.5)
    // = 128.
    auto mix = [weight](int top, int bottom) { return int(std::lround(bottom + (top - bottom) * weight)); };
    return qRgb(mix(qRed(over), qRed(under)), mix(qGreen(over), qGreen(under)), mix(qBlue(over), qBlue(under)));
}

} // namespace

void LcdDotMatrix::Fill(
    CQuickBitmap& bitmap, int left, int top, int width, int height, QRgb colour, double weight) const
{
    QImage& image = bitmap.Image();
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    // Clipping here lets callers pass dots and bands that reach past the bitmap's edges; an empty
    // overlap draws nothing.
    const int x1 = std::min(left + width, image.width());
    const int y1 = std::min(top + height, image.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    // One access to the pixels per fill: each scanLine() call checks whether
    // the image must be detached, and a row draws 320 dots.
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    // The stride counts QRgb pixels per scan line, which takes four bytes per pixel as given.
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (int y = y0; y < y1; ++y) {
        QRgb* row = pixels + y * stride;
        for (int x = x0; x < x1; ++x)
            row[x] = weight >= 1.0 ? colour : Blend(colour, row[x], weight);
    }
}

QRgb LcdDotMatrix::LitColour(LcdCellMark mark) const
{
    switch (mark) {
    case LcdCellMark::Field: return m_fieldColour;
    case LcdCellMark::Warning: return m_warningColour;
    case LcdCellMark::None: break;
    }
    // An unmarked cell uses the normal lit colour.
    return m_onColour;
}

void LcdDotMatrix::FillBackground(CQuickBitmap& bitmap) const
{
    Fill(bitmap, 0, 0, bitmap.Width(), bitmap.Height(), m_background, 1.0);
}

void LcdDotMatrix::DrawRow(
    CQuickBitmap& bitmap, int row, std::string_view text, int caretColumn, std::span<const LcdCellMark> marks) const
{
    std::string codes;
    codes.reserve(text.size());
    for (const char c : text)
        codes += static_cast<char>(LcdRomCode(c).value_or(' '));
    DrawRomRow(bitmap, row, codes, caretColumn, marks);
}

void LcdDotMatrix::DrawRomRow(
    CQuickBitmap& bitmap, int row, std::string_view codes, int caretColumn, std::span<const LcdCellMark> marks) const
{
    if (bitmap.IsEmpty())
        return;
    // With default sizes a row is 34 pixels high, so row 1 starts at y = 34.
    const int bandTop = row * RowHeight();
    if (m_fillWhole)
        Fill(bitmap, 0, 0, bitmap.Width(), bitmap.Height(), m_background, m_opacity);
    else
        Fill(bitmap, 0, bandTop, int(codes.size()) * CharAdvance(), RowHeight(), m_background, m_opacity);

    // Dots use the square of the opacity, so at 0.5 the fill blends at 0.5 and each dot at 0.25.
    const double dotWeight = m_opacity * m_opacity;
    for (size_t column = 0; column < codes.size(); ++column) {
        const auto code = static_cast<unsigned char>(codes[column]);
        // Codes 0 to 15 take user glyphs by their low three bits, so 9 shows glyph 1; without
        // m_userGlyphs they go to Glyph, and a null glyph leaves only the background fill in the
        // cell.
        const uint8_t* glyph = code < 16 && m_userGlyphs ? (*m_userGlyphs)[code & 7].data() : Glyph(code);
        if (!glyph)
            continue;
        const bool inverted = int(column) == caretColumn;
        const LcdCellMark mark = column < marks.size() ? marks[column] : LcdCellMark::None;
        // At the caret the lit and unlit colours swap, and any mark's colour is not used.
        const QRgb lit = inverted ? m_offColour : LitColour(mark);
        const QRgb unlit = inverted ? m_onColour : m_offColour;
        const int charLeft = int(column) * CharAdvance();
        for (int dotRow = 0; dotRow < 8; ++dotRow) {
            // Dots start 3 pixels below the band's top and step by Pitch(); bit 4 is the leftmost
            // column, so in column 2 with defaults bit 4 sits at x = 44 and bit 0 at x = 60.
            const int top = bandTop + 3 + dotRow * Pitch();
            for (int bit = 4; bit >= 0; --bit) {
                const int left = charLeft + (4 - bit) * Pitch();
                Fill(bitmap, left, top, m_dotSize, m_dotSize, (glyph[dotRow] >> bit) & 1 ? lit : unlit, dotWeight);
            }
        }
    }
}
