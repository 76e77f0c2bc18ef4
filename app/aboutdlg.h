#pragma once

#include "darkkit/blackdlg.h"

/// The About box: the start-up picture, the version, the licences and a
/// button to close.
class CAboutDlg : public CBlackDlg {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    /// The caption: the product title and the kind of build.
    static QString ProductTitle();
    /// Who may do what with Menuloom and what it links.
    static QString LicenceText();
};
