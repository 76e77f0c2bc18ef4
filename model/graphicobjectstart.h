#pragma once

#include "model/graphicobject.h"

/// Marks the block the program shows first after setup.
class CGraphicObjectStart : public CGraphicObject {
public:
    CGraphicObjectStart();
    void BuildParameters() override;
    void DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY) override;
};
