#include "app/designereditors.h"

#include "panels/menueditdlg.h"
#include "panels/screendialog.h"

CDesignerEditors::CDesignerEditors(CDesignGraph& design, QWidget* window)
    : m_design(design)
    , m_window(window)
{
}

void CDesignerEditors::EditScreen(CGraphicObject& screen)
{
    CScreenDialog dialog(screen, m_window);
    dialog.exec();
}

int CDesignerEditors::EditMenu(CGraphicObject& menu, int selectionType)
{
    // Item edits land in the block as they are made; only the selection
    // type comes back, whichever way the editor was closed.
    CMenuEditDlg dialog(m_design, menu, selectionType, m_window);
    dialog.exec();
    return dialog.SelectionType();
}
