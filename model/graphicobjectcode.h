#pragma once

#include "model/graphicobject.h"

/// A C function of the sketch whose body the user writes (m_code).
class CGraphicObjectCode : public CGraphicObject {
public:
    CGraphicObjectCode();
    void BuildParameters() override;
    /// "Edit Code" asks for the code editor.
    BlockEditor OnParamButton(int index, double value) override;
    BlockEditor Editor() const override { return BlockEditor::Code; }
    void DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY) override;
    void UpdateFromParams() override;
};

/// Parameter indexes shared by code and empty-function blocks.
namespace CodeParam {
constexpr int TextId = 1;
constexpr int FunctionName = 3;
constexpr int EditCode = 4;
} // namespace CodeParam
