/*
 * Sets up the dynamic screen block with its exits, inputs and parameter list, and draws it as an
 * LCD preview of its lines. DrawBlock re-renders the preview only while m_dirty is set, and
 * RenderPreview clears it, so whatever changes the lines must set m_dirty for the canvas to show
 * them.
 */
#include "model/graphicobjectscreen.h"

#include "model/blockdrawing.h"
#include "model/blocktypes.h"
#include "model/lcddotmatrix.h"
#include "model/previewdrawing.h"
#include "model/screenlinemarks.h"

#include <QPainter>

CGraphicObjectScreen::CGraphicObjectScreen()
{
    m_iconName = "screen";
    m_name = "Dynamic Screen";
    SetDefaultSize(190, 50);
    m_category = BlockCategory::ScreenOrMenu;
    m_flowKind = FlowKind::Shown;
    m_margin = 0;
    m_lines[0] = "Screen";
    // Connectors are placed by fractions along the block: BACK on one side, SEL and NEXT along one
    // edge with PREV opposite, and five inputs spread over both of those edges.
    AddConnector(ConnectorKind::Back, 0.0, 0.5);
    AddConnector(ConnectorKind::Sel, 0.5, 1.0);
    AddConnector(ConnectorKind::Prev, 0.7, 0.0);
    AddConnector(ConnectorKind::Next, 0.7, 1.0);
    AddConnector(ConnectorKind::Input, 0.5, 0.0);
    AddConnector(ConnectorKind::Input, 0.9, 1.0);
    AddConnector(ConnectorKind::Input, 0.9, 0.0);
    AddConnector(ConnectorKind::Input, 0.1, 1.0);
    AddConnector(ConnectorKind::Input, 0.1, 0.0);
}

void CGraphicObjectScreen::BuildParameters()
{
    m_params.Clear();
    m_params.AddEntry("Screen Settings", 0, 0, 1, ParamKind::Caption);
    // This text row sits at index 1, where UpdateFromParams reads it back through
    // ScreenParam::TextId.
    m_params.AddEntry(m_textId, 0, 0, 1, ParamKind::Text, 20);
    m_params.AddEntry("Display Refresh", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry(
        "Only when needed|Periodically at set interval|Momentarily then trigger SEL", 0, 0, 2, ParamKind::Options);
    m_params.AddEntry("Edit", 0, 0, 1, ParamKind::Button);
}

BlockEditor CGraphicObjectScreen::OnParamButton(int, double)
{
    return Editor();
}

void CGraphicObjectScreen::UpdateFromParams()
{
    // The typed text is turned into an identifier before it is stored, so the kept name can differ
    // from what was typed.
    m_textId = MakeIdentifier(m_params.GetText(ScreenParam::TextId), true);
}

void CGraphicObjectScreen::RenderPreview()
{
    // Display type 1 is a 20 x 4 display and any other value 16 x 2; with the renderer's defaults
    // that is 440 x 136 or 352 x 68 pixels before shrinking.
    const int columns = m_displayType == 1 ? 20 : 16;
    const int rows = m_displayType == 1 ? 4 : 2;
    const LcdDotMatrix lcd;
    const QSize size = lcd.BitmapSize(columns, rows);
    m_face.Create(size.width(), size.height(), true);
    lcd.FillBackground(m_face);
    for (int row = 0; row < rows; ++row) {
        // Only the first `rows` lines are drawn, so on a 16 x 2 display any third and fourth lines
        // are kept but not shown.
        const CMarkedLine line = MarkLaidOutLine(m_lines[size_t(row)], columns);
        lcd.DrawRow(m_face, row, line.text, -1, line.marks);
    }
    PreviewDrawing::ShrinkForCanvas(m_face);
    m_dirty = false;
}

void CGraphicObjectScreen::DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY)
{
    m_sizeChanged = 0;
    if (m_dirty)
        RenderPreview();
    if (m_face.IsEmpty()) {
        DrawPlaceholder(painter, canvasW, canvasH, originX, originY);
        return;
    }
    const CRect rect = PreviewDrawing::DrawFramedPreview(painter, *this, m_face, canvasW, canvasH, originX, originY);
    DrawConnectors(painter, rect);
}
