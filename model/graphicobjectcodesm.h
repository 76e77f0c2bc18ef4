#pragma once

#include "model/graphicobject.h"

/// A C function drawn as a slim bar that fits its name; its body is written
/// in the code editor (double-click) or in the generated sketch, from where
/// an update takes it back into the design.
class CGraphicObjectCodeSm : public CGraphicObject {
public:
    CGraphicObjectCodeSm();
    void BuildParameters() override;
    BlockEditor Editor() const override { return BlockEditor::Code; }
    void DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY) override;
    void UpdateFromParams() override;
};
