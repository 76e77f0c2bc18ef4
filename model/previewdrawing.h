#pragma once

#include "model/geometry.h"

#include <string>
#include <string_view>

class CGraphicObject;
class CQuickBitmap;
class QPainter;

/// What screen and menu blocks share: an LCD preview in a rounded frame.
namespace PreviewDrawing {

/// The text cut or padded with spaces to exactly `columns` characters.
std::string FitToColumns(std::string_view text, int columns);

/// Shrinks a rendered LCD picture to the two thirds shown on the canvas.
void ShrinkForCanvas(CQuickBitmap& face);

/// Sizes the block to its preview plus a 5-pixel border, draws the frame
/// and the preview, and returns the block's rectangle. Sets the block's
/// size-changed mark when its pixel size changed.
CRect DrawFramedPreview(QPainter& painter, CGraphicObject& block, const CQuickBitmap& face, int canvasW, int canvasH,
    int originX, int originY);

} // namespace PreviewDrawing
