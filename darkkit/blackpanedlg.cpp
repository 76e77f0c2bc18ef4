#include "darkkit/blackpanedlg.h"

#include <QKeyEvent>

CBlackPaneDlg::CBlackPaneDlg(QWidget* parent)
    : CBlackDlg(parent, true)
{
}

void CBlackPaneDlg::done(int)
{
    // A pane is part of the main window; only the window closes it.
}

void CBlackPaneDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Escape:
        // The focused control had its chance; accepting here keeps the keys
        // from reaching a dialog further up, which would close.
        event->accept();
        return;
    default: CBlackDlg::keyPressEvent(event);
    }
}
