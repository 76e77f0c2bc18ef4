// A board fresh from the shop in mlsim, programmed by the real avrdude
// through its pseudo-terminal, as a maker's upload reaches a real one.
#include "mlsimrun.h"
#include "simulatedboard.h"

#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/projectfile.h"

#include <QStandardPaths>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

struct FreshCase {
    const char* board;
    const char* mcu;
    const char* fqbn;
    const char* protocol;
    const char* speed;
};

class FreshBoardUpload : public testing::TestWithParam<FreshCase> {};

TEST_P(FreshBoardUpload, AvrdudeProgramsTheBootloaderWhichStartsTheFirmware)
{
    const FreshCase& c = GetParam();
    if (const std::string why = MlsimUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    const QString avrdude = QStandardPaths::findExecutable(QStringLiteral("avrdude"));
    if (avrdude.isEmpty())
        GTEST_SKIP() << "avrdude is not installed";

    CProjectSettings settings;
    CDesignGraph design;
    ASSERT_TRUE(LoadProjectFile(QStringLiteral(MENULOOM_EXAMPLES "/Thermostat.mlproj"), settings, design).Ok());
    const SketchBuild::Firmware& firmware
        = SketchBuild::CachedFirmware(std::string("example-Thermostat-") + c.mcu, DesignToJson(settings, design), c.fqbn);
    ASSERT_FALSE(firmware.elf.empty()) << firmware.problem;

    SimulatedBoard board;
    ASSERT_TRUE(board.Start(QString::fromLatin1(c.board), QString::fromStdString(firmware.objectDefs)))
        << board.Errors().toStdString();
    // The blank flash shows nothing: the bootloader alone runs.
    EXPECT_FALSE(board.WaitForOutput("starting up", 300));

    const RunResult upload = RunProgram(avrdude,
        { QStringLiteral("-C/etc/avrdude.conf"), QStringLiteral("-p") + QLatin1String(c.mcu),
            QStringLiteral("-c") + QLatin1String(c.protocol), QStringLiteral("-P") + board.Port(),
            QStringLiteral("-b") + QLatin1String(c.speed), QStringLiteral("-D"),
            QStringLiteral("-Uflash:w:") + QString::fromStdString(firmware.elf) + QStringLiteral(":e") });
    ASSERT_EQ(upload.exitCode, 0) << upload.err;
    EXPECT_NE(upload.err.find("bytes of flash verified"), std::string::npos) << upload.err;
    // The bootloader hands over to the program, which draws its first screen.
    EXPECT_TRUE(board.WaitForOutput("starting up")) << board.Output().right(2000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Boards, FreshBoardUpload,
    testing::Values(FreshCase { "uno", "atmega328p", SketchBuild::kUno, "arduino", "115200" },
        FreshCase { "nano-old", "atmega328p", SketchBuild::kUno, "arduino", "57600" }),
    [](const testing::TestParamInfo<FreshCase>& info) { std::string name = info.param.board; std::replace(name.begin(), name.end(), '-', '_'); return name; });

// mlgen upload builds the design and uploads it as the designer does.
TEST(MlgenUpload, BuildsAndUploadsToTheSimulatedBoard)
{
    if (const std::string why = MlsimUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    if (QStandardPaths::findExecutable(QStringLiteral("avrdude")).isEmpty())
        GTEST_SKIP() << "avrdude is not installed";
    const QString project = QStringLiteral(MENULOOM_EXAMPLES "/Thermostat.mlproj");
    const auto upload = [&](const char* board, const QString& port) {
        // avrdude tries ten times before it gives up on a board out of sync.
        return RunProgram(QStringLiteral(MLGEN_PATH),
            { QStringLiteral("upload"), project, QStringLiteral("--board"), QLatin1String(board),
                QStringLiteral("--port"), port },
            QProcessEnvironment::systemEnvironment(), 300000);
    };

    SimulatedBoard uno;
    ASSERT_TRUE(uno.Start(QStringLiteral("uno"))) << uno.Errors().toStdString();
    const RunResult done = upload("uno", uno.Port());
    ASSERT_EQ(done.exitCode, 0) << done.out << done.err;
    EXPECT_NE(done.out.find("Uploaded to the Arduino UNO in"), std::string::npos) << done.out;
    EXPECT_NE(done.out.find("Flash: "), std::string::npos) << done.out;
    EXPECT_NE(done.out.find("100%"), std::string::npos) << done.out;
    EXPECT_TRUE(uno.WaitForOutput("starting up")) << uno.Output().right(2000).toStdString();

    // The Uno's settings against a Nano with the old bootloader, which talks
    // at half the speed: the advice names the other board.
    SimulatedBoard oldNano;
    ASSERT_TRUE(oldNano.Start(QStringLiteral("nano-old"))) << oldNano.Errors().toStdString();
    const RunResult wrong = upload("uno", oldNano.Port());
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.err.find("(not in sync)"), std::string::npos) << wrong.err;
    EXPECT_NE(wrong.err.find("the Arduino Nano with the old bootloader"), std::string::npos) << wrong.err;

    const RunResult missing = upload("uno", QStringLiteral("/dev/ttyACM-none"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("There is no serial port /dev/ttyACM-none"), std::string::npos) << missing.err;
}

} // namespace
