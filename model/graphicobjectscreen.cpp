#include "model/graphicobjectscreen.h"

#include "model/blockeditors.h"
#include "model/blocktypes.h"

CGraphicObjectScreen::CGraphicObjectScreen()
{
    m_iconName = "screen";
    m_name = "Dynamic Screen";
    SetDefaultSize(190, 50);
    m_category = BlockCategory::ScreenOrMenu;
    m_flowKind = FlowKind::Shown;
    m_margin = 0;
    m_lines[0] = "Screen";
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
    m_params.AddEntry(m_textId, 0, 0, 1, ParamKind::Text, 20);
    m_params.AddEntry("Display Refresh", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry(
        "Only when needed|Periodically at set interval|Momentarily then trigger SEL", 0, 0, 2, ParamKind::Options);
    m_params.AddEntry("Edit", 0, 0, 1, ParamKind::Button);
}

int CGraphicObjectScreen::OnParamButton(int, double)
{
    OpenEditor();
    return 0;
}

void CGraphicObjectScreen::OpenEditor()
{
    if (IBlockEditors* editors = BlockEditors()) {
        editors->EditScreen(*this);
        m_dirty = true;
    }
}

void CGraphicObjectScreen::UpdateFromParams()
{
    m_textId = MakeIdentifier(m_params.GetText(ScreenParam::TextId), true);
}
