#pragma once

#include "model/graphicobject.h"

/// The I2C character display. Its variant (16x2 or 20x4) decides the size
/// of every LCD preview in the design.
class CGraphicObject1602 : public CGraphicObject {
public:
    CGraphicObject1602();
    void BuildParameters() override;
    void ReadDisplayType() override;
    void UpdateFromParams() override;
    int StoredParamCount() const override;
    void CompleteParameters() override;
    void DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY) override;
    void DrawConnectors(QPainter&, const CRect&) override { }

    /// The module picture, "1602img" or "2004img".
    CQuickBitmap m_face;

    /// The variant the module picture was loaded for.
    int32_t m_faceVariant = 0;
};

/// Parameter indexes of the display.
namespace DisplayParam {
constexpr int Variant = 1; ///< 0 = 16x2, 1 = 20x4
constexpr int Wiring = 3; ///< 0 = UNO, 1 = Mega
constexpr int Address = 5; ///< 0 = 0x27, 1 = 0x3F
/// Rows added after the classic ones; the file keeps their value after the
/// trailer (m_idleReturnSeconds), so a display record stays as it was.
constexpr int IdleCaption = 6;
constexpr int IdleSeconds = 7; ///< 0 = off
constexpr int ClassicCount = 6;
constexpr int MaxIdleSeconds = 3600;
} // namespace DisplayParam
