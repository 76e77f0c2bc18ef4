#pragma once

#include "model/graphicobject.h"
#include "model/quickbitmap.h"

/// A block drawn as a picture of the LCD (a screen, a menu). It keeps the
/// rendered picture between paints, gives it up when the design's pictures
/// outgrow their budget, and stands as a plain box until it is rendered.
class CPreviewBlock : public CGraphicObject {
public:
    size_t CachedPictureBytes() const override;
    void ReleaseCachedPicture() override;
    bool PictureNeedsRendering() const override { return m_dirty; }
    void DrawPlaceholder(QPainter& painter, int canvasW, int canvasH, int originX, int originY) override;

    CQuickBitmap m_face;
};
