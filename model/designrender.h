#pragma once

#include <QImage>

#include <cstddef>

class CDesignGraph;
struct CPictureRendering;
struct CViewMarks;
class QPainter;

/// Sets the font and text colour the canvas draws the design with; the
/// blocks' own labels choose theirs.
void PrepareCanvasPainter(QPainter& painter);

/// The block pictures one paint of the designer's view renders, in bytes:
/// some 350 previews of a 20 x 4 screen, far more than a real design shows at
/// once, and a paint of a few tenths of a second when a shared file crowds
/// thousands of screens, or menus of hundreds of items, into view.
constexpr size_t kViewPictureBytes = size_t(24) << 20;

/// Paints the background and the design at origin (x, y), and once more
/// when a block changed its size while drawn, as the canvas does. With
/// `rendering`, one paint renders at most its limit of block pictures;
/// `marks` are the view's own (a refused block, the live one).
void PaintDesign(QPainter& painter, CDesignGraph& graph, int x, int y, CPictureRendering* rendering = nullptr,
    const CViewMarks* marks = nullptr);

/// The whole canvas as the designer shows it, without the surround; a null
/// image when the canvas could not be allocated.
QImage RenderCanvas(CDesignGraph& graph);
