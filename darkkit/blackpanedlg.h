#pragma once

#include "darkkit/blackdlg.h"

/// The content of a docked pane: a child dark dialog on which Enter and
/// Escape never close anything; they go to the focused control instead.
/// Receives the main window's panel notifications.
class CBlackPaneDlg : public CBlackDlg {
    Q_OBJECT
public:
    explicit CBlackPaneDlg(QWidget* parent = nullptr);

    /// A change notification (channel, reason) from the canvas or the
    /// document; panes act on the pairs they know. Returns a non-negative
    /// answer when it handled the pair, else -1.
    virtual int OnRefreshPanels(int channel, int reason);

public slots:
    /// A pane stays open whatever is pressed.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
