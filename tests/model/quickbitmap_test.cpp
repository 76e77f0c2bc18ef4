/*
 * Tests CQuickBitmap in three ways: loading it from packed RGB triples, from Create or from a
 * file; drawing it onto a QPainter at its own size or another; and resampling it in place. Test
 * pictures are built with FromRgb. They are drawn onto canvases filled beforehand with a sentinel
 * colour, so any pixel that still holds it shows where painting did not reach. The last test
 * compares Resample with a separate two-pass bilinear filter on premultiplied ARGB, channel by
 * channel, so rounding errors or carries between channels show up.
 */
#include "model/quickbitmap.h"
#include "platform/programfolder.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace {

// No drawing test paints this colour, so a canvas pixel that still equals it was not painted.
const QRgb kSentinel = qRgb(1, 2, 3);

// Formats a QRgb as eight upper-case hex digits, alpha first, so a failed comparison prints e.g.
// #FF0A141E for qRgb(10, 20, 30) instead of a bare integer; 16 bytes hold the '#', eight digits
// and the terminator.
std::string Hex(QRgb colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%08X", unsigned(colour));
    return text;
}

// Pixel position text for failure messages, e.g. "(2, 1)".
std::string At(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

/// A picture from top-down RGB triples.
CQuickBitmap FromRgb(const std::vector<QRgb>& pixels, int width, int height)
{
    // Each QRgb becomes three bytes, red, green and blue, and its alpha is dropped; callers pass
    // width × height pixels listed row by row from the top left.
    std::vector<uint8_t> bytes;
    for (const QRgb p : pixels) {
        bytes.push_back(uint8_t(qRed(p)));
        bytes.push_back(uint8_t(qGreen(p)));
        bytes.push_back(uint8_t(qBlue(p)));
    }
    CQuickBitmap bitmap;
    bitmap.LoadRGB(bytes.data(), width, height);
    return bitmap;
}

// The canvas starts fully in the sentinel colour, so ExpectPaintedExactly can tell painted pixels
// apart.
QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kSentinel);
    return image;
}

// Forcing the alpha byte to FF lets a pixel read back compare with qRgb values whatever the canvas
// stores there.
QRgb Opaque(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

/// Every pixel of the canvas outside the rectangle is still the sentinel,
/// every pixel inside is not.
void ExpectPaintedExactly(const QImage& canvas, const QRect& area)
{
    // An ASSERT inside a void helper returns from the helper on the first wrong pixel, so a bad
    // draw logs one failure rather than one per pixel.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            ASSERT_EQ(Opaque(canvas, x, y) != kSentinel, area.contains(x, y)) << At(x, y);
}

// --- Loading -------------------------------------------------------------------

TEST(QuickBitmapLoad, LoadRgbTakesTheFirstTripleAsTheTopLeftPixel)
{
    // Two rows of three: pixel (x, y) is pixels[y * 3 + x], so (1, 1) is the green one at index 4.
    const std::vector<QRgb> pixels {
        qRgb(10, 20, 30), qRgb(40, 50, 60), qRgb(70, 80, 90), //
        qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), //
    };
    const CQuickBitmap bitmap = FromRgb(pixels, 3, 2);
    ASSERT_FALSE(bitmap.IsEmpty());
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    // LoadRGB's pixels must also be opaque, because qRgb sets alpha to FF and the hex strings
    // compare all four bytes.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(Hex(bitmap.Image().pixel(x, y)), Hex(pixels[size_t(y * 3 + x)])) << At(x, y);
}

TEST(QuickBitmapLoad, CreateGivesAPictureOfZeros)
{
    // A default-constructed bitmap is empty until Create gives it a size.
    CQuickBitmap bitmap;
    EXPECT_TRUE(bitmap.IsEmpty());
    bitmap.Create(4, 3);
    ASSERT_EQ(bitmap.Image().size(), QSize(4, 3));
    // Every pixel must be exactly 0, alpha included.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(bitmap.Image().pixel(x, y), 0u) << At(x, y);
}

TEST(QuickBitmapLoad, LoadFileOfAMissingPathLeavesItEmpty)
{
    // A fresh temporary directory makes sure missing.png does not exist.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Starting from a loaded 1 × 1 picture shows that a failed load clears the earlier content.
    CQuickBitmap bitmap = FromRgb({ qRgb(1, 1, 1) }, 1, 1);
    EXPECT_FALSE(bitmap.LoadFile(dir.filePath(QStringLiteral("missing.png"))));
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_EQ(bitmap.Width(), 0);
}

TEST(QuickBitmapLoad, LoadFileReadsAModulePicture)
{
    CQuickBitmap bitmap;
    // Relies on the program folder holding this module picture at 190 × 85.
    ASSERT_TRUE(bitmap.LoadFile(ProgramFolder() + QStringLiteral("/Modules/1602img.png")));
    EXPECT_EQ(bitmap.Width(), 190);
    EXPECT_EQ(bitmap.Height(), 85);
}

// --- Drawing -----------------------------------------------------------------

TEST(QuickBitmapDraw, AtItsOwnSizeCopiesOneToOne)
{
    // Three rows of two distinct colours, white and black among them, so any swapped, flipped or
    // shifted pixel shows.
    const std::vector<QRgb> pixels {
        qRgb(200, 0, 0), qRgb(0, 200, 0), //
        qRgb(0, 0, 200), qRgb(90, 90, 90), //
        qRgb(255, 255, 255), qRgb(0, 0, 0), //
    };
    const CQuickBitmap bitmap = FromRgb(pixels, 2, 3);
    // Draw at the bitmap's own size and CopyTo must give the same pixels; each pass paints on a
    // fresh canvas.
    for (const bool copy : { false, true }) {
        SCOPED_TRACE(copy ? "CopyTo" : "Draw");
        QImage canvas = Canvas(12, 10);
        {
            // The painter lives in its own block so that painting ends before the pixels are read.
            QPainter painter(&canvas);
            if (copy)
                bitmap.CopyTo(painter, 5, 4);
            else
                bitmap.Draw(painter, 5, 4, 2, 3);
        }
        // Both calls put the top left corner at (5, 4) and cover exactly 2 × 3 pixels.
        ExpectPaintedExactly(canvas, QRect(5, 4, 2, 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(Hex(Opaque(canvas, 5 + x, 4 + y)), Hex(pixels[size_t(y * 2 + x)])) << At(x, y);
    }
}

TEST(QuickBitmapDraw, AtAnotherSizeStretchesSmoothly)
{
    // Red on the left, blue on the right: a smooth stretch gives blended
    // pixels between them and keeps the ends.
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    // Each row is red then blue, so every row holds the same horizontal step.
    const CQuickBitmap bitmap = FromRgb({ red, blue, red, blue }, 2, 2);
    struct Case {
        int width;
        int height;
    };
    // Drawn repeatedly at changing sizes: a picture kept from an earlier
    // stretch must not be drawn at the wrong size.
    const Case cases[] = { { 16, 4 }, { 16, 4 }, { 8, 6 }, { 1, 1 }, { 16, 4 } };
    // At every size the whole target rectangle is painted and nothing outside it, even at 1 × 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        QImage canvas = Canvas(24, 12);
        {
            QPainter painter(&canvas);
            bitmap.Draw(painter, 3, 2, c.width, c.height);
        }
        ExpectPaintedExactly(canvas, QRect(3, 2, c.width, c.height));
        // Only the 1 × 1 case is too narrow to check a gradient, so it is checked for coverage
        // alone.
        if (c.width < 8)
            continue;
        // The canvas row through the middle of the drawn area: for 16 × 4 it is 2 + 2 = 4.
        const int middle = 2 + c.height / 2;
        const QColor left(Opaque(canvas, 3, middle));
        const QColor right(Opaque(canvas, 3 + c.width - 1, middle));
        // The end pixels must stay within 55 of the pure source colours.
        EXPECT_GT(left.red(), 200);
        EXPECT_LT(left.blue(), 55);
        EXPECT_GT(right.blue(), 200);
        EXPECT_LT(right.red(), 55);
        int blended = 0;
        // Starts above any channel value so the first pixel always passes the falling check.
        int previousRed = 256;
        for (int x = 0; x < c.width; ++x) {
            const QColor pixel(Opaque(canvas, 3 + x, middle));
            EXPECT_EQ(pixel.green(), 0);
            EXPECT_LE(pixel.red(), previousRed) << "red must fall from left to right";
            previousRed = pixel.red();
            // A pixel with more than 30 of both red and blue is a mix, which a nearest-neighbour
            // stretch never gives.
            if (pixel.red() > 30 && pixel.blue() > 30)
                ++blended;
        }
        EXPECT_GT(blended, 0) << "a stretch without blending is not smooth";
    }
}

TEST(QuickBitmapDraw, NewContentIsDrawnAfterAnEarlierStretch)
{
    // Draws a red 1 × 1 picture stretched to 4 × 4, loads green into the same object and draws
    // again at the same size; reusing the first stretch would leave (2, 2) red.
    CQuickBitmap bitmap = FromRgb({ qRgb(255, 0, 0) }, 1, 1);
    QImage canvas = Canvas(10, 10);
    {
        QPainter painter(&canvas);
        bitmap.Draw(painter, 0, 0, 4, 4);
    }
    EXPECT_EQ(Hex(Opaque(canvas, 2, 2)), Hex(qRgb(255, 0, 0)));
    const uint8_t green[] = { 0, 255, 0 };
    bitmap.LoadRGB(green, 1, 1);
    {
        QPainter painter(&canvas);
        bitmap.Draw(painter, 0, 0, 4, 4);
    }
    EXPECT_EQ(Hex(Opaque(canvas, 2, 2)), Hex(qRgb(0, 255, 0)));
}

// --- Resampling ----------------------------------------------------------------

TEST(QuickBitmapResample, EqualOrNonPositiveSizeChangesNothing)
{
    // Six distinct pixels, for a 3 × 2 picture.
    const std::vector<QRgb> pixels { qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9), qRgb(10, 11, 12), qRgb(13, 14, 15),
        qRgb(16, 17, 18) };
    struct Case {
        int width;
        int height;
    };
    // The bitmap's own size, and any zero or negative width or height, each leave the pixels
    // exactly as they were.
    const Case cases[] = { { 3, 2 }, { 0, 2 }, { 3, 0 }, { -3, 2 }, { 6, -1 }, { 0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Each case gets a fresh bitmap, so one case's Resample cannot affect the next.
        CQuickBitmap bitmap = FromRgb(pixels, 3, 2);
        // copy() takes a deep copy, so the comparison is against the pixels from before Resample.
        const QImage before = bitmap.Image().copy();
        bitmap.Resample(c.width, c.height);
        EXPECT_EQ(bitmap.Image(), before);
    }
    // An empty bitmap stays empty even when it is asked for a positive size.
    CQuickBitmap empty;
    empty.Resample(4, 4);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(QuickBitmapResample, GivesTheSizeAskedAndKeepsAUniformPictureUniform)
{
    struct Case {
        int fromWidth;
        int fromHeight;
        int width;
        int height;
    };
    // The LCD previews shrink to two thirds; the others cover growing, one
    // direction only and a single pixel.
    const Case cases[] = { { 352, 68, 234, 45 }, { 440, 136, 293, 90 }, { 5, 3, 11, 7 }, { 10, 10, 10, 3 },
        { 10, 10, 4, 10 }, { 7, 9, 1, 1 } };
    // A blend of equal pixels is that same pixel, so any rounding bias or carry between channels
    // would change this colour; its channels include both 0 and 255.
    const QRgb colour = qRgb(0, 77, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromWidth) + " x " + std::to_string(c.fromHeight) + " to "
            + std::to_string(c.width) + " x " + std::to_string(c.height));
        CQuickBitmap bitmap
            = FromRgb(std::vector<QRgb>(size_t(c.fromWidth * c.fromHeight), colour), c.fromWidth, c.fromHeight);
        bitmap.Resample(c.width, c.height);
        ASSERT_EQ(bitmap.Width(), c.width);
        ASSERT_EQ(bitmap.Height(), c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(Hex(bitmap.Image().pixel(x, y)), Hex(colour)) << At(x, y);
    }
}

TEST(QuickBitmapResample, BlendsATwoColourStepInBothDirections)
{
    // An 8 x 8 picture, dark in one half and light in the other, shrunk to
    // 5 x 3: across the step the values rise monotonically from the dark to
    // the light colour with a blend in between; along it nothing changes.
    const QRgb dark = qRgb(0, 40, 200);
    const QRgb light = qRgb(240, 200, 0);
    // The same check runs with the step left to right and then top to bottom; the side across the
    // step shrinks to 5 and the other to 3.
    for (const bool vertical : { false, true }) {
        SCOPED_TRACE(vertical ? "step from top to bottom" : "step from left to right");
        std::vector<QRgb> pixels;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pixels.push_back((vertical ? y : x) < 4 ? dark : light);
        CQuickBitmap bitmap = FromRgb(pixels, 8, 8);
        const int width = vertical ? 3 : 5;
        const int height = vertical ? 5 : 3;
        bitmap.Resample(width, height);
        ASSERT_EQ(bitmap.Width(), width);
        ASSERT_EQ(bitmap.Height(), height);

        // across runs over the step and along runs beside it; the pixel lambda maps (across,
        // along) to (x, y), so one loop checks both orientations.
        const int across = vertical ? height : width;
        const int along = vertical ? width : height;
        auto pixel = [&](int a, int b) { return QColor(bitmap.Image().pixel(vertical ? b : a, vertical ? a : b)); };
        // The first output pixel across must be exactly dark and the last exactly light.
        EXPECT_EQ(Hex(pixel(0, 0).rgb()), Hex(dark));
        EXPECT_EQ(Hex(pixel(across - 1, 0).rgb()), Hex(light));
        int blended = 0;
        for (int a = 0; a < across; ++a) {
            const QColor first = pixel(a, 0);
            EXPECT_EQ(first.alpha(), 255);
            for (int b = 1; b < along; ++b)
                EXPECT_EQ(Hex(pixel(a, b).rgb()), Hex(first.rgb())) << "at " << a << ", " << b;
            // From dark to light, red and green rise and blue falls, so each step across must move
            // that way or stay equal.
            if (a > 0) {
                const QColor before = pixel(a - 1, 0);
                EXPECT_GE(first.red(), before.red());
                EXPECT_GE(first.green(), before.green());
                EXPECT_LE(first.blue(), before.blue());
            }
            if (first.rgb() != dark && first.rgb() != light) {
                ++blended;
                // A bilinear blend mixes both channels in the same proportion.
                const double share = double(first.red()) / 240;
                EXPECT_NEAR(first.green(), 40 + share * 160, 2);
                EXPECT_NEAR(first.blue(), 200 - share * 200, 2);
            }
        }
        EXPECT_GT(blended, 0);
    }
}

} // namespace

TEST(QuickBitmapResample, MatchesABilinearFilterComputedChannelByChannel)
{
    // Every channel of every output pixel, alpha too, as a plain two-pass
    // bilinear filter would give it, on pictures of random bright and dark
    // pixels where any carry between channels would show.
    struct Case {
        int fromWidth;
        int fromHeight;
        int width;
        int height;
    };
    // Shrinking, growing and mixed directions, at ratios that do not divide evenly, so the taps
    // have fractional weights.
    const Case cases[] = { { 33, 17, 22, 11 }, { 5, 4, 13, 9 }, { 16, 16, 7, 23 } };
    // Maps the centre of output index i back to the source as (i + 0.5) × from / to − 0.5, clamped
    // to [0, from − 1], and returns the two neighbouring source indices and the far one's weight
    // in 256ths. From 33 to 22, i = 1 gives 1.75, so (1, 2, 192).
    auto taps = [](int from, int to, int i) {
        const double centre = std::clamp((i + 0.5) * from / to - 0.5, 0.0, double(from - 1));
        const int near = int(centre);
        return std::tuple(near, std::min(near + 1, from - 1), int((centre - near) * 256 + 0.5));
    };
    // Weighted average in 256ths, rounded to nearest by the + 128: p = 0, q = 255, w = 192 gives
    // 49088 >> 8 = 191.
    auto mix = [](int p, int q, int w) { return (p * (256 - w) + q * w + 128) >> 8; };
    // A fixed seed makes every run draw the same pictures.
    uint32_t seed = 20261214;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromWidth) + " x " + std::to_string(c.fromHeight) + " to "
            + std::to_string(c.width) + " x " + std::to_string(c.height));
        // In premultiplied ARGB no colour channel may exceed alpha; the values below keep to that.
        QImage source(c.fromWidth, c.fromHeight, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < c.fromHeight; ++y)
            for (int x = 0; x < c.fromWidth; ++x) {
                // One linear congruential step per pixel; the channels are taken from its higher
                // bits.
                seed = seed * 1664525u + 1013904223u;
                // Alpha comes from the top byte with its top bit forced, so it runs from 128 to
                // 255.
                const int alpha = (seed >> 24) | 0x80;
                // Red and green are each 0 or the full alpha, and blue runs from 0 to alpha.
                // Extremes next to each other make any carry into the next channel show. Writing
                // through scanLine stores the word unchanged.
                reinterpret_cast<QRgb*>(source.scanLine(y))[x]
                    = qRgba(alpha * ((seed >> 8) & 1), alpha * ((seed >> 9) & 1), (seed >> 10) % (alpha + 1), alpha);
            }
        // Horizontal then vertical, each channel on its own.
        std::vector<std::array<int, 4>> rows(size_t(c.width * c.fromHeight));
        // First pass: each source row is resampled to the output width, with the four channels
        // kept as separate ints.
        for (int y = 0; y < c.fromHeight; ++y)
            for (int x = 0; x < c.width; ++x) {
                const auto [near, far, w] = taps(c.fromWidth, c.width, x);
                const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
                const QRgb a = line[near];
                const QRgb b = line[far];
                rows[size_t(y * c.width + x)] = { mix(qRed(a), qRed(b), w), mix(qGreen(a), qGreen(b), w),
                    mix(qBlue(a), qBlue(b), w), mix(qAlpha(a), qAlpha(b), w) };
            }
        CQuickBitmap bitmap;
        // Assigning through Image() hands the premultiplied source straight to Resample.
        bitmap.Image() = source;
        bitmap.Resample(c.width, c.height);
        ASSERT_EQ(bitmap.Width(), c.width);
        ASSERT_EQ(bitmap.Height(), c.height);
        // Second pass: the first pass's rows are resampled vertically, and each result is compared
        // with the bitmap's pixel.
        for (int y = 0; y < c.height; ++y) {
            const auto [near, far, w] = taps(c.fromHeight, c.height, y);
            for (int x = 0; x < c.width; ++x) {
                const auto& a = rows[size_t(near * c.width + x)];
                const auto& b = rows[size_t(far * c.width + x)];
                const QRgb expected = qRgba(mix(a[0], b[0], w), mix(a[1], b[1], w), mix(a[2], b[2], w), mix(a[3], b[3], w));
                // Reads the stored word itself, to match the premultiplied expectation.
                const QRgb actual = reinterpret_cast<const QRgb*>(bitmap.Image().constScanLine(y))[x];
                ASSERT_EQ(Hex(actual), Hex(expected)) << At(x, y);
            }
        }
    }
}
