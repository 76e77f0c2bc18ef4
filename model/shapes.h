#pragma once

#include "model/geometry.h"

#include <QColor>

class QPainter;

/// The filled and outlined shapes the canvas draws by the thousand: rounded
/// boxes (bodies, pills, halos, frames) and connector dots, without
/// antialiasing. On an unscaled raster painter each distinct shape is
/// rasterised once and then copied, which is much cheaper than converting
/// curves to polygons on every paint and gives the same pixels; scaled or
/// non-raster painters (zoom, printing) draw them directly.
namespace Shapes {

/// A rectangle with rounded corners (12 x 12 corner ellipses) covering
/// exactly `rect`. An invalid fill or outline colour leaves that part out.
void DrawRoundedBox(QPainter& painter, const CRect& rect, QColor fill, QColor outline);

/// A circle inscribed in centre ± radius, right and bottom edges outside.
void DrawDot(QPainter& painter, CPoint centre, int radius, QColor fill, QColor outline);

/// Forgets the rasterised shapes (tests compare both ways of drawing).
void ClearCache();
/// Turns the copying of rasterised shapes on or off.
void SetCaching(bool enabled);

} // namespace Shapes
