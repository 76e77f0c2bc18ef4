// Tools > Run on Simulated Board through the designer's own window: the
// Thermostat example generated, built with the Arduino tool on this machine
// and run in mlsim, driven by clicks and keys on the Device pane.
#include "app/livedevicecommands.h"
#include "app/livedevicerun.h"
#include "app/mainframe.h"
#include "apptestsupport.h"
#include "canvas/menuloomview.h"
#include "darkkit/blackbutton.h"
#include "darkkit/blackscrollbar.h"
#include "darkkit/commandids.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/graphicobject.h"
#include "model/lcddotmatrix.h"
#include "model/graphicobjectbutton.h"
#include "model/designjson.h"
#include "model/menuloomdoc.h"
#include "model/projectfile.h"
#include "panels/codeeditdlg.h"
#include "panels/devicepane.h"
#include "panels/encoderknob.h"
#include "panels/lcdglass.h"
#include "panels/pane2dlg.h"

#include "../support/modaldialogscript.h"

#include <functional>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QWheelEvent>

#include <Qsci/qsciscintilla.h>

namespace {

/// Runs can take a first, cold build of the Arduino core.
const int kBuildMs = 240000;
const int kStepMs = 20000;

class LiveDevice : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        if (!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/mlsim")))
            GTEST_SKIP() << "mlsim was not built (no simavr)";
        m_document = std::make_unique<CMenuloomDoc>();
        ASSERT_TRUE(m_document->OpenDocument(ProjectFile()).Ok());
        m_frame = std::make_unique<CMainFrame>(*m_document, m_dialogs);
        // Kept beside the tests between runs, as the designer keeps its
        // own: a run after the first builds only the sketch. One folder per
        // test, as ctest runs them side by side and two builds must not
        // share a folder.
        Live().Run().SetScratchFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/live-device-cache/")
            + QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_frame->resize(1366, 768);
        m_frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    }

    void TearDown() override
    {
        if (m_frame) {
            Live().Run().Stop();
            m_document->SetModifiedFlag(false);
            m_frame->close();
        }
        m_frame.reset();
        AppTest::TearDown();
    }

    /// The project the test runs.
    virtual QString ProjectFile() { return QStringLiteral(MENULOOM_EXAMPLES "/Thermostat.mlproj"); }

    CLiveDeviceCommands& Live() { return m_frame->LiveDevice(); }
    CDevicePane& Pane() { return *Live().Pane(); }

    /// What row `row` of the pane's LCD shows, as ASCII (the ROM agrees
    /// with it from 0x20 to 0x7D).
    QString Row(int row) { return QString::fromLatin1(Pane().Lcd()->Row(row)); }

    int IdOf(const char* textId)
    {
        for (const auto& block : m_document->Design().Blocks()) {
            if (block->m_textId == textId)
                return block->m_id;
        }
        ADD_FAILURE() << "no block " << textId;
        return -1;
    }

    /// A click on a pane button, held as a finger holds it.
    void Click(LiveProtocol::Trigger trigger) { Click(Pane().TriggerButton(trigger)); }
    void Click(CBlackButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        QTest::mousePress(button, Qt::LeftButton);
        QTest::qWait(120);
        QTest::mouseRelease(button, Qt::LeftButton);
        QTest::qWait(60);
    }

    /// Pixels of the canvas, as painted now, in the live block's halo green
    /// (give or take the blending of a zoomed canvas).
    int LiveHaloPixels()
    {
        const QImage canvas = m_frame->View()->grab().toImage();
        int count = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const QColor c = canvas.pixelColor(x, y);
                count += qAbs(c.red() - 40) < 30 && qAbs(c.green() - 200) < 40 && qAbs(c.blue() - 90) < 30;
            }
        }
        return count;
    }

    void Run() { m_frame->Action(CommandId::RunSimulated)->trigger(); }

    ScriptedFileDialogs m_dialogs;
    std::unique_ptr<CMenuloomDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(LiveDevice, ButtonsAndKnobDriveTheDeviceAndTheCanvasFollows)
{
    const int greenBefore = LiveHaloPixels();
    Run();
    EXPECT_TRUE(Live().Dock()->isVisible()) << "Run shows the Device pane";
    QTRY_COMPARE_WITH_TIMEOUT(Row(0), QStringLiteral("   Thermostat   "), kBuildMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->View()->LiveBlock(), IdOf("ID_SPLASH"), kStepMs);
    QTRY_VERIFY_WITH_TIMEOUT(LiveHaloPixels() > greenBefore, kStepMs);
    // The splash moves on to the room by itself.
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->View()->LiveBlock(), IdOf("ID_ROOM"), kStepMs);
    QTRY_VERIFY_WITH_TIMEOUT(Row(1).startsWith(QStringLiteral("Heat")), kStepMs);
    // The heater's pin goes by the board's print, as the maker wired it.
    QLabel* heater = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((heater = Pane().findChild<QLabel*>(QStringLiteral("pin9"))) != nullptr, kStepMs);
    EXPECT_EQ(heater->text(), QStringLiteral("\u25CF D9"));

    Click(LiveProtocol::Trigger::Sel);
    QTRY_COMPARE_WITH_TIMEOUT(Row(0), QStringLiteral("Thermostat   1/4"), kStepMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->View()->LiveBlock(), IdOf("ID_MAIN"), kStepMs);
    QTRY_VERIFY_WITH_TIMEOUT(LiveHaloPixels() > greenBefore, kStepMs);

    // One notch of the wheel over the knob is one detent: NEXT.
    CEncoderKnob* knob = Pane().Knob();
    const QPoint centre = knob->rect().center();
    QWheelEvent wheel(centre, knob->mapToGlobal(centre), {}, { 0, -120 }, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(knob, &wheel);
    QTRY_COMPARE_WITH_TIMEOUT(Row(1), QStringLiteral("<Temperature>   "), kStepMs);
    QTest::qWait(100);
    QWheelEvent back(centre, knob->mapToGlobal(centre), {}, { 0, 120 }, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(knob, &back);
    // The arrow keys over the knob turn it too.
    knob->setFocus();
    QTest::keyClick(knob, Qt::Key_Up);
    QTRY_COMPARE_WITH_TIMEOUT(Row(1), QStringLiteral("<Setpoint>      "), kStepMs);

    // B on the pane is the BACK button.
    QTest::qWait(100);
    Pane().setFocus();
    QTest::keyPress(&Pane(), Qt::Key_B);
    QTest::qWait(120);
    QTest::keyRelease(&Pane(), Qt::Key_B);
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->View()->LiveBlock(), IdOf("ID_ROOM"), kStepMs);

    // Stop ends the run; the canvas no longer marks a block.
    m_frame->Action(CommandId::StopSimulated)->trigger();
    EXPECT_EQ(m_frame->View()->LiveBlock(), 0);
    EXPECT_FALSE(Live().Run().IsRunning());
    QTRY_COMPARE_WITH_TIMEOUT(LiveHaloPixels(), greenBefore, kStepMs);
}

TEST_F(LiveDevice, CompileErrorInACodeBlockOpensThatBlocksCodeAtTheLine)
{
    CGraphicObject* raise = m_document->Design().FindBlock(IdOf("ID_OBJECT7"));
    ASSERT_NE(raise, nullptr);
    // A second line that cannot compile.
    raise->m_code = "\tsetpoint += 0.5f;\r\n\tint broken = ;\r\n\tML_Refresh();";
    Run();
    QTRY_VERIFY_WITH_TIMEOUT(Pane().ErrorList()->count() > 0, kBuildMs);
    QListWidgetItem* error = nullptr;
    for (int i = 0; i < Pane().ErrorList()->count(); ++i) {
        if (Pane().ErrorList()->item(i)->data(Qt::UserRole).toInt() == raise->m_id)
            error = Pane().ErrorList()->item(i);
    }
    ASSERT_NE(error, nullptr) << "an error leads to the code block";
    EXPECT_EQ(error->data(Qt::UserRole + 1).toInt(), 2);
    // Told by the block and the line in its own code, not by the scratch
    // sketch's file and line.
    const QString named = QStringLiteral("Code \"%1\", line 2: error: ").arg(QString::fromStdString(raise->m_functionName));
    EXPECT_TRUE(error->text().startsWith(named)) << error->text().toStdString();
    EXPECT_FALSE(error->text().contains(QStringLiteral(".ino"))) << error->text().toStdString();

    int caretLine = -1;
    ModalDialogScript<CCodeEditDlg> script({ [&caretLine](CCodeEditDlg& dialog) {
        int index = 0;
        dialog.Editor()->getCursorPosition(&caretLine, &index);
        dialog.reject();
    } });
    QListWidget* list = Pane().ErrorList();
    list->scrollToItem(error);
    const QRect item = list->visualItemRect(error);
    ASSERT_TRUE(list->isVisible());
    ASSERT_TRUE(list->viewport()->rect().contains(item.center())) << list->viewport()->height() << " " << item.y();
    // A double-click as the window system sends it: a click, then the
    // second press as a double-click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(script.Opened(), 1) << "the code editor opened";
    EXPECT_EQ(caretLine, 1) << "on the error's line (from 0)";
    EXPECT_EQ(m_document->Design().FirstSelected(), raise->m_id) << "the block is selected";
}

TEST_F(LiveDevice, WithoutAnArduinoToolItSaysWhatToInstall)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", Scratch(QStringLiteral("empty")).toLocal8Bit());
    Run();
    qputenv("PATH", path);
    EXPECT_TRUE(Pane().StatusLabel()->text().startsWith(QStringLiteral("No Arduino build tool found.")));
    EXPECT_TRUE(Pane().StatusLabel()->text().contains(QStringLiteral("arduino-cli")));
    EXPECT_TRUE(Pane().StatusLabel()->text().contains(QStringLiteral("arduino-builder")));
    EXPECT_FALSE(Live().Run().IsRunning());
}

TEST_F(LiveDevice, ADesignTheChecksRefuseIsNotBuiltAndItsBlockIsPointedAt)
{
    // Two push buttons on one pin: the run stops before any tool runs.
    const int first = m_document->AddBlockAt(BlockType::Button, 1500, 900);
    const int second = m_document->AddBlockAt(BlockType::Button, 1600, 900);
    CDesignGraph& design = m_document->Design();
    // User buttons may share their trigger, not their pin.
    for (const int id : { first, second }) {
        design.FindBlock(id)->m_params.Entries()[ButtonParam::Pin].value = 7;
        design.FindBlock(id)->m_params.Entries()[ButtonParam::Trigger].value = Trigger::User;
    }
    int pointedAt = 0;
    QObject::connect(m_document.get(), &CMenuloomDoc::ProblemShown, [&](int id) { pointedAt = id; });
    m_document->SelectBlock(0);

    Run();

    EXPECT_TRUE(Pane().StatusLabel()->text().startsWith(QStringLiteral("Duplicate Pin collision!")))
        << Pane().StatusLabel()->text().toStdString();
    EXPECT_FALSE(Live().Run().IsRunning());
    EXPECT_EQ(pointedAt, first);
    EXPECT_EQ(design.Selection(), std::vector<int32_t> { first });
    EXPECT_EQ(m_frame->PropertiesPane()->ShownBlock(), first);
}

TEST_F(LiveDevice, AKilledSimulatorIsReportedAndTheDesignerCarriesOn)
{
    Run();
    QTRY_COMPARE_WITH_TIMEOUT(Row(0), QStringLiteral("   Thermostat   "), kBuildMs);
    // As if it was killed from outside: SIGKILL, no goodbye.
    Live().Run().Simulator().kill();
    QTRY_VERIFY_WITH_TIMEOUT(
        Pane().StatusLabel()->text().startsWith(QStringLiteral("The simulator ended unexpectedly")), kStepMs);
    EXPECT_EQ(m_frame->View()->LiveBlock(), 0);
    // The designer still edits, and runs again.
    m_document->SelectBlock(IdOf("ID_ROOM"));
    EXPECT_EQ(m_document->Design().FirstSelected(), IdOf("ID_ROOM"));
    Run();
    QTRY_VERIFY_WITH_TIMEOUT(Pane().StatusLabel()->text().startsWith(QStringLiteral("Running")), kBuildMs);
}

// New and Open put another project in the designer: the last one's device
// stops and leaves the pane, and the knob shows only for a design with an
// encoder (the Thermostat has one, the Greenhouse none).
TEST_F(LiveDevice, NewAndOpenStopTheLastProjectsDeviceAndClearThePane)
{
    struct Case {
        const char* name;
        std::function<void()> replace;
    };
    const Case cases[] = {
        { "Open", [this] {
             m_dialogs.openAnswer = QStringLiteral(MENULOOM_EXAMPLES "/Greenhouse.mlproj");
             QTest::keyClick(m_frame->windowHandle(), Qt::Key_O, Qt::ControlModifier);
         } },
        { "New", [this] { QTest::keyClick(m_frame->windowHandle(), Qt::Key_N, Qt::ControlModifier); } },
    };
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(m_document->OpenDocument(QStringLiteral(MENULOOM_EXAMPLES "/Thermostat.mlproj")).Ok());
        m_frame->activateWindow();
        QTest::keyClick(m_frame->windowHandle(), Qt::Key_F5);
        QTRY_COMPARE_WITH_TIMEOUT(Row(0), QStringLiteral("   Thermostat   "), kBuildMs);
        EXPECT_TRUE(Pane().Knob()->isVisible()) << "the Thermostat has an encoder";

        test.replace();

        EXPECT_FALSE(Live().Run().IsRunning());
        EXPECT_EQ(m_frame->View()->LiveBlock(), 0);
        EXPECT_TRUE(Pane().StatusLabel()->text().startsWith(QStringLiteral("Not running."))) << Pane().StatusLabel()->text().toStdString();
        EXPECT_FALSE(Pane().Knob()->isVisible());
        EXPECT_FALSE(Pane().TriggerButton(LiveProtocol::Trigger::Sel)->isEnabled());
        // Nothing of the old device is drawn: the glass is dark and blank.
        const QImage glass = Pane().Lcd()->grab().toImage();
        int lit = 0;
        for (int y = 0; y < glass.height(); ++y) {
            for (int x = 0; x < glass.width(); ++x)
                lit += qGray(glass.pixel(x, y)) > 160;
        }
        EXPECT_EQ(lit, 0);
    }
    // The Greenhouse runs without a knob.
    ASSERT_TRUE(m_document->OpenDocument(QStringLiteral(MENULOOM_EXAMPLES "/Greenhouse.mlproj")).Ok());
    Run();
    QTRY_VERIFY_WITH_TIMEOUT(Pane().StatusLabel()->text().startsWith(QStringLiteral("Running")), kBuildMs);
    EXPECT_FALSE(Pane().Knob()->isVisible());
}

// At a laptop's size the display is drawn large at its true proportions,
// what a run reports later never moves the layout, and the device can go
// into a window of its own and back.
TEST_F(LiveDevice, AtALaptopsSizeTheDisplayIsLargeAndTheLayoutHoldsStill)
{
    m_frame->activateWindow();
    QTest::keyClick(m_frame->windowHandle(), Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(Row(0), QStringLiteral("   Thermostat   "), kBuildMs);
    QTest::qWait(100);
    const QRect glass = Pane().Lcd()->GlassRect();
    EXPECT_GE(glass.width(), 320);
    const QSize dots = LcdDotMatrix().BitmapSize(Pane().Lcd()->Columns(), Pane().Lcd()->Rows());
    const double aspect = double(dots.width()) / dots.height();
    EXPECT_NEAR(double(glass.width()) / glass.height(), aspect, aspect * 0.1) << glass.width() << "x" << glass.height();

    const QRect dock = Live().Dock()->geometry();
    const QRect canvas = m_frame->View()->geometry();
    // What a run reports as it goes: a computer that cannot keep up, many
    // outputs, an analog input.
    Pane().SetTiming(false, 12345.6);
    for (int pin = 2; pin <= 13; ++pin)
        Pane().SetPin(pin, LiveProtocol::PinDrive::OutputHigh);
    Pane().AddAnalogInput(3);
    QTest::qWait(3000);
    // Neither the pane's width nor the canvas moves.
    EXPECT_EQ(Live().Dock()->geometry().left(), dock.left());
    EXPECT_EQ(Live().Dock()->geometry().width(), dock.width());
    EXPECT_EQ(m_frame->View()->geometry(), canvas);

    QTest::mouseClick(Pane().DetachButton(), Qt::LeftButton);
    EXPECT_TRUE(Live().Dock()->isFloating());
    EXPECT_EQ(Pane().DetachButton()->text(), QStringLiteral("Dock"));
    QTest::qWait(100);
    EXPECT_GT(Pane().Lcd()->GlassRect().width(), glass.width()) << "the window gives the display more room";
    QTest::mouseClick(Pane().DetachButton(), Qt::LeftButton);
    EXPECT_FALSE(Live().Dock()->isFloating());
    EXPECT_EQ(Pane().DetachButton()->text(), QStringLiteral("Detach"));
}

/// The design tests/fixtures/sim/live_device.json: a SEL button, a push
/// button whose trigger is User and whose ML_UserButtonPressed prints and
/// writes a character the sketch defined itself, and a second screen far
/// off in the canvas's corner.
class LiveDeviceDesign : public LiveDevice {
protected:
    QString ProjectFile() override
    {
        QFile json(QStringLiteral(MENULOOM_FIXTURES "/sim/live_device.json"));
        CProjectSettings settings;
        CDesignGraph design;
        if (!json.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no fixture";
            return {};
        }
        if (const std::string error = DesignFromJson(json.readAll().toStdString(), settings, design); !error.empty()) {
            ADD_FAILURE() << error;
            return {};
        }
        const QString path = Scratch(QStringLiteral("live_device.mlproj"));
        if (const QString error = SaveProjectFile(path, settings, design); !error.isEmpty())
            ADD_FAILURE() << error.toStdString();
        return path;
    }

    /// The block's rectangle on the canvas widget, as painted now.
    QRect OnScreen(const char* textId)
    {
        CMenuloomView* view = m_frame->View();
        const CDesignGraph& design = m_document->Design();
        const CGraphicObject* block = design.FindBlock(IdOf(textId));
        if (!block)
            return {};
        const CRect rect = block->PixelRect(design.m_canvasWidth, design.m_canvasHeight, 0, 0);
        return QRect(view->CanvasToClient({ rect.left, rect.top }), view->CanvasToClient({ rect.right, rect.bottom }));
    }

    /// The part of the canvas widget the scroll bars leave.
    QRect Visible()
    {
        CMenuloomView* view = m_frame->View();
        return QRect(0, 0, view->width() - CMenuloomView::kBarSize, view->height() - CMenuloomView::kBarSize);
    }

    QPoint ScrollPosition()
    {
        return { m_frame->View()->HorizontalBar()->value(), m_frame->View()->VerticalBar()->value() };
    }
};

TEST_F(LiveDeviceDesign, TheCanvasScrollsToTheLiveBlockOnlyWhenItIsOutOfView)
{
    ASSERT_TRUE(Visible().contains(OnScreen("ID_NEAR"))) << "the first screen lies in the middle";
    ASSERT_FALSE(Visible().intersects(OnScreen("ID_FAR"))) << "the second lies far off in a corner";
    const QPoint before = ScrollPosition();
    Run();
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->View()->LiveBlock(), IdOf("ID_NEAR"), kBuildMs);
    QTRY_VERIFY_WITH_TIMEOUT(Row(0).startsWith(QStringLiteral("Near screen")), kStepMs);
    EXPECT_EQ(ScrollPosition(), before) << "a live block in view leaves the canvas where the maker put it";

    Click(LiveProtocol::Trigger::Sel);
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->View()->LiveBlock(), IdOf("ID_FAR"), kStepMs);
    EXPECT_NE(ScrollPosition(), before);
    EXPECT_TRUE(Visible().contains(OnScreen("ID_FAR")))
        << "shown in full: " << OnScreen("ID_FAR").x() << "," << OnScreen("ID_FAR").y() << " in "
        << Visible().width() << "x" << Visible().height();
    QTRY_VERIFY_WITH_TIMEOUT(Row(0).startsWith(QStringLiteral("Far screen")), kStepMs);
}

TEST_F(LiveDeviceDesign, TheCanvasStaysWhereTheMakerIsScrollingIt)
{
    Run();
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->View()->LiveBlock(), IdOf("ID_NEAR"), kBuildMs);
    // The maker holds the mouse button down on the canvas while the device
    // moves on: a condition that lasts, unlike a recent wheel turn, however
    // slowly a loaded machine steps the simulation.
    CMenuloomView* view = m_frame->View();
    const QPoint corner(5, 5);
    QTest::mousePress(view, Qt::LeftButton, {}, corner);
    const QPoint before = ScrollPosition();
    Click(LiveProtocol::Trigger::Sel);
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->View()->LiveBlock(), IdOf("ID_FAR"), kStepMs);
    EXPECT_EQ(ScrollPosition(), before) << "the button is down: the maker's hand wins";
    QTest::mouseRelease(view, Qt::LeftButton, {}, corner);
}

TEST_F(LiveDeviceDesign, AUserButtonInThePaneRunsTheSketchsHandler)
{
    Run();
    CBlackButton* user = Pane().UserButton(8);
    ASSERT_NE(user, nullptr) << "a button for the User push button on pin 8";
    EXPECT_EQ(Pane().UserButton(5), nullptr) << "the SEL button is one of the trigger buttons";
    EXPECT_EQ(user->text(), QStringLiteral("User D8"));
    EXPECT_FALSE(user->isEnabled()) << "not before the device runs";
    QTRY_VERIFY_WITH_TIMEOUT(Row(0).startsWith(QStringLiteral("Near screen")), kBuildMs);
    QTRY_VERIFY_WITH_TIMEOUT(user->isEnabled(), kStepMs);
    EXPECT_TRUE(user->isVisible());

    Click(user);
    QTRY_VERIFY_WITH_TIMEOUT(Pane().SerialMonitor()->toPlainText().contains(QStringLiteral("User pin 8")), kStepMs);
    // The handler wrote the character the sketch defined, code 8 showing
    // user character 0, and the glass draws it from the controller's dots.
    QTRY_COMPARE_WITH_TIMEOUT(Row(1), QStringLiteral("\x08 pressed       "), kStepMs);
    const QImage withHeart = Pane().Lcd()->grab().toImage();
    Pane().Lcd()->ClearUserCharacters();
    EXPECT_NE(Pane().Lcd()->grab().toImage(), withHeart) << "the heart is drawn, not a blank cell";
}

} // namespace
