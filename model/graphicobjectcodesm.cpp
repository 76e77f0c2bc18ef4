/*
 * Defines the empty-function block, a slim bar with one input on the left and a Flow output on the
 * right, whose width follows its function name. It has the code block's rows without the Edit Code
 * button; its code editor is reached through Editor.
 */
#include "model/graphicobjectcodesm.h"

#include "model/blockdrawing.h"
#include "model/blocktypes.h"
#include "model/shapes.h"

#include "model/graphicobjectcode.h"
#include <QPainter>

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

void CGraphicObjectCodeSm::DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY)
{
    using namespace BlockDrawing;
    const std::string name = MakeIdentifier(m_params.GetText(CodeParam::FunctionName), false);
    const int oldWidth = PixelRect(canvasW, canvasH, originX, originY).Width();
    // Every paint resizes the block to the label width plus 10 px, kept both as the default size
    // and as a fraction of the canvas: a 60 px label on a 1000 px canvas gives width 70 and
    // m_width 0.07.
    const int width = MeasureLabel(name, {}).Width() + 10;
    SetDefaultSize(width, 20);
    m_width = double(width) / canvasW;
    const CRect rect = PixelRect(canvasW, canvasH, originX, originY);
    // The halo painted before this block assumed the old width.
    if (rect.Width() != oldWidth)
        m_sizeChanged = 1;

    Shapes::DrawRoundedBox(painter, rect, QColor(0, 62, 88), QColor(1, 75, 101));
    DrawLabel(painter, name, { rect.left, rect.top, rect.right, rect.bottom - 8 }, QColor(175, 104, 101),
        QColor(220, 220, 220));
    DrawConnectors(painter, rect);
}
