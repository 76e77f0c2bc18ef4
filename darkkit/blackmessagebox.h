#pragma once

#include "darkkit/blackdlg.h"

#include <QStringList>

class QLabel;
class QAbstractButton;
class CBlackButton;

/// Message-box types and results with the values of the classic message
/// box, so callers and stored expectations read the same everywhere.
namespace MessageBox {
enum Type : unsigned {
    Ok = 0x0,
    OkCancel = 0x1,
    AbortRetryIgnore = 0x2,
    YesNoCancel = 0x3,
    YesNo = 0x4,
    RetryCancel = 0x5,
    ButtonSetMask = 0xF,
    IconError = 0x10,
    IconQuestion = 0x20,
    IconWarning = 0x30,
    IconInformation = 0x40,
    IconMask = 0xF0,
    /// Private flag: show without playing the system sound.
    Silent = 1u << 29,
};
enum Result : int { IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7 };
} // namespace MessageBox

/// The program's message box. A message with a line break after its first
/// character shows the text before the break as its heading and the rest as
/// its body; otherwise the caption is the heading and the message the body.
class CBlackMessageBox : public CBlackDlg {
    Q_OBJECT
public:
    CBlackMessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned type);

    QString Heading() const;
    QString Body() const;
    /// The visible buttons, left to right.
    QList<QAbstractButton*> Buttons() const;

    /// The visible button that answers with this MessageBox::Result, or null.
    QAbstractButton* Button(int result) const;
    /// Renames the buttons, in the set's order (the default button first),
    /// for questions whose answers say more than Yes and No.
    void SetButtonTexts(const QStringList& texts);
    /// The button Enter presses: the first of the set (OK, Yes, Abort, Retry).
    QAbstractButton* DefaultButton() const;
    /// What Escape and the close box answer; 0 when the set has no way to
    /// cancel (Yes/No, Abort/Retry/Ignore), and then they do nothing.
    int EscapeResult() const { return m_escapeResult; }
    /// Lets Escape and the close box answer with a result of the set, for
    /// a box whose buttons say more than Yes and No ("OK", "Open Folder").
    void SetEscapeResult(int result);

    /// Shows the box modally and returns the MessageBox::Result of the
    /// button pressed (IdCancel when closed otherwise).
    int Run();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_icon = nullptr;
    QLabel* m_heading = nullptr;
    QLabel* m_body = nullptr;
    /// In template order: the first (default) button at the right, then
    /// the second and the third to its left.
    CBlackButton* m_buttons[3] = {};
    int m_results[3] = {};
    int m_escapeResult = 0;
    bool m_silent = false;
    bool m_soundPlayed = false;
};

/// Shows a dark message box owned by the active window (else the main
/// window's last active pop-up, else none). An empty caption shows the
/// program's name; buttonTexts rename the buttons (see SetButtonTexts).
/// Returns a MessageBox::Result.
/// escapeResult, when not 0, is what Escape answers (see SetEscapeResult).
int DarkMessageBox(const QString& text, unsigned type = MessageBox::Ok, const QString& caption = QString(),
    const QStringList& buttonTexts = {}, int escapeResult = 0);
