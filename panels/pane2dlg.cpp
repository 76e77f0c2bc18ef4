#include "panels/pane2dlg.h"

#include "model/menuloomdoc.h"

CPane2Dlg::CPane2Dlg(CMenuloomDoc& document, QWidget* parent)
    : CBlackPaneDlg(parent)
    , m_document(document)
{
    setObjectName(QStringLiteral("propertiesPane"));
}

int CPane2Dlg::OnRefreshPanels(int channel, int reason)
{
    if (channel != 3 || reason != 2)
        return -1;
    const CDesignGraph& design = m_document.Design();
    m_shownBlock = design.HasSelection() ? design.FirstSelected() : -1;
    update();
    return 1;
}
