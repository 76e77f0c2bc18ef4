/*
 * Defines the push-button block: its pin and trigger rows, the trigger's name and colour, and a
 * painting of the button picture with pin pills and trigger tags. The picture loads on the first
 * paint; while it is missing only a green rectangle is drawn.
 */
#include "model/graphicobjectbutton.h"

#include "model/blockdrawing.h"
#include "model/blocktypes.h"
#include "model/hardwaredrawing.h"

#include <QPainter>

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

namespace {

QColor TriggerColour(int32_t trigger)
{
    switch (trigger) {
    // Each named trigger takes the link colour of the connector kind it fires, so its tag matches
    // those links; None, User and unknown values are grey.
    case Trigger::Sel: return BlockDrawing::LinkColour(ConnectorKind::Sel);
    case Trigger::Next: return BlockDrawing::LinkColour(ConnectorKind::Next);
    case Trigger::Prev: return BlockDrawing::LinkColour(ConnectorKind::Prev);
    case Trigger::Back: return BlockDrawing::LinkColour(ConnectorKind::Back);
    default: return QColor(128, 128, 128);
    }
}

} // namespace

const char* CGraphicObjectButton::TriggerName(int32_t trigger)
{
    static const char* const kNames[] = { "None", "User", "SEL", "NEXT", "PREV", "BACK" };
    // Values outside 0 to 5 fall back to "None" instead of reading past the table.
    return trigger >= 0 && trigger < 6 ? kNames[trigger] : kNames[0];
}

void CGraphicObjectButton::DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY)
{
    using namespace BlockDrawing;
    m_sizeChanged = 0;
    // The load is retried on every paint while the picture is missing.
    if (m_face.IsEmpty())
        HardwareDrawing::ReloadFace(*this, m_face, "buttonimg");
    if (m_face.IsEmpty()) {
        painter.fillRect(FillRect(PixelRect(canvasW, canvasH, originX, originY)), QColor(65, 131, 99));
        return;
    }
    const CRect rect = HardwareDrawing::DrawFace(painter, *this, m_face, canvasW, canvasH, originX, originY);
    const int centre = HardwareDrawing::CentreOf(rect);
    const int32_t trigger = TruncToInt(m_params.GetValue(ButtonParam::Trigger));
    const std::string pin = std::to_string(TruncToInt(m_params.GetValue(ButtonParam::Pin)));
    // The pin pill sits below the face left of centre with GND to its right; the trigger name is
    // written on the face and repeated in a coloured tag under the "Trigger" tag.
    DrawPillAt(painter, "GND", centre + 15, rect.bottom + 4, QColor(200, 200, 200), QColor(32, 32, 32));
    DrawPillAt(painter, pin, centre - 10, rect.bottom + 4, QColor(103, 139, 178), Qt::white);
    DrawPlainLabel(painter, TriggerName(trigger), AnchorRect(centre, rect.top + 12), Qt::black);
    const int tags = centre + rect.Width() - 5;
    DrawTagAt(painter, "Trigger", tags, rect.top - 6, QColor(37, 37, 38), QColor(192, 192, 192));
    DrawTagAt(painter, TriggerName(trigger), tags, rect.top + 8, TriggerColour(trigger), Qt::black);
}
