#pragma once

#include "darkkit/blackdlg.h"

class CBlackButton;
class CBlackComboBox;
class CBlackEdit;
class QLabel;

/// Tools > General Settings: which Arduino tool builds the sketch for the
/// simulated board (found on its own, or arduino-cli or arduino-builder at
/// a path the maker gives) and which board the device is.
class CSimulatorSettingsDlg : public CBlackDlg {
    Q_OBJECT
public:
    explicit CSimulatorSettingsDlg(QWidget* parent = nullptr);

    CBlackComboBox* ToolKind() const { return m_kind; }
    CBlackEdit* ToolPath() const { return m_path; }
    CBlackComboBox* Board() const { return m_board; }
    QLabel* FoundLabel() const { return m_found; }

    /// Writes the choices to the settings.
    void Apply() const;

private:
    void UpdateFound();

    CBlackComboBox* m_kind = nullptr;
    CBlackEdit* m_path = nullptr;
    CBlackButton* m_browse = nullptr;
    CBlackComboBox* m_board = nullptr;
    QLabel* m_found = nullptr;
};
