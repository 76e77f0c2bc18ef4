/*
 * Paints a design through a QPainter. PrepareCanvasPainter sets the font, pen and background mode,
 * PaintDesign fills the background and draws the graph, and RenderCanvas runs both into an image
 * the size of the canvas.
 */
#include "model/designrender.h"

#include "model/blockdrawing.h"
#include "model/designgraph.h"

#include <QPainter>

void PrepareCanvasPainter(QPainter& painter)
{
    painter.setFont(BlockDrawing::LabelFont());
    painter.setPen(Qt::white);
    painter.setBackgroundMode(Qt::TransparentMode);
}

void PaintDesign(
    QPainter& painter, CDesignGraph& graph, int x, int y, CPictureRendering* rendering, const CViewMarks* marks)
{
    const int width = graph.m_canvasWidth;
    const int height = graph.m_canvasHeight;
    const CViewMarks shown = marks ? *marks : CViewMarks {};
    graph.FillBackground(painter, width, height, x, y);
    // A true result from Draw means this pass is stale, so everything is painted once more; the
    // second result is not checked.
    if (graph.Draw(painter, width, height, x, y, rendering, shown)) {
        graph.FillBackground(painter, width, height, x, y);
        graph.Draw(painter, width, height, x, y, rendering, shown);
    }
}

QImage RenderCanvas(CDesignGraph& graph)
{
    QImage image(graph.m_canvasWidth, graph.m_canvasHeight, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    PrepareCanvasPainter(painter);
    PaintDesign(painter, graph, 0, 0);
    return image;
}
