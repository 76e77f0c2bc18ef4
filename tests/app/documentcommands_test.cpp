/*
 * Tests CDocumentCommands as it drives a CMenuloomDoc through file dialogs and message boxes. The
 * areas covered are Save and Save As naming, the file extension, opening and reporting bad files,
 * the save-changes question before New, the remembered folders and the recent-files list. SetUp
 * builds a fresh document and commands object for each test. ScriptedFileDialogs answers with
 * whatever path saveAnswer or openAnswer holds and records the calls, and MessageBoxScript answers
 * and records message boxes. Every file goes under the scratch folder through Scratch().
 */
#include "app/documentcommands.h"
#include "apptestsupport.h"
#include "model/blocktypes.h"
#include "model/menuloomdoc.h"
#include "platform/settings.h"

#include "../support/messageboxscript.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QWidget>

namespace {

// The members are destroyed in reverse order, so m_commands goes first, while the document, the
// dialogs and the window it was built on are still alive.
class DocumentCommands : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_document = std::make_unique<CMenuloomDoc>();
        m_commands = std::make_unique<CDocumentCommands>(*m_document, m_dialogs, &m_window);
    }

    // Adds screens 150 apart in x, so three blocks sit at x 100, 250 and 400 with y 100. Each
    // addition marks the document modified.
    void AddBlocks(int count)
    {
        for (int i = 0; i < count; ++i)
            m_document->AddBlockAt(BlockType::Screen, 100 + 150 * i, 100);
    }

    QWidget m_window;
    ScriptedFileDialogs m_dialogs;
    std::unique_ptr<CMenuloomDoc> m_document;
    std::unique_ptr<CDocumentCommands> m_commands;
};

TEST_F(DocumentCommands, SaveAsOffersUntitledInTheLastSaveFolderAndForcesTheExtension)
{
    Settings::SetSaveFolder(m_scratch.path());
    AddBlocks(2);
    // The .txt name comes back as Clock.mlproj and no .txt file is made. The extension is
    // replaced, not appended.
    m_dialogs.saveAnswer = Scratch(QStringLiteral("Clock.txt"));

    ASSERT_TRUE(m_commands->SaveAs());

    EXPECT_EQ(m_dialogs.lastInitialName, QStringLiteral("Untitled"));
    EXPECT_EQ(m_dialogs.lastFolder, m_scratch.path());
    EXPECT_TRUE(QFile::exists(Scratch(QStringLiteral("Clock.mlproj"))));
    EXPECT_FALSE(QFile::exists(Scratch(QStringLiteral("Clock.txt"))));
    EXPECT_EQ(m_document->PathName(), Scratch(QStringLiteral("Clock.mlproj")));
    EXPECT_FALSE(m_document->IsModified());
    EXPECT_EQ(Settings::SaveFolder(), m_scratch.path());
}

// Unlike .txt, a .flow name is written exactly as given.
TEST_F(DocumentCommands, FlowNamesAreSavedAsTyped)
{
    m_dialogs.saveAnswer = Scratch(QStringLiteral("data.flow"));
    ASSERT_TRUE(m_commands->SaveAs());
    EXPECT_TRUE(QFile::exists(Scratch(QStringLiteral("data.flow"))));
}

TEST_F(DocumentCommands, SaveOfANamedProjectAsksNoName)
{
    m_dialogs.saveAnswer = Scratch(QStringLiteral("Lamp.mlproj"));
    ASSERT_TRUE(m_commands->Save());
    AddBlocks(1);
    ASSERT_TRUE(m_commands->Save());
    // Only the first Save, on the unnamed project, opens the dialog. The second one reuses the
    // path.
    EXPECT_EQ(m_dialogs.saveCalls, 1);
    EXPECT_FALSE(m_document->IsModified());
}

TEST_F(DocumentCommands, CancelledSaveDialogSavesNothing)
{
    AddBlocks(1);
    // saveAnswer is never set, so the scripted dialog returns no path, and that counts as a
    // cancel.
    EXPECT_FALSE(m_commands->SaveAs());
    EXPECT_TRUE(m_document->IsModified());
    EXPECT_TRUE(m_document->PathName().isEmpty());
}

TEST_F(DocumentCommands, OpenRoundTripsTheDesignAndCountsAsModified)
{
    AddBlocks(3);
    m_document->Project().m_projectName = "Clock";
    m_dialogs.saveAnswer = Scratch(QStringLiteral("Clock.mlproj"));
    ASSERT_TRUE(m_commands->SaveAs());
    // The project was just saved, so New clears the design without asking anything.
    ASSERT_TRUE(m_commands->NewProject());
    ASSERT_EQ(m_document->Design().BlockCount(), 0);

    m_dialogs.openAnswer = Scratch(QStringLiteral("Clock.mlproj"));
    ASSERT_TRUE(m_commands->OpenProject());

    EXPECT_EQ(m_document->Design().BlockCount(), 3);
    EXPECT_EQ(m_document->Project().m_projectName, "Clock");
    // Looking at a project changes nothing: no question when it is closed.
    EXPECT_FALSE(m_document->IsModified());
    {
        MessageBoxScript script;
        EXPECT_TRUE(m_commands->NewProject());
        EXPECT_TRUE(script.Seen().empty());
    }
    ASSERT_TRUE(m_commands->OpenProject());
    // The title is the file name with its extension, and the open folder becomes the scratch
    // folder.
    EXPECT_EQ(m_document->Title(), QStringLiteral("Clock.mlproj"));
    EXPECT_EQ(Settings::OpenFolder(), m_scratch.path());
}

struct FolderCase {
    const char* what;
    bool save;
    /// The file the dialog answers, under the scratch folder.
    const char* file;
    bool succeeds;
};

class RememberedFolder : public DocumentCommands, public ::testing::WithParamInterface<FolderCase> {};

// The next dialog opens where the last one worked: a folder in which the
// save or open failed is not offered again.
TEST_P(RememberedFolder, ChangesOnlyWhenTheSaveOrOpenSucceeded)
{
    const FolderCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const QString earlier = QStringLiteral("/earlier/folder");
    Settings::SetOpenFolder(earlier);
    Settings::SetSaveFolder(earlier);
    AddBlocks(1);
    QFile junk(Scratch(QStringLiteral("junk.mlproj")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a project at all");
    junk.close();
    m_dialogs.saveAnswer = Scratch(QStringLiteral("Good.mlproj"));
    ASSERT_TRUE(m_document->SaveDocument(m_dialogs.saveAnswer) == CMenuloomDoc::SaveStatus::Saved);
    const QString answer = Scratch(QString::fromLatin1(c.file));
    const QString answerFolder = QFileInfo(answer).absolutePath();
    MessageBoxScript script;

    if (c.save) {
        m_dialogs.saveAnswer = answer;
        EXPECT_EQ(m_commands->SaveAs(), c.succeeds);
    } else {
        m_dialogs.openAnswer = answer;
        EXPECT_EQ(m_commands->OpenProject(), c.succeeds);
    }

    const QString remembered = c.save ? Settings::SaveFolder() : Settings::OpenFolder();
    EXPECT_EQ(remembered, c.succeeds ? answerFolder : earlier);
    // The other dialog's folder is not touched either way.
    EXPECT_EQ(c.save ? Settings::OpenFolder() : Settings::SaveFolder(), earlier);
}

// A save or open into a missing subfolder fails, and so does opening junk.mlproj. Only the
// remaining cases move the remembered folder.
INSTANTIATE_TEST_SUITE_P(Cases, RememberedFolder,
    ::testing::Values(FolderCase{ "save into a folder that works", true, "Saved.mlproj", true },
        FolderCase{ "save into a folder that is not there", true, "missing/Saved.mlproj", false },
        FolderCase{ "open a project", false, "Good.mlproj", true },
        FolderCase{ "open a file that is no project", false, "junk.mlproj", false },
        FolderCase{ "open from a folder that is not there", false, "missing/Good.mlproj", false }));

struct BadFileCase {
    const char* name;
    QByteArray bytes;
    const char* heading;
};

class OpeningABadFile : public DocumentCommands, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(OpeningABadFile, IsReportedAndKeepsThePreviousDesign)
{
    AddBlocks(2);
    m_dialogs.saveAnswer = Scratch(QStringLiteral("Good.mlproj"));
    ASSERT_TRUE(m_commands->SaveAs());
    const QString bad = Scratch(QString::fromLatin1(GetParam().name));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes);
    file.close();

    MessageBoxScript script;
    // Both bad files must fail with a single box. The design, path and unmodified state from
    // Good.mlproj must survive.
    EXPECT_FALSE(m_commands->OpenFile(bad));

    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(script.Seen()[0].heading, QString::fromLatin1(GetParam().heading));
    EXPECT_EQ(m_document->Design().BlockCount(), 2);
    EXPECT_EQ(m_document->PathName(), Scratch(QStringLiteral("Good.mlproj")));
    EXPECT_FALSE(m_document->IsModified());
}

// The number is written in host byte order and followed by four bytes and nothing else, so a
// reader finds the header but no complete design.
QByteArray CorruptProject()
{
    // The right magic number, then a design cut short.
    QByteArray bytes;
    const int32_t magic = 1010290;
    bytes.append(reinterpret_cast<const char*>(&magic), 4);
    bytes.append("\x05\x00\x00\x00", 4);
    return bytes;
}

// The two files are told apart by their headings. A known header that breaks off gives one
// message, and a foreign start gives the other.
INSTANTIATE_TEST_SUITE_P(Cases, OpeningABadFile,
    ::testing::Values(BadFileCase{ "corrupt.mlproj", CorruptProject(), "Failed to open document." },
        BadFileCase{ "other.mlproj", QByteArray("\x01\x02\x03\x04 something else", 24), "Error opening file" }));

struct QuestionCase {
    int answer;
    bool proceeds;
    bool saved;
};

class SaveChangesQuestion : public DocumentCommands, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(SaveChangesQuestion, GuardsNewProject)
{
    AddBlocks(1);
    m_dialogs.saveAnswer = Scratch(QStringLiteral("Kept.mlproj"));
    MessageBoxScript script({ GetParam().answer });

    // Yes saves the unnamed project through the save dialog into Kept.mlproj and goes on. No goes
    // on without writing. Cancel stops, and the block stays.
    EXPECT_EQ(m_commands->NewProject(), GetParam().proceeds);

    ASSERT_EQ(script.Seen().size(), 1u);
    // The question names an unsaved project by its title, Untitled.
    EXPECT_EQ(script.Seen()[0].body, QStringLiteral("Save changes to Untitled?"));
    EXPECT_EQ(script.Seen()[0].buttons, (QStringList{ QStringLiteral("&Cancel"), QStringLiteral("&No"),
                                             QStringLiteral("&Yes") }));
    EXPECT_EQ(QFile::exists(Scratch(QStringLiteral("Kept.mlproj"))), GetParam().saved);
    EXPECT_EQ(m_document->Design().BlockCount(), GetParam().proceeds ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveChangesQuestion,
    ::testing::Values(QuestionCase{ MessageBox::IdYes, true, true }, QuestionCase{ MessageBox::IdNo, true, false },
        QuestionCase{ MessageBox::IdCancel, false, false }));

TEST_F(DocumentCommands, AnUnmodifiedProjectIsNotQuestioned)
{
    MessageBoxScript script;
    EXPECT_TRUE(m_commands->NewProject());
    EXPECT_TRUE(script.Seen().empty());
}

TEST_F(DocumentCommands, NewKeepsTheGenerationSettings)
{
    m_document->Project().m_projectName = "Clock";
    m_document->Project().m_outputFolder = "/out/";
    // New clears only the design. The project name and output folder carry over.
    ASSERT_TRUE(m_commands->NewProject());
    EXPECT_EQ(m_document->Project().m_projectName, "Clock");
    EXPECT_EQ(m_document->Project().m_outputFolder, "/out/");
}

TEST_F(DocumentCommands, RecentFilesKeepTheNewestFourWithoutDuplicates)
{
    // The spy counts one signal per successful save.
    QSignalSpy changed(m_commands.get(), &CDocumentCommands::RecentFilesChanged);
    const QStringList names{ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
        QStringLiteral("e"), QStringLiteral("b") };
    for (const QString& name : names) {
        m_dialogs.saveAnswer = Scratch(name + QStringLiteral(".mlproj"));
        ASSERT_TRUE(m_commands->SaveAs());
    }
    QStringList expected;
    // Saving a, b, c, d, e and then b again moves b to the front and drops a, the oldest, which
    // gives b, e, d, c. The paths are compared in native separators, and the settings store the
    // same list.
    for (const char* name : { "b", "e", "d", "c" })
        expected << QDir::toNativeSeparators(Scratch(QString::fromLatin1(name) + QStringLiteral(".mlproj")));
    EXPECT_EQ(m_commands->RecentFiles(), expected);
    EXPECT_EQ(Settings::RecentFiles(), expected);
    // Six saves give six signals, even when the list only reorders.
    EXPECT_EQ(changed.count(), names.size());
}

TEST_F(DocumentCommands, SavingIntoAMissingFolderReportsAnIncorrectFilename)
{
    AddBlocks(1);
    m_dialogs.saveAnswer = Scratch(QStringLiteral("missing/folder/Clock.mlproj"));
    MessageBoxScript script;
    EXPECT_FALSE(m_commands->SaveAs());
    ASSERT_EQ(script.Seen().size(), 1u);
    // A folder that does not exist is reported as a bad name, and the document stays modified.
    EXPECT_EQ(script.Seen()[0].body, QStringLiteral("Incorrect filename."));
    EXPECT_TRUE(m_document->IsModified());
}

} // namespace
