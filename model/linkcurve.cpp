#include "model/linkcurve.h"

#include "model/geometry.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <cstdlib>

namespace {

/// One coordinate of the curve as a natural cubic spline over the
/// parameters t: slopes from the tridiagonal system, then per segment the
/// two coefficients of the Hermite form.
class CSpline {
public:
    CSpline(const std::vector<float>& t, const std::vector<float>& v)
        : m_t(t)
        , m_v(v)
        , m_a(t.size(), 0.0f)
        , m_b(t.size(), 0.0f)
    {
        const size_t m = t.size() - 1;
        std::vector<float> lower(m + 1), diagonal(m + 1), upper(m + 1), right(m + 1), k(m + 1);
        diagonal[0] = 2 / H(1);
        upper[0] = 1 / H(1);
        right[0] = 3 * (v[1] - v[0]) / (H(1) * H(1));
        for (size_t i = 1; i < m; ++i) {
            lower[i] = 1 / H(i);
            diagonal[i] = 2 * (1 / H(i) + 1 / H(i + 1));
            upper[i] = 1 / H(i + 1);
            right[i] = 3 * ((v[i] - v[i - 1]) / (H(i) * H(i)) + (v[i + 1] - v[i]) / (H(i + 1) * H(i + 1)));
        }
        lower[m] = 1 / H(m);
        diagonal[m] = 2 / H(m);
        right[m] = 3 * (v[m] - v[m - 1]) / (H(m) * H(m));

        // Thomas algorithm: the system is diagonally dominant.
        for (size_t i = 1; i <= m; ++i) {
            const float factor = lower[i] / diagonal[i - 1];
            diagonal[i] -= factor * upper[i - 1];
            right[i] -= factor * right[i - 1];
        }
        k[m] = right[m] / diagonal[m];
        for (size_t i = m; i-- > 0;)
            k[i] = (right[i] - upper[i] * k[i + 1]) / diagonal[i];

        for (size_t i = 1; i <= m; ++i) {
            m_a[i] = k[i - 1] * H(i) - (v[i] - v[i - 1]);
            m_b[i] = -k[i] * H(i) + (v[i] - v[i - 1]);
        }
    }

    /// The value at parameter p within segment i (from t[i-1] to t[i]).
    float At(size_t i, float p) const
    {
        const float u = (p - m_t[i - 1]) / H(i);
        return (1 - u) * m_v[i - 1] + u * m_v[i] + u * (1 - u) * ((1 - u) * m_a[i] + u * m_b[i]);
    }

private:
    /// A segment's length; coinciding control points count as length 1 so
    /// the curve stays finite.
    float H(size_t i) const
    {
        const float h = m_t[i] - m_t[i - 1];
        return h == 0 ? 1.0f : h;
    }

    const std::vector<float>& m_t;
    const std::vector<float>& m_v;
    std::vector<float> m_a;
    std::vector<float> m_b;
};

/// Where a painter draws straight into a 32-bit picture without scaling,
/// clipping or blending, the picture itself and the offset to add; null
/// otherwise.
QImage* DirectTarget(QPainter& painter, QPoint& offset)
{
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image || painter.hasClipping()
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    const QTransform transform = painter.combinedTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != int(transform.dx())
        || transform.dy() != int(transform.dy()))
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    offset = QPoint(int(transform.dx()), int(transform.dy()));
    return image;
}

/// Rounds by adding a half and truncating, as the link drawing does.
int Rounded(float value)
{
    return TruncToInt(double(value) + 0.5);
}

} // namespace

namespace {

/// Bresenham's lines between consecutive points, both ends included.
template <typename Plot>
void TraceThinPolyline(const QPolygon& points, Plot plot)
{
    if (points.size() == 1)
        plot(points[0].x(), points[0].y());
    for (qsizetype i = 1; i < points.size(); ++i) {
        int x = points[i - 1].x();
        int y = points[i - 1].y();
        const int x1 = points[i].x();
        const int y1 = points[i].y();
        const int dx = std::abs(x1 - x);
        const int dy = -std::abs(y1 - y);
        const int stepX = x < x1 ? 1 : -1;
        const int stepY = y < y1 ? 1 : -1;
        int error = dx + dy;
        while (true) {
            plot(x, y);
            if (x == x1 && y == y1)
                break;
            const int doubled = 2 * error;
            if (doubled >= dy) {
                error += dy;
                x += stepX;
            }
            if (doubled <= dx) {
                error += dx;
                y += stepY;
            }
        }
    }
}

} // namespace

void DrawThinPolyline(QImage& image, const QPolygon& points, QRgb colour)
{
    // A thousand links of a hundred samples each are drawn on every paint;
    // setting their pixels directly is several times faster than the
    // painter's general line stroker.
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    const int width = image.width();
    const int height = image.height();
    TraceThinPolyline(points, [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[y * stride + x] = colour;
    });
}

void CLinkCurve::AddPoint(int x, int y)
{
    m_points.push_back({ x, y });
}

void CLinkCurve::Compute(int sampleCount)
{
    m_sampleX.clear();
    m_sampleY.clear();
    if (m_points.size() < 2 || sampleCount < 1)
        return;

    std::vector<float> t(m_points.size()), xs(m_points.size()), ys(m_points.size());
    for (size_t i = 0; i < m_points.size(); ++i) {
        xs[i] = float(m_points[i].x);
        ys[i] = float(m_points[i].y);
        if (i > 0)
            t[i] = t[i - 1] + std::hypot(xs[i] - xs[i - 1], ys[i] - ys[i - 1]);
    }
    const CSpline splineX(t, xs);
    const CSpline splineY(t, ys);

    const size_t last = t.size() - 1;
    const float step = (sampleCount > 1 && t[last] > 0) ? t[last] / float(sampleCount - 1) : 1.0f;
    size_t segment = 1;
    for (int j = 0; j < sampleCount; ++j) {
        const float p = float(j) * step;
        while (segment < last && p > t[segment])
            ++segment;
        m_sampleX.push_back(splineX.At(segment, p));
        m_sampleY.push_back(splineY.At(segment, p));
    }
}

void CLinkCurve::DrawPolyline(QPainter& painter, QColor colour, bool withArrow) const
{
    Picture(withArrow).Draw(painter, colour);
}

CLinkPicture CLinkCurve::Picture(bool withArrow) const
{
    CLinkPicture picture;
    const int samples = Samples();
    if (samples == 0)
        return picture;
    // Neighbouring samples often round to the same pixel; a repeated point
    // adds nothing to a polyline but the cost of a segment.
    QPolygon& line = picture.line;
    line.reserve(samples);
    line << QPoint(TruncToInt(m_sampleX[0]), TruncToInt(m_sampleY[0]));
    for (int i = 1; i < samples; ++i) {
        const QPoint point(Rounded(m_sampleX[size_t(i)]), Rounded(m_sampleY[size_t(i)]));
        if (point != line.back())
            line << point;
    }

    const float spanX = m_sampleX.back() - m_sampleX.front();
    const float spanY = m_sampleY.back() - m_sampleY.front();
    const long long dx = TruncToInt(spanX);
    const long long dy = TruncToInt(spanY);
    if (withArrow && samples > 4 && dx * dx + dy * dy > 1000) {
        const float px = m_sampleX[size_t(samples - 2)];
        const float py = m_sampleY[size_t(samples - 2)];
        const float qx = m_sampleX.back();
        const float qy = m_sampleY.back();
        const float ux = qx - px;
        const float uy = qy - py;
        const float length = std::hypot(ux, uy);
        if (length > 0) {
            // The base lies about 8.2 pixels back along the curve, 3 pixels to
            // each side of it.
            const float back = 3 / (length * std::tan(0.35f));
            const float bx = qx - ux * back;
            const float by = qy - uy * back;
            const float side = 3 / length;
            picture.head << QPoint(Rounded(qx), Rounded(qy))
                         << QPoint(Rounded(bx - uy * side), Rounded(by + ux * side))
                         << QPoint(Rounded(bx + uy * side), Rounded(by - ux * side));
        }
    }
    return picture;
}

void CLinkPicture::Rasterise()
{
    pixels.clear();
    TraceThinPolyline(line, [this](int x, int y) { pixels.emplace_back(x, y); });
    if (head.isEmpty())
        return;
    // The head as the painter fills it, found by drawing it once: an aliased
    // polygon with whole-pixel corners covers the same pixels wherever it is
    // moved by whole pixels.
    const QRect bounds = head.boundingRect();
    QImage mask(bounds.width() + 4, bounds.height() + 4, QImage::Format_ARGB32_Premultiplied);
    if (mask.isNull()) {
        pixels.clear();
        return;
    }
    mask.fill(Qt::transparent);
    const QPoint shift = QPoint(2, 2) - bounds.topLeft();
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing, false);
        maskPainter.setPen(QPen(Qt::white, 0));
        maskPainter.setBrush(Qt::white);
        maskPainter.drawPolygon(head.translated(shift));
    }
    for (int y = 0; y < mask.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            if (qAlpha(row[x]) != 0)
                pixels.emplace_back(QPoint(x, y) - shift);
    }
}

void CLinkPicture::DrawRasterised(QPainter& painter, QColor colour) const
{
    QPoint offset;
    QImage* image = colour.alpha() == 255 && !pixels.empty() ? DirectTarget(painter, offset) : nullptr;
    if (!image) {
        Draw(painter, colour);
        return;
    }
    auto* bits = reinterpret_cast<QRgb*>(image->bits());
    const qsizetype stride = image->bytesPerLine() / qsizetype(sizeof(QRgb));
    const unsigned width = unsigned(image->width());
    const unsigned height = unsigned(image->height());
    const QRgb pixel = colour.rgb();
    for (const QPoint point : pixels) {
        const unsigned x = unsigned(point.x() + offset.x());
        const unsigned y = unsigned(point.y() + offset.y());
        if (x < width && y < height)
            bits[qsizetype(y) * stride + x] = pixel;
    }
}

void CLinkPicture::Draw(QPainter& painter, QColor colour) const
{
    if (line.isEmpty())
        return;
    QPoint offset;
    QImage* image = colour.alpha() == 255 ? DirectTarget(painter, offset) : nullptr;
    if (image && head.isEmpty()) {
        // Nothing of the painter's state is touched: no save and restore.
        DrawThinPolyline(*image, offset.isNull() ? line : line.translated(offset), colour.rgb());
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour, 0); // cosmetic: one pixel wide whatever the scale
    painter.setPen(pen);
    if (image)
        DrawThinPolyline(*image, offset.isNull() ? line : line.translated(offset), colour.rgb());
    else
        painter.drawPolyline(line);
    if (!head.isEmpty()) {
        painter.setBrush(colour);
        painter.drawPolygon(head);
    }
    painter.restore();
}
