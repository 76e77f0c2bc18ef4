/*
 * Sets up the rotary encoder block as a hardware block with no flow and a fixed list of captions,
 * notes and settings. It draws the block as a module picture, with pin labels below or above it
 * and trigger tags to its right. The pull-up checkbox picks which picture is used. The picture is
 * reloaded only when that checkbox differs from the setting it was loaded for, so DrawBlock both
 * reads the parameters and keeps the cached face in step.
 */
#include "model/graphicobjectrotary.h"

#include "model/blockdrawing.h"
#include "model/blocktypes.h"
#include "model/hardwaredrawing.h"

#include <QPainter>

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
    // Entry order fixes the indexes RotaryParam reads: the options row lands at 5 and the pull-up
    // checkbox at 8, so inserting a row before them shifts both.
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

void CGraphicObjectRotary::DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY)
{
    using namespace BlockDrawing;
    const bool pullUps = m_params.IsChecked(RotaryParam::PullUps);
    m_sizeChanged = 0;
    // Reloads when no picture is loaded yet or the checkbox has changed; a missing picture file
    // leaves m_face empty, so that case tries to load again on every draw.
    if (m_face.IsEmpty() || m_facePullUp != int32_t(pullUps)) {
        m_facePullUp = pullUps;
        HardwareDrawing::ReloadFace(*this, m_face, pullUps ? "rotaryimg" : "rotaryimg2");
    }
    // Without a picture the block is drawn as a plain green rectangle at its current size.
    if (m_face.IsEmpty()) {
        painter.fillRect(FillRect(PixelRect(canvasW, canvasH, originX, originY)), QColor(65, 131, 99));
        return;
    }
    const CRect rect = HardwareDrawing::DrawFace(painter, *this, m_face, canvasW, canvasH, originX, originY);
    const int centre = HardwareDrawing::CentreOf(rect);
    const QColor grey(200, 200, 200);
    const QColor greyText(32, 32, 32);
    const QColor encoderPin(103, 139, 178);
    const QColor switchPin(169, 111, 152);
    const int below = rect.bottom + 4;
    // Both layouts place pin labels as offsets from the picture's horizontal centre; with pull-ups
    // every label but VCC sits in one row below, without them GND and 4 move above the picture.
    if (pullUps) {
        DrawPillAt(painter, "4", centre, below, switchPin, Qt::white);
        DrawPillAt(painter, "3", centre + 12, below, encoderPin, Qt::white);
        DrawPillAt(painter, "2", centre + 25, below, encoderPin, Qt::white);
        DrawPillAt(painter, "GND", centre - 30, below, grey, greyText);
        DrawPillAt(painter, "VCC", centre - 12, rect.bottom + 20, QColor(175, 104, 101), grey);
    } else {
        DrawPillAt(painter, "GND", centre, below, grey, greyText);
        DrawPillAt(painter, "2", centre - 25, below, encoderPin, Qt::white);
        DrawPillAt(painter, "3", centre + 25, below, encoderPin, Qt::white);
        DrawPillAt(painter, "GND", centre - 10, rect.top - 24, grey, greyText);
        DrawPillAt(painter, "4", centre + 15, rect.top - 24, switchPin, Qt::white);
    }
    // Tags start to the right of centre by the picture's width less 5, then stack down in 14-pixel
    // steps from 6 pixels above the top.
    const int tags = centre + rect.Width() - 5;
    DrawTagAt(painter, "Trigger", tags, rect.top - 6, QColor(37, 37, 38), QColor(192, 192, 192));
    DrawTagAt(painter, "SEL", tags, rect.top + 8, LinkColour(ConnectorKind::Sel), Qt::black);
    DrawTagAt(painter, "PREV", tags, rect.top + 22, LinkColour(ConnectorKind::Prev), Qt::black);
    DrawTagAt(painter, "NEXT", tags, rect.top + 36, LinkColour(ConnectorKind::Next), Qt::black);
}
