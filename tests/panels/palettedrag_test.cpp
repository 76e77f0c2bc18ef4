/*
 * Checks the palette drag helpers: MimeData writes a block type as decimal text under one custom
 * format, and BlockType reads it back, giving 0 for null, foreign or non-numeric data. Image makes
 * white and transparent pixels fully transparent and keeps coloured ones, while Make builds a
 * QDrag from both with its hot spot at the icon's centre.
 */
#include "panels/palettedrag.h"

#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// A 48 x 48 icon: left third transparent, middle third opaque white, right
/// third opaque blue.
QPixmap ThreeBandIcon()
{
    // ARGB32 keeps the alpha channel; the bands cover x 0-15, 16-31 and 32-47, and the checks
    // sample x 5, 24 and 40.
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(16, 0, 16, 48, Qt::white);
    painter.fillRect(32, 0, 16, 48, QColor(20, 60, 200));
    painter.end();
    return QPixmap::fromImage(image);
}

TEST(PaletteDragPayload, CarriesTheBlockTypeAsDecimalText)
{
    // The returned data is held in a unique_ptr, so the test owns and deletes it.
    const std::unique_ptr<QMimeData> data(PaletteDrag::MimeData(6));
    EXPECT_EQ(data->formats(), QStringList { QStringLiteral("application/x-menuloom-block") });
    EXPECT_EQ(data->data(QStringLiteral("application/x-menuloom-block")), QByteArray("6"));
    EXPECT_EQ(PaletteDrag::BlockType(data.get()), 6);
}

TEST(PaletteDragPayload, ForeignOrMissingPayloadCarriesNoBlock)
{
    QMimeData text;
    text.setText(QStringLiteral("6"));
    QMimeData garbage;
    // The right format but non-numeric bytes still yields block type 0.
    garbage.setData(PaletteDrag::MimeType(), QByteArray("menu"));

    EXPECT_EQ(PaletteDrag::BlockType(nullptr), 0);
    EXPECT_EQ(PaletteDrag::BlockType(&text), 0);
    EXPECT_EQ(PaletteDrag::BlockType(&garbage), 0);
}

TEST(PaletteDragImage, WhiteAndTransparentAreasVanishColourStays)
{
    // Converted to ARGB32 so qAlpha and pixelColor read the pixels directly.
    const QImage image = PaletteDrag::Image(ThreeBandIcon()).toImage().convertToFormat(QImage::Format_ARGB32);

    ASSERT_EQ(image.size(), QSize(48, 48));
    EXPECT_EQ(qAlpha(image.pixel(5, 24)), 0);
    EXPECT_EQ(qAlpha(image.pixel(24, 24)), 0);
    EXPECT_EQ(image.pixelColor(40, 24), QColor(20, 60, 200));
}

TEST(PaletteDragImage, NoIconGivesNoImage)
{
    EXPECT_TRUE(PaletteDrag::Image(QPixmap()).isNull());
}

TEST(PaletteDragImage, DragIsHeldAtTheIconCentre)
{
    QObject source;
    QDrag* drag = PaletteDrag::Make(&source, 9, ThreeBandIcon());

    EXPECT_EQ(PaletteDrag::BlockType(drag->mimeData()), 9);
    EXPECT_EQ(drag->pixmap().size(), QSize(48, 48));
    // 24,24 is the centre of the 48 x 48 icon.
    EXPECT_EQ(drag->hotSpot(), QPoint(24, 24));
}

} // namespace
