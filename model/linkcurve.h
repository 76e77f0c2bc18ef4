#pragma once

#include <QColor>
#include <QPolygon>

#include <vector>

class QImage;
class QPainter;

/// A one-pixel polyline set straight into a 32-bit picture: Bresenham lines
/// between consecutive points, both ends included, clipped to the picture.
void DrawThinPolyline(QImage& image, const QPolygon& points, QRgb colour);

/// What a link's curve leaves on the canvas, in the painter's coordinates:
/// the polyline through its rounded samples (repeats dropped) and the arrow
/// head, empty when there is none. It depends only on the control points,
/// so a paint can keep it for the next one.
struct CLinkPicture {
    QPolygon line;
    QPolygon head;
    /// The pixels Draw sets in a 32-bit picture drawn without scaling, once
    /// Rasterise has listed them.
    std::vector<QPoint> pixels;

    /// Draws it as CLinkCurve::DrawPolyline would draw the curve.
    void Draw(QPainter& painter, QColor colour) const;
    /// Lists the pixels, for a picture drawn many times.
    void Rasterise();
    /// Sets the listed pixels where the painter allows, else draws it.
    void DrawRasterised(QPainter& painter, QColor colour) const;
};

/// A link drawn as a smooth curve through its control points: two natural
/// cubic splines, x(t) and y(t), over chord-length parameters, sampled
/// evenly and drawn as a polyline with an optional arrow head. Single
/// precision throughout, as links are recomputed on every paint.
class CLinkCurve {
public:
    void AddPoint(int x, int y);
    /// Samples the curve at `sampleCount` evenly spaced parameters; fewer
    /// than two control points give no samples.
    void Compute(int sampleCount);
    void DrawPolyline(QPainter& painter, QColor colour, bool withArrow) const;
    /// The pixels DrawPolyline sets, before they are drawn.
    CLinkPicture Picture(bool withArrow) const;

    int Samples() const { return int(m_sampleX.size()); }
    const std::vector<float>& SampleX() const { return m_sampleX; }
    const std::vector<float>& SampleY() const { return m_sampleY; }

private:
    struct Point {
        int x;
        int y;
    };
    std::vector<Point> m_points;
    std::vector<float> m_sampleX;
    std::vector<float> m_sampleY;
};
