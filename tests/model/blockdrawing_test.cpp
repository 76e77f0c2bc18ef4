/*
 * Checks the drawing helpers by painting into small RGB32 images and comparing pixels. Each test
 * fills a canvas with a known background colour, draws one thing with a QPainter or a raw pixel
 * routine, and then inspects the pixels that changed. It covers label pills, tags and plain
 * labels, connector dots and their labels, link lines and arrow heads, thin polylines, and the
 * cached rounded boxes and dots. A few free helpers turn colours, points and rectangles into text,
 * so that a failure message shows the values that differ. The shape tests change a global caching
 * switch and use a guard object to set it back afterwards.
 */
#include "model/blockdrawing.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/graphicobject.h"
#include "model/linkcurve.h"
#include "model/shapes.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Background colour of most canvases. A pixel counts as painted when it differs from this colour,
// so no shape under test should use it.
const QRgb kSentinel = qRgb(10, 10, 10);
// Outline colour the tests expect around pills and connector dots.
const QColor kOutline(32, 32, 32);

std::string Hex(QRgb colour)
{
    char text[16];
    // Keeps only the low 24 bits, so the alpha byte never shows and the text reads as #RRGGBB.
    std::snprintf(text, sizeof text, "#%06X", unsigned(colour & 0xFFFFFF));
    return text;
}

std::string At(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string RectText(const CRect& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", "
        + std::to_string(r.bottom) + "}";
}

// Format_RGB32 has no transparency, so every pixel starts as exactly `colour` and any change made
// by drawing shows.
QImage Canvas(int width, int height, QRgb colour = kSentinel)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QRgb Pixel(const QImage& image, int x, int y)
{
    // Forces the alpha byte to opaque, so a read pixel compares equal to a qRgb value whatever
    // alpha the image stores.
    return image.pixel(x, y) | 0xFF000000u;
}

bool Inside(const CRect& r, int x, int y)
{
    // Half-open on the right and bottom, matching the exclusive right and bottom edges of CRect
    // used throughout.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

/// The smallest rectangle holding every pixel for which `keep` is true;
/// empty (all zero) when there is none.
CRect BoundsOf(const QImage& image, const std::function<bool(int, int)>& keep)
{
    // Starts inverted, with left and top at the far edge and right and bottom at zero, so that the
    // first kept pixel sets all four sides through min and max.
    CRect bounds { image.width(), image.height(), 0, 0 };
    bool any = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (keep(x, y)) {
                any = true;
                bounds.left = std::min(bounds.left, x);
                bounds.top = std::min(bounds.top, y);
                // Right and bottom are exclusive, so a single kept pixel at (3, 4) gives {3, 4, 4,
                // 5}.
                bounds.right = std::max(bounds.right, x + 1);
                bounds.bottom = std::max(bounds.bottom, y + 1);
            }
    // With nothing kept the inverted start would be meaningless, so an all-zero rectangle is
    // returned instead. Tests compare against CRect {} to mean nothing was drawn.
    return any ? bounds : CRect {};
}

bool Contains(const CRect& outer, const CRect& inner)
{
    // Edges may touch: a rectangle contains itself.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

// --- Pills, tags and plain labels ----------------------------------------------

TEST(BlockDrawingLabels, PillRectIsTenWiderThanTheTextAndHangsBelowTheBottomEdge)
{
    // One PillRect input (text width and rectangle) together with the pill it should give.
    struct Case {
        int textWidth;
        CRect rect;
        CRect pill;
    };
    // Worked example: text width 30 in {100, 50, 200, 80} has centre x 150 and half width (30 +
    // 10) / 2 = 20, which gives 130..170. Vertically the pill runs from 10 above the bottom edge
    // to 6 below it, 70..86. Width 31 gives 41 / 2 = 20 as well, and the left edge 101 still gives
    // centre 150 after integer division.
    const Case cases[] = {
        { 30, { 100, 50, 200, 80 }, { 130, 70, 170, 86 } },
        // An odd width loses its half pixel on each side.
        { 31, { 100, 50, 200, 80 }, { 130, 70, 170, 86 } },
        { 30, { 101, 50, 200, 80 }, { 130, 70, 170, 86 } },
        { 0, { 0, 0, 0, 0 }, { -5, -10, 5, 6 } },
        { 88, { 10, -40, 30, -20 }, { -29, -30, 69, -14 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.textWidth) + " in " + RectText(c.rect));
        const CRect pill = BlockDrawing::PillRect(c.textWidth, c.rect);
        EXPECT_EQ(pill, c.pill) << RectText(pill);
    }
    // Restates the first case as a size: 40 wide (text plus 10) and 16 high.
    const CRect pill = BlockDrawing::PillRect(30, { 100, 50, 200, 80 });
    EXPECT_EQ(pill.Width(), 40);
    EXPECT_EQ(pill.Height(), 16);
}

TEST(BlockDrawingLabels, MeasureLabelUsesTheLabelFontWidth)
{
    const CRect rect { 40, 20, 160, 60 };
    // The empty string is included so that MeasureLabel is also checked on a zero-length label.
    for (const char* text : { "", "GND", "Error: Identical ID", "myFunctionID12" }) {
        SCOPED_TRACE(text);
        const int width = BlockDrawing::TextWidth(text, BlockDrawing::LabelFont());
        // MeasureLabel must equal PillRect fed the width measured in the label font, so measuring
        // and drawing agree on a single font.
        EXPECT_EQ(BlockDrawing::MeasureLabel(text, rect), BlockDrawing::PillRect(width, rect));
    }
    // The small font used for connector labels must be narrower than the label font for the same
    // text.
    EXPECT_LT(BlockDrawing::TextWidth("GND", BlockDrawing::SmallFont()),
        BlockDrawing::TextWidth("GND", BlockDrawing::LabelFont()));
}

TEST(BlockDrawingLabels, DrawLabelPaintsARoundedPillExactlyWhereMeasured)
{
    struct Case {
        const char* text;
        QColor fill;
        CRect rect;
    };
    // Texts without ascenders or descenders keep the glyphs off the pill's
    // top and bottom edges, so the outline can be checked there.
    const Case cases[] = {
        { "ace", QColor(200, 200, 200), { 60, 40, 140, 70 } },
        { "was one more", QColor(175, 104, 101), { 20, 100, 230, 120 } },
        { "", QColor(255, 0, 0), { 100, 20, 101, 21 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QImage image = Canvas(260, 150);
        CRect drawn;
        {
            QPainter painter(&image);
            // The painter is scoped so it ends before the image is read. DrawLabel returns the
            // rectangle it painted, and that must match what MeasureLabel reports without
            // painting.
            drawn = BlockDrawing::DrawLabel(painter, c.text, c.rect, c.fill, Qt::white);
        }
        const CRect pill = BlockDrawing::MeasureLabel(c.text, c.rect);
        ASSERT_EQ(drawn, pill) << RectText(drawn);

        // Every non-background pixel must fall inside the measured pill and fill it exactly.
        // Nothing may spill out, and there may be no gap at its edges.
        const CRect painted = BoundsOf(image, [&](int x, int y) { return Pixel(image, x, y) != kSentinel; });
        EXPECT_EQ(painted, pill) << "painted " << RectText(painted) << ", pill " << RectText(pill);

        // Rounded corners leave the corner pixels alone.
        for (const auto& [x, y] : { std::pair { pill.left, pill.top }, { pill.right - 1, pill.top },
                 { pill.left, pill.bottom - 1 }, { pill.right - 1, pill.bottom - 1 } })
            EXPECT_EQ(Hex(Pixel(image, x, y)), Hex(kSentinel)) << "corner " << At(x, y);

        // In the middle row the rounding has no effect, so the first and last columns are outline
        // and the next ones inward are fill.
        const int middleY = pill.top + pill.Height() / 2;
        EXPECT_EQ(Hex(Pixel(image, pill.left, middleY)), Hex(kOutline.rgb()));
        EXPECT_EQ(Hex(Pixel(image, pill.right - 1, middleY)), Hex(kOutline.rgb()));
        EXPECT_EQ(Hex(Pixel(image, pill.left + 1, middleY)), Hex(c.fill.rgb()));
        EXPECT_EQ(Hex(Pixel(image, pill.right - 2, middleY)), Hex(c.fill.rgb()));
        // Starts 7 pixels in from each end to stay clear of the rounded corners. Along that
        // stretch the top and bottom rows are outline and the row below the top is fill.
        for (int x = pill.left + 7; x < pill.right - 7; ++x) {
            EXPECT_EQ(Hex(Pixel(image, x, pill.top)), Hex(kOutline.rgb())) << At(x, pill.top);
            EXPECT_EQ(Hex(Pixel(image, x, pill.bottom - 1)), Hex(kOutline.rgb())) << At(x, pill.bottom - 1);
            EXPECT_EQ(Hex(Pixel(image, x, pill.top + 1)), Hex(c.fill.rgb())) << At(x, pill.top + 1);
        }

        // Counts near-white pixels to show that the white text landed inside the pill. The 235
        // threshold allows for antialiased glyph edges.
        int textPixels = 0;
        for (int y = pill.top; y < pill.bottom; ++y)
            for (int x = pill.left; x < pill.right; ++x) {
                const QColor p(Pixel(image, x, y));
                if (p.red() > 235 && p.green() > 235 && p.blue() > 235)
                    ++textPixels;
            }
        // An empty label must leave the pill free of any text pixels.
        if (*c.text)
            EXPECT_GT(textPixels, 5) << "white text inside the pill";
        else
            EXPECT_EQ(textPixels, 0);
    }
}

TEST(BlockDrawingLabels, DrawTagIsA32By12BoxAroundTheBottomEdge)
{
    const QColor fill(0, 255, 169);
    const CRect rect { 100, 50, 200, 80 };
    QImage image = Canvas(260, 150);
    {
        QPainter painter(&image);
        BlockDrawing::DrawTag(painter, "SEL", rect, fill, Qt::black);
    }
    // The expected box is 32 by 12, centred on x 150 and on the bottom edge 80: 150 ± 16 gives
    // 134..166, and 80 ± 6 gives 74..86.
    const CRect box { 134, 74, 166, 86 };
    const CRect painted = BoundsOf(image, [&](int x, int y) { return Pixel(image, x, y) != kSentinel; });
    EXPECT_EQ(painted, box) << RectText(painted);
    // A plain box: no outline, no rounding.
    for (int y = box.top; y < box.bottom; ++y) {
        // The leftmost and rightmost columns are fill on every row, including the corners, which
        // shows the tag has neither a border nor rounding.
        EXPECT_EQ(Hex(Pixel(image, box.left, y)), Hex(fill.rgb())) << At(box.left, y);
        EXPECT_EQ(Hex(Pixel(image, box.right - 1, y)), Hex(fill.rgb())) << At(box.right - 1, y);
    }
    // Black text has a low green channel, while the tag's fill has full green, so dark pixels mark
    // the text.
    int dark = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (QColor(Pixel(image, x, y)).green() < 100)
                ++dark;
    EXPECT_GT(dark, 5) << "black text inside the tag";
}

TEST(BlockDrawingLabels, DrawPlainLabelPutsTextAloneInThePillBox)
{
    const CRect rect { 60, 40, 140, 70 };
    QImage image = Canvas(200, 100);
    {
        QPainter painter(&image);
        BlockDrawing::DrawPlainLabel(painter, "PREV", rect, Qt::white);
    }
    // The plain label uses the same box as a pill with the same text, but draws only the text.
    const CRect pill = BlockDrawing::MeasureLabel("PREV", rect);
    const CRect painted = BoundsOf(image, [&](int x, int y) { return Pixel(image, x, y) != kSentinel; });
    ASSERT_NE(painted, CRect {}) << "no text drawn";
    // The text must stay one pixel clear of the box on every side.
    EXPECT_TRUE(Contains({ pill.left + 1, pill.top + 1, pill.right - 1, pill.bottom - 1 }, painted))
        << "text " << RectText(painted) << " outside the box " << RectText(pill);
    // No fill: the box's corners and edges stay as they were.
    EXPECT_EQ(Hex(Pixel(image, pill.left, pill.top + 8)), Hex(kSentinel));
    // Both the box's left edge and a pixel just inside it stay background, so there is neither an
    // outline nor a fill.
    EXPECT_EQ(Hex(Pixel(image, pill.left + 2, pill.top + 8)), Hex(kSentinel));
}

// --- Connectors ------------------------------------------------------------------

/// A block of the base class with exactly the connectors a test gives it.
struct ConnectorBlock {
    // A bare CGraphicObject. Each test adds the connectors it needs and nothing else.
    CGraphicObject block;
    // The block occupies 100..300 by 100..200, so a connector at relative position (0.5, 0.5) is
    // anchored at (200, 150).
    CRect rect { 100, 100, 300, 200 };

    // Draws only the connectors onto a fresh 400 by 300 canvas.
    QImage Draw(QRgb background = kSentinel)
    {
        QImage image = Canvas(400, 300, background);
        QPainter painter(&image);
        block.DrawConnectors(painter, rect);
        return image;
    }
};

TEST(BlockDrawingConnectors, OutputDotIsATenPixelCircleInTheKindColour)
{
    struct Case {
        const char* name;
        int32_t kind;
        QColor colour;
    };
    // Kind 7 is an unknown kind and is expected to fall back to the same grey as Flow.
    const Case cases[] = {
        { "SEL", ConnectorKind::Sel, QColor(255, 221, 0) },
        { "NEXT", ConnectorKind::Next, QColor(58, 190, 226) },
        { "PREV", ConnectorKind::Prev, QColor(0, 255, 169) },
        { "BACK", ConnectorKind::Back, QColor(255, 0, 174) },
        { "Flow", ConnectorKind::Flow, QColor(128, 128, 128) },
        { "unknown kind 7", 7, QColor(128, 128, 128) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectorBlock fixture;
        // No label: the dot alone.
        fixture.block.AddConnector(c.kind, 0.5, 0.5).label.clear();
        // The label is cleared so that only the dot can change pixels, and its bounds can be
        // compared exactly.
        const QImage image = fixture.Draw();
        const CPoint anchor { 200, 150 };
        // Expected extent: 5 pixels on each side of the anchor, an exclusive box 10 pixels across.
        const CRect dot { anchor.x - 5, anchor.y - 5, anchor.x + 5, anchor.y + 5 };
        const CRect painted = BoundsOf(image, [&](int x, int y) { return Pixel(image, x, y) != kSentinel; });
        EXPECT_EQ(painted, dot) << RectText(painted);
        EXPECT_EQ(Hex(Pixel(image, anchor.x, anchor.y)), Hex(c.colour.rgb()));
        EXPECT_EQ(Hex(Pixel(image, anchor.x - 2, anchor.y + 2)), Hex(c.colour.rgb()));
        // The four pixels at the middle of the box's edges carry the outline colour, and pixels
        // inside the dot carry the kind colour.
        EXPECT_EQ(Hex(Pixel(image, dot.left, anchor.y)), Hex(kOutline.rgb()));
        EXPECT_EQ(Hex(Pixel(image, dot.right - 1, anchor.y)), Hex(kOutline.rgb()));
        EXPECT_EQ(Hex(Pixel(image, anchor.x, dot.top)), Hex(kOutline.rgb()));
        EXPECT_EQ(Hex(Pixel(image, anchor.x, dot.bottom - 1)), Hex(kOutline.rgb()));
        // Opposite corners of the bounding box stay background, which tells a circle apart from a
        // filled square.
        EXPECT_EQ(Hex(Pixel(image, dot.left, dot.top)), Hex(kSentinel)) << "a circle, not a square";
        EXPECT_EQ(Hex(Pixel(image, dot.right - 1, dot.bottom - 1)), Hex(kSentinel)) << "a circle, not a square";
    }
}

TEST(BlockDrawingConnectors, InputsHiddenAndKindlessConnectorsAreNotDrawn)
{
    struct Case {
        const char* name;
        int32_t kind;
        int32_t hidden;
    };
    const Case cases[] = {
        { "input", ConnectorKind::Input, 0 },
        { "kind 0", ConnectorKind::None, 0 },
        { "hidden SEL", ConnectorKind::Sel, 1 },
        { "hidden Flow", ConnectorKind::Flow, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectorBlock fixture;
        // Each connector is given a label, so the test also checks that the label is dropped along
        // with the dot.
        CConnector& connector = fixture.block.AddConnector(c.kind, 1.0, 0.5, "LABEL");
        connector.hidden = c.hidden;
        const QImage image = fixture.Draw();
        // Nothing may be painted at all: no dot and no label.
        EXPECT_EQ(BoundsOf(image, [&](int x, int y) { return Pixel(image, x, y) != kSentinel; }), CRect {});
    }
}

TEST(BlockDrawingConnectors, LabelBoxMovesAwayFromTheSideItSitsOn)
{
    // The label's text is found as the pixels that differ from the same
    // connector drawn without a label. The text must lie inside the box
    // expected for its side, always at the same place within that box: so
    // the box has moved exactly as far as that side asks.
    struct Case {
        const char* name;
        double posX;
        double posY;
        int margin;
        int dx; // with w the box width: INT_MIN stands for -(margin + w/2)
        int dy;
    };
    // Marker in the dx column for the left side. There the shift depends on the measured box
    // width, which is not known when the table is written.
    constexpr int kLeft = std::numeric_limits<int>::min();
    const Case cases[] = {
        { "right edge, margin 6", 1.0, 0.5, 6, 19, -11 },
        { "right edge, margin 0", 1.0, 0.5, 0, 13, -11 },
        { "bottom-right corner", 1.0, 1.0, 6, 19, -11 },
        { "left edge, margin 6", 0.0, 0.5, 6, kLeft, -11 },
        { "left edge, margin 2", 0.0, 0.3, 2, kLeft, -11 },
        { "top-left corner", 0.0, 0.0, 6, kLeft, -11 },
        { "bottom edge", 0.5, 1.0, 6, 16, 8 },
        { "top edge", 0.7, 0.0, 6, 16, -8 },
        { "inside", 0.3, 0.6, 6, 0, 0 },
    };
    const std::string label = "NEXT";
    // Connector labels use the small font, padded by 10 pixels as pills are.
    const int boxWidth = BlockDrawing::TextWidth(label, BlockDrawing::SmallFont()) + 10;
    bool haveReference = false;
    CPoint reference;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectorBlock plain;
        // The margin is set on both blocks, since the label offset changes with it: on the right
        // edge a margin of 6 gives dx 19 and a margin of 0 gives 13.
        plain.block.m_margin = c.margin;
        plain.block.AddConnector(ConnectorKind::Next, c.posX, c.posY).label.clear();
        ConnectorBlock labelled;
        labelled.block.m_margin = c.margin;
        labelled.block.AddConnector(ConnectorKind::Next, c.posX, c.posY, label);
        const QImage without = plain.Draw();
        const QImage with = labelled.Draw();

        // The anchor comes from the same routine the drawing uses, so the expected box follows any
        // anchor rule.
        const CPoint anchor = CGraphicObject::PointsOf(labelled.block.m_connectors[0], labelled.rect).anchor;
        // For the left side the box is moved left by the margin plus half its own width.
        const int dx = c.dx == kLeft ? -(c.margin + boxWidth / 2) : c.dx;
        const int left = anchor.x - boxWidth / 2 + dx;
        // The expected box is the label width across and 12 high, centred on the anchor and then
        // moved by (dx, dy).
        const CRect box { left, anchor.y - 6 + c.dy, left + boxWidth, anchor.y + 6 + c.dy };
        // Pixels that differ between the labelled and unlabelled drawings are the label alone,
        // because the dot is the same in both.
        const CRect text = BoundsOf(with, [&](int x, int y) { return Pixel(with, x, y) != Pixel(without, x, y); });
        ASSERT_NE(text, CRect {}) << "no label drawn";
        EXPECT_TRUE(Contains(box, text)) << "text " << RectText(text) << " outside the box " << RectText(box);
        // Grey text: every changed pixel outside the dot is a shade of grey.
        for (int y = text.top; y < text.bottom; ++y)
            for (int x = text.left; x < text.right; ++x) {
                // Pixels of the dot are skipped; only the label's pixels need to be grey.
                if (Inside({ anchor.x - 5, anchor.y - 5, anchor.x + 5, anchor.y + 5 }, x, y))
                    continue;
                const QColor p(Pixel(with, x, y));
                if (p.rgb() != kSentinel) {
                    // Antialiased grey text stays grey: red, green and blue are equal and no
                    // lighter than 128.
                    ASSERT_TRUE(p.red() == p.green() && p.green() == p.blue() && p.red() <= 128) << At(x, y);
                }
            }
        // The text's offset inside its box is recorded from the first case, and every later case
        // must match it. This shows each side moved the whole box without moving the text within
        // it.
        const CPoint offset { text.left - box.left, text.top - box.top };
        if (!haveReference) {
            haveReference = true;
            reference = offset;
        }
        EXPECT_EQ(offset, reference) << "text at " << At(offset.x, offset.y) << " in its box, elsewhere at "
                                     << At(reference.x, reference.y);
    }
}

// --- Links -------------------------------------------------------------------

TEST(BlockDrawingLinks, LinkTakesTheColourOfItsOutputKind)
{
    struct Case {
        const char* name;
        int32_t kind;
        QColor colour;
    };
    const Case cases[] = {
        { "SEL", ConnectorKind::Sel, QColor(255, 221, 0) },
        { "NEXT", ConnectorKind::Next, QColor(58, 190, 226) },
        { "PREV", ConnectorKind::Prev, QColor(0, 255, 169) },
        { "BACK", ConnectorKind::Back, QColor(255, 0, 174) },
        { "Flow", ConnectorKind::Flow, QColor(128, 128, 128) },
        { "unknown kind 7", 7, QColor(128, 128, 128) },
    };
    // The graph holds the target block at (600, 400). A positive id means the block was added.
    CDesignGraph graph;
    const int target = graph.AddBlock(BlockType::Code, 600, 400);
    ASSERT_GT(target, 0);
    // With posX 1.0 and posY 0.5, the output anchor sits on the right edge at mid height, (200,
    // 125).
    const CRect source { 100, 100, 200, 150 };
    for (const Case& c : cases) {
        // Clipping turns the painter away from the direct pixel path; both
        // ways must give the same colour.
        for (const bool clipped : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (clipped ? ", clipped painter" : ", plain painter"));
            CConnector connector;
            connector.kind = c.kind;
            connector.posX = 1.0;
            connector.posY = 0.5;
            connector.target = target;
            // A black canvas, so any non-black pixel belongs to the link.
            QImage image = Canvas(800, 600, qRgb(0, 0, 0));
            {
                QPainter painter(&image);
                // The clip covers the whole image, so it clips nothing. It is set only to send the
                // drawing down its clipped path.
                if (clipped)
                    painter.setClipRect(QRect(0, 0, 800, 600));
                graph.DrawLink(painter, connector, source, 1920, 1080, 0, 0);
            }
            int drawn = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = Pixel(image, x, y);
                    // Every drawn pixel must be exactly the kind colour, with no antialiased
                    // blend.
                    if (p == qRgb(0, 0, 0))
                        continue;
                    ++drawn;
                    ASSERT_EQ(Hex(p), Hex(c.colour.rgb())) << At(x, y);
                }
            // From the output's anchor to the nearest input, the code
            // block's left one at (600, 425).
            EXPECT_EQ(Hex(Pixel(image, 200, 125)), Hex(c.colour.rgb()));
            EXPECT_EQ(Hex(Pixel(image, 600, 425)), Hex(c.colour.rgb()));
            // More than 400 pixels shows a whole line was drawn from (200, 125) to (600, 425), not
            // just its two ends.
            EXPECT_GT(drawn, 400);
        }
    }
}

/// Pixels of a curve drawn from `from` to `to` in black on white.
std::set<std::pair<int, int>> CurvePixels(CPoint from, CPoint to, int samples, bool withArrow)
{
    CLinkCurve curve;
    curve.AddPoint(from.x, from.y);
    curve.AddPoint(to.x, to.y);
    // The ends are set first, then the curve is sampled `samples` times before drawing.
    curve.Compute(samples);
    QImage image = Canvas(300, 300, qRgb(255, 255, 255));
    {
        QPainter painter(&image);
        curve.DrawPolyline(painter, QColor(0, 0, 0), withArrow);
    }
    // Collects every pixel that is not white, as (x, y) pairs.
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Pixel(image, x, y) != qRgb(255, 255, 255))
                pixels.insert({ x, y });
    return pixels;
}

TEST(BlockDrawingLinks, ArrowHeadOnlyWhenTheEndsAreMoreThanAbout32PixelsApart)
{
    struct Case {
        const char* name;
        CPoint to;
        int samples;
        bool arrow;
    };
    const CPoint from { 100, 100 };
    // The threshold is a squared distance above 1000 between the ends. 31 across gives 961, so no
    // head; 33 across gives 1089, so a head. (30, 10) gives exactly 1000 and no head, while (32,
    // 10) gives 1124 and a head. Separately, 4 samples give no head even at 60 apart, but 5 do.
    const Case cases[] = {
        { "40 across", { 140, 100 }, 100, true },
        { "33 across", { 133, 100 }, 100, true },
        { "31 across", { 131, 100 }, 100, false },
        { "squared distance exactly 1000", { 130, 110 }, 100, false },
        { "squared distance 1124", { 132, 110 }, 100, true },
        { "40 up", { 100, 60 }, 100, true },
        { "40 left and down", { 60, 130 }, 100, true },
        { "4 samples are too few", { 160, 100 }, 4, false },
        { "5 samples suffice", { 160, 100 }, 5, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same curve is drawn with and without a head. The head's pixels are those present
        // only in the arrowed drawing.
        const auto line = CurvePixels(from, c.to, c.samples, false);
        const auto arrowed = CurvePixels(from, c.to, c.samples, true);
        EXPECT_TRUE(line.count({ from.x, from.y }));
        EXPECT_TRUE(line.count({ c.to.x, c.to.y }));
        for (const auto& p : line)
            ASSERT_TRUE(arrowed.count(p)) << "the arrow hides the line at " << At(p.first, p.second);
        // Pixels found only in the arrowed image.
        std::vector<std::pair<int, int>> head;
        for (const auto& p : arrowed)
            if (!line.count(p))
                head.push_back(p);
        // Where no head is expected, the arrowed drawing must equal the plain one pixel for pixel.
        if (!c.arrow) {
            EXPECT_TRUE(head.empty()) << head.size() << " pixels of an arrow head";
            continue;
        }
        // A filled triangle about 8 pixels long and 6 wide at the end.
        EXPECT_GE(head.size(), 6u);
        // Each head pixel lies within 10 pixels of the end point (squared distance at most 100).
        for (const auto& [x, y] : head)
            EXPECT_LE((x - c.to.x) * (x - c.to.x) + (y - c.to.y) * (y - c.to.y), 100) << At(x, y) << " is no head";
    }
}

TEST(BlockDrawingLinks, CurveWithoutTwoPointsDrawsNothing)
{
    CLinkCurve curve;
    curve.Compute(100);
    // No points, and then a single point, both leave the curve with zero samples. Drawing it must
    // then paint nothing, not even with an arrow requested.
    EXPECT_EQ(curve.Samples(), 0);
    curve.AddPoint(50, 50);
    curve.Compute(100);
    EXPECT_EQ(curve.Samples(), 0);
    QImage image = Canvas(100, 100);
    {
        QPainter painter(&image);
        curve.DrawPolyline(painter, QColor(255, 0, 0), true);
    }
    EXPECT_EQ(BoundsOf(image, [&](int x, int y) { return Pixel(image, x, y) != kSentinel; }), CRect {});
}

TEST(BlockDrawingLinks, ThinPolylineSetsBresenhamsPixels)
{
    struct Case {
        const char* name;
        std::vector<QPoint> points;
        std::set<std::pair<int, int>> pixels;
    };
    // Worked example: (0, 0) to (5, 2) steps one pixel in x each time and moves y at x = 2 and x =
    // 4. The reversed segment must set the same pixels. Points outside the 10 by 8 canvas are
    // dropped, not wrapped, so (7, 5) to (12, 10) keeps only (7, 5), (8, 6) and (9, 7).
    const Case cases[] = {
        { "shallow", { { 0, 0 }, { 5, 2 } }, { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 }, { 4, 2 }, { 5, 2 } } },
        { "shallow backwards", { { 5, 2 }, { 0, 0 } }, { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 }, { 4, 2 }, { 5, 2 } } },
        { "steep", { { 0, 0 }, { 2, 5 } }, { { 0, 0 }, { 0, 1 }, { 1, 2 }, { 1, 3 }, { 2, 4 }, { 2, 5 } } },
        { "rising", { { 0, 5 }, { 5, 3 } }, { { 0, 5 }, { 1, 5 }, { 2, 4 }, { 3, 4 }, { 4, 3 }, { 5, 3 } } },
        { "three sevenths", { { 0, 0 }, { 7, 3 } },
            { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 }, { 4, 2 }, { 5, 2 }, { 6, 3 }, { 7, 3 } } },
        { "diagonal", { { 1, 1 }, { 4, 4 } }, { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 } } },
        { "corner", { { 1, 1 }, { 4, 1 }, { 4, 3 } }, { { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 }, { 4, 2 }, { 4, 3 } } },
        { "single point", { { 6, 6 } }, { { 6, 6 } } },
        { "zero length", { { 3, 2 }, { 3, 2 } }, { { 3, 2 } } },
        { "clipped on the left", { { -2, 1 }, { 3, 1 } }, { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 1 } } },
        { "clipped on the right and below", { { 7, 5 }, { 12, 10 } }, { { 7, 5 }, { 8, 6 }, { 9, 7 } } },
        { "clipped on the right", { { 7, 2 }, { 12, 2 } }, { { 7, 2 }, { 8, 2 }, { 9, 2 } } },
        { "entirely outside", { { -5, -5 }, { -1, 20 } }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = Canvas(10, 8);
        QPolygon polygon;
        for (const QPoint& p : c.points)
            polygon << p;
        // Writes the colour straight into the image without a QPainter. Every pixel of the canvas
        // is then checked, so a stray pixel anywhere fails.
        DrawThinPolyline(image, polygon, qRgb(255, 0, 0));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool expected = c.pixels.count({ x, y }) > 0;
                EXPECT_EQ(Hex(Pixel(image, x, y)), Hex(expected ? qRgb(255, 0, 0) : kSentinel)) << At(x, y);
            }
    }
}

// --- Shapes ------------------------------------------------------------------

/// Restores the shape cache whatever a test leaves behind.
struct CachingGuard {
    // Caching is switched back on and the cache emptied, so the next test starts the same whatever
    // this one set.
    ~CachingGuard()
    {
        Shapes::SetCaching(true);
        Shapes::ClearCache();
    }
};

/// A background that differs from pixel to pixel, so a copied shape that
/// covered more than its own pixels would show.
QImage Patterned(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255));
    return image;
}

TEST(BlockDrawingShapes, CachedShapesGiveTheSamePixelsAsDirectDrawing)
{
    // Declared first so its destructor runs after the test, even when an assertion fails.
    CachingGuard guard;
    struct Case {
        const char* name;
        bool dot;
        CRect rect; // for dots: centre (left, top), radius right
        QColor fill;
        QColor outline;
    };
    // For dots the rect is read as centre (left, top) with radius in right. An invalid QColor in
    // the fill or outline column draws a frame only or a fill only. Some cases share a size but
    // differ in colour or shape, to catch cache entries being confused with one another.
    const Case cases[] = {
        { "pill", false, { 7, 5, 47, 21 }, QColor(200, 200, 200), QColor(32, 32, 32) },
        { "body", false, { 30, 30, 130, 80 }, QColor(0, 62, 88), QColor(200, 200, 200) },
        { "halo", false, { 3, 90, 215, 152 }, QColor(63, 63, 65), QColor(84, 84, 86) },
        { "odd box", false, { 150, 10, 163, 17 }, QColor(255, 0, 0), QColor(0, 0, 255) },
        { "tiny box", false, { 170, 10, 173, 13 }, QColor(255, 0, 0), QColor(0, 0, 255) },
        { "frame only", false, { 140, 30, 200, 60 }, QColor(), QColor(64, 64, 64) },
        { "fill only", false, { 140, 70, 200, 85 }, QColor(1, 75, 101), QColor() },
        // Boxes around the size above which they are copied in slices.
        { "tall narrow box", false, { 225, 5, 235, 160 }, QColor(0, 62, 88), QColor(200, 200, 200) },
        { "box of the slice size", false, { 180, 30, 195, 45 }, QColor(0, 62, 88), QColor(200, 200, 200) },
        { "box one past it", false, { 180, 50, 196, 66 }, QColor(0, 62, 88), QColor(200, 200, 200) },
        { "wide low box, frame only", false, { 100, 155, 220, 165 }, QColor(), QColor(64, 64, 64) },
        { "connector dot", true, { 20, 140, 5, 0 }, QColor(255, 221, 0), QColor(32, 32, 32) },
        { "hole", true, { 50, 140, 4, 0 }, QColor(37, 37, 38), QColor(37, 37, 38) },
        { "big dot", true, { 90, 140, 10, 0 }, QColor(58, 190, 226), QColor(32, 32, 32) },
        { "smallest dot", true, { 120, 140, 1, 0 }, QColor(255, 0, 174), QColor(32, 32, 32) },
        // The same sizes again, differing in one colour or in the shape.
        { "pill, other outline", false, { 60, 5, 100, 21 }, QColor(200, 200, 200), QColor(255, 255, 255) },
        { "red halo", false, { 3, 90, 215, 152 }, QColor(255, 0, 0), QColor(84, 84, 86) },
        { "box the size of a dot", false, { 15, 135, 25, 145 }, QColor(255, 221, 0), QColor(32, 32, 32) },
        { "frame only, other colour", false, { 140, 30, 200, 60 }, QColor(), QColor(0, 255, 0) },
    };
    // Dots and boxes go through their own entry points, so both cache paths are exercised.
    auto draw = [](const Case& c, QPainter& painter) {
        if (c.dot)
            Shapes::DrawDot(painter, { c.rect.left, c.rect.top }, c.rect.right, c.fill, c.outline);
        else
            Shapes::DrawRoundedBox(painter, c.rect, c.fill, c.outline);
    };
    // The second pass translates the painter by (3, -2), so cached copies must follow the
    // painter's transform as direct drawing does.
    for (const QPoint shift : { QPoint(0, 0), QPoint(3, -2) }) {
        // One cache for all cases, as on the canvas: shapes that share a size
        // must not be mistaken for one another.
        Shapes::ClearCache();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (shift.isNull() ? "" : ", translated painter"));
            // Builds each image from scratch on the patterned background. With caching on, drawing
            // twice makes the second call copy the cached shape over the first.
            auto render = [&](bool caching, int times) {
                Shapes::SetCaching(caching);
                QImage image = Patterned(240, 170);
                QPainter painter(&image);
                painter.translate(shift);
                // The second time round a cached shape is copied.
                for (int i = 0; i < times; ++i)
                    draw(c, painter);
                return image;
            };
            // Caching off, drawn once: the reference.
            const QImage direct = render(false, 1);
            const QImage cached = render(true, 2);
            EXPECT_NE(direct, Patterned(240, 170)) << "nothing drawn";
            const CRect differing
                = BoundsOf(direct, [&](int x, int y) { return direct.pixel(x, y) != cached.pixel(x, y); });
            EXPECT_EQ(differing, CRect {}) << "cached and direct drawing differ within " << RectText(differing);
        }
    }
}

TEST(BlockDrawingShapes, RoundedBoxesAndDotsAreMirrorSymmetric)
{
    // A rounded rectangle or circle covering exactly its rectangle looks the
    // same from either side: each corner is cut alike and every edge is
    // straight between its corners.
    struct Case {
        const char* name;
        bool dot;
        int width;
        int height;
    };
    // Sizes include odd widths (181) and small dots, where off-by-one rounding would break the
    // symmetry.
    const Case cases[] = {
        { "pill of a short text", false, 40, 16 },
        { "pill of a long text", false, 181, 16 },
        { "start-up body", false, 100, 50 },
        { "halo of a code block", false, 112, 62 },
        { "empty function", false, 60, 20 },
        { "connector dot", true, 10, 10 },
        { "mounting hole", true, 8, 8 },
    };
    // Run with the cache on and off, since each path rounds shapes its own way. The guard inside
    // the loop turns caching back on after each pass.
    for (const bool caching : { true, false }) {
        CachingGuard guard;
        Shapes::SetCaching(caching);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (caching ? ", cached" : ", direct"));
            // A 10-pixel background border all round, so anything painted outside the shape shows.
            QImage image = Canvas(c.width + 20, c.height + 20);
            {
                QPainter painter(&image);
                if (c.dot)
                    Shapes::DrawDot(painter, { 10 + c.width / 2, 10 + c.height / 2 }, c.width / 2, QColor(255, 0, 0),
                        QColor(0, 0, 255));
                else
                    Shapes::DrawRoundedBox(
                        painter, { 10, 10, 10 + c.width, 10 + c.height }, QColor(255, 0, 0), QColor(0, 0, 255));
            }
            // The shape must cover exactly its rectangle. For a dot that is the centre ± radius.
            const CRect painted = BoundsOf(image, [&](int x, int y) { return Pixel(image, x, y) != kSentinel; });
            EXPECT_EQ(painted, (CRect { 10, 10, 10 + c.width, 10 + c.height })) << RectText(painted);
            std::string asymmetric;
            for (int y = 10; y < 10 + c.height && asymmetric.empty(); ++y)
                for (int x = 10; x < 10 + c.width && asymmetric.empty(); ++x) {
                    // Mirror of x within the shape, 20 + width - 1 - x. For width 40 the first
                    // column 10 maps to 49, the last.
                    const int mirrorX = 2 * 10 + c.width - 1 - x;
                    const int mirrorY = 2 * 10 + c.height - 1 - y;
                    if (Pixel(image, x, y) != Pixel(image, mirrorX, y))
                        asymmetric = At(x, y) + " and " + At(mirrorX, y) + " differ";
                    else if (Pixel(image, x, y) != Pixel(image, x, mirrorY))
                        asymmetric = At(x, y) + " and " + At(x, mirrorY) + " differ";
                }
            // An empty string means every pixel matched both mirrors. Otherwise the first
            // mismatching pair is reported.
            EXPECT_EQ(asymmetric, "");
        }
    }
}

} // namespace
