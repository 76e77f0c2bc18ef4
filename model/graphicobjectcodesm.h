#pragma once

#include "model/graphicobject.h"

/// An empty C function the user fills in the sketch; drawn as a bar that
/// fits its name.
class CGraphicObjectCodeSm : public CGraphicObject {
public:
    CGraphicObjectCodeSm();
    void BuildParameters() override;
    void DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY) override;
    void UpdateFromParams() override;
};
