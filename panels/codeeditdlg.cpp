/*
 * Edits sketch code held as Windows-1252 bytes in a Scintilla editor, with a signature and a note
 * above it, a find bar below and OK and Cancel in the bottom strip. The constructor turns the
 * bytes into text with CR LF line ends and keeps that text; IsChanged compares the editor against
 * it, so Escape asks a question and OK converts only when something differs. OK looks for the
 * first character Windows-1252 lacks, selects it and reports its line, or else stores the
 * converted bytes in m_code. Plain Escape reaches OnEscape through the dialog's key handler or the
 * editor's event filter, and closes the find bar before the dialog.
 */
#include "panels/codeeditdlg.h"

#include "darkkit/blackbutton.h"
#include "darkkit/blackmessagebox.h"
#include "darkkit/blackscrollbar.h"
#include "darkkit/darkpalette.h"
#include "darkkit/dialogunits.h"
#include "model/cp1252.h"
#include "panels/findbar.h"
#include "panels/sketchlexer.h"

#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QSizeGrip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kTabWidth = 4;
constexpr int kCodePointSize = 10;
/// Room between the panel's frame and what it holds.
constexpr int kPanelPadding = 8;
/// Where CBlackDlg draws the panel's side edges.
constexpr int kPanelSideInset = 8;
constexpr QSize kMinimumSize(520, 360);

/// Every line end as CR LF, as the generator writes the sketch.
QString WithCrLf(QString text)
{
    // Order matters: CR LF first becomes LF so the lone-CR step cannot double it, then every LF
    // becomes CR LF. For example, "a\rb\r\nc" becomes "a\rb\nc", then "a\nb\nc", then
    // "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QFont CodeFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(kCodePointSize);
    return font;
}

/// The character at a QString index, both halves of a pair included.
QString CharacterAt(const QString& text, qsizetype index)
{
    // A high surrogate at the very end, or one not followed by a low surrogate, gives that one
    // unit alone.
    const bool pair
        = text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate();
    return text.mid(index, pair ? 2 : 1);
}

/// The kit's scroll bars in place of the style's. Scintilla sets their
/// range through the scroll area, but hears of their moves only through
/// connections to its private slots, made for the bars it started with.
void UseDarkScrollBars(QsciScintilla& editor)
{
    auto* vertical = new CBlackScrollBar(Qt::Vertical, &editor);
    auto* horizontal = new CBlackScrollBar(Qt::Horizontal, &editor);
    editor.setVerticalScrollBar(vertical);
    editor.setHorizontalScrollBar(horizontal);
    QObject::connect(vertical, SIGNAL(valueChanged(int)), &editor, SLOT(handleVSb(int)));
    QObject::connect(horizontal, SIGNAL(valueChanged(int)), &editor, SLOT(handleHSb(int)));
}

} // namespace

// The editor is loaded with m_loadedText itself, so IsChanged stays false until the text is
// edited. m_code keeps the given bytes, so OK without changes returns them untouched.
CCodeEditDlg::CCodeEditDlg(
    const QString& title, const QString& signature, const QString& note, const std::string& code, QWidget* parent)
    : CBlackDlg(parent)
    , m_loadedText(WithCrLf(FromCp1252(code)))
    , m_code(code)
{
    setObjectName(QStringLiteral("codeEditDlg"));
    setWindowTitle(title);
    // Laid out by Qt's layouts, which follow the user's resizing.
    SetAutoLayout(false);
    const QFont font = CodeFont();
    BuildEditor(font);
    BuildLayout(font);
    m_signature->setText(signature);
    m_signature->setVisible(!signature.isEmpty());
    m_note->setText(note);

    setMinimumSize(kMinimumSize);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // DefaultSize works without a screen: 1366 x 768 gives 751 x 614.
    resize(DefaultSize(screen ? screen->availableGeometry().size() : QSize(1366, 768)));

    // The shortcuts belong to the dialog, so they work while the focus is in the editor or in the
    // find bar.
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, m_findBar, &CFindBar::Open);
    auto* again = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(again, &QShortcut::activated, this, [this] { m_findBar->Find(true); });
    auto* back = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this);
    connect(back, &QShortcut::activated, this, [this] { m_findBar->Find(false); });

    m_editor->setFocus(Qt::OtherFocusReason);
}

// Example: 1366 x 768 gives 1366 * 11 / 20 = 751 and 768 * 4 / 5 = 614, both inside their limits.
// 3840 x 2160 gives 2112 and 1728, which are cut to 1100 x 860.
QSize CCodeEditDlg::DefaultSize(const QSize& screen)
{
    return QSize(std::clamp(screen.width() * 11 / 20, kMinimumSize.width(), 1100),
        std::clamp(screen.height() * 4 / 5, kMinimumSize.height(), 860));
}

void CCodeEditDlg::BuildEditor(const QFont& font)
{
    m_editor = new QsciScintilla(this);
    m_editor->setObjectName(QStringLiteral("codeEditor"));
    // The editor works in Unicode, so any character can be typed; characters that cannot be stored
    // are caught only by OnOk.
    m_editor->setUtf8(true);
    m_editor->setLexer(new CSketchLexer(font, m_editor));
    // Enter inserts CR LF, the same line end the loaded text was given.
    m_editor->setEolMode(QsciScintilla::EolWindows);
    m_editor->setTabWidth(kTabWidth);
    m_editor->setIndentationsUseTabs(true);
    m_editor->setAutoIndent(true);
    m_editor->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    m_editor->setFolding(QsciScintilla::NoFoldStyle);

    // The lexer colours the text and its paper; the rest follows the palette.
    m_editor->setCaretForegroundColor(DarkPalette::CodeText());
    m_editor->setCaretWidth(2);
    m_editor->setCaretLineVisible(true);
    m_editor->setCaretLineBackgroundColor(DarkPalette::CodeCurrentLine());
    m_editor->setSelectionBackgroundColor(DarkPalette::CodeSelection());
    m_editor->setSelectionForegroundColor(QColor(255, 255, 255));
    m_editor->setMatchedBraceBackgroundColor(DarkPalette::CodeSelection());
    m_editor->setMatchedBraceForegroundColor(QColor(255, 255, 255));
    m_editor->setUnmatchedBraceBackgroundColor(DarkPalette::CodePaper());
    m_editor->setUnmatchedBraceForegroundColor(QColor(240, 110, 110));
    m_editor->setIndentationGuidesBackgroundColor(DarkPalette::CodePaper());
    m_editor->setIndentationGuidesForegroundColor(DarkPalette::CodeMargin());
    m_editor->setWhitespaceBackgroundColor(DarkPalette::CodePaper());

    m_editor->setMarginType(0, QsciScintilla::NumberMargin);
    m_editor->setMarginLineNumbers(0, true);
    m_editor->setMarginsFont(font);
    m_editor->setMarginsBackgroundColor(DarkPalette::CodeMargin());
    m_editor->setMarginsForegroundColor(DarkPalette::CodeLineNumber());
    // Width 0 hides margin 1, leaving only the line numbers in margin 0.
    m_editor->setMarginWidth(1, 0);
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETMARGINLEFT, 0, 6);
    // The horizontal bar shows once a line is wider than the view, not
    // from the start for a width Scintilla guesses.
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
    // With tracking on, the scroll width grows from that one pixel as wider lines are displayed.
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
    UseDarkScrollBars(*m_editor);

    m_editor->setText(m_loadedText);
    // Loading is no edit: undo must not take the loaded text away.
    m_editor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    // IsChanged ignores this flag and compares the text, so undoing back to the loaded text counts
    // as no change.
    m_editor->setModified(false);
    // Sized once for the loaded lines, then again whenever the line count changes.
    UpdateLineNumberWidth();
    connect(m_editor, &QsciScintilla::linesChanged, this, &CCodeEditDlg::UpdateLineNumberWidth);

    // Scintilla takes Escape for itself; here it closes the find bar or the
    // dialog, as everywhere else in the program.
    m_editor->installEventFilter(this);
}

void CCodeEditDlg::BuildLayout(const QFont& font)
{
    m_signature = new QLabel(this);
    m_signature->setObjectName(QStringLiteral("signature"));
    m_signature->setTextFormat(Qt::PlainText);
    QFont signatureFont = font;
    signatureFont.setBold(true);
    m_signature->setFont(signatureFont);
    m_signature->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("headerNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_findBar = new CFindBar(*m_editor, this);

    const CDialogUnits units(DialogFont());
    m_ok = new CBlackButton(CBlackButton::PushButton, QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel = new CBlackButton(CBlackButton::PushButton, QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    for (CBlackButton* button : { m_ok, m_cancel }) {
        // Sizes are in dialog units of the dialog font, so the buttons scale with that font.
        button->setFixedSize(units.Across(50), units.Down(14));
        button->SetInBottomStrip(true);
        // Enter types a new line: no button of this dialog is its default,
        // so a stray Enter never closes it.
        button->setAutoDefault(false);
    }
    connect(m_ok, &QAbstractButton::clicked, this, &CCodeEditDlg::OnOk);
    // Cancel means it: no question, whatever was typed.
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { QDialog::reject(); });

    auto* content = new QVBoxLayout;
    // The side margins clear the panel edge that CBlackDlg draws and add the padding inside it.
    const int side = kPanelSideInset + kPanelPadding;
    content->setContentsMargins(side, kPanelPadding, side, kPanelPadding);
    content->setSpacing(6);
    content->addWidget(m_signature);
    content->addWidget(m_note);
    content->addWidget(m_editor, 1);
    content->addWidget(m_findBar);

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(side, 0, 0, 0);
    strip->addStretch(1);
    strip->addWidget(m_ok, 0, Qt::AlignVCenter);
    strip->addSpacing(units.Across(4));
    strip->addWidget(m_cancel, 0, Qt::AlignVCenter);
    // This leaves kPanelPadding between Cancel and the grip.
    strip->addSpacing(side - kPanelSideInset);
    // The dialog draws its own frame, so the corner grip is what resizes it.
    auto* grip = new QSizeGrip(this);
    strip->addWidget(grip, 0, Qt::AlignBottom | Qt::AlignRight);

    auto* stripHost = new QWidget(this);
    stripHost->setFixedHeight(kBottomStripHeight);
    stripHost->setLayout(strip);

    auto* outer = new QVBoxLayout(this);
    // The top margin leaves the title area free for the dialog to paint.
    outer->setContentsMargins(0, kTitleAreaHeight, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(content, 1);
    outer->addWidget(stripHost);
}

bool CCodeEditDlg::IsChanged() const
{
    // Comparing the text, not Scintilla's modified flag, means an edit that was typed and then
    // undone by hand is not a change.
    return m_editor->text() != m_loadedText;
}

void CCodeEditDlg::UpdateLineNumberWidth()
{
    // Example: 1234 lines gives 4 digits, so the margin fits "99999". 50 lines gives 2 digits,
    // which is raised to 3, so the margin fits "9999". The extra 9 is room to spare.
    const int digits = int(QString::number(std::max(m_editor->lines(), 1)).size());
    m_editor->setMarginWidth(0, QString(std::max(digits, 3) + 1, QLatin1Char('9')));
}

void CCodeEditDlg::reject()
{
    // Escape arrives here through OnEscape. The Cancel button calls QDialog::reject directly and
    // never asks.
    if (IsChanged()) {
        const int answer
            = DarkMessageBox(QStringLiteral("Discard your changes?\nThe code was changed. Yes closes the "
                                            "editor without keeping the changes; No goes back to editing."),
                MessageBox::YesNo | MessageBox::IconQuestion, windowTitle());
        // Any answer but Yes keeps the dialog open with the edits.
        if (answer != MessageBox::IdYes)
            return;
    }
    QDialog::reject();
}

void CCodeEditDlg::OnEscape()
{
    if (m_findBar->isVisible())
        m_findBar->Close();
    else
        reject();
}

void CCodeEditDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape with a modifier goes on to the base class unchanged.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        OnEscape();
        return;
    }
    CBlackDlg::keyPressEvent(event);
}

bool CCodeEditDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Scintilla would use up a plain Escape before the dialog saw it, so the editor's key presses
    // are checked here first.
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            OnEscape();
            return true;
        }
    }
    return CBlackDlg::eventFilter(watched, event);
}

void CCodeEditDlg::OnOk()
{
    // Without changes m_code keeps the original bytes, and the text is not converted back.
    if (!IsChanged()) {
        accept();
        return;
    }
    const QString text = m_editor->text();
    // Returns the QString index of the first character outside Windows-1252, or a negative number
    // when there is none.
    const qsizetype bad = FirstNonCp1252(text);
    if (bad >= 0) {
        const QString character = CharacterAt(text, bad);
        // A surrogate pair is reported as one code point, the whole character.
        const uint codePoint = character.toUcs4().value(0);
        // The line number is one more than the LFs before the character; a character on the third
        // line has two LFs before it, giving 3.
        const qsizetype line = text.left(bad).count(QLatin1Char('\n')) + 1;
        SelectCharacter(bad);
        // At least four upper-case hex digits: code point 0x3C0 shows as "03C0".
        const QString hex = QString::number(codePoint, 16).toUpper().rightJustified(4, QLatin1Char('0'));
        DarkMessageBox(QStringLiteral("The code cannot be stored\nLine %1 holds \u201C%2\u201D (U+%3), which the "
                                      "project's character set (Windows-1252) lacks. Replace or remove it.")
                           .arg(QString::number(line), character, hex),
            MessageBox::Ok | MessageBox::IconWarning, windowTitle());
        m_editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    // ToCp1252 is dereferenced only after FirstNonCp1252 found no character to refuse.
    m_code = *ToCp1252(text);
    accept();
}

void CCodeEditDlg::SelectCharacter(qsizetype index)
{
    // Scintilla counts characters as code points, a CR LF as two.
    const auto before = long(m_editor->text().left(index).toUcs4().size());
    // The character count becomes a document position by stepping that many characters from the
    // start. POSITIONAFTER then gives the end of that character, so a character stored in several
    // bytes is selected whole.
    const long start = m_editor->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVE, 0UL, before);
    const long end = m_editor->SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, static_cast<unsigned long>(start));
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(start), end);
    // Brings the selected character into view before the message box covers the dialog.
    m_editor->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
}
