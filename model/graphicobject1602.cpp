#include "model/graphicobject1602.h"

#include "model/blocktypes.h"

CGraphicObject1602::CGraphicObject1602()
{
    m_iconName = "1602";
    m_name = "16x2 Display";
    SetDefaultSize(190, 85);
    m_category = BlockCategory::Hardware;
    m_flowKind = FlowKind::None;
}

void CGraphicObject1602::BuildParameters()
{
    m_params.Clear();
    m_params.AddEntry("LCD Configuration", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry("16x2 LCD with I2C backpack|20x4 LCD with I2C backpack", 0, 0, 2, ParamKind::DropDown);
    m_params.AddEntry("I2C Pin Wiring", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry("UNO (SDA: A4, SCL: A5)|Mega (SDA: 20, SCL: 21)", 0, 0, 2, ParamKind::DropDown);
    m_params.AddEntry("I2C Address", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry("0x27 (PCF8574T controller)|0x3F (PCF8574AT controller)", 0, 0, 2, ParamKind::DropDown);
    m_faceVariant = 0;
}

void CGraphicObject1602::ReadDisplayType()
{
    m_displayType = TruncToInt(m_params.GetValue(DisplayParam::Variant));
}
