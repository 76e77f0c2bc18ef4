// Recovery copies of unsaved work: a designer killed in the middle of its
// work offers the copy at the next start, and what comes back is what the
// maker had.
#include "app/autosave.h"
#include "app/documentcommands.h"
#include "app/mainframe.h"
#include "app/menuloomapp.h"
#include "app/recoverydlg.h"
#include "apptestsupport.h"
#include "canvas/menuloomview.h"
#include "darkkit/blackbutton.h"
#include "model/designgraph.h"
#include "model/menuloomdoc.h"
#include "model/recoverycopy.h"
#include "platform/settings.h"

#include "../support/messageboxscript.h"
#include "../support/modaldialogscript.h"
#include "../support/processrun.h"
#include "../support/withoutrootoverride.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

namespace {

// Joins the test binary's own folder with the given name, so the helper programs are found beside
// the tests whatever the working directory.
QString Program(const char* name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

// Runs mlgen's dump command on a project and returns what it printed; a nonzero exit is recorded
// as a failure with stderr, but the output is still returned so the comparison that follows still
// runs and reports too.
std::string Dump(const QString& project)
{
    const RunResult dump = RunProgram(Program("mlgen"), { QStringLiteral("dump"), project });
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    return dump.out;
}

/// The recovery copies (not their notes) in the recovery folder.
QStringList CopiesOnDisk()
{
    return QDir(RecoveryCopies::Folder()).entryList({ QStringLiteral("*.mlproj") }, QDir::Files);
}

// Keeps every designer process and every started app alive in vectors until TearDown, so pointers
// and references handed to a test stay valid for the whole test.
class Recovery : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // One second between copies, so a copy is written well within the ten-second waits used
        // below.
        Settings::SetAutosaveSeconds(1);
    }
    void TearDown() override
    {
        // Each document is marked unmodified before its frame closes, so no app is left holding
        // unsaved work when TearDown runs.
        for (auto& app : m_apps) {
            app->Document()->SetModifiedFlag(false);
            app->MainFrame()->close();
        }
        m_apps.clear();
        m_designers.clear();
        AppTest::TearDown();
    }

    /// An example project copied into the scratch folder.
    QString Example(const QString& name)
    {
        // The copy lives in the scratch folder, so tests that save into the project, as the
        // saved-project case does, leave the examples folder untouched.
        const QString path = Scratch(name);
        QFile::copy(QStringLiteral(MENULOOM_EXAMPLES "/") + name, path);
        return path;
    }

    /// A designer process that edits the project as a maker would and has
    /// written its recovery copy; null when it failed, said in the test.
    /// Without a project, it works on a new, untitled one.
    QProcess* StartEditing(const QString& project, const QString& edited)
    {
        // The process is only started here, not waited on; callers wait for its report through
        // CopyWritten before killing it.
        auto designer = std::make_unique<QProcess>();
        QStringList arguments { QStringLiteral("--edited"), edited };
        // With no project the designer gets only the --edited argument and works on an untitled
        // design.
        if (!project.isEmpty())
            arguments << project;
        designer->start(Program("editing_designer"), arguments);
        m_designers.push_back(std::move(designer));
        return m_designers.back().get();
    }
    static bool CopyWritten(QProcess* designer)
    {
        // Waits up to 60 seconds for each piece of output until a whole line is there; a timeout
        // or an ended process fails the test. Only the first line is checked, and it must read
        // exactly "copy written" once trimmed.
        while (!designer->canReadLine())
            if (!designer->waitForReadyRead(60000)) {
                ADD_FAILURE() << "the designer stopped: " << designer->readAllStandardError().toStdString();
                return false;
            }
        return designer->readLine().trimmed() == "copy written";
    }
    // SIGKILL leaves the designer no chance to act before ending, as in a crash; the exit status
    // must then be CrashExit, waiting up to ten seconds for it.
    static void Kill(QProcess* designer)
    {
        ::kill(pid_t(designer->processId()), SIGKILL);
        designer->waitForFinished(10000);
        EXPECT_EQ(designer->exitStatus(), QProcess::CrashExit);
    }

    /// A designer started here, as the next start after a crash.
    CMenuloomApp& Start(const QStringList& arguments = { QStringLiteral("menuloom") })
    {
        // The app stays in m_apps after this returns, so a later Start runs alongside it, as the
        // two-designer test needs.
        m_apps.push_back(std::make_unique<CMenuloomApp>());
        EXPECT_TRUE(m_apps.back()->InitInstance(arguments, false));
        return *m_apps.back();
    }

    /// A copy left by a designer that has ended, as it leaves one: the
    /// example's design, and a note naming the project.
    CRecoveryCopy LeaveCopy(const QString& projectPath, const QByteArray& copyBytes = {})
    {
        // The trivial process is started and waited out so its pid belongs to a process that has
        // already ended; the copy and its note are named after that pid.
        QProcess ended;
        ended.start(QStringLiteral("true"));
        const qint64 pid = ended.processId();
        ended.waitForFinished();
        const QString base = RecoveryCopies::Folder() + QStringLiteral("/%1-1-1").arg(pid);
        QDir().mkpath(RecoveryCopies::Folder());
        const QJsonObject note { { QStringLiteral("project"), projectPath },
            { QStringLiteral("written"), QStringLiteral("2026-03-01T09:30:00.000Z") },
            { QStringLiteral("pid"), double(pid) }, { QStringLiteral("started"), QString() } };
        WriteFileBytes(base + QStringLiteral(".json"), QJsonDocument(note).toJson().toStdString());
        // The default argument is a null array, which selects the Greenhouse example's bytes; an
        // empty but non-null array would instead be written as an empty copy.
        const QByteArray bytes = copyBytes.isNull() ? QByteArray::fromStdString(ReadFileBytes(
                                     QStringLiteral(MENULOOM_EXAMPLES "/Greenhouse.mlproj")))
                                                    : copyBytes;
        WriteFileBytes(base + QStringLiteral(".mlproj"), bytes.toStdString());
        // The returned paths let a damage case alter the copy or its note after they are written.
        CRecoveryCopy copy;
        copy.copyPath = base + QStringLiteral(".mlproj");
        copy.notePath = base + QStringLiteral(".json");
        copy.projectPath = projectPath;
        return copy;
    }

    std::vector<std::unique_ptr<QProcess>> m_designers;
    std::vector<std::unique_ptr<CMenuloomApp>> m_apps;
};

// The name becomes the test's name suffix; untitled starts the designer without a project.
struct KilledCase {
    const char* name;
    bool untitled;
};

class KilledDesigner : public Recovery, public testing::WithParamInterface<KilledCase> { };

TEST_P(KilledDesigner, OffersItsCopyAndRecoverGivesBackTheEditedDesign)
{
    const bool untitled = GetParam().untitled;
    const QString project = Example(QStringLiteral("Thermostat.mlproj"));
    const QString edited = Scratch(QStringLiteral("edited.mlproj"));
    QProcess* designer = StartEditing(untitled ? QString() : project, edited);
    ASSERT_TRUE(CopyWritten(designer));
    Kill(designer);
    // Exactly one copy after the kill: the killed designer's copy is still on disk for the next
    // start to find.
    ASSERT_EQ(CopiesOnDisk().size(), 1);

    QString shownName;
    QString shownPath;
    // Runs when the recovery dialog opens: records the labels shown, checks a time is shown, and
    // presses Recover, which lets Start return.
    ModalDialogScript<CRecoveryDlg> script({ [&](CRecoveryDlg& dialog) {
        shownName = dialog.ProjectLabel()->text();
        shownPath = dialog.PathLabel()->text();
        EXPECT_FALSE(dialog.TimeLabel()->text().isEmpty());
        QTest::mouseClick(dialog.RecoverButton(), Qt::LeftButton);
    } });
    CMenuloomApp& app = Start();
    EXPECT_EQ(script.Opened(), 1);
    CMenuloomDoc& document = *app.Document();
    // The recovered design counts as unsaved work but brings no undo history with it.
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(document.CanUndo());

    if (untitled) {
        EXPECT_EQ(shownName, QStringLiteral("Untitled"));
        EXPECT_EQ(document.PathName(), QString());
        // An untitled recovery has no path of its own, so it is saved into scratch to compare its
        // dump with the edited file.
        const QString recovered = Scratch(QStringLiteral("recovered.mlproj"));
        ASSERT_TRUE(SaveProjectFile(recovered, document.Project(), document.Design()).isEmpty());
        EXPECT_EQ(Dump(recovered), Dump(edited));
        document.SetModifiedFlag(false);
    } else {
        EXPECT_EQ(shownName, QStringLiteral("Thermostat.mlproj"));
        EXPECT_EQ(shownPath, QDir::toNativeSeparators(project));
        EXPECT_EQ(document.PathName(), project);
        // Save writes where the project belongs, and asks nothing: the file
        // is as the killed designer read it.
        MessageBoxScript boxes;
        // Save must succeed with no message box at all, and the project file must then dump the
        // same as the edited design.
        ASSERT_TRUE(app.MainFrame()->Commands().Save());
        EXPECT_EQ(boxes.Seen().size(), 0u);
        EXPECT_EQ(Dump(project), Dump(edited));
    }
    // The store is flushed before the folder is listed, so the empty-folder check sees what the
    // store finished doing.
    app.Autosave()->Store().Flush();
    EXPECT_EQ(CopiesOnDisk(), QStringList {});
}

INSTANTIATE_TEST_SUITE_P(Projects, KilledDesigner,
    testing::Values(KilledCase { "SavedProject", false }, KilledCase { "UntitledProject", true }),
    [](const testing::TestParamInfo<KilledCase>& info) { return std::string(info.param.name); });

TEST_F(Recovery, TwoDesignersKilledAtOnceEachComeBackWithTheirOwnWork)
{
    const QString thermostat = Example(QStringLiteral("Thermostat.mlproj"));
    const QString greenhouse = Example(QStringLiteral("Greenhouse.mlproj"));
    const QMap<QString, QString> editedOf { { thermostat, Scratch(QStringLiteral("thermostat-edited.mlproj")) },
        { greenhouse, Scratch(QStringLiteral("greenhouse-edited.mlproj")) } };
    QProcess* first = StartEditing(thermostat, editedOf[thermostat]);
    QProcess* second = StartEditing(greenhouse, editedOf[greenhouse]);
    ASSERT_TRUE(CopyWritten(first));
    ASSERT_TRUE(CopyWritten(second));
    // Both copies must exist before either designer is killed.
    EXPECT_EQ(CopiesOnDisk().size(), 2);
    Kill(first);
    Kill(second);

    // Each start recovers one; the second is not offered what the first,
    // still running, took.
    QStringList recovered;
    // The first app is still running when the second starts, so the second start must offer only
    // the remaining copy.
    for (int start = 0; start < 2; ++start) {
        ModalDialogScript<CRecoveryDlg> script(
            { [](CRecoveryDlg& dialog) { QTest::mouseClick(dialog.RecoverButton(), Qt::LeftButton); } });
        CMenuloomApp& app = Start();
        EXPECT_EQ(script.Opened(), 1);
        const QString path = app.Document()->PathName();
        // Each start must open one of the two projects; a path outside the map stops the test
        // before the dump comparison.
        ASSERT_TRUE(editedOf.contains(path)) << path.toStdString();
        const QString saved = Scratch(QStringLiteral("recovered%1.mlproj").arg(start));
        ASSERT_TRUE(SaveProjectFile(saved, app.Document()->Project(), app.Document()->Design()).isEmpty());
        EXPECT_EQ(Dump(saved), Dump(editedOf[path]));
        recovered << path;
    }
    recovered.sort();
    // Sorting and comparing with the map's keys, which QMap keeps sorted, shows each project came
    // back exactly once.
    EXPECT_EQ(recovered, QStringList(editedOf.keys()));
}

// copyKept is the expected outcome of the choice: whether the copy is still on disk afterwards.
struct ChoiceCase {
    const char* name;
    int choice;
    bool copyKept;
};

class RecoveryChoice : public Recovery, public testing::WithParamInterface<ChoiceCase> { };

TEST_P(RecoveryChoice, DiscardRemovesTheCopyAndLaterKeepsItForTheNextStart)
{
    const ChoiceCase& c = GetParam();
    LeaveCopy(Scratch(QStringLiteral("Greenhouse.mlproj")));
    {
        ModalDialogScript<CRecoveryDlg> script({ [&](CRecoveryDlg& dialog) {
            CBlackButton* button = c.choice == CRecoveryDlg::Discard ? dialog.DiscardButton() : dialog.LaterButton();
            QTest::mouseClick(button, Qt::LeftButton);
        } });
        CMenuloomApp& app = Start();
        EXPECT_EQ(script.Opened(), 1);
        // Whichever button is pressed, the app starts with an empty, unmodified document rather
        // than the copy's design.
        EXPECT_EQ(app.Document()->Design().BlockCount(), 0);
        EXPECT_FALSE(app.Document()->IsModified());
        EXPECT_EQ(CopiesOnDisk().size(), c.copyKept ? 1 : 0);
    }

    // Later is pressed again, so the copy is left in place; the dialog must open only when the
    // first start kept the copy.
    ModalDialogScript<CRecoveryDlg> next(
        { [](CRecoveryDlg& dialog) { QTest::mouseClick(dialog.LaterButton(), Qt::LeftButton); } });
    Start();
    EXPECT_EQ(next.Opened(), c.copyKept ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Choices, RecoveryChoice,
    testing::Values(ChoiceCase { "Discard", CRecoveryDlg::Discard, false },
        ChoiceCase { "Later", CRecoveryDlg::Later, true }),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// damage alters the copy or its note after LeaveCopy writes them and before the app starts.
struct DamageCase {
    const char* name;
    std::function<void(const CRecoveryCopy&)> damage;
};

class DamagedCopy : public Recovery, public testing::WithParamInterface<DamageCase> { };

TEST_P(DamagedCopy, IsReportedOnceAndPutAside)
{
    const CRecoveryCopy copy = LeaveCopy(Scratch(QStringLiteral("Greenhouse.mlproj")));
    GetParam().damage(copy);
    MessageBoxScript boxes;
    // With no script steps, a dialog that opened would show up in Opened() as a failure.
    ModalDialogScript<CRecoveryDlg> script({});
    Start();
    EXPECT_EQ(script.Opened(), 0);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].heading, QStringLiteral("Damaged recovery copy"));
    EXPECT_NE(boxes.Seen()[0].body.indexOf(QDir::toNativeSeparators(RecoveryCopies::DamagedFolder())), -1)
        << boxes.Seen()[0].body.toStdString();
    EXPECT_EQ(CopiesOnDisk(), QStringList {});
    // The damaged copy is moved aside into the damaged folder, which the message names, rather
    // than deleted.
    EXPECT_FALSE(QDir(RecoveryCopies::DamagedFolder()).isEmpty());

    // A second start must not report the damage again, since the copy is no longer in the recovery
    // folder.
    Start();
    EXPECT_EQ(boxes.Seen().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedCopy,
    testing::Values(DamageCase { "CopyCutShort",
                        [](const CRecoveryCopy& c) {
                            // Only the first 100 bytes of the copy are kept.
                            WriteFileBytes(c.copyPath, ReadFileBytes(c.copyPath).substr(0, 100));
                        } },
        DamageCase { "NoteNotJson", [](const CRecoveryCopy& c) { WriteFileBytes(c.notePath, "{ \"pid\": "); } },
        DamageCase { "NoteLost", [](const CRecoveryCopy& c) { QFile::remove(c.notePath); } }),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(Recovery, AFolderThatCannotBeWrittenIsSaidOnceKeepsTheLastCopyAndEditingGoesOn)
{
    // Before the designer starts its writer thread, which takes this
    // thread's rights.
    WithoutRootOverride ordinaryUser;
    CMenuloomApp& app = Start({ QStringLiteral("menuloom"), Example(QStringLiteral("Thermostat.mlproj")) });
    CMainFrame& frame = *app.MainFrame();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.View()->setFocus(Qt::OtherFocusReason);
    // Keys go to the frame's window so they reach the view that has focus.
    const auto type = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(frame.windowHandle(), key, modifiers);
    };
    QSignalSpy written(app.Autosave(), &CAutosave::CopyWritten);
    // Selecting all and nudging right makes an edit; the wait then confirms a first copy is
    // written while the folder is still writable.
    type(Qt::Key_A, Qt::ControlModifier);
    type(Qt::Key_Right);
    ASSERT_TRUE(written.wait(10000));
    const QString copyPath = app.Autosave()->Store().CopyPath();
    // The bytes of the last good copy, to show later failures leave it as it was.
    const std::string lastCopy = ReadFileBytes(copyPath);

    const QString folder = RecoveryCopies::Folder();
    const QFile::Permissions writable = QFile::permissions(folder);
    // The owner may read and list the folder but not write in it; the scope guard puts the old
    // permissions back on every way out, skips and failed assertions included.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const auto restore = qScopeGuard([&] { QFile::setPermissions(folder, writable); });
    // If a file can still be created, permissions do not bind this process, and the test skips
    // instead of failing.
    if (QFile probe(folder + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "file permissions do not bind this process";
    }

    QSignalSpy problems(app.Autosave(), &CAutosave::Problem);
    QSignalSpy failures(&app.Autosave()->Store(), &CRecoveryStore::WriteFailed);
    const double x = app.Document()->Design().Blocks().front()->m_x;
    // Two edits each lead to a failed write, one after the other.
    type(Qt::Key_Right);
    ASSERT_TRUE(failures.wait(10000));
    type(Qt::Key_Right);
    ASSERT_TRUE(failures.wait(10000));
    // Events still queued are handled before counting, so a second Problem signal would be seen
    // here.
    QCoreApplication::processEvents();
    // Two failed writes yield a single Problem, and the status bar reports it.
    EXPECT_EQ(problems.size(), 1);
    EXPECT_TRUE(frame.StatusMessage().startsWith(QStringLiteral("Could not write the recovery copy")))
        << frame.StatusMessage().toStdString();
    EXPECT_EQ(ReadFileBytes(copyPath), lastCopy);
    // The edits took, and the history holds them.
    const double moved = app.Document()->Design().Blocks().front()->m_x;
    // The moves still changed the design even though no copy could be written.
    EXPECT_GT(moved, x);
    // Undo moves the block back, so the edits entered the history.
    type(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_LT(app.Document()->Design().Blocks().front()->m_x, moved);
}

} // namespace
