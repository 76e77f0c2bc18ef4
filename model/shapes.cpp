#include "model/shapes.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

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
        const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(line.isValid() ? QPen(line, 1) : QPen(Qt::NoPen));
        painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        if (kind == Kind::RoundedBox)
            painter.drawRoundedRect(outline, 6, 6);
        else
            painter.drawEllipse(outline);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
    }

    /// Shapes are copied only where a copy lands on exactly the pixels a direct
    /// drawing would: a raster device without scaling or rotation.
    bool CanStamp(const QPainter& painter)
    {
        return TheState().caching && painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster
            && painter.combinedTransform().type() <= QTransform::TxTranslate;
    }

    void Draw(QPainter& painter, Kind kind, const CRect& rect, QColor fill, QColor line)
    {
        const int width = rect.Width();
        const int height = rect.Height();
        if (width <= 0 || height <= 0)
            return;
        // Qt's one-pixel outline covers one pixel beyond a rectangle's size.
        const QRect outline(0, 0, width - 1, height - 1);
        if (!CanStamp(painter) || width > 4096 || height > 4096) {
            painter.save();
            DrawDirect(painter, kind, outline.translated(rect.left, rect.top), fill, line);
            painter.restore();
            return;
        }
        auto& stamps = TheState().stamps;
        // Names and labels come and go; start over rather than grow without end.
        if (stamps.size() > 2048)
            stamps.clear();
        const Key key { kind, width, height, fill.rgba(), line.rgba(), fill.isValid(), line.isValid() };
        auto it = stamps.find(key);
        if (it == stamps.end()) {
            QImage stamp(width, height, QImage::Format_ARGB32_Premultiplied);
            stamp.fill(Qt::transparent);
            QPainter stampPainter(&stamp);
            DrawDirect(stampPainter, kind, outline, fill, line);
            stampPainter.end();
            it = stamps.emplace(key, std::move(stamp)).first;
        }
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
