#pragma once

#include "darkkit/blackpanedlg.h"

class CBlackSimpleList;
class CMenuloomDoc;

/// The list of all blocks under the palette. Picking a row selects that
/// block on the canvas.
class CRightPanelApply : public CBlackPaneDlg {
    Q_OBJECT
public:
    explicit CRightPanelApply(CMenuloomDoc& document, QWidget* parent = nullptr);

    int OnRefreshPanels(int channel, int reason) override;
    CBlackSimpleList* List() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Rebuild();
    void SelectFirstSelectedBlock();
    void OnPickEnded(int row);

    CMenuloomDoc& m_document;
    CBlackSimpleList* m_list = nullptr;
};
