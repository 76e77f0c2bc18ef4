// mlsim as a maker runs it: where it finds the board's wiring, what it
// prints, and its exit codes.
#include "mlsimrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Each pairs a design's file with the board its program is built for; the analog one is a sketch
// with no objectDefs.h.
const SimDesign kMenus { "menus_buttons.json", kSimUno };
const SimDesign kEncoder { "encoder_20x4.json", kSimUno };
const SimDesign kHalfStep { "halfstep.json", kSimMega };
const SimDesign kAnalog { "analog_follower.ino", kSimUno };

class SimCommandLine : public testing::Test {
protected:
    void SetUp() override
    {
        // Every test here needs the mlsim program, so when it cannot run, each test is skipped
        // with the reason rather than failed.
        if (const std::string reason = MlsimUnavailable(); !reason.empty())
            GTEST_SKIP() << reason;
    }

    /// The design's program; fails the test when it cannot be built.
    std::string Elf(const SimDesign& design)
    {
        // An empty elf path means the build failed, and problem says why. EXPECT rather than
        // ASSERT because gtest's ASSERT only works in functions returning void.
        const SketchBuild::Firmware& firmware = SimFirmware(design);
        EXPECT_FALSE(firmware.elf.empty()) << firmware.problem;
        return firmware.elf;
    }

    /// A script file in the test's own folder.
    std::string Script(const std::string& text)
    {
        // Every call uses the same file name, so mlsim's messages begin with "script.mlsim:" and
        // the line number, which the tests look for.
        const QString path = m_dir.filePath(QStringLiteral("script.mlsim"));
        EXPECT_TRUE(WriteFileBytes(path, text));
        return path.toStdString();
    }

    // A fresh temporary folder for each test, which QTemporaryDir removes when the fixture goes.
    QTemporaryDir m_dir;
};

TEST_F(SimCommandLine, HelpSaysWhereTheWiringComesFrom)
{
    const RunResult run = RunMlsimProcess({ "--help" });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("--defs"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("sketch/objectDefs.h"), std::string::npos) << run.out;
}

TEST_F(SimCommandLine, WithoutAScriptItRunsAWhileAndDumpsTheDisplay)
{
    // With no script, stdout holds only the framed 16 x 2 display.
    const RunResult run = RunMlsimProcess({ Elf(kMenus), "--mcu", "atmega328p" });
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "+----------------+\n|Main         1/8|\n|<Screens>       |\n+----------------+\n");
}

TEST_F(SimCommandLine, FailedExpectPrintsTheDisplayAndExitsWithOne)
{
    // "wait 300" lets the menu come up first. The failure message shows the expected text padded
    // to 16 columns: "<Code chain>" has 12 characters, so 4 spaces follow.
    const RunResult run = RunMlsimProcess(
        { Elf(kMenus), "--mcu", "atmega328p", "--script", Script("wait 300\nexpect 1 \"<Code chain>\"\n") });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("script.mlsim:2: expect 1 \"<Code chain>    \" failed"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("+----------------+\n|Main         1/8|\n|<Screens>       |\n+----------------+\n"),
        std::string::npos)
        << run.out;
}

TEST_F(SimCommandLine, FailedSerialExpectShowsWhatWasSent)
{
    const RunResult run = RunMlsimProcess({ Elf(kMenus), "--mcu", "atmega328p", "--script",
        Script("wait 300\nexpect-serial \"bootSecond;\"\nexpect-serial \"bootFirst;\"\n") });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("script.mlsim:3: expect-serial \"bootFirst;\" failed"), std::string::npos) << run.out;
}

// The menu after power-on: the display was cleared, so only the cells
// that are not blank were written, "Main", "1/8" and "<Screens>", with a
// cursor move to the page counter and one to the second row.
TEST_F(SimCommandLine, FailedWritesExpectSaysWhatTheDisplayTook)
{
    const RunResult run = RunMlsimProcess(
        { Elf(kMenus), "--mcu", "atmega328p", "--script", Script("wait 300\nexpect-writes 16 2\nexpect-writes 1\n") });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("script.mlsim:3: expect-writes 1 failed at "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" ms\n  the display took 0 characters and 0 cursor moves\nthe display shows:\n"),
        std::string::npos)
        << run.out;
}

// Nothing keeps the buttons unread long on the menu after power-on, but
// never is longer than no time at all.
TEST_F(SimCommandLine, FailedGapExpectSaysHowLongTheButtonsWentUnread)
{
    const RunResult run = RunMlsimProcess({ Elf(kMenus), "--mcu", "atmega328p", "--script",
        Script("wait 300\nexpect-gap 100\nwait 50\nexpect-gap 0\n") });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("script.mlsim:4: expect-gap 0 failed at "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" ms\n  the button pins went unread for "), std::string::npos) << run.out;
}

struct PinFailureCase {
    const char* name;
    const char* script;
    /// The failed step as printed, and what the pin was doing.
    const char* step;
    const char* seen;

    friend void PrintTo(const PinFailureCase& c, std::ostream* out) { *out << c.name; }
};

// Deriving from SimCommandLine gives the parameterised tests the same skip in SetUp and the same
// Elf and Script helpers.
class SimExpectPinFailure : public SimCommandLine, public testing::WithParamInterface<PinFailureCase> { };

// Pin 13 is HIGH and A1 LOW while A0 reads above half scale; pin 7 is an
// input with its pull-up on, pin 8 one without.
TEST_P(SimExpectPinFailure, SaysWhatThePinDoesAndExitsWithOne)
{
    const PinFailureCase& c = GetParam();
    const RunResult run = RunMlsimProcess({ Elf(kAnalog), "--mcu", "atmega328p", "--script", Script(c.script) });
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.out.find(c.step), std::string::npos) << run.out;
    // After "failed at" and the time in ms comes the pin's state, indented two spaces, then the
    // display.
    EXPECT_NE(run.out.find(std::string(" ms\n  ") + c.seen + "\nthe display shows:\n"), std::string::npos) << run.out;
}

// With no analog step A0 is not above half scale, so pin 13 is LOW; 3 V on A0 is above half of 5
// V, which leaves A1 LOW. An input counts as undriven whether or not its pull-up is on, so neither
// HIGH nor LOW holds for it.
INSTANTIATE_TEST_SUITE_P(Pins, SimExpectPinFailure,
    testing::Values(PinFailureCase { "OutputAtTheOtherLevel", "wait 50\nexpect-pin 13 HIGH\n",
                        "script.mlsim:2: expect-pin 13 HIGH failed at ", "pin 13 is LOW" },
        PinFailureCase { "AnalogNameOfAnOutput", "analog A0 3\nwait 50\nexpect-pin A1 HIGH\n",
            "script.mlsim:3: expect-pin A1 HIGH failed at ", "pin A1 is LOW" },
        PinFailureCase { "InputWithItsPullUpIsNotHigh", "wait 50\nexpect-pin 7 HIGH\n",
            "script.mlsim:2: expect-pin 7 HIGH failed at ",
            "pin 7 is an input with its pull-up on, which the program does not drive" },
        PinFailureCase { "InputLeftAloneIsNotLow", "wait 50\nexpect-pin 8 LOW\n",
            "script.mlsim:2: expect-pin 8 LOW failed at ", "pin 8 is an input, which the program does not drive" }),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    /// {menus}, {halfstep} and {analog} stand for those designs' programs, {script}
    /// for a file with the script below, {folder} for an empty folder.
    std::vector<std::string> arguments;
    const char* script;
    const char* message;

    friend void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }
};

class SimCommandLineError : public SimCommandLine, public testing::WithParamInterface<ErrorCase> { };

TEST_P(SimCommandLineError, ExitsWithTwoAndSaysWhy)
{
    const ErrorCase& c = GetParam();
    // Placeholders are swapped for real paths, so only the cases that name a design build its
    // program.
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) {
        if (argument == "{menus}")
            arguments.push_back(Elf(kMenus));
        else if (argument == "{halfstep}")
            arguments.push_back(Elf(kHalfStep));
        else if (argument == "{analog}")
            arguments.push_back(Elf(kAnalog));
        else if (argument == "{script}")
            arguments.push_back(Script(c.script));
        else if (argument == "{folder}")
            arguments.push_back(m_dir.path().toStdString());
        else
            arguments.push_back(argument);
    }
    const RunResult run = RunMlsimProcess(arguments);
    // Exit code 2 means mlsim could not start the run; it then writes nothing to stdout and says
    // why on stderr.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
}

// Script problems such as BACK on the half-step design are caught before anything is printed to
// stdout, even when earlier lines would be fine. "--button SEL=40" goes through the same wiring
// check as objectDefs.h.
INSTANTIATE_TEST_SUITE_P(Problems, SimCommandLineError,
    testing::Values(ErrorCase { "NoMcu", { "{menus}" }, "", "--mcu is needed" },
        ErrorCase { "UnknownMcu", { "{menus}", "--mcu", "atmega8" }, "", "unknown MCU \"atmega8\"" },
        ErrorCase { "NoFirmware", { "--mcu", "atmega328p" }, "", "no firmware" },
        ErrorCase {
            "UnknownOption", { "{menus}", "--mcu", "atmega328p", "--speed", "2" }, "", "unknown option --speed" },
        ErrorCase { "UnreadableElf", { "/nonexistent/firmware.elf", "--mcu", "atmega328p" }, "", "cannot read" },
        ErrorCase { "FolderForElf", { "{folder}", "--mcu", "atmega328p" }, "", "is not a 32-bit ELF program" },
        ErrorCase { "ElfForTheOtherController", { "{menus}", "--mcu", "atmega2560" }, "",
            "was built for avr5, not for the atmega2560" },
        ErrorCase { "UnreadableScript", { "{menus}", "--mcu", "atmega328p", "--script", "/nonexistent/s.mlsim" }, "",
            "cannot read /nonexistent/s.mlsim" },
        ErrorCase { "BadScriptLine", { "{menus}", "--mcu", "atmega328p", "--script", "{script}" },
            "# comment\nwait 10\n\npres SEL\n", "script.mlsim:4: unknown step \"pres\"" },
        ErrorCase { "TriggerTheFirmwareLacks", { "{halfstep}", "--mcu", "atmega2560", "--script", "{script}" },
            "wait 10\npress NEXT\npress BACK\n", "script.mlsim:3: the firmware has no button or encoder for BACK" },
        ErrorCase { "TextWiderThanTheDisplay", { "{menus}", "--mcu", "atmega328p", "--script", "{script}" },
            "expect 0 \"seventeen letters\"\n", "script.mlsim:1: the text has 17 characters, the display 16 columns" },
        ErrorCase { "AnalogInputTheUnoLacks", { "{menus}", "--mcu", "atmega328p", "--script", "{script}" },
            "wait 10\nanalog A6 1.5\n",
            "script.mlsim:2: the atmega328p board (Uno) has no A6: its analog inputs are A0 to A5" },
        ErrorCase { "VoltsAboveTheSupply", { "{menus}", "--mcu", "atmega328p", "--script", "{script}" },
            "analog A0 7.5\n", "script.mlsim:1: analog takes volts from 0 to 5, such as 2.5, not \"7.5\"" },
        // The analog sketch has no objectDefs.h: nothing is wired.
        ErrorCase { "GapWithoutAPushButton", { "{analog}", "--mcu", "atmega328p", "--script", "{script}" },
            "wait 10\nexpect-gap 10\n", "script.mlsim:2: the firmware has no push button whose reads could be timed" },
        ErrorCase { "ButtonOnAPinTheUnoLacks", { "{menus}", "--mcu", "atmega328p", "--button", "SEL=40" }, "",
            "the SEL button is on pin 40, which the atmega328p board lacks" }),
    [](const auto& info) { return std::string(info.param.name); });

struct LookupCase {
    const char* name;
    /// Where objectDefs.h goes, relative to the ELF's folder; "" for nowhere.
    const char* header;
    std::vector<std::string> options;
    int exitCode;

    friend void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }
};

class SimHeaderLookup : public SimCommandLine, public testing::WithParamInterface<LookupCase> { };

// The encoder design's program alone in a folder, so that only the header
// the case puts there, or the options, can tell mlsim of its 20 x 4 display
// at 0x3F.
TEST_P(SimHeaderLookup, WiresTheBoardFromTheFirstHeaderFound)
{
    const LookupCase& c = GetParam();
    // The build gives both the program and its objectDefs.h; the test copies each to the place the
    // case needs.
    const SketchBuild::Firmware& firmware = SimFirmware(kEncoder);
    ASSERT_FALSE(firmware.elf.empty()) << firmware.problem;
    // The program goes alone into build/, which has a sketch/ folder, so mlsim finds no header
    // unless the case puts one there.
    const QDir dir(m_dir.filePath(QStringLiteral("build")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("sketch"))));
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("elsewhere"))));
    const QString elf = dir.filePath(QStringLiteral("ScenarioEncoder.ino.elf"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(firmware.elf), elf));
    // The header goes where the case says, relative to build/; "" leaves it out.
    if (*c.header) {
        ASSERT_TRUE(
            QFile::copy(QString::fromStdString(firmware.objectDefs), dir.filePath(QString::fromLatin1(c.header))));
    }

    // The fixture script needs the 20 x 4 display at 0x3F, so its exit code shows which wiring
    // mlsim used.
    std::vector<std::string> arguments { elf.toStdString(), "--mcu", "atmega328p", "--script",
        SimFixture("first_object_without_start_up.mlsim") };
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere/objectDefs.h"));
    for (const std::string& option : c.options) {
        // "{elsewhere}" becomes a copy of the header outside build/, so only --defs can lead mlsim
        // to it.
        if (option != "{elsewhere}") {
            arguments.push_back(option);
            continue;
        }
        ASSERT_TRUE(QFile::copy(QString::fromStdString(firmware.objectDefs), elsewhere));
        arguments.push_back(elsewhere.toStdString());
    }
    const RunResult run = RunMlsimProcess(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
}

// Options win over a header found beside the program, and with neither mlsim assumes a 16 x 2
// display at 0x27. A --defs path that cannot be read stops the run with exit code 2 even though a
// header sits beside the program.
INSTANTIATE_TEST_SUITE_P(Places, SimHeaderLookup,
    testing::Values(LookupCase { "BesideTheElf", "objectDefs.h", {}, 0 },
        LookupCase { "InTheBuildFoldersCopyOfTheSketch", "sketch/objectDefs.h", {}, 0 },
        LookupCase { "NamedByDefs", "", { "--defs", "{elsewhere}" }, 0 },
        LookupCase { "OptionsWithoutAHeader", "", { "--lcd-size", "20x4", "--lcd-addr", "0x3F" }, 0 },
        // A 16 x 2 display has no row 2 to expect.
        LookupCase { "NoHeaderMeansA16x2At0x27", "", {}, 2 },
        // Nothing answers at 0x27: the display stays blank and the expect fails.
        LookupCase { "OptionsOverrideTheHeader", "objectDefs.h", { "--lcd-addr", "0x27" }, 1 },
        LookupCase { "UnreadableDefs", "objectDefs.h", { "--defs", "/nonexistent/objectDefs.h" }, 2 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
