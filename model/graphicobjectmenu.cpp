/*
 * Defines the menu block, which paints itself as a dot-matrix LCD preview: a title row, one row
 * per item and an optional Exit row. RenderPreview rebuilds the picture and places each item's SEL
 * connector beside its row; DrawBlock calls it only when m_dirty is set or the Exit checkbox has
 * changed. The preview width follows m_displayType, so the display block's variant decides it.
 */
#include "model/graphicobjectmenu.h"

#include "model/blockdrawing.h"
#include "model/blocktypes.h"
#include "model/lcddotmatrix.h"
#include "model/previewdrawing.h"

#include <QPainter>

CGraphicObjectMenu::CGraphicObjectMenu()
{
    m_iconName = "menu";
    m_name = "Menu";
    SetDefaultSize(190, 50);
    m_category = BlockCategory::ScreenOrMenu;
    m_flowKind = FlowKind::Shown;
    m_margin = 0;
    // Selection type 1 frames the current line with "<" and ">".
    m_options[0] = 1;
    AddConnector(ConnectorKind::Back, 0.0, 0.5);
    AddConnector(ConnectorKind::Input, 0.5, 0.0);
    AddConnector(ConnectorKind::Input, 0.5, 1.0);
    AddConnector(ConnectorKind::Sel, 1.0, 0.5);
    AddMenuItem();
    AddMenuItem();
}

void CGraphicObjectMenu::BuildParameters()
{
    m_params.Clear();
    m_params.AddEntry("Menu Settings", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry(m_textId, 0, 0, 1, ParamKind::Text, 20);
    m_params.AddEntry("Menu Title", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry("My Menu", 0, 0, 1, ParamKind::Text, 10);
    m_params.AddEntry("Add Exit Item", 1, 0, 1, ParamKind::CheckBox);
    m_params.AddEntry("Edit Items", 0, 0, 1, ParamKind::Button);
    // Matches the checkbox default of 1, so freshly built rows do not by themselves force a
    // re-render.
    m_renderedExitState = 1;
}

BlockEditor CGraphicObjectMenu::OnParamButton(int, double)
{
    // Any button row opens the item editor; index and value are ignored.
    return Editor();
}

void CGraphicObjectMenu::UpdateFromParams()
{
    m_textId = MakeIdentifier(m_params.GetText(MenuParam::TextId), true);
}

namespace {

/// The strings around the current line for each selection type.
std::pair<const char*, const char*> Markers(int32_t selectionType)
{
    switch (selectionType) {
    case 1: return { "<", ">" };
    case 2: return { ">", "" };
    default: return { "[", "]" };
    }
}

} // namespace

void CGraphicObjectMenu::RenderPreview()
{
    const int columns = m_displayType == 1 ? 20 : 16;
    const bool exitLine = m_params.IsChecked(MenuParam::ExitItem);
    const int itemCount = int(m_items.size());
    // Rows are the title, each item and the Exit line when checked; two items with Exit give 4.
    const int rows = itemCount + 1 + (exitLine ? 1 : 0);
    if (rows != m_previewRows) {
        m_previewRows = rows;
        m_sizeChanged = 1;
    }

    const LcdDotMatrix lcd;
    const QSize size = lcd.BitmapSize(columns, rows);
    m_face.Create(size.width(), size.height(), true);
    lcd.FillBackground(m_face);
    auto drawRow = [&](int row, const std::string& text) {
        lcd.DrawRow(m_face, row, PreviewDrawing::FitToColumns(text, columns), -1);
    };
    drawRow(0, m_params.GetText(MenuParam::Title));

    const auto [open, close] = Markers(m_options[0]);
    for (int i = 0; i < itemCount; ++i) {
        CMenuItemEntry& item = m_items[size_t(i)];
        // Without an Exit line the last item is the one shown as current.
        const bool marked = !exitLine && i == itemCount - 1;
        drawRow(i + 1, MenuRowText(item.text, item.value, columns, open, close, marked, false));
        item.connector.kind = ConnectorKind::Sel;
        item.connector.posX = 1.0;
        // Each dot sits at the middle of its row: with two items and Exit (4 rows) the items land
        // at 0.375 and 0.625, and the Exit output at 0.875.
        item.connector.posY = (i + 1.5) / rows;
        item.connector.label = "SEL";
    }
    if (exitLine) {
        drawRow(rows - 1, std::string(open) + "Exit" + close);
        // The block's own SEL connector is the Exit row's output; without Exit it is hidden at the
        // bottom-right corner and the last item is the one marked current.
        SetConnectorPlacement(ConnectorKind::Sel, 1.0, (itemCount + 1.5) / rows, 0);
    } else {
        SetConnectorPlacement(ConnectorKind::Sel, 1.0, 1.0, 1);
    }
    PreviewDrawing::ShrinkForCanvas(m_face);
    m_dirty = false;
}

void CGraphicObjectMenu::DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY)
{
    m_sizeChanged = 0;
    const int32_t exitState = m_params.IsChecked(MenuParam::ExitItem) ? 1 : 0;
    if (exitState != m_renderedExitState) {
        m_dirty = true;
        m_renderedExitState = exitState;
    }
    if (m_dirty)
        RenderPreview();
    if (m_face.IsEmpty()) {
        DrawPlaceholder(painter, canvasW, canvasH, originX, originY);
        return;
    }
    const CRect rect = PreviewDrawing::DrawFramedPreview(painter, *this, m_face, canvasW, canvasH, originX, originY);
    DrawConnectors(painter, rect);
}

void CGraphicObjectMenu::DrawConnectors(QPainter& painter, const CRect& rect)
{
    // Item connectors are drawn first, then the block's own, whose Input connectors DrawConnector
    // skips.
    for (const CMenuItemEntry& item : m_items)
        DrawConnector(painter, item.connector, rect);
    CGraphicObject::DrawConnectors(painter, rect);
}
