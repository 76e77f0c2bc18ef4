// Tools > Upload to Board through the designer's own window, into mlsim
// playing an Uno fresh from the shop on a pseudo-terminal: the build Run
// does, real avrdude, and the bootloader starting what it wrote.
#include "app/mainframe.h"
#include "app/uploaddlg.h"
#include "apptestsupport.h"
#include "darkkit/commandids.h"
#include "model/menuloomdoc.h"

#include "../support/modaldialogscript.h"
#include "../support/simulatedboard.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <csignal>

namespace {

/// The first upload may build the Arduino core from cold.
const int kUploadMs = 240000;

// Four vendor and product pairs must map to a chip or board name. Two different product ids under
// the same vendor both map to the same Uno name. The last pair must give an empty string, so an
// unrecognised pair gets no name at all.
TEST(UsbSerialNames, NameTheChipOrBoardTheIdsTell)
{
    EXPECT_EQ(UsbSerialName(0x2341, 0x0043), QStringLiteral("Arduino Uno"));
    EXPECT_EQ(UsbSerialName(0x2341, 0x0001), QStringLiteral("Arduino Uno"));
    EXPECT_EQ(UsbSerialName(0x1A86, 0x7523), QStringLiteral("CH340"));
    EXPECT_EQ(UsbSerialName(0x0403, 0x6001), QStringLiteral("FTDI"));
    EXPECT_EQ(UsbSerialName(0x10C4, 0xEA60), QStringLiteral("CP210x"));
    EXPECT_EQ(UsbSerialName(0x1234, 0x5678), QString());
}

// Skips unless both mlsim and avrdude can be found. It opens the Thermostat example into a new
// document, builds the main frame around it and the scripted file dialogs, and waits until the
// window is exposed so that later key clicks reach it.
class UploadToBoard : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        if (MlsimProgram().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("avrdude")).isEmpty())
            GTEST_SKIP() << "needs mlsim and avrdude";
        m_document = std::make_unique<CMenuloomDoc>();
        ASSERT_TRUE(m_document->OpenDocument(QStringLiteral(MENULOOM_EXAMPLES "/Thermostat.mlproj")).Ok());
        m_frame = std::make_unique<CMainFrame>(*m_document, m_dialogs);
        m_frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    }

    void TearDown() override
    {
        // The frame is created only after the document has opened. When SetUp skipped or failed
        // early, m_frame is null and the document is left alone. Clearing the modified flag first
        // means close() sees no unsaved changes.
        if (m_frame) {
            m_document->SetModifiedFlag(false);
            m_frame->close();
        }
        m_frame.reset();
        AppTest::TearDown();
    }

    // The frame holds the dialogs by reference. Members are destroyed in reverse order, so the
    // frame goes before the document and the dialogs it uses.
    ScriptedFileDialogs m_dialogs;
    std::unique_ptr<CMenuloomDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(UploadToBoard, UploadsThroughTheDialogAndCancelLeavesNothingBehind)
{
    SimulatedBoard board;
    ASSERT_TRUE(board.Start(QStringLiteral("uno"))) << board.Errors().toStdString();
    bool uploaded = false;
    bool cancelled = false;
    // The lambda runs while the upload dialog is modal. The flags it sets are captured by
    // reference and are read again after the Ctrl+U key click has returned.
    ModalDialogScript<CUploadDlg> script({ [&](CUploadDlg& dialog) {
        dialog.Upload().SetScratchFolder(
            QCoreApplication::applicationDirPath() + QStringLiteral("/live-device-cache/UploadToBoard"));
        const int uno = dialog.BoardBox()->findData(QStringLiteral("uno"));
        ASSERT_GE(uno, 0);
        dialog.BoardBox()->setCurrentIndex(uno);
        // The pseudo-terminal is typed in, as a port the list lacks.
        dialog.PortBox()->lineEdit()->selectAll();
        QTest::keyClicks(dialog.PortBox()->lineEdit(), board.Port());
        QTest::mouseClick(dialog.UploadButton(), Qt::LeftButton);
        // The first upload can include a cold core build, so the wait allows kUploadMs (four
        // minutes).
        uploaded = QTest::qWaitFor([&] { return dialog.MessageLabel()->text().startsWith(QStringLiteral("Done in")); },
            kUploadMs);
        EXPECT_TRUE(uploaded) << dialog.MessageLabel()->text().toStdString()
                              << dialog.Upload().Output().toStdString();
        EXPECT_TRUE(dialog.MessageLabel()->text().contains(QStringLiteral("of 32256 bytes")));
        EXPECT_EQ(dialog.ProgressBar()->value(), 100);
        // The full output, one click away.
        QTest::mouseClick(dialog.OutputButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.OutputView()->isVisible());
        EXPECT_TRUE(dialog.OutputView()->toPlainText().contains(QStringLiteral("bytes of flash verified")));

        // Again, cancelled once avrdude runs: it and its group are gone.
        QTest::mouseClick(dialog.UploadButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return dialog.MessageLabel()->text().startsWith(QStringLiteral("Uploading to")); }, kUploadMs))
            << dialog.MessageLabel()->text().toStdString();
        // The short pause gives avrdude time to start, so a real process id exists to probe after
        // the cancel.
        QTest::qWait(1500);
        const qint64 avrdude = dialog.Upload().ProcessId();
        ASSERT_GT(avrdude, 0) << dialog.MessageLabel()->text().toStdString();
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        // The text is read straight after the click with no wait. The cancel must have finished,
        // and the button be enabled again, before the click returns.
        cancelled = dialog.MessageLabel()->text() == QStringLiteral("Upload cancelled.");
        EXPECT_TRUE(cancelled);
        EXPECT_FALSE(dialog.Upload().IsRunning());
        // Signal 0 only checks whether the process exists, and kill() returns non-zero once it is
        // gone.
        EXPECT_NE(::kill(pid_t(avrdude), 0), 0) << "avrdude is still there";
        EXPECT_TRUE(dialog.UploadButton()->isEnabled());
        // Rejecting the dialog ends its modal loop, so the Ctrl+U key click below can return.
        dialog.reject();
    } });
    // Ctrl+U opens the upload dialog, and the click blocks until the script above rejects it.
    // Opened() must then be exactly one.
    QTest::keyClick(m_frame.get(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(script.Opened(), 1);
    EXPECT_TRUE(uploaded);
    // The bootloader started what it wrote: the device's first screen.
    EXPECT_TRUE(board.WaitForOutput("starting up")) << board.Output().right(2000).toStdString();
}

} // namespace
