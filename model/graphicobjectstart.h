#pragma once

#include "model/graphicobject.h"

/// Marks the block the program shows first after setup.
class CGraphicObjectStart : public CGraphicObject {
public:
    CGraphicObjectStart();
    void BuildParameters() override;
};
