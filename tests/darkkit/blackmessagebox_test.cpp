/*
 * Tests for CBlackMessageBox and DarkMessageBox. They check how text splits into a heading and a
 * body at the first line break, the caption fallback, and each button set's captions, order and
 * layout in dialog units. They also check the result of each button, Enter, Escape and the close
 * box, custom button texts, growth for a long body, the chosen owner, and the MessageBoxScript
 * helper. Modal runs go through RunWith, which queues an action that runs inside the box's own
 * event loop. The type of every box built directly here includes the Silent flag.
 */
#include "darkkit/blackmessagebox.h"
#include "darkkit/dialogunits.h"
#include "tests/support/messageboxscript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// ORed into every box type built directly here.
constexpr unsigned kQuiet = MessageBox::Silent;

/// Runs the box modally; 'act' runs inside its event loop, once it shows.
int RunWith(CBlackMessageBox& box, std::function<void(CBlackMessageBox*)> act)
{
    QTimer::singleShot(0, [&box, act] {
        auto* open = qobject_cast<CBlackMessageBox*>(QApplication::activeModalWidget());
        if (open != &box) {
            ADD_FAILURE() << "the box is not the active modal widget";
            box.done(0); // rather than hang in its loop
            return;
        }
        act(open);
    });
    return box.Run();
}

// Gives the captions in the order Buttons() returns them, which the cases take as left to right.
QStringList Captions(const QList<QAbstractButton*>& buttons)
{
    QStringList captions;
    for (QAbstractButton* button : buttons)
        captions.append(button->text());
    return captions;
}

} // namespace

struct SplitCase {
    const char* name;
    const char* text;
    const char* heading;
    const char* body;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageBoxSplit : public testing::TestWithParam<SplitCase> { };

TEST_P(MessageBoxSplit, HeadingAndBody)
{
    const SplitCase& c = GetParam();
    CBlackMessageBox box(nullptr, QString::fromUtf8(c.text), QStringLiteral("Caption"), MessageBox::Ok | kQuiet);
    EXPECT_EQ(box.Heading(), QString::fromUtf8(c.heading));
    EXPECT_EQ(box.Body(), QString::fromUtf8(c.body));
}

// The text splits at the first "\n", and "\r\n" is removed whole. With no break, or a break at the
// very start, the heading falls back to the caption and the body keeps the whole text. Empty text
// gives an empty body.
INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxSplit,
    testing::Values(
        SplitCase { "WithBreak", "Done\nThe code has been generated", "Done", "The code has been generated" },
        SplitCase { "OnlyFirstBreakSplits", "Error\nLine one\nLine two", "Error", "Line one\nLine two" },
        SplitCase { "WindowsBreak", "Done\r\nAll saved", "Done", "All saved" },
        SplitCase { "WithoutBreak", "Nothing to do", "Caption", "Nothing to do" },
        SplitCase { "BreakFirst", "\nStarts with a break", "Caption", "\nStarts with a break" },
        SplitCase { "Empty", "", "Caption", "" }),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(MessageBoxCaption, CallerCaptionElseProgramName)
{
    CBlackMessageBox given(nullptr, QStringLiteral("x"), QStringLiteral("Export"), kQuiet);
    EXPECT_EQ(given.windowTitle(), QStringLiteral("Export"));

    // The application name is restored before the check, so later tests see the original name.
    const QString saved = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Designer Test"));
    CBlackMessageBox fallback(nullptr, QStringLiteral("Done\nBody"), QString(), kQuiet);
    QCoreApplication::setApplicationName(saved);
    EXPECT_EQ(fallback.windowTitle(), QStringLiteral("Designer Test"));

    // With no caption and no break, the heading is the same as the window title, which is not
    // empty.
    CBlackMessageBox headed(nullptr, QStringLiteral("No heading"), QString(), kQuiet);
    EXPECT_EQ(headed.Heading(), headed.windowTitle());
    EXPECT_FALSE(headed.windowTitle().isEmpty());
}

struct ButtonSetCase {
    const char* name;
    unsigned type;
    QStringList captions; // left to right
    std::vector<int> results; // of each button, left to right
    int enterResult;
    int escapeResult; // 0: Escape leaves the box open
};

void PrintTo(const ButtonSetCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageBoxButtons : public testing::TestWithParam<ButtonSetCase> { };

TEST_P(MessageBoxButtons, CaptionsOrderAndLayout)
{
    const ButtonSetCase& c = GetParam();
    CBlackMessageBox box(nullptr, QStringLiteral("Question"), QString(), c.type | kQuiet);
    const auto buttons = box.Buttons();
    EXPECT_EQ(Captions(buttons), c.captions);
    // The first button of the set is the default and sits at the right, so it is the last in the
    // list.
    EXPECT_EQ(box.DefaultButton(), buttons.last()) << "the first of the set sits at the right";

    // All in the bottom strip of a box that has room for the title area,
    // at the template's places in the dialog font's units.
    const CDialogUnits units(CBlackDlg::DialogFont());
    // The box is 101 vertical dialog units tall plus the title area. Every button is centred 19 px
    // above the bottom, within 1 px.
    EXPECT_EQ(box.height(), units.Down(101) + CBlackDlg::kTitleAreaHeight);
    for (QAbstractButton* button : buttons) {
        EXPECT_NEAR(2 * button->y() + button->height(), 2 * (box.height() - 19), 1);
        EXPECT_EQ(button->size(), units.Rect(0, 0, 50, 14).size());
    }
    // Sets of fewer than three buttons keep the right-hand slots. With two buttons, button i takes
    // positions[1 + i], at units 105 and 160 across.
    const int positions[] = { units.Across(7), units.Across(105), units.Across(160) };
    for (int i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->x(), positions[3 - buttons.size() + i]);
}

TEST_P(MessageBoxButtons, EachButtonAnswersItsResult)
{
    const ButtonSetCase& c = GetParam();
    // A new box is built for each button because each run ends its box.
    for (int i = 0; i < int(c.results.size()); ++i) {
        SCOPED_TRACE(c.captions.value(i).toStdString());
        CBlackMessageBox box(nullptr, QStringLiteral("Question"), QString(), c.type | kQuiet);
        const int result
            = RunWith(box, [i](CBlackMessageBox* open) { QTest::mouseClick(open->Buttons().at(i), Qt::LeftButton); });
        EXPECT_EQ(result, c.results[i]);
        EXPECT_EQ(box.Button(c.results[i]), box.Buttons().at(i));
    }
}

TEST_P(MessageBoxButtons, EnterPressesTheDefaultButton)
{
    const ButtonSetCase& c = GetParam();
    CBlackMessageBox box(nullptr, QStringLiteral("Question"), QString(), c.type | kQuiet);
    const int result = RunWith(box, [](CBlackMessageBox* open) { QTest::keyClick(open, Qt::Key_Return); });
    EXPECT_EQ(result, c.enterResult);
}

TEST_P(MessageBoxButtons, EscapeAndCloseBoxCancelWhereTheSetCan)
{
    const ButtonSetCase& c = GetParam();
    // The close box gets a press and a release. If the box is still visible afterwards, the
    // default button is clicked so that Run returns, and the result is then the Enter result.
    for (bool closeBox : { false, true }) {
        SCOPED_TRACE(closeBox ? "close box" : "Escape");
        CBlackMessageBox box(nullptr, QStringLiteral("Question"), QString(), c.type | kQuiet);
        bool stayedOpen = false;
        const int result = RunWith(box, [&](CBlackMessageBox* open) {
            if (closeBox) {
                QTest::mousePress(open, Qt::LeftButton, {}, open->CloseBoxRect().center());
                QTest::mouseRelease(open, Qt::LeftButton, {}, open->CloseBoxRect().center());
            } else
                QTest::keyClick(open, Qt::Key_Escape);
            stayedOpen = open->isVisible();
            if (stayedOpen)
                QTest::mouseClick(open->DefaultButton(), Qt::LeftButton);
        });
        if (c.escapeResult == 0) {
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(result, c.enterResult);
        } else {
            EXPECT_FALSE(stayedOpen);
            EXPECT_EQ(result, c.escapeResult);
        }
    }
}

using namespace MessageBox;

// Captions run right to left from the set's order. AbortRetryIgnore and YesNo have no cancel
// answer, so Escape and the close box leave them open.
INSTANTIATE_TEST_SUITE_P(Sets, MessageBoxButtons,
    testing::Values(ButtonSetCase { "Ok", Ok, { QStringLiteral("OK") }, { IdOk }, IdOk, IdOk },
        ButtonSetCase { "OkCancel", OkCancel, { QStringLiteral("&Cancel"), QStringLiteral("&Ok") }, { IdCancel, IdOk },
            IdOk, IdCancel },
        ButtonSetCase { "AbortRetryIgnore", AbortRetryIgnore | IconError,
            { QStringLiteral("&Ignore"), QStringLiteral("&Retry"), QStringLiteral("&Abort") },
            { IdIgnore, IdRetry, IdAbort }, IdAbort, 0 },
        ButtonSetCase { "YesNoCancel", YesNoCancel | IconQuestion,
            { QStringLiteral("&Cancel"), QStringLiteral("&No"), QStringLiteral("&Yes") }, { IdCancel, IdNo, IdYes },
            IdYes, IdCancel },
        ButtonSetCase { "YesNo", YesNo | IconWarning, { QStringLiteral("&No"), QStringLiteral("&Yes") },
            { IdNo, IdYes }, IdYes, 0 },
        ButtonSetCase { "RetryCancel", RetryCancel | IconInformation,
            { QStringLiteral("&Cancel"), QStringLiteral("&Retry") }, { IdCancel, IdRetry }, IdRetry, IdCancel }),
    [](const testing::TestParamInfo<ButtonSetCase>& info) { return std::string(info.param.name); });

TEST(MessageBoxButtonTexts, NameTheAnswersWithoutChangingThem)
{
    CBlackMessageBox box(nullptr, QStringLiteral("Sketch exists\nUpdate it?"), QString(), YesNoCancel | kQuiet);
    // The texts are given in the set's order (Yes, No, Cancel) and land right to left. The No
    // button shows "&Replace" but still answers IdNo.
    box.SetButtonTexts({ QStringLiteral("&Update"), QStringLiteral("&Replace"), QStringLiteral("&Cancel") });
    EXPECT_EQ(Captions(box.Buttons()),
        (QStringList { QStringLiteral("&Cancel"), QStringLiteral("&Replace"), QStringLiteral("&Update") }));
    EXPECT_EQ(box.DefaultButton()->text(), QStringLiteral("&Update"));
    EXPECT_EQ(RunWith(box, [](CBlackMessageBox* open) { QTest::mouseClick(open->Button(IdNo), Qt::LeftButton); }),
        IdNo);
}

TEST(MessageBoxBody, ALongBodyMakesTheBoxTallerAndShowsWhole)
{
    const QString shortText = QStringLiteral("Done\nThe code has been generated");
    QString longText = QStringLiteral("Check your code\nSome edits could not be kept:");
    // Six bullet paragraphs make the body much taller than in the short box.
    for (int i = 0; i < 6; ++i)
        longText += QStringLiteral("\n\n\u2022 A function was changed both in the sketch and in the design.");
    CBlackMessageBox small(nullptr, shortText, QString(), Ok | kQuiet);
    CBlackMessageBox large(nullptr, longText, QString(), Ok | kQuiet);
    EXPECT_GT(large.height(), small.height());
    QLabel* body = nullptr;
    // The body label is the one whose text equals Body().
    for (QLabel* label : large.findChildren<QLabel*>())
        if (label->text() == large.Body())
            body = label;
    ASSERT_NE(body, nullptr);
    EXPECT_GE(body->height(), body->heightForWidth(body->width()));
    // The OK button keeps below the text.
    EXPECT_GT(large.Button(IdOk)->y(), body->geometry().bottom());
}

TEST(DarkMessageBoxCall, OwnedByTheVisibleMainWindow)
{
    QMainWindow window;
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QWidget* owner = nullptr;
    // DarkMessageBox is given no parent. The timer records the box's parent while the box is open,
    // then answers No so the call returns.
    QTimer::singleShot(0, [&] {
        auto* open = qobject_cast<CBlackMessageBox*>(QApplication::activeModalWidget());
        if (!open) {
            ADD_FAILURE() << "no message box is open";
            QApplication::activeModalWidget()->close();
            return;
        }
        owner = open->parentWidget();
        QTest::mouseClick(open->Button(IdNo), Qt::LeftButton);
    });
    EXPECT_EQ(DarkMessageBox(QStringLiteral("Replace?"), YesNo | Silent), IdNo);
    EXPECT_EQ(owner, &window);
}

TEST(MessageBoxScriptHelper, AnswersEachBoxAndRecordsIt)
{
    // No timer is used; the script answers IdNo to the first box, and its record of each box is
    // checked below.
    MessageBoxScript script({ IdNo });
    EXPECT_EQ(DarkMessageBox(
                  QStringLiteral("Save changes?\nThe menu was edited."), YesNoCancel | Silent, QStringLiteral("Menu")),
        IdNo);
    // Beyond the list of answers the default button answers.
    EXPECT_EQ(DarkMessageBox(QStringLiteral("Done\nThe code has been generated"), Ok | Silent), IdOk);

    ASSERT_EQ(script.Seen().size(), 2u);
    const auto& first = script.Seen()[0];
    EXPECT_EQ(first.caption, QStringLiteral("Menu"));
    EXPECT_EQ(first.heading, QStringLiteral("Save changes?"));
    EXPECT_EQ(first.body, QStringLiteral("The menu was edited."));
    EXPECT_EQ(
        first.buttons, (QStringList { QStringLiteral("&Cancel"), QStringLiteral("&No"), QStringLiteral("&Yes") }));
    EXPECT_EQ(first.answer, IdNo);
    const auto& second = script.Seen()[1];
    EXPECT_EQ(second.heading, QStringLiteral("Done"));
    EXPECT_EQ(second.body, QStringLiteral("The code has been generated"));
    EXPECT_EQ(second.buttons, QStringList { QStringLiteral("OK") });
    EXPECT_EQ(second.answer, IdOk);
}
