/*
 * Reports and frees the memory a preview block's rendered picture holds, and draws a plain green
 * box with its connectors in place of the picture.
 */
#include "model/previewblock.h"

#include "model/blockdrawing.h"

#include <QPainter>

size_t CPreviewBlock::CachedPictureBytes() const
{
    return CGraphicObject::CachedPictureBytes() + size_t(m_face.Image().sizeInBytes()) + m_face.StretchedBytes();
}

void CPreviewBlock::ReleaseCachedPicture()
{
    CGraphicObject::ReleaseCachedPicture();
    m_face.Clear();
    // Marking it dirty makes PictureNeedsRendering true, so the next paint renders the face anew.
    m_dirty = true;
}

void CPreviewBlock::DrawPlaceholder(QPainter& painter, int canvasW, int canvasH, int originX, int originY)
{
    const CRect rect = PixelRect(canvasW, canvasH, originX, originY);
    painter.fillRect(BlockDrawing::FillRect(rect), QColor(65, 131, 99));
    DrawConnectors(painter, rect);
}
