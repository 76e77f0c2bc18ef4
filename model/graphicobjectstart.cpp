/*
 * Sets up the StartUp block, which has a single flow connector and a note as its only parameter,
 * and draws it as a plain body with its icon and that connector.
 */
#include "model/graphicobjectstart.h"

#include "model/blockdrawing.h"
#include "model/blocktypes.h"

CGraphicObjectStart::CGraphicObjectStart()
{
    m_iconName = "startup";
    m_name = "StartUp";
    SetDefaultSize(100, 50);
    m_category = BlockCategory::StartUp;
    m_flowKind = FlowKind::None;
    m_margin = 6;
    AddConnector(ConnectorKind::Flow, 0.5, 1.0, " ");
}

void CGraphicObjectStart::BuildParameters()
{
    m_params.Clear();
    m_params.AddEntry("Indicates which block will appear first after setup", 0, 0, 1, ParamKind::Note);
}

void CGraphicObjectStart::DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY)
{
    const CRect rect = PixelRect(canvasW, canvasH, originX, originY);
    BlockDrawing::DrawBody(painter, rect);
    DrawIcon(painter, rect);
    DrawConnectors(painter, rect);
}
