#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

class QPainter;

/// A cached 32-bit picture: a block's icon, module picture or LCD preview.
/// Decoded or rendered once and then drawn on every paint, 1:1 when drawn at
/// its own size and with a smooth, averaging stretch otherwise.
class CQuickBitmap {
public:
    /// A picture of that size with every pixel 0 (transparent black); an
    /// opaque one (black) is copied to the screen without blending.
    void Create(int width, int height, bool opaque = false);
    /// Takes a top-down picture of 3 bytes per pixel (red, green, blue),
    /// opaque.
    void LoadRGB(const uint8_t* pixels, int width, int height);
    /// Reads a PNG (or any format Qt reads); false leaves the bitmap empty.
    bool LoadFile(const QString& path);
    void Clear();

    /// Copies 1:1 when the size is the picture's own, else stretches it.
    void Draw(QPainter& painter, int x, int y, int width, int height) const;
    /// Copies 1:1 with the top-left corner at (x, y). With `keepScaled`, an
    /// opaque picture drawn by a scaling painter (the zoomed canvas) is kept
    /// as scaled for the next paint at the same zoom; StretchedBytes counts it.
    void CopyTo(QPainter& painter, int x, int y, bool keepScaled = false) const;
    /// Replaces the picture by a two-pass (horizontal, then vertical)
    /// bilinear resampling; nothing happens for an equal or empty size.
    void Resample(int width, int height);

    /// The stretched copy Draw keeps, which the owner may drop to save memory.
    size_t StretchedBytes() const { return size_t(m_stretched.sizeInBytes() + m_scaled.sizeInBytes()); }
    void DropStretched() const
    {
        m_stretched = QImage();
        m_scaled = QImage();
    }

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    bool IsEmpty() const { return m_image.isNull(); }
    /// The pixels as 0xAARRGGBB, rows top-down.
    /// Writing through it makes the kept copies stale: they are dropped.
    QImage& Image()
    {
        DropStretched();
        return m_image;
    }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
    /// The last stretched copy, so a picture drawn at one size every paint
    /// is scaled once.
    mutable QImage m_stretched;
    /// The picture as the last scaling painter drew it, in device pixels,
    /// and that painter's scale and fraction of a pixel at the corner.
    mutable QImage m_scaled;
    mutable double m_scaledFor[4] = {};

    bool CopyScaled(QPainter& painter, int x, int y) const;
};
