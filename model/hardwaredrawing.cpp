/*
 * Loads the hardware blocks' module pictures and draws them at their own pixel size, with the
 * block taking that size as fractions of the canvas.
 */
#include "model/hardwaredrawing.h"

#include "model/blockdrawing.h"
#include "model/graphicobject.h"

#include <QFileInfo>
#include <QPainter>

namespace HardwareDrawing {

void ReloadFace(CGraphicObject& block, CQuickBitmap& face, std::string_view name)
{
    face.Clear();
    const QString path = BlockDrawing::ModulePicturePath(name);
    if (QFileInfo::exists(path))
        face.LoadFile(path);
    block.m_sizeChanged = 1;
}

CRect DrawFace(QPainter& painter, CGraphicObject& block, const CQuickBitmap& face, int canvasW, int canvasH,
    int originX, int originY)
{
    // Block size is stored as a fraction of the canvas: a 190-pixel picture on a 950-pixel canvas
    // gives a width of 0.2.
    block.m_width = double(face.Width()) / canvasW;
    block.m_height = double(face.Height()) / canvasH;
    const CRect rect = block.PixelRect(canvasW, canvasH, originX, originY);
    face.CopyTo(painter, rect.left, rect.top);
    return rect;
}

} // namespace HardwareDrawing
