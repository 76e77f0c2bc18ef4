#include "panels/panedlg.h"

CPaneDlg::CPaneDlg(QWidget* parent)
    : CBlackPaneDlg(parent)
{
    setObjectName(QStringLiteral("palettePage"));
}
