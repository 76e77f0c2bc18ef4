#pragma once

#include <QPixmap>
#include <QPoint>
#include <QString>

class QDrag;
class QMimeData;
class QObject;

/// How a block leaves the palette: when a press turns into a drag, what the
/// drag looks like and what it carries. A drop target that knows the MIME
/// type (the canvas view) creates the block; every other widget ignores it.
namespace PaletteDrag {

/// The payload is the block type as decimal ASCII, e.g. "6" for a menu.
inline QString MimeType()
{
    return QStringLiteral("application/x-menuloom-block");
}

/// True once the pointer has gone more than 5 px across or at least 5 px
/// up or down from the press. The one-pixel difference between the two
/// directions is intended, not an off-by-one to tidy up: makers know the
/// palette by this feel.
bool ThresholdPassed(const QPoint& press, const QPoint& now);

/// The icon as an opaque picture with white as its transparent colour:
/// transparent areas of the icon come out white first, so they vanish too.
QPixmap Image(const QPixmap& icon);
/// The pointer holds the drag image at its centre.
QPoint HotSpot(const QPixmap& image);

/// A new MIME payload for the block type; the caller owns it.
QMimeData* MimeData(int blockType);
/// The block type a payload carries, or 0 when it carries none.
int BlockType(const QMimeData* data);

/// A drag ready to exec(): the payload, the image and its hot spot.
QDrag* Make(QObject* source, int blockType, const QPixmap& icon);

} // namespace PaletteDrag
