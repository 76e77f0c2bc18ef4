/*
 * Builds the pieces of a palette drag: the test for when a press has moved far enough, the drag
 * picture with its centred hot spot, and a MIME payload that holds the block type as decimal text.
 * BlockType reads that text back from a payload. Make puts these pieces together into a QDrag
 * owned by the source.
 */
#include "panels/palettedrag.h"

#include <QBitmap>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <cstdlib>

namespace {
constexpr int kAcrossThreshold = 5;
constexpr int kDownThreshold = 5;
} // namespace

namespace PaletteDrag {

bool ThresholdPassed(const QPoint& press, const QPoint& now)
{
    // Across needs more than kAcrossThreshold pixels, while down needs only kDownThreshold, so a
    // move of 5 down passes and a move of 5 across does not.
    return std::abs(now.x() - press.x()) > kAcrossThreshold || std::abs(now.y() - press.y()) >= kDownThreshold;
}

QPixmap Image(const QPixmap& icon)
{
    if (icon.isNull())
        return {};
    // Flatten onto white: the picture has colour only, and white stands for
    // "not there", whether the icon drew it or left the spot transparent.
    QImage flat(icon.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawPixmap(0, 0, icon);
    }
    QPixmap image = QPixmap::fromImage(flat);
    image.setMask(QBitmap::fromImage(flat.createMaskFromColor(QColor(Qt::white).rgb(), Qt::MaskInColor)));
    return image;
}

QPoint HotSpot(const QPixmap& image)
{
    return QPoint(image.width() / 2, image.height() / 2);
}

QMimeData* MimeData(int blockType)
{
    auto* data = new QMimeData;
    data->setData(MimeType(), QByteArray::number(blockType));
    return data;
}

int BlockType(const QMimeData* data)
{
    if (!data || !data->hasFormat(MimeType()))
        return 0;
    bool ok = false;
    const int type = data->data(MimeType()).toInt(&ok);
    // A null payload, a missing format and text that is not a number all give 0.
    return ok ? type : 0;
}

QDrag* Make(QObject* source, int blockType, const QPixmap& icon)
{
    auto* drag = new QDrag(source);
    drag->setMimeData(MimeData(blockType));
    const QPixmap image = Image(icon);
    // A null icon gives a drag without a picture.
    if (!image.isNull()) {
        drag->setPixmap(image);
        drag->setHotSpot(HotSpot(image));
    }
    return drag;
}

} // namespace PaletteDrag
