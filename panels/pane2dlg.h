#pragma once

#include "darkkit/blackpanedlg.h"

class CHeadStatic;
class CMenuloomDoc;
class CMultiControl;

/// The properties pane: the parameter rows of the first selected block in
/// a CMultiControl under a "Properties" strip. Every change the control
/// reports is written back into that block at once.
class CPane2Dlg : public CBlackPaneDlg {
    Q_OBJECT
public:
    explicit CPane2Dlg(CMenuloomDoc& document, QWidget* parent = nullptr);

    /// Shows the first selected block's parameters, or no rows when nothing
    /// is selected; runs whenever the document's selection changes.
    void ShowSelectedBlock();
    /// The block whose parameters are shown; -1 for none.
    int ShownBlock() const { return m_shownBlock; }

    CMultiControl* Control() const { return m_control; }
    CHeadStatic* Caption() const { return m_caption; }

    /// Below this the pane lays itself out as if it were this big.
    static constexpr int kMinSize = 100;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    /// A notification from the control: its rows go into the selected
    /// block, and a pressed button row runs the block's button action.
    void OnControlNotified(int code, int value);

    CMenuloomDoc& m_document;
    CHeadStatic* m_caption = nullptr;
    CMultiControl* m_control = nullptr;
    int m_shownBlock = -1;
};
