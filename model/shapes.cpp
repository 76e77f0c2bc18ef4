#include "model/shapes.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace Shapes {

namespace {

    enum class Kind { RoundedBox, Dot };

    using Key = std::tuple<Kind, int, int, QRgb, QRgb, bool, bool>;

    struct State {
        std::map<Key, QImage> stamps;
        qsizetype bytes = 0;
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

    void Draw(QPainter& painter, Kind kind, const CRect& rect, QColor fill, QColor line)
    {
        const int width = rect.Width();
        const int height = rect.Height();
        if (width <= 0 || height <= 0)
            return;
        if (!CanCopy(painter) || (kind == Kind::Dot && (width > 64 || height > 64))) {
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
        if (kind == Kind::RoundedBox && (width > kSlicedSide || height > kSlicedSide)) {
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
    TheState().bytes = 0;
}

void SetCaching(bool enabled)
{
    TheState().caching = enabled;
}

} // namespace Shapes
