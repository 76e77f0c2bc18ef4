/*
 * Tests the Generate Code command end to end. CGenerateCodeCommand first runs design checks, then
 * shows CGenerateCodeDlg through its m_runDialog hook, ensures the output folder, writes the
 * sketch and reports through message boxes that MessageBoxScript answers. The GenerateCode fixture
 * replaces that hook: the dialog is shown without a modal loop and based in the scratch folder, a
 * per-test function types and clicks in it, and a dialog still visible afterwards is rejected.
 * GenerateCodeDialog tests the dialog alone with its folder picker replaced, and the last test
 * covers its static path helpers. Many tests also check what the command writes back to the
 * project, the document's modified flag and Settings.
 */
#include "app/generatecodecommand.h"
#include "app/generatecodedlg.h"
#include "app/mainframe.h"
#include "app/pathdialog.h"
#include "apptestsupport.h"
#include "darkkit/blackbutton.h"
#include "darkkit/blackcombobox.h"
#include "darkkit/blackedit.h"
#include "darkkit/commandids.h"
#include "model/blocktypes.h"
#include "model/cp1252.h"
#include "model/graphicobject1602.h"
#include "model/graphicobjectbutton.h"
#include "model/graphicobjectscreen.h"
#include "model/menuloomdoc.h"
#include "platform/settings.h"

#include "../support/messageboxscript.h"
#include "../support/modaldialogscript.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <functional>
#include <memory>
#include <optional>

namespace {

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The separator as a one-character string, for building expected paths.
QString Sep()
{
    return QString(QDir::separator());
}

void TypeName(CGenerateCodeDlg& dialog, const QString& name)
{
    // Clearing then typing key by key makes the dialog recompose its output path after each key,
    // as the checks on PathEdit rely on.
    dialog.NameEdit()->selectAll();
    QTest::keyClick(dialog.NameEdit(), Qt::Key_Backspace);
    QTest::keyClicks(dialog.NameEdit(), name);
}

void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // Empty when the file cannot be opened, so a missing file only matches empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The whole command on a document, with its dialog shown without a modal
/// loop and its folder in the scratch folder.
class GenerateCode : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_document = std::make_unique<CMenuloomDoc>();
        // Native and below the scratch folder, but not created; several tests assert it still does
        // not exist to prove nothing was written.
        m_base = Native(Scratch(QStringLiteral("Sketches/Arduino")));
    }

    void OpenExample()
    {
        ASSERT_TRUE(m_document->OpenDocument(QStringLiteral(MENULOOM_EXAMPLES "/Thermostat.mlproj")).Ok());
        // Cleared after opening so a test can tell whether the command itself marked the document
        // changed.
        m_document->SetModifiedFlag(false);
    }

    /// Runs the command; answer works the dialog and closes it or leaves it
    /// open, which then counts as cancelled.
    std::optional<CGenerationReport> Run(const std::function<void(CGenerateCodeDlg&)>& answer)
    {
        CGenerateCodeCommand command(*m_document, &m_window);
        // Stands in for the modal run: counts the runs, points the dialog at m_base, shows it,
        // lets answer act, rejects it if it is still up, and returns result(), which the command
        // reads as accepted or not.
        command.m_runDialog = [&](CGenerateCodeDlg& dialog) {
            ++m_dialogRuns;
            dialog.SetBaseFolder(m_base);
            dialog.show();
            answer(dialog);
            if (dialog.isVisible())
                dialog.reject();
            return dialog.result();
        };
        // As the tests show, empty when the checks fail or the dialog is not accepted; a declined
        // overwrite of an existing sketch still yields a report.
        return command.Run();
    }

    /// Names the project and presses OK.
    std::optional<CGenerationReport> RunNamed(const QString& name)
    {
        return Run([&](CGenerateCodeDlg& dialog) {
            TypeName(dialog, name);
            Click(dialog.OkButton());
        });
    }

    // The expected output path with a trailing separator, for example m_base followed by "/Clock/"
    // for the name Clock.
    QString Folder(const QString& name) const { return m_base + Sep() + name + Sep(); }

public:
    // For the case table's builders.
    int AddBlock(int type)
    {
        // Blocks are laid 150 pixels apart on one row: the first at x 100, the second at 250, the
        // third at 400, all at y 100. SelectOnly(0) follows, so any selection seen later is the
        // command's doing.
        const int id = m_document->AddBlockAt(type, 100 + 150 * m_document->Design().BlockCount(), 100);
        m_document->Design().SelectOnly(0);
        return id;
    }
    void SetValue(int id, int index, double value)
    {
        // at() throws on an index the block's parameter list lacks, instead of writing past its
        // end.
        m_document->Design().FindBlock(id)->m_params.Entries().at(size_t(index)).value = value;
    }
    void SetText(int id, int index, const std::string& text)
    {
        m_document->Design().FindBlock(id)->m_params.Entries().at(size_t(index)).text = text;
    }

protected:
    QWidget m_window;
    std::unique_ptr<CMenuloomDoc> m_document;
    QString m_base;
    int m_dialogRuns = 0;
};

TEST_F(GenerateCode, FailedChecksStopBeforeTheDialog)
{
    struct Case {
        const char* name;
        std::function<void(GenerateCode&)> build;
        const char* heading;
        const char* body;
        /// Index among the added blocks of the block selected and drawn red.
        int highlighted;
    };
    // Each case fails exactly one check. In TriggerTwice the display is added block 0 and the
    // buttons on pins 5 and 6, both on trigger 3, are blocks 1 and 2, so the button on pin 5 is
    // the one highlighted. In the last case the screen is block 2.
    const Case cases[] = {
        { "NoDisplay", [](GenerateCode& t) { t.AddBlock(BlockType::Rotary); }, "Incomplete design",
            "You need to add Display to the design!", -1 },
        { "NoInput", [](GenerateCode& t) { t.AddBlock(BlockType::Display); }, "Incomplete design",
            "You need to add Rotary encoder or buttons to the design", -1 },
        { "TriggerTwice",
            [](GenerateCode& t) {
                t.AddBlock(BlockType::Display);
                for (int pin : { 5, 6 }) {
                    const int id = t.AddBlock(BlockType::Button);
                    t.SetValue(id, ButtonParam::Pin, pin);
                    t.SetValue(id, ButtonParam::Trigger, 3);
                }
            },
            "Duplicate Trigger collision!", "The same trigger is already in use by other button.", 1 },
        { "ScreenNamedLikeArduinosLow",
            [](GenerateCode& t) {
                t.SetValue(t.AddBlock(BlockType::Display), DisplayParam::Variant, 1);
                t.AddBlock(BlockType::Rotary);
                t.SetText(t.AddBlock(BlockType::Screen), ScreenParam::TextId, "Low");
            },
            "Reserved name",
            "Screen \"Low\" becomes LOW in the sketch, which is already one of Arduino's names. Give the screen "
            "another Text ID.",
            2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document per case, so blocks from one case never meet another's checks.
        m_document->NewDocument();
        m_dialogRuns = 0;
        c.build(*this);
        // Ids in block order, so highlighted can be turned into the id the command should select.
        std::vector<int> ids;
        for (const auto& block : m_document->Design().Blocks())
            ids.push_back(block->m_id);

        MessageBoxScript script;
        // The views are told to draw the red halo before the message is up.
        int boxesAtRedraw = -1;
        int pointedAt = 0;
        // ProblemShown carries the problem block's id. Counting the boxes already seen when it
        // fires shows whether the halo was asked for before the message box came up; 0 means it
        // was.
        const auto connection = QObject::connect(m_document.get(), &CMenuloomDoc::ProblemShown, [&](int id) {
            boxesAtRedraw = int(script.Seen().size());
            pointedAt = id;
        });
        // The name is never used, as the checks stop the command before the dialog.
        EXPECT_FALSE(RunNamed(QStringLiteral("Clock")).has_value());
        QObject::disconnect(connection);

        EXPECT_EQ(m_dialogRuns, 0);
        ASSERT_EQ(script.Seen().size(), 1u);
        EXPECT_EQ(script.Seen()[0].heading, QString::fromLatin1(c.heading));
        EXPECT_EQ(script.Seen()[0].body, QString::fromLatin1(c.body));
        if (c.highlighted >= 0) {
            const int id = ids.at(size_t(c.highlighted));
            EXPECT_EQ(m_document->Design().Selection(), std::vector<int32_t> { id });
            EXPECT_EQ(pointedAt, id);
            EXPECT_EQ(boxesAtRedraw, 0);
        } else {
            EXPECT_FALSE(m_document->Design().HasSelection());
        }
    }
    // No case got far enough to create the output folder.
    EXPECT_FALSE(QFileInfo::exists(m_base));
}

TEST_F(GenerateCode, ToolsMenuCommandRunsTheChecks)
{
    ScriptedFileDialogs dialogs;
    CMainFrame frame(*m_document, dialogs);
    // The action is enabled even on an empty design, and triggering it runs the same checks, so
    // the first check's message appears.
    QAction* action = frame.Action(CommandId::GenerateCode);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());

    MessageBoxScript script;
    action->trigger();
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(script.Seen()[0].body, QStringLiteral("You need to add Display to the design!"));
}

TEST_F(GenerateCode, GeneratesTheExampleIntoFoldersCreatedLevelByLevel)
{
    OpenExample();
    // A precondition: the example starts with the Visual Studio project on, so clicking the check
    // below turns it off.
    ASSERT_TRUE(m_document->m_generateVSProject);
    MessageBoxScript script;
    const auto report = Run([&](CGenerateCodeDlg& dialog) {
        // The document's values reach the controls; the path is composed.
        EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("Thermostat"));
        EXPECT_EQ(dialog.PathEdit()->text(), Folder(QStringLiteral("Thermostat")));
        EXPECT_EQ(dialog.VSCheck()->GetCheck(), 1);
        EXPECT_EQ(dialog.PlatformList()->currentText(), QStringLiteral("Arduino 1.6"));
        TypeName(dialog, QStringLiteral("Clock"));
        EXPECT_EQ(dialog.PathEdit()->text(), Folder(QStringLiteral("Clock")));
        Click(dialog.VSCheck());
        Click(dialog.OkButton());
        // The missing folders were made without a question.
        EXPECT_TRUE(script.Seen().empty());
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->result, GenerationResult::Done);
    EXPECT_TRUE(report->allFilesWritten);
    // The dialog has closed, and the only box is the one saying the work is done.
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(script.Seen()[0].heading, QStringLiteral("Done"));

    const QString folder = Folder(QStringLiteral("Clock"));
    for (const char* file : { "Clock.ino", "objectDefs.h", "objectIDs.h", "objectFlow.h" })
        EXPECT_TRUE(QFileInfo::exists(folder + QLatin1String(file))) << file;
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Clock.vcxproj")));
    EXPECT_EQ(m_document->Project().m_projectName, "Clock");
    // The folder is stored in the project's code page, with a trailing separator.
    EXPECT_EQ(FromCp1252(m_document->Project().m_outputFolder), folder);
    EXPECT_FALSE(m_document->m_generateVSProject);
    EXPECT_FALSE(Settings::GenerateVSProject());
    // Storing the new name and folder in the project marks the document modified.
    EXPECT_TRUE(m_document->IsModified());
}

TEST_F(GenerateCode, TellsDoneAndWritesTheVisualStudioProjectWhenChosen)
{
    OpenExample();
    MessageBoxScript script;
    // The Visual Studio check is left on this time, so the project file is written and the choice
    // is stored in Settings.
    const auto report = RunNamed(QStringLiteral("Clock"));
    ASSERT_TRUE(report.has_value());
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(script.Seen()[0].heading, QStringLiteral("Done"));
    // Done says where the sketch went.
    EXPECT_EQ(script.Seen()[0].body, QStringLiteral("The code has been generated\nThe sketch is in ")
            + m_base + Sep() + QStringLiteral("Clock"));
    EXPECT_TRUE(QFileInfo::exists(Folder(QStringLiteral("Clock")) + QStringLiteral("Clock.vcxproj")));
    EXPECT_TRUE(Settings::GenerateVSProject());
    QSettings settings;
    EXPECT_TRUE(settings.contains(QStringLiteral("Settings/GenerateVSproj")));
}

// Open Folder in the Done box hands the sketch's folder to the desktop;
// a desktop with no program for folders is told of.
TEST_F(GenerateCode, DoneOpensTheSketchFolderThroughTheDesktop)
{
    OpenExample();
    struct Case {
        int openerExit;
        std::size_t boxes;
    };
    for (const Case test : { Case { 0, 1 }, Case { 3, 2 } }) {
        SCOPED_TRACE(test.openerExit);
        // The fake opener exits with the given code: 0 counts as opened, 3 as a failure that
        // brings a second box.
        FakeDesktopOpener opener(Scratch(QStringLiteral("bin%1").arg(test.openerExit)), test.openerExit);
        // A new sketch each time, so that Done is the first box.
        const QString name = QStringLiteral("Clock%1").arg(test.openerExit);
        // The scripted answer takes the Done box's button that hands the folder to the desktop.
        MessageBoxScript script({ MessageBox::IdNo });
        ASSERT_TRUE(RunNamed(name).has_value());
        ASSERT_GE(script.Seen().size(), 1u);
        EXPECT_EQ(script.Seen()[0].heading, QStringLiteral("Done"));
        EXPECT_EQ(script.Seen()[0].buttons.size(), 2);
        const QString folder = m_base + Sep() + name;
        // QTRY_COMPARE keeps processing events until the opener has been asked and, for a failing
        // opener, the second box has come.
        QTRY_COMPARE(opener.Asked(), folder);
        QTRY_COMPARE(script.Seen().size(), test.boxes);
        if (test.boxes == 2)
            EXPECT_EQ(script.Seen()[1].heading, QStringLiteral("The folder did not open"));
    }
}

// The dialog as a maker fills it: the name comes from the project, a typed
// output path is where the sketch goes, and the folder picker says what it
// picks and starts at the folder shown.
TEST_F(GenerateCode, TheDialogTakesTheProjectsNameAndATypedPath)
{
    OpenExample();
    struct Case {
        const char* stored;
        const char* shown;
    };
    // An empty stored name shows Thermostat and a stored one shows itself; each dialog is left
    // open, so Run rejects it.
    for (const Case test : { Case { "", "Thermostat" }, Case { "Clock", "Clock" } }) {
        m_document->Project().m_projectName = test.stored;
        Run([&](CGenerateCodeDlg& dialog) { EXPECT_EQ(dialog.NameEdit()->text(), QLatin1String(test.shown)); });
    }

    // Typed without a trailing separator; the stored folder gains one, as the check further down
    // shows.
    const QString typed = Native(Scratch(QStringLiteral("Typed/Here")));
    MessageBoxScript script;
    const auto report = Run([&](CGenerateCodeDlg& dialog) {
        dialog.PathEdit()->selectAll();
        QTest::keyClick(dialog.PathEdit(), Qt::Key_Backspace);
        QTest::keyClicks(dialog.PathEdit(), typed);
        // The name field still holds Clock, stored by the last loop round.
        EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("Clock")) << "typing the path leaves the name";
        Click(dialog.OkButton());
    });
    ASSERT_TRUE(report.has_value());
    ASSERT_EQ(script.Seen().size(), 1u) << "no error follows";
    EXPECT_EQ(script.Seen()[0].heading, QStringLiteral("Done"));
    EXPECT_TRUE(QFileInfo::exists(typed + Sep() + QStringLiteral("Clock.ino")));
    EXPECT_EQ(FromCp1252(m_document->Project().m_outputFolder), typed + Sep());

    // The picker, for real: titled for what it picks, at the folder shown.
    QDir().mkpath(m_base);
    QString title;
    QString startPath;
    // Runs when a CPathDialog opens modally: it records the title and the start path, checks that
    // no label mentions Images, unlike the picker the folder tests build with "Input Images", and
    // rejects.
    ModalDialogScript<CPathDialog> picker({ [&](CPathDialog& dialog) {
        title = dialog.windowTitle();
        QTRY_COMPARE(dialog.PathEdit()->text(), m_base);
        startPath = dialog.PathEdit()->text();
        for (QLabel* label : dialog.findChildren<QLabel*>())
            EXPECT_FALSE(label->text().contains(QStringLiteral("Images"))) << label->text().toStdString();
        dialog.reject();
    } });
    // The generate dialog stays open after Browse, so Run rejects it and nothing is generated.
    Run([&](CGenerateCodeDlg& dialog) {
        Click(dialog.BrowseButton());
    });
    EXPECT_EQ(picker.Opened(), 1);
    EXPECT_EQ(title, QStringLiteral("Project Output Folder"));
    EXPECT_EQ(startPath, m_base);
}

TEST_F(GenerateCode, AnExistingSketchIsUpdatedReplacedOrLeftAlone)
{
    OpenExample();
    const QString sketch = Folder(QStringLiteral("Clock")) + QStringLiteral("Clock.ino");
    {
        MessageBoxScript done;
        // A first run writes the sketch whose bytes the later steps compare against.
        ASSERT_TRUE(RunNamed(QStringLiteral("Clock")).has_value());
    }
    const QByteArray first = ReadAll(sketch);

    // Cancel: the question's answers, and nothing written.
    {
        // Cancel in the Sketch exists box makes the report Declined, and the sketch stays byte for
        // byte as it was.
        MessageBoxScript script({ MessageBox::IdCancel });
        const auto report = RunNamed(QStringLiteral("Clock"));
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(report->result, GenerationResult::Declined);
        ASSERT_EQ(script.Seen().size(), 1u);
        EXPECT_EQ(script.Seen()[0].heading, QStringLiteral("Sketch exists"));
        EXPECT_EQ(script.Seen()[0].buttons,
            (QStringList { QStringLiteral("&Cancel"), QStringLiteral("&Replace"), QStringLiteral("&Update") }));
        EXPECT_EQ(ReadAll(sketch), first);
    }

    // Update, the default: a body the maker changed comes into the design
    // as one step that undo takes back.
    // The sketch ends its lines as the template does, code bodies too; what
    // comes back into the design ends its lines as the code editor does.
    QByteArray edited = first;
    // The body as the sketch holds it, with CRLF endings; it must be found before it is replaced.
    const QByteArray body = "\tif (setpoint < 30.0f)\r\n\t\tsetpoint += 0.5f;";
    ASSERT_GE(edited.indexOf(body), 0);
    edited.replace(body, "\tsetpoint += 1.0f;\r\n\tsetpoint += 1.0f;");
    QFile file(sketch);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(edited);
    file.close();
    {
        MessageBoxScript script;
        // The box is left to its default answer, Update, so there are two boxes: the question and
        // Done.
        const auto report = RunNamed(QStringLiteral("Clock"));
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(report->result, GenerationResult::Done);
        ASSERT_EQ(script.Seen().size(), 2u);
        EXPECT_EQ(script.Seen()[1].heading, QStringLiteral("Done"));
        EXPECT_TRUE(script.Seen()[1].body.contains(QStringLiteral("\nTaken from the sketch into the design: raiseSetpoint.\n")))
            << script.Seen()[1].body.toStdString();
    }
    const CGraphicObject* raise = nullptr;
    for (const auto& block : m_document->Design().Blocks())
        if (block->m_functionName == "raiseSetpoint")
            raise = block.get();
    ASSERT_NE(raise, nullptr);
    EXPECT_EQ(raise->m_code, "\tsetpoint += 1.0f;\r\n\tsetpoint += 1.0f;");
    EXPECT_EQ(m_document->History().undoText(), QStringLiteral("Take Code from Sketch"));
    // The .bak keeps the sketch as the maker edited it, before it was written anew.
    EXPECT_EQ(ReadAll(sketch + QStringLiteral(".bak")), edited);
    m_document->Undo();
    // Undo brings back the design's own body, whose line ends are bare LF while the sketch wrote
    // CRLF.
    EXPECT_EQ(m_document->Design().FindBlock(raise->m_id)->m_code, "\tif (setpoint < 30.0f)\n\t\tsetpoint += 0.5f;");

    // Replace writes the sketch anew from the design as it now is.
    {
        // IdNo answers Replace.
        MessageBoxScript script({ MessageBox::IdNo });
        const auto report = RunNamed(QStringLiteral("Clock"));
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(report->result, GenerationResult::Done);
        EXPECT_TRUE(script.Seen().back().body.startsWith(QStringLiteral("The code has been generated\n")))
            << script.Seen().back().body.toStdString();
    }
    // After the undo the design is as first generated, so the new sketch matches the first byte
    // for byte.
    EXPECT_EQ(ReadAll(sketch), first);
}

TEST_F(GenerateCode, CancelLeavesDocumentAndSettingsAlone)
{
    OpenExample();
    // A stored folder unlike the dialog's, to show that cancelling writes nothing back to the
    // project.
    m_document->Project().m_outputFolder = "/elsewhere/Thermostat/";
    const auto report = Run([&](CGenerateCodeDlg& dialog) {
        TypeName(dialog, QStringLiteral("Other"));
        Click(dialog.VSCheck());
        Click(dialog.CancelButton());
    });
    EXPECT_FALSE(report.has_value());
    EXPECT_EQ(m_document->Project().m_projectName, "Thermostat");
    EXPECT_EQ(m_document->Project().m_outputFolder, "/elsewhere/Thermostat/");
    EXPECT_TRUE(m_document->m_generateVSProject);
    EXPECT_FALSE(m_document->IsModified());
    QSettings settings;
    // The Visual Studio choice clicked in the dialog never reaches Settings.
    EXPECT_FALSE(settings.contains(QStringLiteral("Settings/GenerateVSproj")));
    EXPECT_FALSE(QFileInfo::exists(m_base));
}

TEST_F(GenerateCode, UnusableNamesKeepTheDialogOpen)
{
    struct Case {
        const char* name;
        /// Heading and body of each message, in order; %1 is the folder OK
        /// checks, %2 the output path.
        std::vector<std::pair<const char*, const char*>> messages;
    };
    // An empty name fails on its own. A bad name first gets the folder check's message on the
    // folder without its trailing separator, then the command's error on the full path: with base
    // B and "Clo:ck", %1 is B/Clo:ck and %2 is B/Clo:ck/.
    const Case cases[] = {
        { "", { { "Error", "Project Name is empty" } } },
        { "Clo:ck",
            { { "The folder:", "\n%1\n\nis invalid. Please reenter." }, { "Error", "Can't create the path:\n%2" } } },
        { "Clock.",
            { { "The folder:", "\n%1\n\nis invalid. Please reenter." }, { "Error", "Can't create the path:\n%2" } } },
    };
    OpenExample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        MessageBoxScript script;
        bool stayedOpen = false;
        QString shownPath;
        const auto report = Run([&](CGenerateCodeDlg& dialog) {
            TypeName(dialog, name);
            shownPath = dialog.PathEdit()->text();
            Click(dialog.OkButton());
            stayedOpen = dialog.isVisible();
        });
        EXPECT_FALSE(report.has_value());
        EXPECT_TRUE(stayedOpen);
        // With an empty name the path is the base followed by one separator.
        const QString path = name.isEmpty() ? m_base + Sep() : Folder(name);
        EXPECT_EQ(shownPath, path);
        ASSERT_EQ(script.Seen().size(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(script.Seen()[i].heading, QString::fromLatin1(c.messages[i].first));
            QString body = QString::fromLatin1(c.messages[i].second);
            body.replace(QStringLiteral("%1"), m_base + Sep() + name).replace(QStringLiteral("%2"), path);
            EXPECT_EQ(script.Seen()[i].body.toStdString(), body.toStdString());
        }
        // The check refuses before any level is made, so even the base stays absent.
        EXPECT_FALSE(QFileInfo::exists(m_base));
        EXPECT_EQ(m_document->Project().m_projectName, "Thermostat");
    }
    QSettings settings;
    EXPECT_FALSE(settings.contains(QStringLiteral("Settings/GenerateVSproj")));
}

TEST_F(GenerateCode, StartsWhereTheProjectsSketchWasGenerated)
{
    OpenExample();
    const QByteArray home = qgetenv("HOME");
    // HOME points into the scratch folder, so the documents folder resolves to scratch/Documents.
    qputenv("HOME", m_scratch.path().toLocal8Bit());
    const QString documents = Native(Scratch(QStringLiteral("Documents")));
    const QString sketches = Native(Scratch(QStringLiteral("Sketches")));
    ASSERT_TRUE(QDir().mkpath(Scratch(QStringLiteral("Sketches/Greenhouse"))));
    struct Case {
        const char* what;
        QString stored;
        QString base;
    };
    // A stored folder whose parent exists makes that parent the base, even when the folder itself
    // is gone; a parent that does not exist, or no stored folder, falls back to Documents.
    const Case cases[] = {
        { "generated here before", sketches + Sep() + QStringLiteral("Greenhouse") + Sep(), sketches },
        { "sketch folder removed since", sketches + Sep() + QStringLiteral("Gone") + Sep(), sketches },
        { "made on another machine", Native(Scratch(QStringLiteral("Elsewhere/Greenhouse"))) + Sep(), documents },
        { "never generated", QString(), documents },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_document->Project().m_outputFolder = ToCp1252Lossy(c.stored);
        m_document->Project().m_projectName = "Greenhouse";
        CGenerateCodeCommand command(*m_document, &m_window);
        QString base;
        QString shown;
        // Its own hook rather than Run's, since Run would set the base to m_base and hide the one
        // the command chose.
        command.m_runDialog = [&](CGenerateCodeDlg& dialog) {
            dialog.show();
            base = dialog.BaseFolder();
            shown = dialog.PathEdit()->text();
            dialog.reject();
            return dialog.result();
        };
        EXPECT_FALSE(command.Run().has_value());
        EXPECT_EQ(base, c.base);
        EXPECT_EQ(shown, c.base + Sep() + QStringLiteral("Greenhouse") + Sep());
    }
    // HOME is put back so later tests resolve their folders as usual.
    qputenv("HOME", home);
}

/// The dialog on its own, for the folder it starts from and the picker.
class GenerateCodeDialog : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_dialog = std::make_unique<CGenerateCodeDlg>();
        m_dialog->SetProjectName(QStringLiteral("Clock"));
        // The picker is replaced: it records where it would start and gives m_pickerAnswer, where
        // nullopt means cancelled.
        m_dialog->m_pickFolder = [this](const QString& start) {
            m_pickerStart = start;
            return m_pickerAnswer;
        };
    }

    std::unique_ptr<CGenerateCodeDlg> m_dialog;
    QString m_pickerStart;
    std::optional<QString> m_pickerAnswer;
};

TEST_F(GenerateCodeDialog, PickedFolderBecomesTheBaseAndTheNextStart)
{
    const QString base = Native(m_scratch.path());
    // Given with a trailing separator, yet the picker starts at the base without it, as the check
    // after Browse shows.
    m_dialog->SetBaseFolder(base + Sep());
    m_dialog->show();
    EXPECT_EQ(m_dialog->PathEdit()->text(), base + Sep() + QStringLiteral("Clock") + Sep());

    // Cancelled: nothing changes.
    Click(m_dialog->BrowseButton());
    EXPECT_EQ(m_pickerStart, base);
    EXPECT_EQ(m_dialog->PathEdit()->text(), base + Sep() + QStringLiteral("Clock") + Sep());
    // A cancelled pick stores nothing in Settings.
    EXPECT_EQ(Settings::BatchOutputFolder(), QString());

    const QString picked = Native(Scratch(QStringLiteral("Picked")));
    // Picked with a trailing separator, the base and the stored setting are kept without it.
    m_pickerAnswer = picked + Sep();
    Click(m_dialog->BrowseButton());
    EXPECT_EQ(m_dialog->BaseFolder(), picked);
    EXPECT_EQ(m_dialog->PathEdit()->text(), picked + Sep() + QStringLiteral("Clock") + Sep());
    EXPECT_EQ(Settings::BatchOutputFolder(), picked);

    // A later dialog starts its picker there; the root keeps its place.
    CGenerateCodeDlg later;
    QString laterStart;
    later.m_pickFolder = [&](const QString& start) -> std::optional<QString> {
        laterStart = start;
        // Picking the root empties the base, so the path becomes separator, Clock, separator, and
        // Settings stores the root in native form.
        return QDir::rootPath();
    };
    later.SetBaseFolder(base);
    later.SetProjectName(QStringLiteral("Clock"));
    later.show();
    Click(later.BrowseButton());
    EXPECT_EQ(laterStart, base) << "the folder the dialog shows";
    EXPECT_EQ(later.BaseFolder(), QString());
    EXPECT_EQ(later.PathEdit()->text(), Sep() + QStringLiteral("Clock") + Sep());
    EXPECT_EQ(Settings::BatchOutputFolder(), Native(QDir::rootPath()));
}

TEST_F(GenerateCodeDialog, StartsInTheDocumentsFolder)
{
    // The documents folder is looked up below the home folder; point both
    // into the scratch folder for this test.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", m_scratch.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", Scratch(QStringLiteral("config")).toLocal8Bit());
    // The dialog does not start from this output path; it starts from the documents folder, which
    // it creates, and composes the path there.
    m_dialog->SetOutputPath(QStringLiteral("/elsewhere/"));
    m_dialog->show();
    // The environment is restored right after show(), so the folder lookup has to happen by then.
    qputenv("HOME", home);
    if (config.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);

    const QString documents = Native(Scratch(QStringLiteral("Documents")));
    EXPECT_EQ(m_dialog->BaseFolder(), documents);
    EXPECT_TRUE(QFileInfo(documents).isDir());
    EXPECT_EQ(m_dialog->OutputPath(), documents + Sep() + QStringLiteral("Clock") + Sep());
}

TEST(GenerateCodePaths, ComposeAndPrepare)
{
    const QString s = Sep();
    // Joins base and name with separators and ends with one; an empty name gives base plus one
    // separator, and an empty base gives separator, name, separator.
    EXPECT_EQ(CGenerateCodeDlg::ComposeOutputPath(s + QStringLiteral("home"), QStringLiteral("Clock")),
        s + QStringLiteral("home") + s + QStringLiteral("Clock") + s);
    EXPECT_EQ(
        CGenerateCodeDlg::ComposeOutputPath(s + QStringLiteral("home"), QString()), s + QStringLiteral("home") + s);
    EXPECT_EQ(CGenerateCodeDlg::ComposeOutputPath(QString(), QStringLiteral("Clock")), s + QStringLiteral("Clock") + s);
    // Drops the trailing separator, except where the path is only the root separator, which stays.
    EXPECT_EQ(CGenerateCodeDlg::FolderToEnsure(s + QStringLiteral("a") + s + QStringLiteral("b") + s),
        s + QStringLiteral("a") + s + QStringLiteral("b"));
    EXPECT_EQ(CGenerateCodeDlg::FolderToEnsure(s), s);
}

} // namespace
