#pragma once

#include "darkkit/blackpanedlg.h"

class CBlackSimpleList;
class CMenuloomDoc;

/// The list of all blocks under the palette: it follows the document's
/// blocks and selection. Picking a row selects that block on the canvas.
class CRightPanelApply : public CBlackPaneDlg {
    Q_OBJECT
public:
    explicit CRightPanelApply(CMenuloomDoc& document, QWidget* parent = nullptr);

    CBlackSimpleList* List() const { return m_list; }

signals:
    /// A row was picked and its block selected; the canvas takes the keys
    /// next, so Delete and the arrows act on the pick.
    void BlockPicked(int id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Rebuild();
    void SelectFirstSelectedBlock();
    /// Rebuilds the rows when a block's name changed.
    void FollowNames();
    void OnPickEnded(int row);

    CMenuloomDoc& m_document;
    CBlackSimpleList* m_list = nullptr;
};
