#pragma once

#include "model/graphicobject.h"

/// A screen: up to four lines of text on the LCD, left through SEL, NEXT,
/// PREV and BACK.
class CGraphicObjectScreen : public CGraphicObject {
public:
    CGraphicObjectScreen();
    void BuildParameters() override;
    int OnParamButton(int index, double value) override;
    void OpenEditor() override;
    void UpdateFromParams() override;
};

/// Parameter indexes of the screen.
namespace ScreenParam {
constexpr int TextId = 1;
constexpr int Refresh = 3; ///< 0 when needed, 1 periodically, 2 momentarily then SEL
constexpr int Edit = 4;
} // namespace ScreenParam
