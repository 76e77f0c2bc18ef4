#pragma once

#include "model/previewblock.h"

/// A menu: a title and items the user steps through; each item has its own
/// exit, and the optional Exit line leaves through the menu's SEL.
class CGraphicObjectMenu : public CPreviewBlock {
public:
    CGraphicObjectMenu();
    void BuildParameters() override;
    /// "Edit Items" asks for the menu editor.
    BlockEditor OnParamButton(int index, double value) override;
    BlockEditor Editor() const override { return BlockEditor::MenuItems; }
    void UpdateFromParams() override;
    void DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY) override;
    /// The items' outputs first, then the block's own.
    void DrawConnectors(QPainter& painter, const CRect& rect) override;

    /// Renders title, items and Exit line into m_face and moves the item
    /// outputs (and SEL, the Exit line's output) to their rows.
    void RenderPreview();

    /// The "Add Exit Item" state the preview was rendered for.
    int32_t m_renderedExitState = 1;
    /// Rows of the last preview.
    int32_t m_previewRows = 0;
};

/// Parameter indexes of the menu.
namespace MenuParam {
constexpr int TextId = 1;
constexpr int Title = 3;
constexpr int ExitItem = 4;
constexpr int EditItems = 5;
} // namespace MenuParam
