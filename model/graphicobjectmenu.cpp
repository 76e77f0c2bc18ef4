#include "model/graphicobjectmenu.h"

#include "model/blockeditors.h"
#include "model/blocktypes.h"

CGraphicObjectMenu::CGraphicObjectMenu()
{
    m_iconName = "menu";
    m_name = "Menu";
    SetDefaultSize(190, 50);
    m_category = BlockCategory::ScreenOrMenu;
    m_flowKind = FlowKind::Shown;
    m_margin = 0;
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
    m_renderedExitState = 1;
}

int CGraphicObjectMenu::OnParamButton(int, double)
{
    OpenEditor();
    return 0;
}

void CGraphicObjectMenu::OpenEditor()
{
    if (IBlockEditors* editors = BlockEditors()) {
        m_options[0] = editors->EditMenu(*this, m_options[0]);
        m_dirty = true;
    }
}

void CGraphicObjectMenu::UpdateFromParams()
{
    m_textId = MakeIdentifier(m_params.GetText(MenuParam::TextId), true);
}
