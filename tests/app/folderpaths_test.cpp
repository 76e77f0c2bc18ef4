/*
 * Tests the folder-path rules used before anything is written into a folder. BuildFolderPath
 * judges a path and, unless told only to validate, creates each missing level in turn.
 * EnsureFolder adds the maker's side: it asks through an IUserInterface before creating a folder
 * and reports problems as messages. CPathDialog is the picker, whose OK button runs those checks.
 * Every test works below the scratch folder AppTest provides. RecordingUserInterface records the
 * folder checks' questions and messages, while the dialog tests answer real boxes through
 * MessageBoxScript.
 */
#include "app/folderpaths.h"
#include "app/pathdialog.h"
#include "apptestsupport.h"
#include "darkkit/blackbutton.h"
#include "darkkit/blackedit.h"
#include "generator/userinterface.h"
#include "model/cp1252.h"

#include "../support/messageboxscript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <vector>

namespace {

/// Records what the folder checks tell and answers their question.
class RecordingUserInterface : public IUserInterface {
public:
    // answer is what every AskYesNo returns; it defaults to false, so a recorder built without one
    // declines any creation.
    explicit RecordingUserInterface(bool answer = false)
        : m_answer(answer)
    {
    }
    // Every message from the folder checks is expected to be of the Problem kind; another kind
    // fails the test but is still recorded for the text comparison.
    void ShowMessage(MessageKind kind, const std::string& text) override
    {
        EXPECT_EQ(kind, MessageKind::Problem);
        m_messages.push_back(text);
    }
    // Keeps the exact question text, so the tests can compare it whole, and gives the fixed
    // answer.
    bool AskYesNo(const std::string& text) override
    {
        m_questions.push_back(text);
        return m_answer;
    }
    // The folder checks must never ask about an existing sketch; such a call fails the test, and
    // Cancel still hands the code under test a value.
    ExistingSketch AskExistingSketch(const std::string& text) override
    {
        ADD_FAILURE() << "the folder checks asked about a sketch: " << text;
        return ExistingSketch::Cancel;
    }

    bool m_answer;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_questions;
};

// Converts to the platform's separators, the form in which the tests pass paths in and expect them
// back.
QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Message texts are std::string in the project file's code page, so the expected texts encode the
// path the same lossy way.
std::string Bytes(const QString& text)
{
    return ToCp1252Lossy(text);
}

class FolderPaths : public AppTest {
protected:
    /// A path below the scratch folder, native separators.
    QString Below(const QString& relative) const { return Native(Scratch(relative)); }
};

TEST_F(FolderPaths, ValidationJudgesEveryNameBelowTheRoot)
{
    struct Case {
        const char* path; // relative to the scratch folder unless absolute
        int status;
    };
    const Case cases[] = {
        { "Clock", FolderPathStatus::Fine },
        { "a/b/Clock", FolderPathStatus::Fine },
        { "Club 1 2", FolderPathStatus::Fine },
        { "Caf\u00e9", FolderPathStatus::Fine },
        { "Clock/", FolderPathStatus::Invalid },
        { "a//b", FolderPathStatus::Invalid },
        { " Clock", FolderPathStatus::Invalid },
        { "Clock ", FolderPathStatus::Invalid },
        { "Clock.", FolderPathStatus::Invalid },
        { ".hidden", FolderPathStatus::Invalid },
        { "a\tb/x", FolderPathStatus::Fine },
        { "\tClock", FolderPathStatus::Invalid },
        { "Clo:ck", FolderPathStatus::Invalid },
        { "Clo*ck", FolderPathStatus::Invalid },
        { "Clo?ck", FolderPathStatus::Invalid },
        { "Clo\"ck", FolderPathStatus::Invalid },
        { "Clo<ck>", FolderPathStatus::Invalid },
        { "Clo|ck", FolderPathStatus::Invalid },
        { "Clo\\ck", FolderPathStatus::Invalid },
        // Not storable in the project file's code page.
        { "\u03c9", FolderPathStatus::Invalid },
    };
    // Each name sits below the scratch folder, so only the tested name decides the status.
    for (const Case& c : cases) {
        const QString path = Below(QString::fromUtf8(c.path));
        // true only judges the path; the next check proves that judging made nothing on disk.
        EXPECT_EQ(BuildFolderPath(path, true), c.status) << c.path;
        EXPECT_FALSE(QFileInfo::exists(path)) << c.path << ": validating created something";
    }
    // The root already exists and has nothing below it to make, so it is fine whether validated or
    // built.
    EXPECT_EQ(BuildFolderPath(QStringLiteral("/"), true), FolderPathStatus::Fine);
    EXPECT_EQ(BuildFolderPath(QStringLiteral("/"), false), FolderPathStatus::Fine);
    // A relative path is refused even though each of its names would pass.
    EXPECT_EQ(BuildFolderPath(QStringLiteral("relative/Clock"), true), FolderPathStatus::Invalid);
    EXPECT_EQ(BuildFolderPath(QString(), true), FolderPathStatus::Invalid);
}

TEST_F(FolderPaths, BuildingCreatesEveryMissingLevel)
{
    const QString path = Below(QStringLiteral("one/two/three"));
    // false builds the path, so all three levels are made here.
    EXPECT_EQ(BuildFolderPath(path, false), FolderPathStatus::Fine);
    EXPECT_TRUE(QFileInfo(path).isDir());
    // Building again over existing folders is fine.
    EXPECT_EQ(BuildFolderPath(path, false), FolderPathStatus::Fine);
}

TEST_F(FolderPaths, BuildingStopsAtAFileInTheWay)
{
    QFile blocker(Scratch(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // A plain file standing where a folder level should be gives CannotCreate, not Invalid, since
    // every name in the path is acceptable.
    EXPECT_EQ(BuildFolderPath(Below(QStringLiteral("blocker/inner")), false), FolderPathStatus::CannotCreate);
    // The ".." level is judged a bad name. "made/blocker" is a new path, unrelated to the scratch
    // file "blocker", so it is created as a folder before the walk reaches "..".
    EXPECT_EQ(BuildFolderPath(Below(QStringLiteral("made/blocker/../x")), false), FolderPathStatus::Invalid);
    // The levels before a bad name are made, as the walk goes level by level.
    EXPECT_TRUE(QFileInfo(Scratch(QStringLiteral("made/blocker"))).isDir());
}

// An existing folder is Fine without a question even when ask is true; a declined question leaves
// no folder; bad names and blocked levels are reported before any question, whatever the answer
// would have been.
TEST_F(FolderPaths, EnsureFolderAsksOnlyWhenToldAndReportsProblems)
{
    QFile blocker(Scratch(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(QDir().mkpath(Scratch(QStringLiteral("exists"))));

    struct Case {
        const char* relative;
        bool ask;
        bool answer;
        int status;
        bool asked;
        const char* message; // ending of the one message, or null
        bool existsAfter;
    };
    const Case cases[] = {
        { "exists", true, false, FolderPathStatus::Fine, false, nullptr, true },
        { "quiet/a/b", false, false, FolderPathStatus::Fine, false, nullptr, true },
        { "declined/a", true, false, FolderPathStatus::Declined, true, nullptr, false },
        { "accepted/a", true, true, FolderPathStatus::Fine, true, nullptr, true },
        { "bad:name", true, true, FolderPathStatus::Invalid, false, "is invalid. Please reenter.", false },
        { "trailing/", false, true, FolderPathStatus::Invalid, false, "is invalid. Please reenter.", false },
        { "blocker/a", false, true, FolderPathStatus::CannotCreate, false, "can not be created. Please double check.",
            false },
    };
    for (const Case& c : cases) {
        const QString path = Below(QString::fromLatin1(c.relative));
        // A fresh recorder per case, so questions and messages from one case never count for the
        // next.
        RecordingUserInterface ui(c.answer);
        EXPECT_EQ(EnsureFolder(path, c.ask, ui), c.status) << c.relative;
        if (c.asked) {
            // The question names the whole path, encoded as the messages are, and comes only when
            // the folder is missing and ask is true.
            EXPECT_EQ(ui.m_questions,
                std::vector<std::string> {
                    "The folder:\n\n" + Bytes(path) + "\n\ndoes not exist. Do you want the folder to be created?" })
                << c.relative;
        } else {
            EXPECT_TRUE(ui.m_questions.empty()) << c.relative;
        }
        if (c.message) {
            EXPECT_EQ(ui.m_messages, std::vector<std::string> { "The folder:\n\n" + Bytes(path) + "\n\n" + c.message })
                << c.relative;
        } else {
            EXPECT_TRUE(ui.m_messages.empty()) << c.relative;
        }
        // Checks the result on disk: Declined, Invalid and CannotCreate leave no folder at the
        // path.
        EXPECT_EQ(QFileInfo(path).isDir(), c.existsAfter) << c.relative;
    }
}

/// The folder picker, shown without a modal loop.
class PathDialog : public FolderPaths {
protected:
    void Open(const QString& initial)
    {
        // Shown with show() rather than exec(), so the test can type and click without a modal
        // loop blocking it.
        m_dialog = std::make_unique<CPathDialog>(
            QStringLiteral("Select Directory"), QStringLiteral("Input Images"), initial, nullptr);
        m_dialog->show();
    }
    void Type(const QString& text)
    {
        // Select all, then one Backspace clears the field, then the text goes in key by key, so
        // the dialog reacts to each edit as it would to typing.
        m_dialog->PathEdit()->selectAll();
        QTest::keyClick(m_dialog->PathEdit(), Qt::Key_Backspace);
        QTest::keyClicks(m_dialog->PathEdit(), text);
    }

    std::unique_ptr<CPathDialog> m_dialog;
};

TEST_F(PathDialog, StartsAtTheInitialFolder)
{
    Open(Native(m_scratch.path()));
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Select Directory"));
    EXPECT_EQ(m_dialog->PathEdit()->text(), Native(m_scratch.path()));
    EXPECT_EQ(m_dialog->StatusText(), Native(m_scratch.path()));
    EXPECT_TRUE(m_dialog->OkButton()->isEnabled());

    // An empty field leaves nothing to accept, so OK is disabled.
    Type(QString());
    EXPECT_FALSE(m_dialog->OkButton()->isEnabled());
}

TEST_F(PathDialog, TypedFolderIsCreatedOnlyAfterYes)
{
    Open(Native(m_scratch.path()));
    const QString typed = Below(QStringLiteral("Sketches/Clock"));
    Type(typed);

    {
        // The first click is answered No: the dialog stays open and no folder is made, and the box
        // offers No before Yes.
        MessageBoxScript script({ MessageBox::IdNo });
        QTest::mouseClick(m_dialog->OkButton(), Qt::LeftButton);
        ASSERT_EQ(script.Seen().size(), 1u);
        EXPECT_EQ(script.Seen()[0].heading, QStringLiteral("The folder:"));
        EXPECT_EQ(script.Seen()[0].buttons, QStringList({ QStringLiteral("&No"), QStringLiteral("&Yes") }));
    }
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_FALSE(QFileInfo::exists(typed));

    {
        // Yes creates every missing level of Sketches/Clock, accepts the dialog and makes the
        // typed path its result.
        MessageBoxScript script({ MessageBox::IdYes });
        QTest::mouseClick(m_dialog->OkButton(), Qt::LeftButton);
        EXPECT_EQ(script.Seen().size(), 1u);
    }
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog->GetPathName(), typed);
    EXPECT_TRUE(QFileInfo(typed).isDir());
}

TEST_F(PathDialog, InvalidTypedFolderKeepsThePickerOpen)
{
    Open(Native(m_scratch.path()));
    // The trailing separator makes the path invalid, as "Clock/" is in the validation table.
    const QString typed = Below(QStringLiteral("Work")) + QDir::separator();
    Type(typed);

    // The invalid path is reported and OK is refused, without any question about creating the
    // folder.
    MessageBoxScript script;
    QTest::mouseClick(m_dialog->OkButton(), Qt::LeftButton);
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_TRUE(script.Seen()[0].body.endsWith(QStringLiteral("is invalid. Please reenter.")));
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_NE(m_dialog->result(), QDialog::Accepted);
}

} // namespace
