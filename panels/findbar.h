#pragma once

#include <QWidget>

class CBlackButton;
class CBlackEdit;
class QLabel;
class QsciScintilla;

/// The code editor's find bar: a search field with next and previous
/// buttons that searches the editor's text, case-insensitively and around
/// the end, from the current selection. Enter finds the next match,
/// Shift+Enter the previous one. What a search came to (nothing found, a
/// wrap to the other end) shows in the bar itself, as a message box would
/// stop the typing.
class CFindBar : public QWidget {
    Q_OBJECT
public:
    CFindBar(QsciScintilla& editor, QWidget* parent = nullptr);

    /// Shows the bar with the search text selected, ready to type over.
    void Open();
    /// Hides the bar and gives the editor back the focus.
    void Close();
    /// Selects the next (or previous) match after (before) the selection;
    /// returns whether there was one. Opens the bar when there is nothing
    /// to search for yet.
    bool Find(bool forward);

    CBlackEdit* SearchEdit() const { return m_edit; }
    CBlackButton* NextButton() const { return m_next; }
    CBlackButton* PreviousButton() const { return m_previous; }
    /// What the last search came to; empty after a plain match.
    QString Status() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetStatus(const QString& text);

    QsciScintilla& m_editor;
    CBlackEdit* m_edit = nullptr;
    CBlackButton* m_next = nullptr;
    CBlackButton* m_previous = nullptr;
    QLabel* m_status = nullptr;
};
