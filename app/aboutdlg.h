#pragma once

#include "darkkit/blackdlg.h"

/// The About box: the start-up picture, the version and a button to close.
class CAboutDlg : public CBlackDlg {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    /// The caption: the product title and the kind of build.
    static QString ProductTitle();
};
