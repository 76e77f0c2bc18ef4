#pragma once

#include "darkkit/blackdlg.h"

class CBlackButton;
class QLabel;
struct CRecoveryCopy;

/// Offers one recovery copy left by a designer that stopped before its
/// work was saved: which project, where, and when the copy was written.
/// Recover, Discard or Later (keep it for the next start).
class CRecoveryDlg : public CBlackDlg {
    Q_OBJECT
public:
    enum Choice { Recover = 1, Discard = 2, Later = 3 };

    /// index and count number the copies when there are several.
    CRecoveryDlg(const CRecoveryCopy& copy, int index, int count, QWidget* parent = nullptr);

    CBlackButton* RecoverButton() const { return m_recover; }
    CBlackButton* DiscardButton() const { return m_discard; }
    CBlackButton* LaterButton() const { return m_later; }
    QLabel* ProjectLabel() const { return m_project; }
    QLabel* PathLabel() const { return m_path; }
    QLabel* TimeLabel() const { return m_time; }

    /// The project's name as the dialog shows it: the file name, or
    /// "Untitled".
    static QString ProjectName(const CRecoveryCopy& copy);

private:
    CBlackButton* m_recover = nullptr;
    CBlackButton* m_discard = nullptr;
    CBlackButton* m_later = nullptr;
    QLabel* m_project = nullptr;
    QLabel* m_path = nullptr;
    QLabel* m_time = nullptr;
};
