#pragma once

#include <QRgb>
#include <QSize>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class CQuickBitmap;

/// What a cell's lit dots tell besides the character: the screen previews
/// mark the cells a field owns, and the screen designer a `{` that opens no
/// field.
enum class LcdCellMark : uint8_t { None, Field, Warning };

/// Paints text as the 5 x 8 dot characters of an HD44780 character LCD: the
/// one place that defines how the target display looks, shared by the block
/// previews, the screen designer and the menu editor.
class LcdDotMatrix {
public:
    int m_dotSize = 3;
    int m_dotGap = 1;
    /// Extra pixels between characters and between rows.
    int m_charGap = 2;
    QRgb m_onColour = qRgb(121, 228, 254);
    QRgb m_offColour = qRgb(0, 60, 255);
    QRgb m_background = qRgb(0, 77, 255);
    /// Lit dots of a field's cells: yellow stays apart from the cyan dots for
    /// red-green colour-blind eyes too, where a green or red shift would not;
    /// fully saturated, as the canvas shrinks the dots into the blue and a
    /// paler yellow fades to grey there.
    QRgb m_fieldColour = qRgb(255, 220, 0);
    /// Lit dots of a `{` that opens no field: a soft red, darker than the
    /// field's yellow for eyes that see little red.
    QRgb m_warningColour = qRgb(255, 96, 96);
    /// Below 1, dots blend over what is there with weight opacity², fills
    /// with weight opacity.
    double m_opacity = 1.0;
    /// Drawing a row first fills the whole bitmap instead of the row's band.
    bool m_fillWhole = false;
    /// The user-defined characters (codes 0 to 7, and 8 to 15 that show the
    /// same) as a controller's CGRAM holds them: 8 dot rows each, top
    /// first, bit 4 leftmost. Without them those cells stay blank.
    const std::array<std::array<uint8_t, 8>, 8>* m_userGlyphs = nullptr;

    int Pitch() const { return m_dotSize + m_dotGap; }
    int CharAdvance() const { return 5 * Pitch() + m_charGap; }
    int RowHeight() const { return 8 * Pitch() + m_charGap; }
    QSize BitmapSize(int cols, int rows) const { return { cols * CharAdvance(), rows * RowHeight() }; }

    void FillBackground(CQuickBitmap& bitmap) const;
    /// Draws Windows-1252 text into text row `row` as the display shows it:
    /// each character through its code in the display's ROM (LcdRomCode), a
    /// character the ROM lacks as a blank. The character at caretColumn is
    /// shown inverted (-1 for none); dots outside the bitmap are skipped.
    /// Lit dots of a cell marked in `marks` (one per character; cells beyond
    /// it are unmarked) take the mark's colour, except at the caret, which
    /// is inverted as everywhere.
    void DrawRow(CQuickBitmap& bitmap, int row, std::string_view text, int caretColumn,
        std::span<const LcdCellMark> marks = {}) const;

    /// DrawRow for text already in the display's ROM codes, as a simulated
    /// controller holds it; a user-defined character comes from
    /// m_userGlyphs, and leaves its cell blank without them.
    void DrawRomRow(CQuickBitmap& bitmap, int row, std::string_view codes, int caretColumn = -1,
        std::span<const LcdCellMark> marks = {}) const;

    /// The 8 dot rows of a ROM code, top first, bit 4 leftmost; null for
    /// codes without a glyph here (the user-defined characters, and codes
    /// no Windows-1252 character maps to).
    static const uint8_t* Glyph(unsigned char romCode);

private:
    QRgb LitColour(LcdCellMark mark) const;
    void Fill(CQuickBitmap& bitmap, int left, int top, int width, int height, QRgb colour, double weight) const;
};
