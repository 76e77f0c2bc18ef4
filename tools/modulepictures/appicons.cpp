/*
 * Paints the application icon and the project-file icon at whatever pixel size is asked for. Both
 * functions draw in 48-unit grid coordinates through ScaledPainter, whose painter is scaled by
 * size / kGrid, so the same numbers serve every size. DrawMenuDisplay supplies the display in both
 * pictures. From kDetailedFrom pixels up, the display gets a second text line and the application
 * icon adds DrawLinkedBlocks below it; smaller sizes get one larger single-line display instead.
 */
#include "tools/modulepictures/appicons.h"

#include "tools/modulepictures/paintkit.h"

#include <QPainterPath>

namespace {

// Everything is laid out on a 48-unit grid and scaled to the requested size.
constexpr qreal kGrid = 48;
// Below this size in pixels the link curves and the second text line would merge into a smear.
constexpr int kDetailedFrom = 32;

const QColor kTileTop(1, 75, 101); // the blocks' body on the canvas
const QColor kTileBottom(0, 46, 66);
const QColor kTileRim(120, 170, 190);
const QColor kBezel(18, 24, 30);
const QColor kNext(58, 190, 226); // the NEXT link colour
const QColor kNode(236, 241, 244);
const QColor kPaper(244, 246, 248);
const QColor kPaperShade(196, 204, 212);
const QColor kPaperEdge(120, 130, 140);

// The image is declared before the painter, so it exists when the painter opens on it. Finish ends
// the painter before handing the image back.
struct ScaledPainter {
    QImage image;
    QPainter p;
    explicit ScaledPainter(int size)
        : image(NewPicture(size, size))
        , p(&image)
    {
        SetUpPainter(p);
        p.setPen(Qt::NoPen);
        // At size 16 the factor is 1/3, so the tile's 1.5 to 46.5 span lands on 0.5 to 15.5
        // pixels.
        p.scale(size / kGrid, size / kGrid);
    }
    QImage Finish()
    {
        p.end();
        return image;
    }
};

/// The display: a dark bezel, blue glass, a selected line with its marker and, when there is
/// room, a second line.
void DrawMenuDisplay(QPainter& p, const QRectF& bezel, bool detailed)
{
    p.setBrush(kBezel);
    p.drawRoundedRect(bezel, 2, 2);
    const QRectF glass = bezel.adjusted(2, 2, -2, -2);
    p.setBrush(kLcdGlass);
    p.drawRect(glass);
    // In the detailed application icon the glass is 32 x 14, so bar = 3.64 and the first line
    // starts at 9 + 2.24 = 11.24. Otherwise the glass is 34 x 22, bar = 8.8 and the line is
    // centred on 24, starting at 19.6.
    const qreal bar = glass.height() * (detailed ? 0.26 : 0.4);
    const qreal firstTop = detailed ? glass.top() + glass.height() * 0.16 : glass.center().y() - bar / 2;
    QPainterPath marker;
    marker.moveTo(glass.left() + 2, firstTop);
    marker.lineTo(glass.left() + 2 + bar * 0.9, firstTop + bar / 2);
    marker.lineTo(glass.left() + 2, firstTop + bar);
    marker.closeSubpath();
    p.setBrush(kSelectLink);
    p.drawPath(marker);
    p.setBrush(kLcdInk);
    const qreal textLeft = glass.left() + 3.5 + bar;
    p.drawRoundedRect(QRectF(textLeft, firstTop, glass.right() - 3 - textLeft, bar), bar / 2, bar / 2);
    if (detailed) {
        // The second line keeps the first line's 16 percent margin, measured from the bottom, and
        // is 60 percent as long.
        const qreal secondTop = glass.bottom() - glass.height() * 0.16 - bar;
        p.drawRoundedRect(QRectF(textLeft, secondTop, (glass.right() - 3 - textLeft) * 0.6, bar), bar / 2, bar / 2);
    }
}

/// Links leaving the display's lower edge as threads towards the blocks below.
void DrawLinkedBlocks(QPainter& p, qreal top, qreal bottom)
{
    const struct Thread {
        qreal fromX;
        qreal toX;
        QColor colour;
    } threads[] = { { 18, 11, kSelectLink }, { 24, 24, kNode }, { 30, 37, kNext } };
    const qreal nodeSize = 7;
    for (const Thread& t : threads) {
        QPainterPath curve;
        curve.moveTo(t.fromX, top);
        // Each control point lies on the vertical through its own end, so a thread leaves the
        // display and meets its node heading straight down, ending at the node's top edge.
        curve.cubicTo(t.fromX, (top + bottom) / 2, t.toX, (top + bottom) / 2 - 2, t.toX, bottom - nodeSize);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(t.colour, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(curve);
        p.setPen(Qt::NoPen);
        p.setBrush(t.colour);
        p.drawRoundedRect(QRectF(t.toX - nodeSize / 2, bottom - nodeSize, nodeSize, nodeSize), 1.8, 1.8);
    }
}

} // namespace

QImage DrawApplicationIcon(int size)
{
    ScaledPainter icon(size);
    QPainter& p = icon.p;
    const bool detailed = size >= kDetailedFrom;
    const QRectF tile(1.5, 1.5, 45, 45);
    p.setBrush(kTileRim);
    // The rim colour fills the whole tile; the gradient body, inset by 1.2 units, leaves it
    // showing as a thin border.
    p.drawRoundedRect(tile, 9, 9);
    p.setBrush(VerticalGradient(tile, kTileTop, kTileBottom));
    p.drawRoundedRect(tile.adjusted(1.2, 1.2, -1.2, -1.2), 8, 8);
    if (detailed) {
        DrawMenuDisplay(p, QRectF(6, 7, 36, 18), true);
        DrawLinkedBlocks(p, 25, 42);
    } else {
        DrawMenuDisplay(p, QRectF(5, 11, 38, 26), false);
    }
    return icon.Finish();
}

QImage DrawProjectFileIcon(int size)
{
    ScaledPainter icon(size);
    QPainter& p = icon.p;
    const bool detailed = size >= kDetailedFrom;
    // The sheet's top-right corner is cut along a diagonal that is fold units long on each side;
    // corner later fills the triangle under that cut as the turned-down flap.
    const qreal fold = 12;
    const QRectF sheet(7, 2, 34, 44);
    QPainterPath paper;
    paper.moveTo(sheet.topLeft());
    paper.lineTo(sheet.right() - fold, sheet.top());
    paper.lineTo(sheet.right(), sheet.top() + fold);
    paper.lineTo(sheet.bottomRight());
    paper.lineTo(sheet.bottomLeft());
    paper.closeSubpath();
    // At 16 pixels a 2-unit edge is about 0.67 pixels, where 1.2 units would give only 0.4.
    p.setPen(QPen(kPaperEdge, detailed ? 1.2 : 2));
    p.setBrush(VerticalGradient(sheet, kPaper, kPaperShade));
    p.drawPath(paper);
    QPainterPath corner;
    corner.moveTo(sheet.right() - fold, sheet.top());
    corner.lineTo(sheet.right() - fold, sheet.top() + fold);
    corner.lineTo(sheet.right(), sheet.top() + fold);
    corner.closeSubpath();
    p.setBrush(kPaperShade);
    p.drawPath(corner);
    // The flap was outlined with the edge pen; clearing it leaves the display and blocks filled
    // only.
    p.setPen(Qt::NoPen);
    if (detailed) {
        DrawMenuDisplay(p, QRectF(11, 18, 26, 13), true);
        p.setBrush(kTileTop);
        for (const qreal x : { 13.0, 21.0, 29.0 })
            p.drawRoundedRect(QRectF(x, 35, 6, 6), 1.5, 1.5);
    } else {
        DrawMenuDisplay(p, QRectF(9, 18, 30, 20), false);
    }
    return icon.Finish();
}
