#pragma once

#include "darkkit/blackdlg.h"

#include <string>

class CBlackButton;
class CFindBar;
class QLabel;
class QsciScintilla;

/// The modal code editor: C++ text of the sketch (a function body, or the
/// sketch's own declarations) under a read-only header that says where the
/// text goes. OK hands the text back in the project's Windows-1252 bytes
/// and refuses text that encoding cannot store; Cancel closes without a
/// word; Escape and the close box ask before they drop changed text.
class CCodeEditDlg : public CBlackDlg {
    Q_OBJECT
public:
    /// The header shows `signature` in the code font above `note`; an empty
    /// signature leaves only the note. Line ends of `code` become CR LF, as
    /// the generator writes them.
    CCodeEditDlg(const QString& title, const QString& signature, const QString& note, const std::string& code,
        QWidget* parent = nullptr);

    /// After OK, the text in Windows-1252 with CR LF line ends. While the
    /// text is as it was loaded, the bytes it was opened with, so a stored
    /// body with other line ends counts as unchanged.
    const std::string& Code() const { return m_code; }
    /// Whether the text differs from what the editor opened with.
    bool IsChanged() const;

    QsciScintilla* Editor() const { return m_editor; }
    CFindBar* FindBar() const { return m_findBar; }
    QLabel* SignatureLabel() const { return m_signature; }
    QLabel* NoteLabel() const { return m_note; }
    CBlackButton* OkButton() const { return m_ok; }
    CBlackButton* CancelButton() const { return m_cancel; }

    /// The size the editor opens with on a screen of this size: room for a
    /// long function on a laptop, more on a large screen.
    static QSize DefaultSize(const QSize& screen);

public slots:
    /// Escape, the close box and the window manager: asks first when the
    /// text changed.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildEditor(const QFont& font);
    void BuildLayout(const QFont& font);
    /// Closes the find bar when it is open, otherwise the dialog.
    void OnEscape();
    void OnOk();
    void UpdateLineNumberWidth();
    /// Selects the text's character at a QString index and shows it.
    void SelectCharacter(qsizetype index);

    QsciScintilla* m_editor = nullptr;
    CFindBar* m_findBar = nullptr;
    QLabel* m_signature = nullptr;
    QLabel* m_note = nullptr;
    CBlackButton* m_ok = nullptr;
    CBlackButton* m_cancel = nullptr;
    /// The text as loaded, line ends made CR LF.
    QString m_loadedText;
    std::string m_code;
};
