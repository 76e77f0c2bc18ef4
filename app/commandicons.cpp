/*
 * Draws the toolbar icons in code on a 16-by-16 logical grid with QPainter lines, rectangles, arcs
 * and polygons, one picture per command id. CommandIcon asks HasIcon whether an id has a picture,
 * then has Render paint it at two scales, each in a normal and a faded disabled form. Coordinates
 * ending in .5 put one-pixel pens on pixel centres, so those edges stay sharp under antialiasing.
 */
#include "app/commandicons.h"

#include "darkkit/commandids.h"
#include "darkkit/darkpalette.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Logical size of every icon; Render multiplies it by the scale to get the pixmap's device pixels.
constexpr int kSize = 16;
const QColor kInk(236, 238, 242);
const QColor kPaper(203, 208, 218);

// A paper sheet with an ink outline; Copy stacks two of them, and Paste lays one over the
// clipboard.
void Page(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
}

void Magnifier(QPainter& p)
{
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2.5, 2.5, 7.5, 7.5));
    p.drawLine(QPointF(9, 9), QPointF(13.5, 13.5));
}

void Draw(QPainter& p, int id)
{
    switch (id) {
    case CommandId::NewProject:
        Page(p, QRectF(3.5, 1.5, 9, 13));
        p.setPen(QPen(DarkPalette::Accent(), 1));
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 5.5));
        p.drawLine(QPointF(5.5, 8.5), QPointF(10.5, 8.5));
        break;
    case CommandId::OpenProject: {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(230, 190, 90));
        QPainterPath folder;
        folder.moveTo(1.5, 13.5);
        folder.lineTo(1.5, 3.5);
        folder.lineTo(6.5, 3.5);
        folder.lineTo(7.5, 5.5);
        folder.lineTo(13.5, 5.5);
        folder.lineTo(13.5, 13.5);
        folder.closeSubpath();
        p.drawPath(folder);
        break;
    }
    case CommandId::SaveProject:
        p.setPen(QPen(kInk, 1));
        p.setBrush(DarkPalette::Accent());
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 2.5, 7, 4));
        p.drawRect(QRectF(5.5, 9.5, 5, 4));
        break;
    case CommandId::ExportOutputImage:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(120, 170, 220));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setBrush(QColor(90, 160, 90));
        p.drawPolygon(QPolygonF({ QPointF(2.5, 12.5), QPointF(6.5, 7.5), QPointF(9, 10), QPointF(11, 8), QPointF(13.5, 12.5) }));
        break;
    case CommandId::Copy:
        Page(p, QRectF(1.5, 1.5, 8, 10));
        Page(p, QRectF(6.5, 4.5, 8, 10));
        break;
    case CommandId::Paste:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(190, 150, 100));
        p.drawRect(QRectF(2.5, 2.5, 10, 12));
        Page(p, QRectF(6.5, 6.5, 7, 8));
        p.setBrush(kInk);
        p.drawRect(QRectF(5.5, 1.5, 4, 2));
        break;
    case CommandId::Undo:
    case CommandId::Redo: {
        // Redo is Undo mirrored: translating by kSize and scaling x by -1 maps x to 16 - x.
        if (id == CommandId::Redo) {
            p.translate(kSize, 0);
            p.scale(-1, 1);
        }
        p.setPen(QPen(kInk, 1.8));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: the arc starts at the top (90 degrees) and runs
        // 200 degrees clockwise, because the span is negative.
        p.drawArc(QRectF(3, 4, 10, 9), 90 * 16, -200 * 16);
        p.setBrush(kInk);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({ QPointF(1, 4.5), QPointF(7, 0.5), QPointF(7, 8.5) }));
        break;
    }
    case CommandId::GenerateCode:
        p.setPen(QPen(DarkPalette::AccentLight(), 1.8));
        p.drawPolyline(QPolygonF({ QPointF(5, 3), QPointF(1.5, 8), QPointF(5, 13) }));
        p.drawPolyline(QPolygonF({ QPointF(11, 3), QPointF(14.5, 8), QPointF(11, 13) }));
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(9.5, 2.5), QPointF(6.5, 13.5));
        break;
    case CommandId::ObjectSearch:
        Magnifier(p);
        break;
    case CommandId::FindNext:
        Magnifier(p);
        p.setPen(QPen(DarkPalette::AccentLight(), 1.5));
        p.drawLine(QPointF(11, 2), QPointF(15, 2));
        p.drawLine(QPointF(13, 0.5), QPointF(15, 2));
        p.drawLine(QPointF(13, 3.5), QPointF(15, 2));
        break;
    case CommandId::ClearSearch:
        Magnifier(p);
        p.setPen(QPen(QColor(230, 90, 90), 1.6));
        p.drawLine(QPointF(11, 1), QPointF(15, 5));
        p.drawLine(QPointF(15, 1), QPointF(11, 5));
        break;
    case CommandId::NormalMode:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(kInk);
        p.drawPolygon(QPolygonF({ QPointF(4, 1), QPointF(4, 14), QPointF(7, 11), QPointF(9.5, 15), QPointF(11, 14),
            QPointF(8.5, 10), QPointF(12.5, 10) }));
        break;
    case CommandId::TearReconnectMode:
        p.setPen(QPen(kInk, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.5, 5.5, 6, 5), 2, 2);
        p.drawRoundedRect(QRectF(8.5, 5.5, 6, 5), 2, 2);
        p.setPen(QPen(QColor(230, 90, 90), 1.4));
        p.drawLine(QPointF(8, 1), QPointF(8, 4));
        p.drawLine(QPointF(8, 12), QPointF(8, 15));
        break;
    case CommandId::HandTool:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(3.5, 7.5, 9, 7), 2, 2);
        // Four fingers 2.3 px apart; the outer two start 2 px lower, so they look shorter than the
        // middle ones.
        for (int finger = 0; finger < 4; ++finger)
            p.drawRoundedRect(QRectF(3.5 + finger * 2.3, 2.5 + (finger == 0 || finger == 3 ? 2 : 0), 2, 7), 1, 1);
        break;
    default:
        break;
    }
}

// Must list the same ids that Draw handles. An id missing here is never drawn, and an id that Draw
// does not know gives a blank transparent icon.
bool HasIcon(int id)
{
    switch (id) {
    case CommandId::NewProject:
    case CommandId::OpenProject:
    case CommandId::SaveProject:
    case CommandId::ExportOutputImage:
    case CommandId::Copy:
    case CommandId::Paste:
    case CommandId::Undo:
    case CommandId::Redo:
    case CommandId::GenerateCode:
    case CommandId::ObjectSearch:
    case CommandId::FindNext:
    case CommandId::ClearSearch:
    case CommandId::NormalMode:
    case CommandId::TearReconnectMode:
    case CommandId::HandTool:
        return true;
    default:
        return false;
    }
}

QPixmap Render(int id, qreal scale, bool disabled)
{
    // At scale 2 the pixmap is 32 by 32 device pixels, but the device pixel ratio keeps painter
    // coordinates in 0..16, so Draw needs no scaling of its own.
    QPixmap pixmap(QSize(kSize, kSize) * scale);
    pixmap.setDevicePixelRatio(scale);
    // A new QPixmap's contents are undefined, so it is cleared to transparent before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (disabled)
        painter.setOpacity(0.35);
    Draw(painter, id);
    return pixmap;
}

} // namespace

QIcon CommandIcon(int id)
{
    if (!HasIcon(id))
        return QIcon();
    QIcon icon;
    // Pixmaps at scales 1 and 2 let the icon pick the sharper one on high-density screens, in both
    // normal and disabled modes.
    for (qreal scale : { 1.0, 2.0 }) {
        icon.addPixmap(Render(id, scale, false), QIcon::Normal);
        icon.addPixmap(Render(id, scale, true), QIcon::Disabled);
    }
    return icon;
}
