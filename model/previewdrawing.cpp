/*
 * Provides drawing helpers for LCD preview blocks: fitting text to the display width, shrinking a
 * rendered face for the canvas, and drawing it framed. DrawFramedPreview resizes the block to the
 * face, then draws the frame and the face at the new rectangle.
 */
#include "model/previewdrawing.h"

#include "model/blockdrawing.h"
#include "model/graphicobject.h"
#include "model/shapes.h"

#include <QPainter>

#include <algorithm>

namespace PreviewDrawing {

std::string FitToColumns(std::string_view text, int columns)
{
    std::string fitted(text);
    fitted.append(31, ' ');
    fitted.resize(size_t(std::max(columns, 0)), ' ');
    return fitted;
}

void ShrinkForCanvas(CQuickBitmap& face)
{
    // Integer division truncates, so a 120x64 face becomes 80x42.
    face.Resample(face.Width() * 2 / 3, face.Height() * 2 / 3);
}

CRect DrawFramedPreview(QPainter& painter, CGraphicObject& block, const CQuickBitmap& face, int canvasW, int canvasH,
    int originX, int originY)
{
    const CRect before = block.PixelRect(canvasW, canvasH, originX, originY);
    const int width = face.Width() + 10;
    const int height = face.Height() + 10;
    block.SetDefaultSize(width, height);
    // The block's size is kept as a fraction of the canvas, so the pixel size is converted for
    // this canvas.
    block.m_width = double(width) / canvasW;
    block.m_height = double(height) / canvasH;
    const CRect rect = block.PixelRect(canvasW, canvasH, originX, originY);
    // What was painted before this block (the halo) assumed the old size.
    if (rect.Width() != before.Width() || rect.Height() != before.Height())
        block.m_sizeChanged = 1;

    Shapes::DrawRoundedBox(painter, rect, QColor(), QColor(64, 64, 64));
    face.CopyTo(painter, rect.left + 5, rect.top + 5, true);
    return rect;
}

} // namespace PreviewDrawing
