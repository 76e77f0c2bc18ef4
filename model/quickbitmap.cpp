#include "model/quickbitmap.h"

#include "model/paintcache.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

/// Where an output pixel of a bilinear resampling takes its value from: the
/// two source pixels nearest to its centre, and the right one's weight.
struct Tap {
    int near;
    int far;
    uint32_t weight; // of the far pixel, in 1/256
};

std::vector<Tap> BilinearTaps(int sourceSize, int size)
{
    const double scale = double(sourceSize) / size;
    std::vector<Tap> taps(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
        const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(sourceSize - 1));
        const int near = int(centre);
        taps[size_t(i)] = { near, std::min(near + 1, sourceSize - 1), uint32_t((centre - near) * 256 + 0.5) };
    }
    return taps;
}

/// Blends every channel of two pixels as (a * (256 - w) + b * w + 128) / 256,
/// two channels per multiplication: each product fits in the 16 bits its
/// channel pair leaves it.
inline QRgb Mix(QRgb a, QRgb b, uint32_t weight)
{
    const uint32_t keep = 256 - weight;
    const uint32_t redBlue = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
    const uint32_t alphaGreen
        = ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + 0x00800080u)) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

/// The horizontal pass.
QImage ResampleRows(const QImage& source, int width)
{
    QImage target(width, source.height(), source.format());
    if (target.isNull() || source.isNull())
        return {};
    const std::vector<Tap> taps = BilinearTaps(source.width(), width);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = Mix(in[taps[size_t(x)].near], in[taps[size_t(x)].far], taps[size_t(x)].weight);
    }
    return target;
}

/// The vertical pass: each output row blends two whole source rows.
QImage ResampleColumns(const QImage& source, int height)
{
    QImage target(source.width(), height, source.format());
    if (target.isNull() || source.isNull())
        return {};
    const std::vector<Tap> taps = BilinearTaps(source.height(), height);
    for (int y = 0; y < height; ++y) {
        const Tap& tap = taps[size_t(y)];
        const auto* near = reinterpret_cast<const QRgb*>(source.constScanLine(tap.near));
        const auto* far = reinterpret_cast<const QRgb*>(source.constScanLine(tap.far));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            out[x] = Mix(near[x], far[x], tap.weight);
    }
    return target;
}

} // namespace

void CQuickBitmap::Create(int width, int height, bool opaque)
{
    m_image = QImage(width, height, opaque ? QImage::Format_RGB32 : kFormat);
    m_image.fill(0);
    m_stretched = QImage();
    m_scaled = QImage();
}

void CQuickBitmap::LoadRGB(const uint8_t* pixels, int width, int height)
{
    Create(width, height, true);
    if (IsEmpty())
        return;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        const uint8_t* source = pixels + size_t(y) * width * 3;
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(source[3 * x], source[3 * x + 1], source[3 * x + 2]);
    }
}

bool CQuickBitmap::LoadFile(const QString& path)
{
    Clear();
    QImage image;
    if (!image.load(path) || image.isNull())
        return false;
    m_image = image.convertToFormat(kFormat);
    return true;
}

void CQuickBitmap::Clear()
{
    m_image = QImage();
    m_stretched = QImage();
    m_scaled = QImage();
}

void CQuickBitmap::Draw(QPainter& painter, int x, int y, int width, int height) const
{
    if (IsEmpty() || width <= 0 || height <= 0)
        return;
    if (width == Width() && height == Height()) {
        painter.drawImage(x, y, m_image);
        return;
    }
    // A copy is kept only of a picture of modest size: a block may be as large
    // as the canvas, and every block keeps its own icon.
    constexpr qint64 kMaxKeptPixels = 512 * 512;
    if (qint64(width) * height > kMaxKeptPixels) {
        m_stretched = QImage();
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRect(x, y, width, height), m_image);
        painter.restore();
        return;
    }
    if (m_stretched.width() != width || m_stretched.height() != height)
        m_stretched = m_image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(x, y, m_stretched);
}

void CQuickBitmap::CopyTo(QPainter& painter, int x, int y, bool keepScaled) const
{
    if (IsEmpty())
        return;
    if (keepScaled && PaintCache::Enabled() && CopyScaled(painter, x, y))
        return;
    painter.drawImage(x, y, m_image);
}

bool CQuickBitmap::CopyScaled(QPainter& painter, int x, int y) const
{
    // Scaling a picture by nearest pixels is most of a zoomed paint of
    // previews. Kept only where the copy lands on exactly the pixels a scaled
    // drawing would: an opaque picture, no smoothing or antialiasing (so every
    // pixel it touches is covered whole), and the same fraction of a device
    // pixel at its corner.
    const QTransform transform = painter.combinedTransform();
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster
        || transform.type() != QTransform::TxScale || m_image.format() != QImage::Format_RGB32
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0
        || painter.testRenderHint(QPainter::SmoothPixmapTransform) || painter.testRenderHint(QPainter::Antialiasing))
        return false;
    const double scaleX = transform.m11();
    const double scaleY = transform.m22();
    const double deviceX = scaleX * x + transform.dx();
    const double deviceY = scaleY * y + transform.dy();
    constexpr int kMargin = 1;
    if (scaleX <= 0 || scaleY <= 0 || !(deviceX >= kMargin && deviceY >= kMargin && deviceX < 1e6 && deviceY < 1e6))
        return false;
    const double wholeX = std::floor(deviceX);
    const double wholeY = std::floor(deviceY);
    const double key[4] = { scaleX, scaleY, deviceX - wholeX, deviceY - wholeY };
    if (m_scaled.isNull() || !std::equal(key, key + 4, m_scaledFor)) {
        const double width = std::ceil(scaleX * Width() + key[2]) + 2 * kMargin;
        const double height = std::ceil(scaleY * Height() + key[3]) + 2 * kMargin;
        // As for stretched copies: a picture of modest size only.
        if (width * height > 1024.0 * 1024.0)
            return false;
        m_scaled = QImage(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
        if (m_scaled.isNull())
            return false;
        m_scaled.fill(Qt::transparent);
        QPainter scaledPainter(&m_scaled);
        scaledPainter.setTransform(QTransform(scaleX, 0, 0, scaleY, key[2] + kMargin, key[3] + kMargin));
        scaledPainter.drawImage(0, 0, m_image);
        std::copy(key, key + 4, m_scaledFor);
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPoint(int(wholeX) - kMargin, int(wholeY) - kMargin), m_scaled);
    painter.restore();
    return true;
}

void CQuickBitmap::Resample(int width, int height)
{
    if (IsEmpty() || width <= 0 || height <= 0 || (width == Width() && height == Height()))
        return;
    // A picture too large to allocate leaves the bitmap empty, which every
    // user draws as no picture, rather than one written through a null.
    const QImage rows = ResampleRows(m_image, width);
    m_image = ResampleColumns(rows, height);
    m_stretched = QImage();
    m_scaled = QImage();
}
