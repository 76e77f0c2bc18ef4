/*
 * Puts a one-row search bar over a QScintilla editor: a field, Previous and Next buttons and a
 * status label, all hidden until Open. Open seeds the field from a single-line selection and
 * focuses it; Find searches from the editor's selection or cursor, and the match it selects
 * becomes the start of the next search. An event filter on the field turns Enter, Shift+Enter and
 * Escape into Find and Close. The status label holds what the last search came to and is cleared
 * when the user types in the field or the bar closes.
 */
#include "panels/findbar.h"

#include "darkkit/blackbutton.h"
#include "darkkit/blackedit.h"

#include <Qsci/qsciscintilla.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include <utility>

namespace {

constexpr int kSearchFieldWidth = 220;

} // namespace

CFindBar::CFindBar(QsciScintilla& editor, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("findBar"));
    auto* caption = new QLabel(QStringLiteral("Find:"), this);
    m_edit = new CBlackEdit(this);
    m_edit->setObjectName(QStringLiteral("findEdit"));
    m_edit->setFixedWidth(kSearchFieldWidth);
    // Lets eventFilter see Enter and Escape before the line edit handles them.
    m_edit->installEventFilter(this);
    m_previous = new CBlackButton(CBlackButton::PushButton, QStringLiteral("Previous"), this);
    m_previous->setObjectName(QStringLiteral("findPrevious"));
    m_next = new CBlackButton(CBlackButton::PushButton, QStringLiteral("Next"), this);
    m_next->setObjectName(QStringLiteral("findNext"));
    // Enter belongs to the search field, never to a button that had the
    // focus once, and never to the dialog's OK.
    for (CBlackButton* button : { m_previous, m_next })
        button->setAutoDefault(false);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("findStatus"));
    m_status->setTextFormat(Qt::PlainText);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(caption);
    row->addWidget(m_edit);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    row->addSpacing(6);
    row->addWidget(m_status, 1);

    connect(m_next, &QAbstractButton::clicked, this, [this] { Find(true); });
    connect(m_previous, &QAbstractButton::clicked, this, [this] { Find(false); });
    // textEdited fires only for the user's typing, so the setText in Open leaves the status alone.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { SetStatus(QString()); });
    hide();
}

void CFindBar::Open()
{
    // A word picked in the editor is what the user most likely looks for.
    const QString selected = m_editor.selectedText();
    // A selection with a line break is skipped, as the single-line field could not hold it.
    if (!selected.isEmpty() && !selected.contains(QLatin1Char('\n')) && !selected.contains(QLatin1Char('\r')))
        m_edit->setText(selected);
    show();
    m_edit->setFocus(Qt::ShortcutFocusReason);
    // Selecting the whole text lets the user type straight over the old search.
    m_edit->selectAll();
}

void CFindBar::Close()
{
    hide();
    SetStatus(QString());
    m_editor.setFocus(Qt::OtherFocusReason);
}

bool CFindBar::Find(bool forward)
{
    const QString text = m_edit->text();
    // Called with an empty field, from the buttons or from outside the bar, it shows the bar and
    // focuses the field instead of searching.
    if (text.isEmpty()) {
        Open();
        return false;
    }
    int lineFrom = -1, indexFrom = -1, lineTo = -1, indexTo = -1;
    m_editor.getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    // With nothing selected the line comes back negative, and the cursor serves as an empty
    // selection.
    if (lineFrom < 0) {
        m_editor.getCursorPosition(&lineFrom, &indexFrom);
        lineTo = lineFrom;
        indexTo = indexFrom;
    }
    // From the end of a match forwards and from its start backwards, so the
    // match already selected is not found again.
    const std::pair start = forward ? std::pair(lineTo, indexTo) : std::pair(lineFrom, indexFrom);
    // Plain text, case-insensitive, not whole words, wrapping past either end; on success the
    // editor selects the match.
    if (!m_editor.findFirst(text, false, false, false, true, forward, start.first, start.second)) {
        SetStatus(QStringLiteral("Not found"));
        return false;
    }
    int foundLine = -1, foundIndex = -1, endLine = -1, endIndex = -1;
    m_editor.getSelection(&foundLine, &foundIndex, &endLine, &endIndex);
    const std::pair found(foundLine, foundIndex);
    // Pairs compare line first, then index: searching forward from (10, 4) and finding (2, 0)
    // means the search passed the end and wrapped.
    if (forward && found < start)
        SetStatus(QStringLiteral("Wrapped around to the top"));
    else if (!forward && found >= start)
        SetStatus(QStringLiteral("Wrapped around to the bottom"));
    else
        SetStatus(QString());
    return true;
}

QString CFindBar::Status() const
{
    return m_status->text();
}

void CFindBar::SetStatus(const QString& text)
{
    m_status->setText(text);
}

bool CFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        // Returning true consumes the key, so the line edit never sees this Enter.
        case Qt::Key_Enter: Find(!(key->modifiers() & Qt::ShiftModifier)); return true;
        case Qt::Key_Escape: Close(); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
