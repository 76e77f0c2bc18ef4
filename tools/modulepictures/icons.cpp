/*
 * Draws the block and palette icons, each on a fresh kIconSize square through IconPainter, which
 * starts with no pen so shapes are filled unless a function sets StrokePen for outlines.
 * Coordinates are absolute pixels with no scaling, written for a kIconSize of 48. ToothedCircle,
 * DrawTextBars and Brace build the recurring shapes: ridged rims, lines of LCD text and curly
 * braces. Every Draw function ends with Finish, which ends the painter before returning the image.
 */
#include "tools/modulepictures/icons.h"

#include "tools/modulepictures/paintkit.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// One small palette for all icons, light enough to read on the dark block body.
const QColor kLight(236, 241, 244);
const QColor kMetal(196, 207, 214);
const QColor kDeep(24, 34, 42);
const QColor kBoard(58, 160, 92);
const QColor kGo(64, 190, 104);
const QColor kCapRed(228, 72, 58);

// The image is declared before the painter, so the picture exists when the painter's initializer
// opens on it.
struct IconPainter {
    QImage image = NewPicture(kIconSize, kIconSize);
    QPainter p { &image };
    IconPainter()
    {
        SetUpPainter(p);
        p.setPen(Qt::NoPen);
    }
    QImage Finish()
    {
        p.end();
        return image;
    }
};

QPen StrokePen(const QColor& colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

/// A closed outline that alternates between two radii, for knurled or toothed rims.
QPainterPath ToothedCircle(const QPointF& c, qreal outer, qreal inner, int teeth)
{
    QPainterPath path;
    for (int i = 0; i < 4 * teeth; ++i) {
        // Each tooth: flat top, flank, flat root, flank.
        const double a = (i / 2 + (i % 2 ? 0.5 : 0.0)) * std::numbers::pi / teeth;
        // For i = 0 to 3 the radius runs outer, inner, inner, outer and then repeats. Two equal
        // radii in a row give the flat root and the flat top, and each change of radius gives a
        // flank.
        const qreal r = ((i + 1) / 2) % 2 ? inner : outer;
        const QPointF at = c + QPointF(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    path.closeSubpath();
    return path;
}

/// Bars standing for lines of text, left-aligned, one per entry of lengths.
void DrawTextBars(QPainter& p, qreal left, qreal top, qreal pitch, qreal thickness,
    std::initializer_list<qreal> lengths, const QColor& colour)
{
    p.setBrush(colour);
    // With pitch 7 and thickness 4, as in the display icon, each gap between bars is 3 units.
    qreal y = top;
    for (qreal length : lengths) {
        p.drawRoundedRect(QRectF(left, y, length, thickness), thickness / 2, thickness / 2);
        y += pitch;
    }
}

} // namespace

QImage DrawDisplayIcon()
{
    IconPainter icon;
    QPainter& p = icon.p;
    p.setBrush(kBoard);
    p.drawRoundedRect(QRectF(3, 8, 42, 32), 3.5, 3.5);
    p.setBrush(kDeep);
    for (const QPointF& c : { QPointF(6.5, 11.5), QPointF(41.5, 11.5), QPointF(6.5, 36.5), QPointF(41.5, 36.5) })
        p.drawEllipse(c, 1.6, 1.6);
    p.drawRoundedRect(QRectF(9, 13, 30, 22), 1.5, 1.5);
    p.setBrush(kLcdGlass);
    p.drawRect(QRectF(11, 15, 26, 18));
    DrawTextBars(p, 14, 18.5, 7, 4, { 20, 13 }, kLcdInk);
    return icon.Finish();
}

QImage DrawEncoderIcon()
{
    IconPainter icon;
    QPainter& p = icon.p;
    const QPointF c(24, 24);
    p.setBrush(kMetal);
    // The 18 teeth between radii 20 and 17.5 make the ridged rim; the dark disc of radius 13.5
    // leaves a band 4 to 6.5 units wide.
    p.drawPath(ToothedCircle(c, 20, 17.5, 18));
    p.setBrush(kDeep);
    p.drawEllipse(c, 13.5, 13.5);
    // Because y grows downward, minus 60 degrees points up and to the right; the pointer runs from
    // 3 to 10 units out.
    const double a = -std::numbers::pi / 3;
    const QPointF dir(std::cos(a), std::sin(a));
    p.setPen(StrokePen(kLight, 3.5));
    p.drawLine(c + dir * 3, c + dir * 10);
    return icon.Finish();
}

QImage DrawButtonIcon()
{
    IconPainter icon;
    QPainter& p = icon.p;
    p.setBrush(kMetal);
    p.drawRoundedRect(QRectF(6, 6, 36, 36), 4, 4);
    p.setBrush(kDeep);
    for (const QPointF& c : { QPointF(11, 11), QPointF(37, 11), QPointF(11, 37), QPointF(37, 37) })
        p.drawEllipse(c, 2, 2);
    p.drawEllipse(QPointF(24, 24), 13, 13);
    p.setBrush(kCapRed);
    p.drawEllipse(QPointF(24, 24), 11, 11);
    return icon.Finish();
}

QImage DrawStartIcon()
{
    IconPainter icon;
    QPainter& p = icon.p;
    p.setBrush(kGo);
    p.drawEllipse(QPointF(24, 24), 21, 21);
    QPainterPath play;
    play.moveTo(19, 14);
    play.lineTo(35, 24);
    play.lineTo(19, 34);
    play.closeSubpath();
    // Stroking the filled triangle with a round 3-wide pen rounds its corners and grows it by 1.5
    // units.
    p.setPen(StrokePen(kLight, 3));
    p.setBrush(kLight);
    p.drawPath(play);
    return icon.Finish();
}

QImage DrawScreenIcon()
{
    IconPainter icon;
    QPainter& p = icon.p;
    p.setBrush(kLight);
    p.drawRoundedRect(QRectF(3, 7, 42, 34), 4, 4);
    p.setBrush(kDeep);
    p.drawRoundedRect(QRectF(6, 10, 36, 28), 2, 2);
    p.setBrush(kLcdGlass);
    p.drawRect(QRectF(8, 12, 32, 24));
    DrawTextBars(p, 11, 15, 6.5, 3.5, { 24, 17, 21 }, kLcdInk);
    return icon.Finish();
}

QImage DrawMenuIcon()
{
    IconPainter icon;
    QPainter& p = icon.p;
    const qreal rows[] = { 8, 18.5, 29, 39.5 };
    const int selected = 1;
    for (int i = 0; i < 4; ++i) {
        // The selected row is skipped here and drawn afterwards as a pill 4 units taller and 2
        // units wider on each side.
        if (i == selected)
            continue;
        p.setBrush(kLight);
        p.drawRoundedRect(QRectF(17, rows[i] - 2.5, 26, 5), 2.5, 2.5);
    }
    p.setBrush(kSelectLink);
    p.drawRoundedRect(QRectF(15, rows[selected] - 4.5, 30, 9), 3, 3);
    p.setBrush(kDeep);
    p.drawRoundedRect(QRectF(19, rows[selected] - 1.5, 18, 3), 1.5, 1.5);
    QPainterPath marker;
    marker.moveTo(4, rows[selected] - 5);
    marker.lineTo(11, rows[selected]);
    marker.lineTo(4, rows[selected] + 5);
    marker.closeSubpath();
    p.setPen(StrokePen(kSelectLink, 2));
    p.setBrush(kSelectLink);
    p.drawPath(marker);
    return icon.Finish();
}

namespace {

/// A curly brace from top to bottom at x, bulging towards x + point (negative: to the left).
QPainterPath Brace(qreal x, qreal top, qreal bottom, qreal point)
{
    const qreal mid = (top + bottom) / 2;
    // With point -10, curl is -5.5: the spine runs at x - 5.5 and the tip reaches x - 10 at mid.
    const qreal curl = point * 0.55;
    QPainterPath path;
    path.moveTo(x, top);
    path.cubicTo(x + curl, top, x + curl, top + 2, x + curl, top + 6);
    path.lineTo(x + curl, mid - 5);
    // The middle curves leave the spine 5 units above and below mid and meet at the tip.
    path.cubicTo(x + curl, mid - 1.5, x + curl + (point - curl) * 0.4, mid, x + point, mid);
    path.cubicTo(x + curl + (point - curl) * 0.4, mid, x + curl, mid + 1.5, x + curl, mid + 5);
    path.lineTo(x + curl, bottom - 6);
    path.cubicTo(x + curl, bottom - 2, x + curl, bottom, x, bottom);
    return path;
}

} // namespace

QImage DrawCodeIcon()
{
    IconPainter icon;
    QPainter& p = icon.p;
    p.setBrush(Qt::NoBrush);
    p.setPen(StrokePen(kLight, 3.6));
    // Kept clear of the top rows: the code block puts its name pill over the icon's top edge.
    p.drawPath(Brace(15, 10, 42, -10));
    // This brace mirrors the left one: its spine is at 38.5 and its tip at 43, against 9.5 and 5
    // on the left.
    p.drawPath(Brace(33, 10, 42, 10));
    p.setPen(Qt::NoPen);
    DrawTextBars(p, 18, 18.5, 6.5, 3.5, { 12, 8, 10 }, kLcdInk);
    return icon.Finish();
}

QImage DrawEmptyFunctionIcon()
{
    IconPainter icon;
    QPainter& p = icon.p;
    p.setBrush(Qt::NoBrush);
    p.setPen(StrokePen(kLight, 3.6));
    QPainterPath f;
    f.moveTo(23, 9.5);
    f.cubicTo(19, 7.5, 15, 9, 15, 14);
    f.lineTo(15, 39);
    p.drawPath(f);
    p.drawLine(QPointF(10, 20), QPointF(21, 20));
    p.setPen(StrokePen(kLcdInk, 3.6));
    QPainterPath parens;
    parens.moveTo(30, 13);
    parens.cubicTo(25, 19, 25, 31, 30, 37);
    parens.moveTo(37, 13);
    parens.cubicTo(42, 19, 42, 31, 37, 37);
    p.drawPath(parens);
    return icon.Finish();
}

QImage DrawPluginIcon()
{
    IconPainter icon;
    QPainter& p = icon.p;
    // A jigsaw piece: a square with knobs out at the top and right and sockets in at the left and bottom.
    const QRectF square(5, 15, 28, 28);
    const qreal knobR = 5.5;
    const qreal neck = 5.5;
    const qreal inset = 4.5; // how far a knob's centre sits from the square's edge
    // The knob is a disc of radius knobR joined to a strip neck wide and knobR + 1 long. The strip
    // runs from the centre down or right when towardsEdge is positive, and up or left otherwise.
    const auto knob = [&](const QPointF& centre, bool horizontal, qreal towardsEdge) {
        QPainterPath head;
        head.addEllipse(centre, knobR, knobR);
        const qreal reach = knobR + 1;
        QPainterPath path;
        path.addRect(horizontal
                ? QRectF(centre.x() + (towardsEdge > 0 ? 0 : -reach), centre.y() - neck / 2, reach, neck)
                : QRectF(centre.x() - neck / 2, centre.y() + (towardsEdge > 0 ? 0 : -reach), neck, reach));
        return head.united(path);
    };
    QPainterPath piece;
    piece.addRoundedRect(square, 2.5, 2.5);
    // The top knob centres at (19, 10.5) and its neck reaches 17, two units into the square, whose
    // top is 15, so the union stays one shape.
    piece = piece.united(knob(QPointF(square.center().x(), square.top() - inset), false, 1));
    piece = piece.united(knob(QPointF(square.right() + inset, square.center().y()), true, -1));
    // Sockets subtract the same shape. This one centres at (19, 38.5) and its neck reaches 45,
    // past the bottom edge at 43, so the cut opens through the edge; the left socket at (9.5, 29)
    // likewise reaches 3, past the edge at 5.
    piece = piece.subtracted(knob(QPointF(square.center().x(), square.bottom() - inset), false, 1));
    piece = piece.subtracted(knob(QPointF(square.left() + inset, square.center().y()), true, -1));
    p.setBrush(kMetal);
    p.drawPath(piece);
    return icon.Finish();
}
