#include "model/quickbitmap.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

/// One pass of the bilinear filter along x: every output pixel blends the two
/// source pixels nearest to its centre.
QImage ResampleRows(const QImage& source, int width)
{
    QImage target(width, source.height(), source.format());
    if (target.isNull() || source.isNull())
        return {};
    const double scale = double(source.width()) / width;
    struct Tap {
        int left;
        int right;
        int weight; // of the right pixel, in 1/256
    };
    std::vector<Tap> taps(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        const double centre = std::clamp((x + 0.5) * scale - 0.5, 0.0, double(source.width() - 1));
        const int left = int(centre);
        taps[size_t(x)] = { left, std::min(left + 1, source.width() - 1), int((centre - left) * 256 + 0.5) };
    }
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const Tap& tap = taps[size_t(x)];
            const QRgb a = in[tap.left];
            const QRgb b = in[tap.right];
            auto mix = [w = tap.weight](int p, int q) { return (p * (256 - w) + q * w + 128) >> 8; };
            out[x] = qRgba(
                mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)), mix(qAlpha(a), qAlpha(b)));
        }
    }
    return target;
}

/// The vertical pass, done as a horizontal one on the transposed picture.
QImage Transposed(const QImage& source)
{
    QImage target(source.height(), source.width(), source.format());
    if (target.isNull() || source.isNull())
        return {};
    const auto* in = reinterpret_cast<const QRgb*>(source.constBits());
    auto* out = reinterpret_cast<QRgb*>(target.bits());
    const qsizetype inStride = source.bytesPerLine() / 4;
    const qsizetype outStride = target.bytesPerLine() / 4;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            out[x * outStride + y] = in[y * inStride + x];
    return target;
}

} // namespace

void CQuickBitmap::Create(int width, int height, bool opaque)
{
    m_image = QImage(width, height, opaque ? QImage::Format_RGB32 : kFormat);
    m_image.fill(0);
    m_stretched = QImage();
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

void CQuickBitmap::CopyTo(QPainter& painter, int x, int y) const
{
    if (!IsEmpty())
        painter.drawImage(x, y, m_image);
}

void CQuickBitmap::Resample(int width, int height)
{
    if (IsEmpty() || width <= 0 || height <= 0 || (width == Width() && height == Height()))
        return;
    // A picture too large to allocate leaves the bitmap empty, which every
    // user draws as no picture, rather than one written through a null.
    const QImage rows = ResampleRows(m_image, width);
    m_image = Transposed(ResampleRows(Transposed(rows), height));
    m_stretched = QImage();
}
