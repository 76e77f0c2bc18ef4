#include "model/shapes.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace Shapes {

namespace {

    enum class Kind { RoundedBox, Dot };

    using Key = std::tuple<Kind, int, int, QRgb, QRgb, bool, bool>;
    /// A shape as a scaled painter rasterises it: its size in canvas pixels,
    /// colours, the scale and where its corner falls within a device pixel.
    using ScaledKey = std::tuple<Kind, int, int, QRgb, QRgb, bool, bool, double, double, double, double>;

    struct State {
        std::map<Key, QImage> stamps;
        std::map<ScaledKey, QImage> scaled;
        qsizetype bytes = 0;
        /// Of the stamps, those of whole boxes larger than the sliced stamp.
        qsizetype wholeBytes = 0;
        qsizetype scaledBytes = 0;
        bool caching = true;
    };

    /// The stamps kept at most; sizes and colours come and go with the
    /// design, and more than this is started over rather than grown.
    constexpr qsizetype kStampBudget = 8 * 1024 * 1024;

    /// A rounded box wider or taller than this is copied in slices of the
    /// stamp of this size: beyond the 6-pixel corners every row and column
    /// of it looks alike, so a box of any size costs one small stamp.
    constexpr int kSlicedSide = 15;
    constexpr int kCornerSide = kSlicedSide / 2;

    /// Pills and tags, the boxes drawn most, are copied whole: one copy costs
    /// far less than the dozens of runs of a sliced box. Taller boxes (block
    /// bodies, halos, frames) are as many sizes as the design has blocks and
    /// stay sliced; whole stamps take at most this much of the budget, and
    /// boxes beyond it are sliced.
    constexpr int kWholeStampHeight = 16;
    constexpr int kWholeStampWidth = 256;
    constexpr qsizetype kWholeStampBudget = 2 * 1024 * 1024;

    /// Shapes rasterised by a scaled painter are kept up to this size in
    /// device pixels (a dot or pill at the largest zoom); larger ones, and
    /// everything once the budget is spent, are drawn directly.
    constexpr int kMaxScaledStampSide = 512;
    constexpr qsizetype kScaledStampBudget = 8 * 1024 * 1024;

    State& TheState()
    {
        static State state;
        return state;
    }

    void DrawDirect(QPainter& painter, Kind kind, const QRect& outline, QColor fill, QColor line)
    {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(line.isValid() ? QPen(line, 1) : QPen(Qt::NoPen));
        painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        if (kind == Kind::RoundedBox)
            painter.drawRoundedRect(outline, 6, 6);
        else
            painter.drawEllipse(outline);
    }

    /// A rounded box rasterised pixel by pixel: corners of a 12 x 12 ellipse
    /// (smaller in a smaller box), mirror-symmetric and covering the whole box,
    /// which the painter's aliased rounded rectangles are not.
    QImage RasteriseRoundedBox(int width, int height, QColor fill, QColor line)
    {
        const double rx = std::min(6.0, width / 2.0);
        const double ry = std::min(6.0, height / 2.0);
        auto inside = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= width || y >= height)
                return false;
            // Distances of the pixel centre from the nearest vertical and
            // horizontal edge: the same rule for all four corners.
            const double dx = std::min(x + 0.5, width - x - 0.5);
            const double dy = std::min(y + 0.5, height - y - 0.5);
            if (dx >= rx || dy >= ry)
                return true;
            const double ex = (dx - rx) / rx;
            const double ey = (dy - ry) / ry;
            return ex * ex + ey * ey <= 1.0;
        };
        QImage stamp(width, height, QImage::Format_ARGB32_Premultiplied);
        if (stamp.isNull())
            return stamp;
        stamp.fill(Qt::transparent);
        const QRgb fillPixel = fill.isValid() ? qPremultiply(fill.rgba()) : 0;
        const QRgb linePixel = line.isValid() ? qPremultiply(line.rgba()) : 0;
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(stamp.scanLine(y));
            for (int x = 0; x < width; ++x) {
                if (!inside(x, y))
                    continue;
                const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
                if (edge && line.isValid())
                    row[x] = linePixel;
                else if (fill.isValid())
                    row[x] = fillPixel;
            }
        }
        return stamp;
    }

    QImage Rasterise(Kind kind, int width, int height, QColor fill, QColor line)
    {
        if (kind == Kind::RoundedBox)
            return RasteriseRoundedBox(width, height, fill, line);
        QImage stamp(width, height, QImage::Format_ARGB32_Premultiplied);
        if (stamp.isNull())
            return stamp;
        stamp.fill(Qt::transparent);
        QPainter stampPainter(&stamp);
        // Qt's one-pixel outline covers one pixel beyond a rectangle's size.
        DrawDirect(stampPainter, kind, QRect(0, 0, width - 1, height - 1), fill, line);
        return stamp;
    }

    /// Shapes are rasterised into pictures where a copy lands on exactly the
    /// pixels meant: a raster device without scaling or rotation.
    bool CanCopy(const QPainter& painter)
    {
        return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster
            && painter.combinedTransform().type() <= QTransform::TxTranslate;
    }

    const QImage& Stamp(Kind kind, int width, int height, QColor fill, QColor line)
    {
        State& state = TheState();
        const Key key { kind, width, height, fill.rgba(), line.rgba(), fill.isValid(), line.isValid() };
        auto it = state.stamps.find(key);
        if (it != state.stamps.end())
            return it->second;
        QImage stamp = Rasterise(kind, width, height, fill, line);
        if (state.bytes + stamp.sizeInBytes() > kStampBudget) {
            state.stamps.clear();
            state.bytes = 0;
            state.wholeBytes = 0;
        }
        state.bytes += stamp.sizeInBytes();
        return state.stamps.emplace(key, std::move(stamp)).first->second;
    }

    /// One axis of a sliced box: the stamp's first kCornerSide pixels, its
    /// middle pixel repeated, its last kCornerSide pixels; a side no longer
    /// than the stamp's is copied whole.
    struct Slice {
        int source;
        int target;
        int length;
        bool repeated;
    };

    std::vector<Slice> Slices(int side)
    {
        if (side <= kSlicedSide)
            return { { 0, 0, side, false } };
        return { { 0, 0, kCornerSide, false }, { kCornerSide, kCornerSide, side - 2 * kCornerSide, true },
            { kCornerSide + 1, side - kCornerSide, kCornerSide, false } };
    }

    void DrawSlicedBox(QPainter& painter, const CRect& rect, QColor fill, QColor line)
    {
        const int width = rect.Width();
        const int height = rect.Height();
        const QImage& stamp
            = Stamp(Kind::RoundedBox, std::min(width, kSlicedSide), std::min(height, kSlicedSide), fill, line);
        if (stamp.isNull())
            return;
        for (const Slice& x : Slices(width)) {
            for (const Slice& y : Slices(height)) {
                if (!x.repeated && !y.repeated) {
                    painter.drawImage(QPoint(rect.left + x.target, rect.top + y.target), stamp,
                        QRect(x.source, y.source, x.length, y.length));
                    continue;
                }
                // A repeated slice is one line of the stamp drawn over and
                // over: fill each of its pixels' runs in that pixel's colour.
                const int runs = x.repeated && y.repeated ? 1 : x.repeated ? y.length : x.length;
                for (int i = 0; i < runs; ++i) {
                    const int sourceX = x.repeated ? x.source : x.source + i;
                    const int sourceY = y.repeated ? y.source : y.source + i;
                    const QRgb pixel = stamp.pixel(sourceX, sourceY);
                    if (qAlpha(pixel) == 0)
                        continue;
                    const QRect run(rect.left + x.target + (x.repeated ? 0 : i),
                        rect.top + y.target + (y.repeated ? 0 : i), x.repeated ? x.length : 1,
                        y.repeated ? y.length : 1);
                    painter.fillRect(run, QColor::fromRgba(qUnpremultiply(pixel)));
                }
            }
        }
    }

    bool OpaqueOrAbsent(QColor colour)
    {
        return !colour.isValid() || colour.alpha() == 255;
    }

    /// Whether a box is copied from a stamp of its whole size; only opaque
    /// colours, so the copy blends exactly as the slices' runs do.
    bool CopiesWhole(int width, int height, QColor fill, QColor line)
    {
        if (height > kWholeStampHeight || width > kWholeStampWidth || !OpaqueOrAbsent(fill) || !OpaqueOrAbsent(line))
            return false;
        State& state = TheState();
        const Key key { Kind::RoundedBox, width, height, fill.rgba(), line.rgba(), fill.isValid(), line.isValid() };
        if (state.stamps.count(key))
            return true;
        const qsizetype bytes = qsizetype(width) * height * 4;
        if (state.wholeBytes + bytes > kWholeStampBudget)
            return false;
        state.wholeBytes += bytes;
        return true;
    }

    /// A shape under a scaling painter, rasterised once into device pixels
    /// and copied: converting its curves to polygons is most of a zoomed
    /// paint. The stamp is drawn with the painter's scale and the position's
    /// fraction of a device pixel, so the copy covers the pixels drawing it
    /// directly would; only opaque colours, which blend exactly. Returns
    /// false when the shape is drawn directly instead.
    bool DrawScaled(QPainter& painter, Kind kind, const CRect& rect, QColor fill, QColor line)
    {
        State& state = TheState();
        if (!state.caching || !painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster
            || painter.combinedTransform().type() != QTransform::TxScale
            || painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0
            || !OpaqueOrAbsent(fill) || !OpaqueOrAbsent(line))
            return false;
        const QTransform transform = painter.combinedTransform();
        const double scaleX = transform.m11();
        const double scaleY = transform.m22();
        if (scaleX <= 0 || scaleY <= 0)
            return false;
        // Room for the outline, which the scale widens, around the shape.
        const int margin = 2 + int(std::ceil(std::max(scaleX, scaleY)));
        const double deviceX = scaleX * rect.left + transform.dx();
        const double deviceY = scaleY * rect.top + transform.dy();
        // Only where the rasteriser's rounding treats the stamp's and the
        // canvas's coordinates alike: away from negative device positions.
        if (!(deviceX >= margin && deviceY >= margin && deviceX < 1e6 && deviceY < 1e6))
            return false;
        const double wholeX = std::floor(deviceX);
        const double wholeY = std::floor(deviceY);
        const double fractionX = deviceX - wholeX;
        const double fractionY = deviceY - wholeY;
        const double sideX = std::ceil(scaleX * rect.Width() + fractionX) + 2 * margin;
        const double sideY = std::ceil(scaleY * rect.Height() + fractionY) + 2 * margin;
        if (sideX > kMaxScaledStampSide || sideY > kMaxScaledStampSide)
            return false;
        const ScaledKey key { kind, rect.Width(), rect.Height(), fill.rgba(), line.rgba(), fill.isValid(),
            line.isValid(), scaleX, scaleY, fractionX, fractionY };
        auto it = state.scaled.find(key);
        if (it == state.scaled.end()) {
            QImage stamp(int(sideX), int(sideY), QImage::Format_ARGB32_Premultiplied);
            if (stamp.isNull())
                return false;
            stamp.fill(Qt::transparent);
            {
                QPainter stampPainter(&stamp);
                stampPainter.setTransform(
                    QTransform(scaleX, 0, 0, scaleY, fractionX + margin, fractionY + margin));
                DrawDirect(stampPainter, kind, QRect(0, 0, rect.Width() - 1, rect.Height() - 1), fill, line);
            }
            // Zooms and positions come and go; start over rather than grow.
            if (state.scaledBytes + stamp.sizeInBytes() > kScaledStampBudget) {
                state.scaled.clear();
                state.scaledBytes = 0;
            }
            state.scaledBytes += stamp.sizeInBytes();
            it = state.scaled.emplace(key, std::move(stamp)).first;
        }
        painter.save();
        painter.resetTransform();
        painter.drawImage(QPoint(int(wholeX) - margin, int(wholeY) - margin), it->second);
        painter.restore();
        return true;
    }

    void Draw(QPainter& painter, Kind kind, const CRect& rect, QColor fill, QColor line)
    {
        const int width = rect.Width();
        const int height = rect.Height();
        if (width <= 0 || height <= 0)
            return;
        if (!CanCopy(painter) || (kind == Kind::Dot && (width > 64 || height > 64))) {
            if (DrawScaled(painter, kind, rect, fill, line))
                return;
            // Scaled (zoom) and printed: the painter's own shapes stay sharp.
            painter.save();
            DrawDirect(painter, kind, QRect(rect.left, rect.top, width - 1, height - 1), fill, line);
            painter.restore();
            return;
        }
        if (!TheState().caching) {
            painter.drawImage(rect.left, rect.top, Rasterise(kind, width, height, fill, line));
            return;
        }
        if (kind == Kind::RoundedBox && (width > kSlicedSide || height > kSlicedSide)
            && !CopiesWhole(width, height, fill, line)) {
            DrawSlicedBox(painter, rect, fill, line);
            return;
        }
        painter.drawImage(rect.left, rect.top, Stamp(kind, width, height, fill, line));
    }

} // namespace

void DrawRoundedBox(QPainter& painter, const CRect& rect, QColor fill, QColor outline)
{
    Draw(painter, Kind::RoundedBox, rect, fill, outline);
}

void DrawDot(QPainter& painter, CPoint centre, int radius, QColor fill, QColor outline)
{
    Draw(painter, Kind::Dot, { centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius }, fill,
        outline);
}

void ClearCache()
{
    TheState().stamps.clear();
    TheState().scaled.clear();
    TheState().bytes = 0;
    TheState().wholeBytes = 0;
    TheState().scaledBytes = 0;
}

void SetCaching(bool enabled)
{
    TheState().caching = enabled;
}

} // namespace Shapes
