#include "model/graphicobjectrotary.h"

#include "model/blocktypes.h"

CGraphicObjectRotary::CGraphicObjectRotary()
{
    m_iconName = "rotary";
    m_name = "Rotary Encoder";
    SetDefaultSize(190, 85);
    m_category = BlockCategory::Hardware;
    m_flowKind = FlowKind::None;
}

void CGraphicObjectRotary::BuildParameters()
{
    m_params.Clear();
    m_params.AddEntry("Rotary Configuration", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry("Connects to pins: 2,3,4", 0, 0, 1, ParamKind::Note);
    m_params.AddEntry("Triggers", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry("PREV, NEXT, SEL", 0, 0, 1, ParamKind::Note);
    m_params.AddEntry("Encoder Configuration", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry("1 Click per Pulse|2 Clicks per Pulse", 0, 0, 1, ParamKind::Options);
    m_params.AddEntry("If it takes 2 clicks to trigger NEXT or PREV then you have 2 clicks per pulse encoder", 0, 0, 1,
        ParamKind::Note);
    m_params.AddEntry("Encoder Module", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry("Has Internal PullUp resistors", 0, 0, 1, ParamKind::CheckBox);
}
