#pragma once

#include "model/graphicobject.h"

/// An empty C function the user fills in the sketch; drawn as a bar that
/// fits its name.
class CGraphicObjectCodeSm : public CGraphicObject {
public:
    CGraphicObjectCodeSm();
    void BuildParameters() override;
    void UpdateFromParams() override;
};
