#include "model/graphicobjectstart.h"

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
