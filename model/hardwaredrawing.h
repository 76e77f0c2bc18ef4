#pragma once

#include "model/geometry.h"

#include <string_view>

class CGraphicObject;
class CQuickBitmap;
class QPainter;

/// What the three hardware blocks share when they draw their module picture.
namespace HardwareDrawing {

/// Loads the picture from the Modules folder into `face` (left empty when the
/// file is missing) and marks the block's size as changed: the block takes
/// the picture's size.
void ReloadFace(CGraphicObject& block, CQuickBitmap& face, std::string_view name);

/// Gives the block its picture's size and copies the picture 1:1 to the
/// block's place; returns the block's rectangle.
CRect DrawFace(QPainter& painter, CGraphicObject& block, const CQuickBitmap& face, int canvasW, int canvasH,
    int originX, int originY);

/// The label placed above a pin: centre + dx of a rectangle.
inline int CentreOf(const CRect& rect)
{
    return (rect.left + rect.right) / 2;
}

} // namespace HardwareDrawing
