#pragma once

#include "darkkit/blackpanedlg.h"

/// The palette page of the left pane, hosted by its switch panel. The block
/// lists arrive with the palette itself.
class CPaneDlg : public CBlackPaneDlg {
    Q_OBJECT
public:
    explicit CPaneDlg(QWidget* parent = nullptr);
};
