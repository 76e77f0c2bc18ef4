#pragma once

#include <QImage>

class CDesignGraph;
class QPainter;

/// Sets the font and text colour the canvas draws the design with; the
/// blocks' own labels choose theirs.
void PrepareCanvasPainter(QPainter& painter);

/// Paints the background and the design at origin (x, y), and once more
/// when a block changed its size while drawn, as the canvas does.
void PaintDesign(QPainter& painter, CDesignGraph& graph, int x, int y);

/// The whole canvas as the designer shows it, without the surround; a null
/// image when the canvas could not be allocated.
QImage RenderCanvas(CDesignGraph& graph);
