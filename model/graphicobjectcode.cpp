/*
 * Defines the code block, a function whose body the user writes, with three inputs and one Flow
 * output at the bottom. Its rows hold the text ID, the function name and an Edit Code button; the
 * name is turned into an identifier both for m_functionName and for the label drawn on the block.
 */
#include "model/graphicobjectcode.h"

#include "model/blockdrawing.h"
#include "model/blocktypes.h"

CGraphicObjectCode::CGraphicObjectCode()
{
    m_iconName = "codeblock";
    m_name = "Code";
    SetDefaultSize(100, 50);
    m_category = BlockCategory::CodeOrFunction;
    m_flowKind = FlowKind::Function;
    m_margin = 6;
    AddConnector(ConnectorKind::Input, 0.0, 0.5);
    AddConnector(ConnectorKind::Input, 0.5, 0.0);
    AddConnector(ConnectorKind::Input, 1.0, 0.5);
    AddConnector(ConnectorKind::Flow, 0.5, 1.0);
}

void CGraphicObjectCode::BuildParameters()
{
    m_params.Clear();
    m_params.AddEntry("Object Settings", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry(m_textId, 0, 0, 1, ParamKind::Text, 20);
    m_params.AddEntry("Function Name", 0, 0, 1, ParamKind::Caption);
    // The default name embeds m_id, which stays -1 until the block is numbered.
    m_params.AddEntry("myFunctionID" + std::to_string(m_id), 0, 0, 1, ParamKind::Text);
    m_params.AddEntry("Edit Code", 0, 0, 1, ParamKind::Button);
}

BlockEditor CGraphicObjectCode::OnParamButton(int index, double)
{
    // Only the Edit Code row is a button; the other rows have no action.
    return index == CodeParam::EditCode ? Editor() : BlockEditor::None;
}

void CGraphicObjectCode::UpdateFromParams()
{
    // Case is kept, so "read sensor" becomes "read_sensor".
    m_functionName = MakeIdentifier(m_params.GetText(CodeParam::FunctionName), false);
}

void CGraphicObjectCode::DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY)
{
    using namespace BlockDrawing;
    const CRect rect = PixelRect(canvasW, canvasH, originX, originY);
    DrawBody(painter, rect);
    DrawIcon(painter, rect);
    // The name sits on the top edge: from 6 above to 10 below it.
    const int shift = rect.Height() - 4;
    // The label is built from the row's text on every paint, so an edit shows before
    // UpdateFromParams runs.
    DrawLabel(painter, MakeIdentifier(m_params.GetText(CodeParam::FunctionName), false),
        { rect.left, rect.top - shift, rect.right, rect.bottom - shift }, QColor(175, 104, 101), QColor(220, 220, 220));
    DrawConnectors(painter, rect);
}
