#include "model/graphicobjectcodesm.h"

#include "model/blocktypes.h"
#include "model/graphicobjectcode.h"

CGraphicObjectCodeSm::CGraphicObjectCodeSm()
{
    m_iconName = "codeblock2";
    m_name = "Empty Function";
    SetDefaultSize(86, 20);
    m_category = BlockCategory::CodeOrFunction;
    m_flowKind = FlowKind::Function;
    m_margin = 2;
    AddConnector(ConnectorKind::Input, 0.0, 0.5);
    AddConnector(ConnectorKind::Flow, 1.0, 0.5);
}

void CGraphicObjectCodeSm::BuildParameters()
{
    m_params.Clear();
    m_params.AddEntry("Object Settings", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry(m_textId, 0, 0, 1, ParamKind::Text, 20);
    m_params.AddEntry("Function Name", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry("myFunctionID" + std::to_string(m_id), 0, 0, 1, ParamKind::Text);
}

void CGraphicObjectCodeSm::UpdateFromParams()
{
    m_functionName = MakeIdentifier(m_params.GetText(CodeParam::FunctionName), false);
}
