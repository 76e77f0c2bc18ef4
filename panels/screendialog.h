#pragma once

#include "darkkit/blackdlg.h"

class C1602lcdEditDisp;
class CBlackButton;
class CGraphicObject;

/// The screen designer: the user types a screen block's lines straight onto
/// a simulated LCD of the block's display size. The block changes only on
/// OK, which stores every line at the full display width (and empties the
/// lines the display has no room for); Cancel leaves it untouched.
class CScreenDialog : public CBlackDlg {
    Q_OBJECT
public:
    CScreenDialog(CGraphicObject& screen, QWidget* parent = nullptr);

    C1602lcdEditDisp* Lcd() const { return m_lcd; }
    CBlackButton* OkButton() const { return m_ok; }
    CBlackButton* CancelButton() const { return m_cancel; }

private:
    void OnOk();

    CGraphicObject& m_screen;
    C1602lcdEditDisp* m_lcd = nullptr;
    CBlackButton* m_ok = nullptr;
    CBlackButton* m_cancel = nullptr;
};
