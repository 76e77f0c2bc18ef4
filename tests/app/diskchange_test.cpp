// A project file changed by another program while the designer has it
// open: Save asks before writing over it, and coming back to the window
// offers a reload or says what happened, once.
#include "app/documentcommands.h"
#include "frametest.h"

#include "../support/messageboxscript.h"
#include "../support/processrun.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// This is the bytes of a different example project. Writing them over the open file leaves content
// on disk that the designer neither saved nor loaded.
const QString kOther = QStringLiteral(MENULOOM_EXAMPLES "/Greenhouse.mlproj");

/// The Thermostat opened from the scratch folder and moved a step with the
/// keyboard, so there is something to save.
class DiskChange : public FrameTest {
protected:
    // The fixture works on a copy in the scratch folder, so no save, overwrite or delete reaches
    // the example itself. Select-all then Right moves every block one step, so the document is
    // modified. m_ours, the bytes a save of that design would write, then differs from the file on
    // disk.
    void SetUp() override
    {
        FrameTest::SetUp();
        m_path = Scratch(QStringLiteral("Thermostat.mlproj"));
        QFile::copy(QStringLiteral(MENULOOM_EXAMPLES "/Thermostat.mlproj"), m_path);
        ASSERT_TRUE(m_frame->Commands().OpenFile(m_path));
        View().setFocus(Qt::OtherFocusReason);
        Type(Qt::Key_A, Qt::ControlModifier);
        Type(Qt::Key_Right);
        m_ours = StoreProject(m_document->Project(), Graph());
    }

    /// Another program writes the Greenhouse over the project.
    void WriteTheirs() { WriteFileBytes(m_path, ReadFileBytes(kOther)); }
    std::string OnDisk() const { return ReadFileBytes(m_path); }

    /// Another window takes the focus, then the designer gets it back.
    void LeaveAndComeBack()
    {
        // The disk check is expected when the designer's window becomes active again, so the focus
        // must first go to another window. That window is destroyed when this call returns.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
        // The check runs once the activation settled.
        QTest::qWait(50);
    }

    QString m_path;
    std::string m_ours;
};

// Describes one Save attempt. meanwhile changes the file after setup, answer is the scripted
// button, and saved says whether the document ends unmodified.
struct SaveCase {
    const char* name;
    std::function<void(DiskChange&)> meanwhile;
    /// The answer to the question; 0 when none may be asked.
    int answer;
    bool saved;
};

class SaveAfterChange : public DiskChange, public testing::WithParamInterface<SaveCase> {
public:
    void Theirs() { WriteTheirs(); }
    // Moves only the modification time a minute ahead and leaves the bytes untouched. The
    // TouchedOnly case expects Save to ask nothing.
    void Touch()
    {
        QFile file(m_path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    }
    void Delete() { QFile::remove(m_path); }
};

TEST_P(SaveAfterChange, AsksOnlyWhenTheFileOnDiskIsAnotherOne)
{
    const SaveCase& c = GetParam();
    c.meanwhile(*this);
    const std::string before = OnDisk();
    m_dialogs.saveAnswer = Scratch(QStringLiteral("Mine.mlproj"));
    // An empty script means no box may appear. Seen records every box that did appear, which the
    // count below checks.
    MessageBoxScript boxes(c.answer ? std::vector<int> { c.answer } : std::vector<int> {});
    Type(Qt::Key_S, Qt::ControlModifier);

    ASSERT_EQ(boxes.Seen().size(), c.answer ? 1u : 0u);
    if (c.answer) {
        EXPECT_EQ(boxes.Seen()[0].heading, QStringLiteral("The project file changed on disk"));
        EXPECT_EQ(boxes.Seen()[0].buttons,
            (QStringList { QStringLiteral("&Cancel"), QStringLiteral("Save &As..."), QStringLiteral("Save &anyway") }));
    }
    // The buttons map as IdNo for Save As and IdYes for Save anyway. In ChangedSaveAs the dialog
    // is asked once, the disk keeps the other program's bytes, and Mine.mlproj gets m_ours.
    const bool savedAs = c.answer == MessageBox::IdNo;
    EXPECT_EQ(m_dialogs.saveCalls, savedAs ? 1 : 0);
    // In ChangedCancel, saved is false, so the disk keeps its bytes from before Save and the
    // document stays modified.
    EXPECT_EQ(OnDisk(), c.saved && !savedAs ? m_ours : before);
    EXPECT_EQ(m_document->IsModified(), !c.saved);
    if (savedAs)
        EXPECT_EQ(ReadFileBytes(m_dialogs.saveAnswer), m_ours);
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, SaveAfterChange,
    testing::Values(SaveCase { "Nothing", [](DiskChange&) {}, 0, true },
        SaveCase { "TouchedOnly", [](DiskChange& t) { static_cast<SaveAfterChange&>(t).Touch(); }, 0, true },
        SaveCase { "DeletedIsWrittenAgain", [](DiskChange& t) { static_cast<SaveAfterChange&>(t).Delete(); }, 0,
            true },
        SaveCase { "ChangedSaveAnyway", [](DiskChange& t) { static_cast<SaveAfterChange&>(t).Theirs(); },
            MessageBox::IdYes, true },
        SaveCase { "ChangedSaveAs", [](DiskChange& t) { static_cast<SaveAfterChange&>(t).Theirs(); },
            MessageBox::IdNo, true },
        SaveCase { "ChangedCancel", [](DiskChange& t) { static_cast<SaveAfterChange&>(t).Theirs(); },
            MessageBox::IdCancel, false }),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// Saving first leaves nothing unsaved, so the box offers Keep or Reload, and IdYes picks Reload.
// The Greenhouse is then loaded on its own to compare block counts.
TEST_F(DiskChange, ComingBackWithNothingUnsavedOffersToReload)
{
    Type(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(m_document->IsModified());
    WriteTheirs();
    {
        MessageBoxScript boxes({ MessageBox::IdYes });
        LeaveAndComeBack();
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.Seen().size() == 1; }, 5000));
        EXPECT_EQ(boxes.Seen()[0].buttons, (QStringList { QStringLiteral("&Keep"), QStringLiteral("&Reload") }));
    }
    CDesignGraph theirs;
    CProjectSettings settings;
    ASSERT_TRUE(LoadProjectFile(kOther, settings, theirs).Ok());
    EXPECT_EQ(Graph().BlockCount(), theirs.BlockCount());
    EXPECT_EQ(m_document->PathName(), m_path);
}

struct ComeBackCase {
    const char* name;
    bool saveFirst;
    bool deleteIt;
    const char* heading;
    /// The answer; 0 for a box with OK alone.
    int answer;
};

class ComingBack : public DiskChange, public testing::WithParamInterface<ComeBackCase> { };

TEST_P(ComingBack, SaysWhatHappenedOnceAndTouchesNothing)
{
    const ComeBackCase& c = GetParam();
    if (c.saveFirst)
        Type(Qt::Key_S, Qt::ControlModifier);
    if (c.deleteIt)
        QFile::remove(m_path);
    else
        WriteTheirs();
    // The design is stored after the disk changed but before coming back. An equal result at the
    // end shows that no box reloaded or altered it.
    const std::string design = StoreProject(m_document->Project(), Graph());
    MessageBoxScript boxes(c.answer ? std::vector<int> { c.answer } : std::vector<int> {});
    LeaveAndComeBack();
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.Seen().size() == 1; }, 5000));
    EXPECT_EQ(boxes.Seen()[0].heading, QString::fromLatin1(c.heading));
    // A second return to the window must not show the box again.
    LeaveAndComeBack();
    QTest::qWait(100);
    EXPECT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(StoreProject(m_document->Project(), Graph()), design);
}

// With unsaved work the change is only reported, with OK alone. Once the work is saved, Keep
// (IdNo) is chosen. A deleted file gets its own heading.
INSTANTIATE_TEST_SUITE_P(Files, ComingBack,
    testing::Values(ComeBackCase { "ChangedWithUnsavedWork", false, false, "The project file changed on disk", 0 },
        ComeBackCase { "ChangedAndKept", true, false, "The project file changed on disk", MessageBox::IdNo },
        ComeBackCase { "Deleted", false, true, "The project file is gone", 0 }),
    [](const testing::TestParamInfo<ComeBackCase>& info) { return std::string(info.param.name); });

} // namespace
