/*
 * Tests the upload helpers by feeding them plain text: uploader output for failures and progress,
 * build output for the program's size, and the installed core's boards file for the board list.
 * The failure test is table-driven: each case's output goes to UploadFailure with one fixed port
 * and a board made from an id, and the kind, a fragment of the advice and the suggested other
 * board are compared. Progress and size are checked on short hand-made strings. The board test
 * skips when the core's boards.txt is not installed.
 */
#include "generator/boardupload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Reads a recorded uploader output from the upload fixtures; an unreadable file gives an empty
// string, which the failure test stops on with its empty-output assertion instead of testing
// nothing.
QString Fixture(const char* name)
{
    QFile file(QStringLiteral(MENULOOM_FIXTURES "/upload/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// Only id and name are set. The failure cases give every board the same name, so only the id can
// change the advice or the suggested board.
CUploadBoard Board(const char* id, const char* name)
{
    CUploadBoard board;
    board.id = QLatin1String(id);
    board.name = QLatin1String(name);
    return board;
}

// avrdude 7.1's own words: two recorded from runs against a missing port and
// the simulated old-bootloader Nano at the Uno's speed, the others as it
// prints them with the system's error text.
TEST(BoardUpload, FailuresFromTheUploadersOutputSayWhatToDo)
{
    using Kind = CUploadFailure::Kind;
    // otherBoard is the board the failure suggests trying instead, an empty string when there is
    // none; the same not-in-sync output suggests "nano-old" for "uno" and "nano" for "nano-old".
    struct Case {
        QString output;
        const char* board;
        Kind kind;
        const char* advice;
        const char* otherBoard;
    };
    const Case cases[] = {
        { Fixture("avrdude-no-port.txt"), "uno", Kind::NoPort, "Plug the board in", "" },
        { QStringLiteral("avrdude OS error: cannot open port /dev/ttyACM0: Permission denied\n"
                         "avrdude error: unable to open programmer arduino on port /dev/ttyACM0\n"),
            "uno", Kind::PermissionDenied, "log out and in again", "" },
        { QStringLiteral("avrdude OS error: cannot open port /dev/ttyUSB0: Device or resource busy\n"), "nano",
            Kind::PortBusy, "ModemManager or brltty", "" },
        { Fixture("avrdude-not-in-sync.txt"), "uno", Kind::NotInSync, "the old bootloader", "nano-old" },
        { Fixture("avrdude-not-in-sync.txt"), "nano-old", Kind::NotInSync, "with the ATmega328P", "nano" },
        { QStringLiteral("avrdude stk500v2_ReceiveMessage() error: timeout\n"
                         "avrdude stk500v2_getsync() error: timeout communicating with programmer\n"),
            "mega", Kind::NotInSync, "Check the board chosen", "" },
        { QStringLiteral("Writing | #########\navrdude OS error: ser_send(): unable to write: Input/output error\n"),
            "uno", Kind::BoardGone, "went away", "" },
        { QStringLiteral("avrdude error: stk500_paged_write(): (a) protocol error, expect=0x14, resp=0x11\n"), "uno",
            Kind::Other, "protocol error", "" },
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.output.isEmpty());
        // The port is always /dev/ttyACM0 here, even for the case whose output names /dev/ttyUSB0,
        // so the kind must come from the output's wording.
        const CUploadFailure failure = UploadFailure(c.output, QStringLiteral("/dev/ttyACM0"), Board(c.board, "board"));
        EXPECT_EQ(failure.kind, c.kind) << c.output.toStdString();
        EXPECT_TRUE(failure.message.contains(QLatin1String(c.advice))) << failure.message.toStdString();
        EXPECT_EQ(failure.otherBoard, QLatin1String(c.otherBoard)) << c.output.toStdString();
    }
}

TEST(BoardUpload, ProgressFollowsTheWritingThenTheVerifyingBar)
{
    // The head is what precedes the writing bar; each '#' after it counts as one.
    const QString head = QStringLiteral("avrdude: writing 7102 bytes flash ...\nWriting | ");
    // Output with no bar yet gives 0.
    EXPECT_EQ(UploadProgress(QStringLiteral("avrdude: AVR device initialized\n")), 0);
    // A full writing bar of 50 hashes followed by 10 hashes on the reading bar gives 60: the
    // verifying bar's hashes add onto the completed writing bar.
    EXPECT_EQ(UploadProgress(head + QString(20, QLatin1Char('#'))), 20);
    EXPECT_EQ(UploadProgress(head + QString(50, QLatin1Char('#')) + QStringLiteral(" | 100% 0.5s\n")
                  + QStringLiteral("Reading | ") + QString(10, QLatin1Char('#'))),
        60);
}

TEST(BoardUpload, ProgramSizeFromTheBuild)
{
    // The byte counts are read, not the percentages: 7102 for flash and 160 for RAM; text with
    // neither gives a flash size of -1.
    const CProgramSize size = ProgramSize(QStringLiteral(
        "Sketch uses 7102 bytes (22%) of program storage space. Maximum is 32256 bytes.\n"
        "Global variables use 160 bytes (7%) of dynamic memory, leaving 1888 bytes for local variables.\n"));
    EXPECT_EQ(size.flash, 7102);
    EXPECT_EQ(size.ram, 160);
    EXPECT_EQ(ProgramSize(QStringLiteral("nothing")).flash, -1);
}

TEST(BoardUpload, BoardsComeFromTheInstalledCore)
{
    if (!QFileInfo::exists(QStringLiteral("%1/boards.txt").arg(QLatin1String(kDebianAvrCore))))
        GTEST_SKIP() << "arduino-core-avr is not installed";
    struct Case {
        const char* id;
        const char* fqbn;
        const char* protocol;
        int speed;
        int maxFlash;
        int maxRam;
    };
    const Case cases[] = {
        { "uno", "arduino:avr:uno", "arduino", 115200, 32256, 2048 },
        { "nano", "arduino:avr:nano:cpu=atmega328", "arduino", 115200, 30720, 2048 },
        { "nano-old", "arduino:avr:nano:cpu=atmega328old", "arduino", 57600, 30720, 2048 },
        { "mega", "arduino:avr:mega:cpu=atmega2560", "wiring", 115200, 253952, 8192 },
    };
    // Exactly four boards are offered, the four checked below.
    ASSERT_EQ(UploadBoards().size(), 4);
    for (const Case& c : cases) {
        const std::optional<CUploadBoard> board = FindUploadBoard(QLatin1String(c.id));
        ASSERT_TRUE(board) << c.id;
        EXPECT_EQ(board->fqbn, QLatin1String(c.fqbn));
        EXPECT_EQ(board->protocol, QLatin1String(c.protocol));
        EXPECT_EQ(board->speed, c.speed) << c.id;
        EXPECT_EQ(board->maxFlash, c.maxFlash) << c.id;
        EXPECT_EQ(board->maxRam, c.maxRam) << c.id;
    }
    EXPECT_TRUE(FindUploadBoard(QStringLiteral("nano-old"))->name.contains(QStringLiteral("Old Bootloader")));
    EXPECT_EQ(AvrdudeConfig(), QStringLiteral("/etc/avrdude.conf"));
    // A core folder without a boards file yields no boards at all.
    EXPECT_TRUE(UploadBoards(QStringLiteral("/nonexistent")).isEmpty());
}

} // namespace
