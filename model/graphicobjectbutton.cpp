#include "model/graphicobjectbutton.h"

#include "model/blocktypes.h"

CGraphicObjectButton::CGraphicObjectButton()
{
    m_iconName = "button";
    m_name = "Push Button";
    SetDefaultSize(190, 85);
    m_category = BlockCategory::Hardware;
    m_flowKind = FlowKind::None;
}

void CGraphicObjectButton::BuildParameters()
{
    m_params.Clear();
    m_params.AddEntry("Button Configuration", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry("PIN (4-12)", m_pinDefault, 4, 12, ParamKind::Integer);
    m_params.AddEntry("Trigger", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry("None|User|SEL|NEXT|PREV|BACK", m_triggerDefault, 0, 6, ParamKind::DropDown);
}
