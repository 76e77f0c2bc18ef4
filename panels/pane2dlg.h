#pragma once

#include "darkkit/blackpanedlg.h"

class CMenuloomDoc;

/// The "Adjustment" pane: the parameters of the selected block. Until the
/// parameter controls arrive it only follows the selection.
class CPane2Dlg : public CBlackPaneDlg {
    Q_OBJECT
public:
    explicit CPane2Dlg(CMenuloomDoc& document, QWidget* parent = nullptr);

    int OnRefreshPanels(int channel, int reason) override;
    /// The block whose parameters are shown; -1 for none.
    int ShownBlock() const { return m_shownBlock; }

private:
    CMenuloomDoc& m_document;
    int m_shownBlock = -1;
};
