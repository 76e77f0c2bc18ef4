#pragma once

#include "model/graphicobject.h"

/// The rotary encoder on pins 2, 3 and 4; it drives PREV, NEXT and SEL.
class CGraphicObjectRotary : public CGraphicObject {
public:
    CGraphicObjectRotary();
    void BuildParameters() override;
    void DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY) override;
    void DrawConnectors(QPainter&, const CRect&) override { }

    /// The module picture: the breakout board with pull-ups, or the bare part.
    CQuickBitmap m_face;

    /// The pull-up setting the module picture was loaded for.
    int32_t m_facePullUp = 0;
};

/// Parameter indexes of the rotary encoder.
namespace RotaryParam {
constexpr int ClicksPerPulse = 5; ///< 0 = one, 1 = two
constexpr int PullUps = 8; ///< checked: the module has its own pull-ups
} // namespace RotaryParam
