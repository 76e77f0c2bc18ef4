#include "model/shapes.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <map>
#include <tuple>

namespace Shapes {

namespace {

    enum class Kind { RoundedBox, Dot };

    using Key = std::tuple<Kind, int, int, QRgb, QRgb, bool, bool>;

    struct State {
        std::map<Key, QImage> stamps;
        bool caching = true;
    };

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

    void Draw(QPainter& painter, Kind kind, const CRect& rect, QColor fill, QColor line)
    {
        const int width = rect.Width();
        const int height = rect.Height();
        if (width <= 0 || height <= 0)
            return;
        if (!CanCopy(painter) || width > 4096 || height > 4096) {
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
        auto& stamps = TheState().stamps;
        // Names and labels come and go; start over rather than grow without end.
        if (stamps.size() > 2048)
            stamps.clear();
        const Key key { kind, width, height, fill.rgba(), line.rgba(), fill.isValid(), line.isValid() };
        auto it = stamps.find(key);
        if (it == stamps.end())
            it = stamps.emplace(key, Rasterise(kind, width, height, fill, line)).first;
        painter.drawImage(rect.left, rect.top, it->second);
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
}

void SetCaching(bool enabled)
{
    TheState().caching = enabled;
}

} // namespace Shapes
