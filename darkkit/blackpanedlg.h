#pragma once

#include "darkkit/blackdlg.h"

/// The content of a docked pane: a child dark dialog on which Enter and
/// Escape never close anything; they go to the focused control instead.
class CBlackPaneDlg : public CBlackDlg {
    Q_OBJECT
public:
    explicit CBlackPaneDlg(QWidget* parent = nullptr);

public slots:
    /// A pane stays open whatever is pressed.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
