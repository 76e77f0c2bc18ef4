/*
 * Starts CMenuloomApp through InitInstance with given argument lists and checks what follows. A
 * project named on the command line opens; without one, or when it cannot be opened, a new empty
 * project starts, with exactly one message box in the failing case. Further tests check the window
 * icon's sizes, the splash window's life, the About box, and which editor a double-clicked block
 * opens. Each test builds its own application and closes its main frame at the end.
 * MessageBoxScript collects the message boxes shown while it lives, read back through Seen().
 */
#include "app/aboutdlg.h"
#include "app/mainframe.h"
#include "app/menuloomapp.h"
#include "app/splashwnd.h"
#include "apptestsupport.h"
#include "darkkit/blackbutton.h"
#include "model/blocktypes.h"
#include "model/menuloomdoc.h"
#include "panels/menueditdlg.h"
#include "panels/screendialog.h"

#include "../support/messageboxscript.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <QTimer>

namespace {

class Startup : public AppTest {};

TEST_F(Startup, TheCommandLineOpensTheProjectItNames)
{
    CMenuloomApp app;
    const QString example = QStringLiteral(MENULOOM_EXAMPLES "/Thermostat.mlproj");
    const QStringList arguments{ QStringLiteral("menuloom"), example };
    ASSERT_TRUE(app.InitInstance(arguments, false));

    EXPECT_GT(app.Document()->Design().BlockCount(), 0);
    // The stored path is compared with the absolute form of the example's path.
    EXPECT_EQ(app.Document()->PathName(), QFileInfo(example).absoluteFilePath());
    EXPECT_TRUE(app.MainFrame()->windowTitle().startsWith(QStringLiteral("Thermostat.mlproj")));
    EXPECT_EQ(app.CommandLine(), arguments);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    // Opening a project also records a path under Settings/path.
    EXPECT_FALSE(QSettings().value(QStringLiteral("Settings/path")).toString().isEmpty());
    // A freshly opened project counts as modified, as after File > Open.
    app.Document()->SetModifiedFlag(false);
    // The modified flag is cleared first, so the frame closes on an unmodified document.
    app.MainFrame()->close();
}

TEST_F(Startup, WithoutAProjectOnTheCommandLineANewOneStarts)
{
    // An empty list, the program name alone, and the program name with an option: none names a
    // project, so each must give a blank, unnamed document and no message box.
    for (const QStringList& arguments : { QStringList{}, QStringList{ QStringLiteral("menuloom") },
             QStringList{ QStringLiteral("menuloom"), QStringLiteral("--verbose") } }) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        MessageBoxScript script;
        CMenuloomApp app;
        ASSERT_TRUE(app.InitInstance(arguments, false));
        EXPECT_TRUE(script.Seen().empty());
        EXPECT_EQ(app.Document()->Design().BlockCount(), 0);
        EXPECT_TRUE(app.Document()->PathName().isEmpty());
        app.MainFrame()->close();
    }
}

// One file handed to the program on the command line, and the heading of the single message box it
// must cause.
struct UnopenableCase {
    const char* name;
    qsizetype keptBytes; ///< of the example project; -1: no file at all
    QByteArray bytes; ///< written instead when not empty
    const char* heading;
};

class StartingWithAnUnopenableProject : public Startup, public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(StartingWithAnUnopenableProject, IsReportedThenANewProjectStarts)
{
    const UnopenableCase& c = GetParam();
    const QString path = Scratch(QString::fromLatin1(c.name));
    // With keptBytes -1 nothing is written, so the file is missing. "cut.mlproj" keeps the
    // example's first 300 bytes, a truncated project. "notes.mlproj" holds plain text from bytes.
    if (c.keptBytes >= 0) {
        QFile example(QStringLiteral(MENULOOM_EXAMPLES "/Thermostat.mlproj"));
        ASSERT_TRUE(example.open(QIODevice::ReadOnly));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes.isEmpty() ? example.read(c.keptBytes) : c.bytes);
    }

    MessageBoxScript script;
    CMenuloomApp app;
    ASSERT_TRUE(app.InitInstance({ QStringLiteral("menuloom"), path }, false));

    // After the failure the program still starts: a new, unnamed, unmodified document with no
    // blocks, in a visible frame.
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(script.Seen()[0].heading, QString::fromLatin1(c.heading));
    EXPECT_EQ(app.Document()->Design().BlockCount(), 0);
    EXPECT_TRUE(app.Document()->PathName().isEmpty());
    EXPECT_FALSE(app.Document()->IsModified());
    EXPECT_TRUE(app.MainFrame()->isVisible());
    app.MainFrame()->close();
}

INSTANTIATE_TEST_SUITE_P(Cases, StartingWithAnUnopenableProject,
    ::testing::Values(UnopenableCase{ "missing.mlproj", -1, {}, "Failed to open document." },
        UnopenableCase{ "cut.mlproj", 300, {}, "Failed to open document." },
        UnopenableCase{ "notes.mlproj", 0, QByteArray("These are my notes, not a project."), "Error opening file" }),
    [](const ::testing::TestParamInfo<UnopenableCase>& info) {
        // Test names come from the file's base name, so "missing.mlproj" gives "missing".
        return QFileInfo(QString::fromLatin1(info.param.name)).baseName().toStdString();
    });

TEST_F(Startup, TheWindowsCarryTheProgramsIconInEveryDesktopSize)
{
    CMenuloomApp app;
    ASSERT_TRUE(app.InitInstance({}, false));
    const QIcon icon = app.MainFrame()->windowIcon();
    // The icon must hold a pixmap at each of these square sizes, not only scale one.
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        EXPECT_FALSE(icon.pixmap(size).isNull());
    }
    app.MainFrame()->close();
}

TEST_F(Startup, TheSplashShowsOnceAndRemovesItself)
{
    // A second ShowSplashScreen while one is up reuses it. Once shown, the splash removes itself
    // within 5 seconds. Once disabled, showing creates nothing.
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(nullptr);
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->size(), QSize(518, 350));
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::Current(), splash);
    // The frame is black; the picture is inside it.
    const QImage image = splash->grab().toImage();
    // Both opposite corners of the 518 x 350 grab must be black.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(517, 349), QColor(Qt::black));

    // qWaitFor keeps the event loop running while it polls, so the splash's timed removal can
    // happen.
    EXPECT_TRUE(QTest::qWaitFor([] { return CSplashWnd::Current() == nullptr; }, 5000));
    CSplashWnd::EnableSplashScreen(false);
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(Startup, AboutBoxShowsTheVersionAndClosesWithItsButton)
{
    CAboutDlg about;
    // The title ends with the build's bit width in parentheses.
    EXPECT_TRUE(about.windowTitle().endsWith(QStringLiteral("-bit build)")));
    QStringList labels;
    for (QLabel* label : about.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("ML 0.11")));
    // What is true of the licences, and nothing else.
    const QString licence = about.findChild<QLabel*>(QStringLiteral("licence"))->text();
    EXPECT_FALSE(licence.contains(QStringLiteral("All rights reserved")));
    // Each listed term must appear in the licence label's text.
    for (const char* says : { "MIT licence", "GPL version 3", "QScintilla", "simavr", "mlsim" })
        EXPECT_TRUE(licence.contains(QLatin1String(says))) << says;
    auto* close = about.findChild<CBlackButton*>(QStringLiteral("closeButton"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Close this Thing"));
    about.show();
    QTest::mouseClick(close, Qt::LeftButton);
    // Clicking the Close button accepts the dialog and hides it.
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(Startup, DoubleClickedBlocksOpenTheDesignersEditors)
{
    CMenuloomApp app;
    ASSERT_TRUE(app.InitInstance({}, false));
    CMenuloomDoc& document = *app.Document();
    struct Case {
        int type;
        const char* editor;
    };
    // Each block type is mapped to the class name of the modal editor it must open.
    for (const Case& c : { Case{ BlockType::Menu, "CMenuEditDlg" }, Case{ BlockType::Screen, "CScreenDialog" } }) {
        // NewDocument clears the previous case's block before the next is added.
        document.NewDocument();
        const int id = document.AddBlockAt(c.type, 300, 300);
        ASSERT_NE(document.Design().FindBlock(id), nullptr);
        QString opened;
        // The zero-delay timer fires inside the modal editor's own event loop. It records the
        // editor's class name and closes it, so OpenBlockAt returns.
        QTimer::singleShot(0, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        // (310, 310) lies 10 pixels right of and below the point where the block was added.
        document.OpenBlockAt(310, 310, false);
        EXPECT_EQ(opened, QString::fromLatin1(c.editor));
    }
    app.Document()->SetModifiedFlag(false);
    app.MainFrame()->close();
}

} // namespace
