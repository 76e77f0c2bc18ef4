#include "model/lcddotmatrix.h"
#include "model/lcdromtext.h"
#include "model/quickbitmap.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace {

const QRgb kOn = qRgb(121, 228, 254);
const QRgb kOff = qRgb(0, 60, 255);
const QRgb kBackground = qRgb(0, 77, 255);
/// A colour the renderer never paints, so untouched pixels stand out.
const QRgb kSentinel = qRgb(250, 10, 10);

std::string Hex(QRgb colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", unsigned(colour & 0xFFFFFF));
    return text;
}

std::string At(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

QRgb PixelAt(const CQuickBitmap& bitmap, int x, int y)
{
    return bitmap.Image().pixel(x, y) | 0xFF000000u;
}

CQuickBitmap Filled(int width, int height, QRgb colour)
{
    CQuickBitmap bitmap;
    bitmap.Create(width, height, true);
    bitmap.Image().fill(colour);
    return bitmap;
}

CQuickBitmap LcdBitmap(const LcdDotMatrix& lcd, int cols, int rows)
{
    const QSize size = lcd.BitmapSize(cols, rows);
    CQuickBitmap bitmap = Filled(size.width(), size.height(), kSentinel);
    lcd.FillBackground(bitmap);
    return bitmap;
}

/// The colour the cell of a character should have at (dx, dy) from its top
/// left corner: dots of 3 x 3 on a 4-pixel pitch, 3 pixels down from the
/// band's top, everything else background. Lit dots are `lit` unless the
/// cell is inverted.
QRgb ExpectedInCell(const std::array<uint8_t, 8>& glyph, int dx, int dy, bool inverted, QRgb lit)
{
    const int fromFirstDot = dy - 3;
    if (fromFirstDot < 0 || dx >= 20 || fromFirstDot >= 32)
        return kBackground;
    if (dx % 4 == 3 || fromFirstDot % 4 == 3)
        return kBackground;
    const int dotRow = fromFirstDot / 4;
    const int bit = 4 - dx / 4;
    const bool on = (glyph[size_t(dotRow)] >> bit) & 1;
    if (inverted)
        return on ? kOff : kOn;
    return on ? lit : kOff;
}

/// Checks every pixel of one 22 x 34 cell; stops at the first few
/// mismatches so a wrong glyph does not flood the log.
void ExpectCell(
    const CQuickBitmap& bitmap, int row, int column, const std::array<uint8_t, 8>& glyph, bool inverted, QRgb lit = kOn)
{
    int failures = 0;
    for (int dy = 0; dy < 34 && failures < 5; ++dy) {
        for (int dx = 0; dx < 22 && failures < 5; ++dx) {
            const int x = column * 22 + dx;
            const int y = row * 34 + dy;
            const QRgb expected = ExpectedInCell(glyph, dx, dy, inverted, lit);
            const QRgb actual = PixelAt(bitmap, x, y);
            if (actual != expected) {
                ++failures;
                ADD_FAILURE() << "pixel " << At(x, y) << " (cell offset " << At(dx, dy) << ") is " << Hex(actual)
                              << ", expected " << Hex(expected);
            }
        }
    }
}

constexpr std::array<uint8_t, 8> kBlank {};

// --- Geometry ----------------------------------------------------------------

TEST(LcdDotMatrixGeometry, BitmapSizesOfTheTwoDisplays)
{
    const LcdDotMatrix lcd;
    EXPECT_EQ(lcd.BitmapSize(16, 2), QSize(352, 68));
    EXPECT_EQ(lcd.BitmapSize(20, 4), QSize(440, 136));
}

// --- Glyphs ------------------------------------------------------------------

struct GlyphCase {
    const char* name;
    char code;
    int row;
    int column;
    std::array<uint8_t, 8> bytes;
};

class LcdDotMatrixGlyph : public testing::TestWithParam<GlyphCase> { };

TEST_P(LcdDotMatrixGlyph, EveryDotOfTheCellAtItsPlace)
{
    const GlyphCase& c = GetParam();
    const LcdDotMatrix lcd;
    CQuickBitmap bitmap = LcdBitmap(lcd, 20, 4);
    // Blanks before the character put it at its column; they must draw as
    // unlit dots, not be skipped.
    const std::string text = std::string(size_t(c.column), ' ') + c.code;
    lcd.DrawRow(bitmap, c.row, text, -1);

    ExpectCell(bitmap, c.row, c.column, c.bytes, false);
    if (c.column > 0)
        ExpectCell(bitmap, c.row, c.column - 1, kBlank, false);

    // Nothing outside the row's cells may change.
    for (int y = 0; y < bitmap.Height(); ++y) {
        const bool inBand = y >= c.row * 34 && y < (c.row + 1) * 34;
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (inBand && x < (c.column + 1) * 22)
                continue;
            if (PixelAt(bitmap, x, y) != kBackground) {
                ADD_FAILURE() << "pixel " << At(x, y) << " outside the text is " << Hex(PixelAt(bitmap, x, y));
                return;
            }
        }
    }
}

// Windows-1252 characters drawn as the glyphs of their codes in the A00 ROM.
INSTANTIATE_TEST_SUITE_P(RomCodePageA00, LcdDotMatrixGlyph,
    testing::Values(GlyphCase { "A", 'A', 0, 0, { 0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11, 0x00 } },
        GlyphCase { "YenSign", '\xA5', 1, 5, { 0x11, 0x0A, 0x1F, 0x04, 0x1F, 0x04, 0x04, 0x00 } },
        GlyphCase {
            "RightGuillemetIsTheRightArrow", '\xBB', 3, 19, { 0x00, 0x04, 0x02, 0x1F, 0x02, 0x04, 0x00, 0x00 } },
        GlyphCase { "LeftGuillemetIsTheLeftArrow", '\xAB', 2, 7, { 0x00, 0x04, 0x08, 0x1F, 0x08, 0x04, 0x00, 0x00 } },
        GlyphCase { "LowerG", 'g', 1, 1, { 0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E, 0x00 } },
        GlyphCase { "LowerP", 'p', 3, 12, { 0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10, 0x00 } },
        GlyphCase {
            "DegreeSignIsTheSmallRingTopLeft", '\xB0', 0, 4, { 0x1C, 0x14, 0x1C, 0x00, 0x00, 0x00, 0x00, 0x00 } },
        GlyphCase { "AUmlaut", '\xE4', 1, 2, { 0x0A, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F, 0x00 } },
        // A 5 x 10 glyph: its descender reaches into the eighth row.
        GlyphCase {
            "SharpSIsTheBetaWithItsDescender", '\xDF', 2, 3, { 0x00, 0x00, 0x0E, 0x11, 0x1E, 0x11, 0x1E, 0x10 } },
        GlyphCase { "MicroSign", '\xB5', 3, 0, { 0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x1D, 0x10 } },
        GlyphCase { "MiddleDot", '\xB7', 0, 15, { 0x00, 0x00, 0x00, 0x0C, 0x0C, 0x00, 0x00, 0x00 } },
        GlyphCase { "DivisionSign", '\xF7', 1, 9, { 0x00, 0x04, 0x00, 0x1F, 0x00, 0x04, 0x00, 0x00 } }),
    [](const testing::TestParamInfo<GlyphCase>& info) { return std::string(info.param.name); });

TEST(LcdDotMatrixDrawRow, CaretColumnShowsItsCharacterInverted)
{
    const std::array<uint8_t, 8> a { 0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11, 0x00 };
    const LcdDotMatrix lcd;
    CQuickBitmap bitmap = LcdBitmap(lcd, 16, 2);
    lcd.DrawRow(bitmap, 1, "AAA", 1);
    ExpectCell(bitmap, 1, 0, a, false);
    ExpectCell(bitmap, 1, 1, a, true);
    ExpectCell(bitmap, 1, 2, a, false);
}

TEST(LcdDotMatrixDrawRow, MarkedCellsLightTheirDotsInTheMarksColour)
{
    const std::array<uint8_t, 8> a { 0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11, 0x00 };
    const LcdDotMatrix lcd;
    // Each marked colour must tell apart from the normal dots and from the
    // caret's inverse, which lights the dots in the unlit colour.
    for (const QRgb marked : { lcd.m_fieldColour, lcd.m_warningColour }) {
        EXPECT_NE(Hex(marked), Hex(kOn));
        EXPECT_NE(Hex(marked), Hex(kOff));
        EXPECT_NE(Hex(marked), Hex(kBackground));
    }
    EXPECT_NE(Hex(lcd.m_fieldColour), Hex(lcd.m_warningColour));

    CQuickBitmap bitmap = LcdBitmap(lcd, 16, 2);
    const LcdCellMark marks[] = { LcdCellMark::Field, LcdCellMark::Warning, LcdCellMark::None, LcdCellMark::Field };
    // The marks end before the last A, which stays unmarked.
    lcd.DrawRow(bitmap, 1, "AAAAA", 3, marks);
    struct Cell {
        const char* what;
        bool inverted;
        QRgb lit;
    };
    const Cell cells[] = {
        { "field", false, lcd.m_fieldColour },
        { "warning", false, lcd.m_warningColour },
        { "unmarked", false, kOn },
        { "the caret on a field cell is inverted as anywhere", true, kOn },
        { "beyond the marks", false, kOn },
    };
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE(cells[column].what);
        ExpectCell(bitmap, 1, column, a, cells[column].inverted, cells[column].lit);
    }
}

TEST(LcdDotMatrixDrawRow, CharactersTheRomLacksShowAsBlanks)
{
    const std::array<uint8_t, 8> a { 0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11, 0x00 };
    const LcdDotMatrix lcd;
    CQuickBitmap bitmap = LcdBitmap(lcd, 16, 2);
    // Every cell first gets a glyph, so blanks afterwards prove the row was
    // drawn again rather than left alone.
    lcd.DrawRow(bitmap, 0, "AAAAAAA", -1);
    // The ROM has ¥ at 0x5C and arrows at 0x7E and 0x7F, so neither the
    // backslash, the tilde nor DEL shows, and a control byte never reaches the
    // user-defined characters.
    const std::string text { '\\', '~', '\x7F', '\x00', '\x80', '\xC4', 'A' };
    lcd.DrawRow(bitmap, 0, text, 2);
    for (int column = 0; column < 6; ++column) {
        SCOPED_TRACE("byte " + std::to_string(int(static_cast<unsigned char>(text[size_t(column)]))));
        ExpectCell(bitmap, 0, column, kBlank, column == 2);
    }
    ExpectCell(bitmap, 0, 6, a, false);
}

TEST(LcdDotMatrixGlyphs, EveryCharacterTheRomShowsHasAGlyph)
{
    for (int byte = 0; byte < 256; ++byte) {
        const std::optional<uint8_t> code = LcdRomCode(static_cast<char>(byte));
        if (code) {
            EXPECT_NE(LcdDotMatrix::Glyph(*code), nullptr) << "byte " << byte << ", ROM code " << int(*code);
        }
    }
    EXPECT_NE(LcdDotMatrix::Glyph(' '), nullptr) << "the blank that stands for a lacking character";
}

// --- Bands, clipping, blending -------------------------------------------------

TEST(LcdDotMatrixDrawRow, FillsOnlyTheBandUnderTheTextUnlessFillWhole)
{
    for (const bool fillWhole : { false, true }) {
        SCOPED_TRACE(fillWhole ? "fill whole" : "band only");
        LcdDotMatrix lcd;
        lcd.m_fillWhole = fillWhole;
        CQuickBitmap bitmap = Filled(352, 136, kSentinel);
        lcd.DrawRow(bitmap, 1, "AB", -1);
        int wrong = 0;
        for (int y = 0; y < bitmap.Height() && wrong < 5; ++y) {
            for (int x = 0; x < bitmap.Width() && wrong < 5; ++x) {
                const bool underText = y >= 34 && y < 68 && x < 44;
                const bool touched = PixelAt(bitmap, x, y) != kSentinel;
                if (touched != (underText || fillWhole)) {
                    ++wrong;
                    ADD_FAILURE() << "pixel " << At(x, y) << (touched ? " was painted" : " was left alone");
                }
            }
        }
        if (fillWhole) {
            EXPECT_EQ(Hex(PixelAt(bitmap, 300, 120)), Hex(kBackground));
        }
    }
}

TEST(LcdDotMatrixDrawRow, RowInATooSmallImageIsCutNotWrapped)
{
    // The same row drawn into a full-size image is the reference: the small
    // image must hold exactly its top-left crop. A renderer that wrapped
    // would put the right part of the row at the start of the next line.
    struct Case {
        int width;
        int height;
        int row;
    };
    const Case cases[] = { { 30, 50, 1 }, { 1, 1, 0 }, { 351, 67, 1 }, { 100, 20, 3 }, { 45, 136, 2 } };
    const std::string text = "AB\xBBg\xB0"
                             "p";
    for (const Case& c : cases) {
        SCOPED_TRACE(
            "image " + std::to_string(c.width) + " x " + std::to_string(c.height) + ", row " + std::to_string(c.row));
        const LcdDotMatrix lcd;
        CQuickBitmap reference = Filled(440, 170, kSentinel);
        lcd.DrawRow(reference, c.row, text, 1);
        CQuickBitmap small = Filled(c.width, c.height, kSentinel);
        lcd.DrawRow(small, c.row, text, 1);
        ASSERT_EQ(small.Width(), c.width);
        ASSERT_EQ(small.Height(), c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(Hex(PixelAt(small, x, y)), Hex(PixelAt(reference, x, y))) << At(x, y);
    }
}

TEST(LcdDotMatrixDrawRow, EmptyBitmapIsLeftAlone)
{
    const LcdDotMatrix lcd;
    CQuickBitmap empty;
    lcd.DrawRow(empty, 0, "A", 0);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(LcdDotMatrixDrawRow, OpacityBelowOneBlendsOverWhatIsThere)
{
    // Fills blend with weight 0.5, dots with 0.25 over the blended fill.
    const QRgb under = qRgb(200, 0, 0);
    LcdDotMatrix lcd;
    lcd.m_opacity = 0.5;
    CQuickBitmap bitmap = Filled(352, 68, under);
    lcd.DrawRow(bitmap, 0, "A", -1);

    auto mix = [](QRgb over, QRgb below, double weight) {
        return QColor::fromRgbF(float(qRed(below) + (qRed(over) - qRed(below)) * weight) / 255,
            float(qGreen(below) + (qGreen(over) - qGreen(below)) * weight) / 255,
            float(qBlue(below) + (qBlue(over) - qBlue(below)) * weight) / 255);
    };
    const QColor fill = mix(kBackground, under, 0.5);
    // Dots blend over the fill as it was stored, rounded to whole values.
    const QRgb storedFill = PixelAt(bitmap, 3, 3);
    struct Probe {
        const char* what;
        int x;
        int y;
        QColor expected;
    };
    // 'A' starts with 0x0E: dot row 0 has bit 4 clear and bit 3 set.
    const Probe probes[] = {
        { "gap above the dots", 5, 1, fill },
        { "gap between dots", 3, 3, fill },
        { "unlit dot", 1, 4, mix(kOff, storedFill, 0.25) },
        { "lit dot", 5, 4, mix(kOn, storedFill, 0.25) },
        { "beyond the text", 30, 10, QColor(under) },
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const QColor actual(PixelAt(bitmap, p.x, p.y));
        EXPECT_NEAR(actual.red(), p.expected.red(), 1);
        EXPECT_NEAR(actual.green(), p.expected.green(), 1);
        EXPECT_NEAR(actual.blue(), p.expected.blue(), 1);
    }
}

} // namespace
