#pragma once

#include "model/previewblock.h"

/// A screen: up to four lines of text on the LCD, left through SEL, NEXT,
/// PREV and BACK.
class CGraphicObjectScreen : public CPreviewBlock {
public:
    CGraphicObjectScreen();
    void BuildParameters() override;
    /// "Edit" asks for the screen designer.
    BlockEditor OnParamButton(int index, double value) override;
    BlockEditor Editor() const override { return BlockEditor::ScreenLines; }
    void UpdateFromParams() override;
    void DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY) override;

    /// Renders the lines into m_face as the LCD lays them out, at two thirds
    /// of the renderer's size, with the cells of each field marked.
    void RenderPreview();
};

/// Parameter indexes of the screen.
namespace ScreenParam {
constexpr int TextId = 1;
constexpr int Refresh = 3; ///< 0 when needed, 1 periodically, 2 momentarily then SEL
constexpr int Edit = 4;
} // namespace ScreenParam
