/*
 * Shows a modal question in the dark dialog frame, laid out from a fixed template measured in
 * dialog units. The constructor splits the text into heading and body and makes the box wider for
 * long words and taller for long bodies. It creates three buttons from the type's button set,
 * hides those the set leaves unused, and lets InitDarkDialog move them into the bottom strip. Run
 * returns the answer as a result code, and DarkMessageBox finds an owner window and runs a box in
 * one call.
 */
#include "darkkit/blackmessagebox.h"

#include "darkkit/blackbutton.h"
#include "darkkit/darkpalette.h"
#include "darkkit/dialogunits.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QMainWindow>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>

namespace {

QRect FromDialogUnits(int x, int y, int width, int height)
{
    // Template coordinates are converted with the dialog font, so the box scales with the system's
    // title font.
    return CDialogUnits(CBlackDlg::DialogFont()).Rect(x, y, width, height);
}

struct ButtonSet {
    const char* captions[3];
    // Unused slots repeat the first result; their buttons are hidden, so Button and Buttons never
    // return them.
    MessageBox::Result results[3];
    /// What Escape answers; 0 where nothing may cancel the question.
    int escape;
};

ButtonSet ButtonSetOf(unsigned type)
{
    using namespace MessageBox;
    switch (type & ButtonSetMask) {
    case OkCancel: return { { "&Ok", "&Cancel", nullptr }, { IdOk, IdCancel, IdOk }, IdCancel };
    case AbortRetryIgnore: return { { "&Abort", "&Retry", "&Ignore" }, { IdAbort, IdRetry, IdIgnore }, 0 };
    case YesNoCancel: return { { "&Yes", "&No", "&Cancel" }, { IdYes, IdNo, IdCancel }, IdCancel };
    case YesNo: return { { "&Yes", "&No", nullptr }, { IdYes, IdNo, IdYes }, 0 };
    case RetryCancel: return { { "&Retry", "&Cancel", nullptr }, { IdRetry, IdCancel, IdRetry }, IdCancel };
    // Any button set not listed gets one OK button, which Escape also answers.
    default: return { { "OK", nullptr, nullptr }, { IdOk, IdOk, IdOk }, IdOk };
    }
}

QIcon IconOf(unsigned type, const QStyle* style)
{
    // Once the application has a window icon, that icon is shown for every type in place of the
    // standard icons.
    const QIcon appIcon = QApplication::windowIcon();
    if (!appIcon.isNull())
        return appIcon;
    switch (type & MessageBox::IconMask) {
    case MessageBox::IconError: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case MessageBox::IconQuestion: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case MessageBox::IconWarning: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    default: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    }
}

QLabel* MakeLabel(QWidget* parent, const QString& text, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    // Plain text shows markup characters as typed. Word wrap lets heightForWidth measure the body,
    // and it also makes CBlackDlg::FitTextsToFont leave these labels alone.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, DarkPalette::FieldText());
    label->setPalette(colours);
    return label;
}

/// The widest run of text the label cannot wrap.
int LongestWordWidth(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    int widest = 0;
    const QStringList words = label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& word : words)
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

} // namespace

CBlackMessageBox::CBlackMessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned type)
    : CBlackDlg(parent, false)
    , m_silent(type & MessageBox::Silent)
{
    QString title = caption;
    if (title.isEmpty())
        title = QCoreApplication::applicationName();
    if (title.isEmpty())
        title = QStringLiteral("Menuloom");
    setWindowTitle(title);

    // A break after the first character splits heading from body; a
    // leading break is taken as part of the message.
    QString heading = title;
    QString body = text;
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
    // For example, "Saved\r\nDetails" gives heading "Saved" and body "Details"; with no break, the
    // title is the heading and the whole text is the body.
    if (lineBreak > 0) {
        heading = text.left(lineBreak);
        if (heading.endsWith(QLatin1Char('\r')))
            heading.chop(1);
        body = text.mid(lineBreak + 1);
    }

    // Word wrap cannot break a path without spaces: a longer word makes the
    // box wider, up to most of the screen. A body longer than the template's
    // three lines makes the box taller, up to half the screen. Neither is
    // cut off.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    QRect bodyRect = FromDialogUnits(10, 34, 199, 37);
    m_body = MakeLabel(this, body, Qt::AlignLeft | Qt::AlignTop);
    const QRect templateRect = FromDialogUnits(0, 0, 217, 101);
    // The box grows by however much the longest word exceeds the body width, clamped so the box
    // stays within four fifths of the screen width.
    const int wider = std::clamp(LongestWordWidth(m_body) - bodyRect.width(), 0,
        std::max(0, screenSize.width() * 4 / 5 - templateRect.width()));
    bodyRect.setWidth(bodyRect.width() + wider);
    const int bodyHeight = m_body->heightForWidth(bodyRect.width());
    const int extra = std::clamp(bodyHeight - bodyRect.height(), 0, screenSize.height() / 2);

    // The title area is added because InitDarkDialog shifts every control outside the bottom strip
    // down by that height.
    setFixedSize(templateRect.width() + wider, templateRect.height() + kTitleAreaHeight + extra);

    m_icon = new QLabel(this);
    const QRect iconRect = FromDialogUnits(13, 9, 0, 0);
    m_icon->setGeometry(iconRect.x(), iconRect.y(), 32, 32);
    m_icon->setPixmap(IconOf(type, style()).pixmap(32, 32));

    m_heading = MakeLabel(this, heading, Qt::AlignCenter);
    QFont headingFont = DialogFont();
    headingFont.setBold(true);
    m_heading->setFont(headingFont);
    m_heading->setGeometry(FromDialogUnits(48, 9, 160, 21).adjusted(0, 0, wider, 0));

    m_body->setGeometry(bodyRect.adjusted(0, 0, 0, extra));

    const ButtonSet set = ButtonSetOf(type);
    // These are x positions in dialog units, and index 0, the default button, sits rightmost. The
    // two right-hand buttons move right with the widened box, the third stays at the left edge,
    // and all three move down by the extra body height.
    const int positions[3] = { 160, 105, 7 };
    for (int i = 0; i < 3; ++i) {
        const bool used = set.captions[i] != nullptr;
        const auto kind = i == 0 ? CBlackButton::DefaultPushButton : CBlackButton::PushButton;
        auto* button = new CBlackButton(kind, used ? QString::fromLatin1(set.captions[i]) : QString(), this);
        button->setGeometry(FromDialogUnits(positions[i], 80, 50, 14).translated(i == 2 ? 0 : wider, extra));
        button->setVisible(used);
        m_buttons[i] = button;
        m_results[i] = set.results[i];
        const int result = set.results[i];
        // Each click ends the dialog with its slot's result, which exec then returns.
        connect(button, &QAbstractButton::clicked, this, [this, result] { done(result); });
    }
    m_escapeResult = set.escape;
    // The close box works only where the set has a cancel answer, just as reject below does for
    // Escape.
    SetCloseBoxCloses(m_escapeResult != 0);

    InitDarkDialog();
    m_buttons[0]->setFocus();
}

QString CBlackMessageBox::Heading() const
{
    return m_heading->text();
}

QString CBlackMessageBox::Body() const
{
    return m_body->text();
}

QList<QAbstractButton*> CBlackMessageBox::Buttons() const
{
    QList<QAbstractButton*> buttons;
    for (CBlackButton* button : m_buttons) {
        if (!button->isHidden())
            buttons.append(button);
    }
    // Sorted by x, so the list runs left to right as the user sees it, which is the reverse of
    // slot order.
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    return buttons;
}

QAbstractButton* CBlackMessageBox::Button(int result) const
{
    for (int i = 0; i < 3; ++i) {
        if (!m_buttons[i]->isHidden() && m_results[i] == result)
            return m_buttons[i];
    }
    return nullptr;
}

void CBlackMessageBox::SetButtonTexts(const QStringList& texts)
{
    // Texts go by slot, rightmost button first; extra texts are ignored, and buttons without a
    // text keep the set's captions.
    for (int i = 0; i < 3 && i < texts.size(); ++i)
        m_buttons[i]->setText(texts[i]);
}

QAbstractButton* CBlackMessageBox::DefaultButton() const
{
    return m_buttons[0];
}

void CBlackMessageBox::reject()
{
    if (m_escapeResult != 0)
        done(m_escapeResult);
}

void CBlackMessageBox::showEvent(QShowEvent* event)
{
    CBlackDlg::showEvent(event);
    // The flag stops a box that is shown again from beeping a second time.
    if (!m_silent && !m_soundPlayed) {
        m_soundPlayed = true;
        QApplication::beep();
    }
}

int CBlackMessageBox::Run()
{
    const int result = exec();
    // A result of 0 or less, as from a dialog ended without an answer, comes back as IdCancel.
    return result > 0 ? result : int(MessageBox::IdCancel);
}

void CBlackMessageBox::SetEscapeResult(int result)
{
    m_escapeResult = result;
    SetCloseBoxCloses(m_escapeResult != 0);
}

int DarkMessageBox(
    const QString& text, unsigned type, const QString& caption, const QStringList& buttonTexts, int escapeResult)
{
    // With no active or modal window, the first visible main window owns the box; with none at
    // all, the constructor sizes the box against the primary screen.
    QWidget* owner = QApplication::activeWindow();
    if (!owner)
        owner = QApplication::activeModalWidget();
    if (!owner) {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (qobject_cast<QMainWindow*>(window) && window->isVisible()) {
                owner = window;
                break;
            }
        }
    }
    CBlackMessageBox box(owner, text, caption, type);
    box.SetButtonTexts(buttonTexts);
    // An escapeResult of 0 keeps the button set's own Escape answer.
    if (escapeResult != 0)
        box.SetEscapeResult(escapeResult);
    return box.Run();
}
