#pragma once

#include "model/graphicobject.h"

/// A push button on one of pins 4 to 12 that fires one trigger.
class CGraphicObjectButton : public CGraphicObject {
public:
    CGraphicObjectButton();
    void BuildParameters() override;
    void DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY) override;
    void DrawConnectors(QPainter&, const CRect&) override { }
    /// The trigger as the drop-down names it; "None" for any other value.
    static const char* TriggerName(int32_t trigger);

    CQuickBitmap m_face;
};

/// Parameter indexes of the push button.
namespace ButtonParam {
constexpr int Pin = 1;
constexpr int Trigger = 3; ///< 0 None, 1 User, 2 SEL, 3 NEXT, 4 PREV, 5 BACK
} // namespace ButtonParam
