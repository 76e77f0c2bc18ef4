/*
 * Drives CCodeEditDlg the way a user would, with key clicks, mouse clicks and input-method events
 * on a shown, active window. The tests cover loading, where line ends become CR LF and nothing can
 * be undone, then typing and undo. OK turns the text back into Windows-1252 bytes or refuses
 * characters that encoding cannot store. Other tests check when closing asks before discarding
 * changes, the find bar, the dark scroll bars, the lexer's colour contrast and the default size.
 * Message boxes are met by a MessageBoxScript, which records each box and gives the answers it was
 * set up with.
 */
#include "panels/codeeditdlg.h"

#include "../support/messageboxscript.h"
#include "darkkit/blackbutton.h"
#include "darkkit/blackedit.h"
#include "darkkit/blackscrollbar.h"
#include "panels/findbar.h"
#include "panels/sketchlexer.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// Readable failure messages for the Qt strings compared below.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

/// The code editor opened on a function body, shown and active as the
/// user sees it, so shortcuts and the focus behave as they do for them.
class CodeEditorTest : public ::testing::Test {
protected:
    // Opens a fresh dialog, replacing any earlier one; the note text is fixed. Shortcuts and focus
    // checks need the window to be active, so Open waits for that.
    void Open(const std::string& code, const QString& signature = QStringLiteral("void readTemp()"))
    {
        m_dialog = std::make_unique<CCodeEditDlg>(
            QStringLiteral("Code Editor"), signature, QStringLiteral("Called by: ID_SCREEN1 (NEXT)"), code);
        m_dialog->show();
        m_dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    }

    QsciScintilla* Editor() const { return m_dialog->Editor(); }
    CFindBar* Bar() const { return m_dialog->FindBar(); }
    QString Text() const { return Editor()->text(); }
    bool IsOpen() const { return m_dialog->isVisible(); }

    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::keyClick(target, key, keys);
    }
    // Keys sent without a target go to the editor.
    void Key(Qt::Key key, Qt::KeyboardModifiers keys = Qt::NoModifier) { Key(Editor(), key, keys); }
    /// Types at the end of the text.
    void TypeAtEnd(const QString& text)
    {
        // Ctrl+End first moves the caret to the end of the whole text.
        Key(Qt::Key_End, Qt::ControlModifier);
        Type(text);
    }
    /// Types the characters as they arrive from a keyboard: key presses
    /// carrying them (QTest's own typing knows only ASCII), and a character
    /// beyond the BMP, which no key yields, as an input method commits it.
    void Type(const QString& text)
    {
        // Works per code point from toUcs4, so a character beyond the BMP, two UTF-16 units, is
        // sent once rather than as two halves.
        const QList<uint> characters = text.toUcs4();
        for (uint code : characters) {
            const auto character = char32_t(code);
            const QString typed = QString::fromUcs4(&character, 1);
            if (character < 128) {
                QTest::keyClick(Editor(), char(character));
            } else if (character <= 0xFFFF) {
                // Other BMP characters travel as the text of a key event with an unknown key.
                QTest::sendKeyEvent(QTest::Click, Editor(), Qt::Key_unknown, typed, Qt::NoModifier);
            } else {
                // Characters above U+FFFF are committed the way an input method commits them.
                QInputMethodEvent commit;
                commit.setCommitString(typed);
                QApplication::sendEvent(Editor(), &commit);
            }
        }
    }
    /// The selection as (line, index of its start, selected text).
    std::tuple<int, int, QString> Selection() const
    {
        // Only the start of the selection and its text are returned; the end position is read and
        // dropped.
        int lineFrom = -1, indexFrom = -1, lineTo = -1, indexTo = -1;
        Editor()->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        return { lineFrom, indexFrom, Editor()->selectedText() };
    }

    // Owned by the fixture, so each test's dialog goes away with it.
    std::unique_ptr<CCodeEditDlg> m_dialog;
};

TEST_F(CodeEditorTest, ShowsTheHeaderAboveTheCodeWithEveryLineEndMadeCrLf)
{
    // The three line ends are LF, CR and CR LF, and all must come out as CR LF.
    Open("int a;\nint b;\rint c;\r\n");
    EXPECT_EQ(m_dialog->SignatureLabel()->text(), QStringLiteral("void readTemp()"));
    EXPECT_TRUE(m_dialog->SignatureLabel()->isVisible());
    EXPECT_EQ(m_dialog->NoteLabel()->text(), QStringLiteral("Called by: ID_SCREEN1 (NEXT)"));
    EXPECT_EQ(Text(), QStringLiteral("int a;\r\nint b;\r\nint c;\r\n"));
    EXPECT_FALSE(m_dialog->IsChanged()) << "the conversion is no edit";
    EXPECT_TRUE(Editor()->hasFocus());

    // Loading leaves nothing to undo.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), QStringLiteral("int a;\r\nint b;\r\nint c;\r\n"));
}

TEST_F(CodeEditorTest, WithoutASignatureOnlyTheNoteShows)
{
    // An empty signature hides its label while the note stays.
    Open("", QString());
    EXPECT_FALSE(m_dialog->SignatureLabel()->isVisible());
    EXPECT_TRUE(m_dialog->NoteLabel()->isVisible());
}

TEST_F(CodeEditorTest, TypingKeepsTabsIndentsNewLinesAndUndoesInTheEditor)
{
    // The last line is indented by a tab, so Enter must carry that tab to the new line.
    Open("if (on) {\r\n\tcount++;");
    TypeAtEnd(QStringLiteral("\tx"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("y"));
    EXPECT_EQ(Text(), QStringLiteral("if (on) {\r\n\tcount++;\tx\r\n\ty"))
        << "a tab stays a tab; Enter keeps the indent";
    EXPECT_TRUE(m_dialog->IsChanged());

    // Ten undos remove all of the typing, however the editor groups the edits.
    for (int i = 0; i < 10; ++i)
        Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), QStringLiteral("if (on) {\r\n\tcount++;"));
    EXPECT_FALSE(m_dialog->IsChanged()) << "undone back to the start";
    // A redo after undoing everything makes the text differ again from what was opened.
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(m_dialog->IsChanged());
}

TEST_F(CodeEditorTest, OkHandsBackWindows1252WithCrLf)
{
    // Both typed characters exist in Windows-1252 and come back as one byte each; the opened LF
    // and the typed Enter both come back as CR LF.
    Open("a\nb");
    TypeAtEnd(QStringLiteral("\u00e9\u20ac"));
    Key(Qt::Key_Return);
    QTest::mouseClick(m_dialog->OkButton(), Qt::LeftButton);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog->Code(), "a\r\nb\xE9\x80\r\n");
}

TEST_F(CodeEditorTest, OkWithTheTextAsOpenedHandsBackTheBytesItOpenedWith)
{
    // Whether nothing was typed or the typing was undone: the LF line ends
    // of the stored text stay, so the block does not change.
    for (bool typeAndUndo : { false, true }) {
        SCOPED_TRACE(typeAndUndo);
        Open("a\nb");
        // Typing two characters and deleting both gives back the opened text, so OK must return
        // the original LF bytes.
        if (typeAndUndo) {
            TypeAtEnd(QStringLiteral("xy"));
            Key(Qt::Key_Backspace);
            Key(Qt::Key_Backspace);
        }
        QTest::mouseClick(m_dialog->OkButton(), Qt::LeftButton);
        EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
        EXPECT_EQ(m_dialog->Code(), "a\nb");
    }
}

// One refused character: what is typed, how the message must begin, and the character that must
// end up selected.
struct RefusedCase {
    const char* name;
    QString typed;
    const char* line2;
    QString shown;
};

TEST_F(CodeEditorTest, OkRefusesACharacterWindows1252CannotStoreAndStaysOpen)
{
    // One character inside the BMP and one beyond it, so both paths of Type are used.
    const RefusedCase cases[] = {
        { "arrow", QStringLiteral("x = 1; // \u2192 on"), "Line 2 holds \u201C\u2192\u201D (U+2192)",
            QStringLiteral("\u2192") },
        { "beyond the BMP", QStringLiteral("ok(); // \U0001F600"), "Line 2 holds \u201C\U0001F600\u201D (U+1F600)",
            QStringLiteral("\U0001F600") },
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open("first();\r\n");
        TypeAtEnd(c.typed);
        // Created before OK is clicked, so it catches the message box that OK raises.
        MessageBoxScript script;
        QTest::mouseClick(m_dialog->OkButton(), Qt::LeftButton);
        ASSERT_EQ(script.Seen().size(), 1u);
        EXPECT_EQ(script.Seen()[0].heading, QStringLiteral("The code cannot be stored"));
        EXPECT_TRUE(script.Seen()[0].body.startsWith(QString::fromUtf8(c.line2)))
            << script.Seen()[0].body.toStdString();
        EXPECT_TRUE(IsOpen());
        EXPECT_EQ(Text(), QStringLiteral("first();\r\n") + c.typed) << "the text stays as typed";
        EXPECT_EQ(std::get<2>(Selection()), c.shown) << "the character is selected";

        // Once it is gone, OK goes through.
        Key(Qt::Key_Delete);
        QTest::mouseClick(m_dialog->OkButton(), Qt::LeftButton);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    }
}

enum class Closing { Escape, CloseBox, Cancel };

// One close case: whether text is typed first, how the dialog is closed, the scripted replies,
// whether the discard question must appear, and whether the dialog must stay open.
struct ClosingCase {
    const char* name;
    bool typed;
    Closing how;
    /// The answer to the question, when one is expected.
    std::vector<int> answers;
    bool asks;
    bool staysOpen;
};

// Shows only the case name in gtest's parameter output.
void PrintTo(const ClosingCase& c, std::ostream* out)
{
    *out << c.name;
}

class ClosingTheEditor : public CodeEditorTest, public ::testing::WithParamInterface<ClosingCase> {
protected:
    // The close box is clicked at the centre of the rectangle the dialog reports for it, in dialog
    // coordinates.
    void Close(Closing how)
    {
        switch (how) {
        case Closing::Escape: Key(Qt::Key_Escape); break;
        case Closing::CloseBox:
            QTest::mouseClick(m_dialog.get(), Qt::LeftButton, {}, m_dialog->CloseBoxRect().center());
            break;
        case Closing::Cancel: QTest::mouseClick(m_dialog->CancelButton(), Qt::LeftButton); break;
        }
    }
};

TEST_P(ClosingTheEditor, AsksOnlyWhenTextWouldBeLost)
{
    const ClosingCase& c = GetParam();
    Open("int a;");
    if (c.typed)
        TypeAtEnd(QStringLiteral(" int b;"));
    // answers is empty for the cases that must not ask.
    MessageBoxScript script(c.answers);
    Close(c.how);
    // Unchanged text closes without a question, and changed text asks unless it is closed with
    // Cancel.
    ASSERT_EQ(script.Seen().size(), c.asks ? 1u : 0u);
    if (c.asks) {
        EXPECT_EQ(script.Seen()[0].heading, QStringLiteral("Discard your changes?"));
        EXPECT_EQ(script.Seen()[0].buttons, (QStringList { QStringLiteral("&No"), QStringLiteral("&Yes") }));
    }
    EXPECT_EQ(IsOpen(), c.staysOpen);
    if (c.staysOpen) {
        EXPECT_EQ(Text(), QStringLiteral("int a; int b;")) << "back to editing, nothing lost";
    } else {
        // A rejected dialog's Code() still holds the opened text, not the typed one.
        EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
        EXPECT_EQ(m_dialog->Code(), "int a;");
    }
}

// Escape and the close box ask only when the text changed: No keeps the dialog open and Yes closes
// it. Cancel closes changed text without asking. Each test is named by its case's name field.
INSTANTIATE_TEST_SUITE_P(CodeEditor, ClosingTheEditor,
    ::testing::Values(ClosingCase { "EscapeUnchanged", false, Closing::Escape, {}, false, false },
        ClosingCase { "EscapeChangedNo", true, Closing::Escape, { MessageBox::IdNo }, true, true },
        ClosingCase { "EscapeChangedYes", true, Closing::Escape, { MessageBox::IdYes }, true, false },
        ClosingCase { "CloseBoxUnchanged", false, Closing::CloseBox, {}, false, false },
        ClosingCase { "CloseBoxChangedNo", true, Closing::CloseBox, { MessageBox::IdNo }, true, true },
        ClosingCase { "CloseBoxChangedYes", true, Closing::CloseBox, { MessageBox::IdYes }, true, false },
        ClosingCase { "CancelChanged", true, Closing::Cancel, {}, false, false }),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

TEST_F(CodeEditorTest, FindBarFindsForwardAndBackAndWrapsAround)
{
    Open("int a;\r\nfloat b;\r\nint c;\r\n");
    Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Bar()->isVisible());
    CBlackEdit* field = Bar()->SearchEdit();
    EXPECT_TRUE(field->hasFocus());
    // An upper-case search finds lower-case "int", so the search ignores case.
    QTest::keyClicks(field, QStringLiteral("INT"));

    struct Step {
        const char* what;
        std::function<void()> act;
        int line;
        QString status;
    };
    // The steps run in order on one dialog, each from where the last selection left off. The
    // status names a wrap only on the step that wrapped and is empty otherwise.
    const Step steps[] = {
        { "Enter", [&] { Key(field, Qt::Key_Return); }, 0, QString() },
        { "Enter again", [&] { Key(field, Qt::Key_Return); }, 2, QString() },
        { "Enter past the last", [&] { Key(field, Qt::Key_Return); }, 0, QStringLiteral("Wrapped around to the top") },
        { "Shift+Enter before the first", [&] { Key(field, Qt::Key_Return, Qt::ShiftModifier); }, 2,
            QStringLiteral("Wrapped around to the bottom") },
        { "Previous", [&] { QTest::mouseClick(Bar()->PreviousButton(), Qt::LeftButton); }, 0, QString() },
        { "Next", [&] { QTest::mouseClick(Bar()->NextButton(), Qt::LeftButton); }, 2, QString() },
        { "F3 in the editor", [&] { Key(Qt::Key_F3); }, 0, QStringLiteral("Wrapped around to the top") },
        { "Shift+F3 in the editor", [&] { Key(Qt::Key_F3, Qt::ShiftModifier); }, 2,
            QStringLiteral("Wrapped around to the bottom") },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(Selection(), std::make_tuple(step.line, 0, QStringLiteral("int")));
        EXPECT_EQ(Bar()->Status(), step.status);
        EXPECT_TRUE(IsOpen()) << "Enter in the field never reaches OK";
    }
}

TEST_F(CodeEditorTest, ASearchThatFindsNothingSaysSoInTheBar)
{
    Open("int a;\r\n");
    Editor()->setCursorPosition(0, 2);
    Key(Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(Bar()->SearchEdit(), QStringLiteral("float"));
    Key(Bar()->SearchEdit(), Qt::Key_Return);
    EXPECT_EQ(Bar()->Status(), QStringLiteral("Not found"));
    int line = -1, index = -1;
    Editor()->getCursorPosition(&line, &index);
    EXPECT_EQ(std::make_pair(line, index), std::make_pair(0, 2)) << "the caret stays";
    // Backspace in the field changes the search text.
    QTest::keyClick(Bar()->SearchEdit(), Qt::Key_Backspace);
    EXPECT_EQ(Bar()->Status(), QString()) << "typing clears the verdict";
}

TEST_F(CodeEditorTest, EscapeClosesTheFindBarBeforeTheDialog)
{
    Open("int a;");
    // Closes the bar once from the search field and once from the editor.
    for (bool fromField : { true, false }) {
        SCOPED_TRACE(fromField);
        Key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(Bar()->isVisible());
        Key(fromField ? static_cast<QWidget*>(Bar()->SearchEdit()) : Editor(), Qt::Key_Escape);
        EXPECT_FALSE(Bar()->isVisible());
        EXPECT_TRUE(IsOpen());
        EXPECT_TRUE(Editor()->hasFocus()) << "back to the text";
    }
    // With the bar closed, Escape reaches the dialog; the text is unchanged, so nothing is asked.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(IsOpen());
}

TEST_F(CodeEditorTest, OpeningTheFindBarTakesTheSelectedWord)
{
    Open("int count;");
    Editor()->setSelection(0, 4, 0, 9);
    Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(Bar()->SearchEdit()->text(), QStringLiteral("count"));
    EXPECT_EQ(Bar()->SearchEdit()->selectedText(), QStringLiteral("count")) << "ready to type over";
}

TEST_F(CodeEditorTest, TheDarkScrollBarsScrollTheText)
{
    // The long line on top: Scintilla learns a line's width as it draws it.
    std::string code = "// " + std::string(400, 'x');
    for (int line = 0; line < 200; ++line)
        code += "\r\nint variable" + std::to_string(line) + ";";
    Open(code);
    // The repaint lets Scintilla measure the long line before the horizontal range is checked.
    Editor()->viewport()->repaint();
    QScrollBar* vertical = Editor()->verticalScrollBar();
    QScrollBar* horizontal = Editor()->horizontalScrollBar();
    ASSERT_TRUE(qobject_cast<CBlackScrollBar*>(vertical));
    ASSERT_TRUE(qobject_cast<CBlackScrollBar*>(horizontal));
    vertical->setValue(50);
    EXPECT_EQ(Editor()->firstVisibleLine(), 50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return horizontal->maximum() > 0; })) << "a line is wider than the view";
    horizontal->setValue(horizontal->maximum());
    // SCI_GETXOFFSET is the horizontal scroll in pixels; a positive value means the text moved.
    EXPECT_GT(Editor()->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0);
}

/// WCAG's relative luminance and contrast ratio, 1 (none) to 21.
double Luminance(const QColor& colour)
{
    // Turns a 0 to 1 channel into linear light before the channels are weighted.
    const auto channel
        = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    // White on black gives 1.05 / 0.05 = 21, and equal colours give 1.
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

TEST(CodeEditorColours, EveryStyleIsReadableTextOnDarkPaper)
{
    // Checks style numbers 0 to 127 and skips those without a description.
    const CSketchLexer lexer(QFont(QStringLiteral("monospace")));
    for (int style = 0; style < 128; ++style) {
        if (lexer.description(style).isEmpty())
            continue;
        SCOPED_TRACE(lexer.description(style).toStdString());
        EXPECT_LT(Luminance(lexer.paper(style)), 0.05) << "dark paper";
        // 3:1 is the least for text; code the preprocessor leaves out may
        // be that dim, everything else reads clearly.
        EXPECT_GE(Contrast(lexer.color(style), lexer.paper(style)), style >= 64 ? 3.0 : 4.5);
    }
}

TEST(CodeEditorSize, OpensLargerOnALargerScreenAndFitsALaptop)
{
    // One small and one larger available screen area.
    const QSize laptop = CCodeEditDlg::DefaultSize({ 1366, 738 });
    const QSize desktop = CCodeEditDlg::DefaultSize({ 1920, 1050 });
    EXPECT_LT(laptop.width(), 1366);
    EXPECT_LT(laptop.height(), 738);
    // Even on the small screen the dialog stays at least 640 × 480.
    EXPECT_GE(laptop.width(), 640);
    EXPECT_GE(laptop.height(), 480);
    EXPECT_GT(desktop.width(), laptop.width());
    EXPECT_GT(desktop.height(), laptop.height());
}

} // namespace
