#pragma once

#include "model/blockeditors.h"

class CDesignGraph;
class QWidget;

/// Opens the designer's own editors when a block asks for one: the screen
/// designer for screens, the menu editor for menus.
class CDesignerEditors : public IBlockEditors {
public:
    CDesignerEditors(CDesignGraph& design, QWidget* window);

    void EditScreen(CGraphicObject& screen) override;
    int EditMenu(CGraphicObject& menu, int selectionType) override;
    void EditCode(CGraphicObject&) override { }

private:
    CDesignGraph& m_design;
    QWidget* m_window;
};
