// Generated designs built for the Uno and the Mega and run in mlsim, each
// with a script of tests/fixtures/sim that checks every display row after
// each step; a small sketch whose pins follow its analog inputs; and a
// hand-written thermostat in the generated shape. Eight builds serve every
// scenario.
#include "mlsimrun.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Buttons for every trigger, a start-up block, menus of every selection
// type, momentary and periodic screens, code blocks that write to Serial.
const SimDesign kMenusUno { "menus_buttons.json", kSimUno };
const SimDesign kMenusMega { "menus_buttons.json", kSimMega };
// 20 x 4 at 0x3F, one click per pulse, a BACK button, no start-up block.
const SimDesign kEncoderUno { "encoder_20x4.json", kSimUno };
// Two clicks per pulse and an unlinked start-up block, on the Mega.
const SimDesign kHalfStepMega { "halfstep.json", kSimMega };
// Outputs that follow analog inputs, A8 among them on the Mega.
const SimDesign kAnalogUno { "analog_follower.ino", kSimUno };
const SimDesign kAnalogMega { "analog_follower.ino", kSimMega };
// A hand-written sketch in the generated shape: screens with fields, a
// relay switched from ML_Background, an encoder.
const SimDesign kThermostatUno { "thermostat", kSimUno };
const SimDesign kThermostatMega { "thermostat", kSimMega };
// 20 x 4, an encoder and a BACK button; a code block of 2 s, a counter
// screen that shows itself again, an ML_Background that can take 15 s, and
// two screens that differ in every cell.
const SimDesign kBenchUno { "bench_20x4.json", kSimUno };
// The runtime's value items, saved ones among them (tests/fixtures/firmware).
const SimDesign kValuesUno { "../firmware/values", kSimUno };

struct Scenario {
    const char* name;
    const SimDesign* design;
    const char* script;
    std::vector<std::string> options;

    friend void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }
};

class SimScenario : public testing::TestWithParam<Scenario> {
protected:
    void SetUp() override
    {
        if (const std::string reason = MlsimUnavailable(); !reason.empty())
            GTEST_SKIP() << reason;
    }
};

void WriteText(const std::string& path, const std::string& text)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), qint64(text.size()));
}

/// The simulated seconds of mlsim's closing line ("... 6.70 s simulated ...").
double SimulatedSeconds(const std::string& out)
{
    const size_t at = out.rfind(" s simulated");
    if (at == std::string::npos)
        return -1;
    const size_t start = out.rfind(' ', at - 1);
    return std::atof(out.substr(start + 1, at - start - 1).c_str());
}

TEST_P(SimScenario, PassesEveryStep)
{
    const Scenario& scenario = GetParam();
    const SketchBuild::Firmware& firmware = SimFirmware(*scenario.design);
    ASSERT_FALSE(firmware.elf.empty()) << firmware.problem;
    std::vector<std::string> arguments { firmware.elf, "--mcu", scenario.design->board.mcu, "--script",
        SimFixture(scenario.script) };
    arguments.insert(arguments.end(), scenario.options.begin(), scenario.options.end());

    const auto started = std::chrono::steady_clock::now();
    const RunResult run = RunMlsimProcess(arguments);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // Also no warning that the display was driven faster than it can go.
    EXPECT_EQ(run.err, "");
    std::printf("[ scenario ] %s: %.2f s simulated, %.2f s wall\n", scenario.name, SimulatedSeconds(run.out), wall);
}

INSTANTIATE_TEST_SUITE_P(Scripts, SimScenario,
    testing::Values(Scenario { "StartUpBlockRunsItsChainBeforeTheMenu", &kMenusUno, "start_up_block.mlsim", {} },
        Scenario { "FirstObjectWithoutStartUpBlock", &kEncoderUno, "first_object_without_start_up.mlsim", {} },
        Scenario { "ScreenLinksDirectAndThroughCode", &kMenusUno, "screen_links.mlsim", {} },
        Scenario { "MenuNavigationPagingMarkersAndExit", &kMenusUno, "menu_navigation.mlsim", {} },
        Scenario { "EncoderOneClickAndSwitchOn20x4", &kEncoderUno, "encoder_one_click.mlsim", {} },
        Scenario { "EncoderTwoClicksOnTheMega", &kHalfStepMega, "encoder_two_clicks.mlsim", {} },
        Scenario { "EncoderReverseOption", &kHalfStepMega, "encoder_reversed.mlsim", { "--encoder-reverse" } },
        Scenario { "ButtonsOnMegaPins", &kMenusMega, "mega_buttons.mlsim", {} },
        Scenario { "MomentaryScreenMovesOnAfterItsTime", &kMenusUno, "momentary_screen.mlsim", {} },
        Scenario { "PeriodicScreenIsRedrawnEverySecond", &kMenusUno, "periodic_refresh.mlsim", {} },
        Scenario { "AnalogInputDrivesPinsOnTheUno", &kAnalogUno, "analog_follower_uno.mlsim", {} },
        Scenario { "BothAdcBanksOnTheMega", &kAnalogMega, "analog_follower_mega.mlsim", {} },
        Scenario { "LiveFieldsAndABackgroundRelayOnTheUno", &kThermostatUno, "thermostat.mlsim", {} },
        Scenario { "LiveFieldsAndABackgroundRelayOnTheMega", &kThermostatMega, "thermostat.mlsim", {} },
        Scenario { "MissingDisplayDoesNotStopTheSketch", &kThermostatUno, "thermostat_without_display.mlsim",
            { "--lcd-addr", "0x3F" } }),
    [](const auto& info) { return std::string(info.param.name); });

// What a bench does to the display and its bus, and slow code of the
// maker's: the device keeps working.
INSTANTIATE_TEST_SUITE_P(Faults, SimScenario,
    testing::Values(Scenario { "DisplayAbsentAtPowerOnShowsOnceItAnswers", &kThermostatUno,
                        "display_absent_at_power_on.mlsim", {} },
        Scenario { "RefusedBytesAreTriedAgainAboutOnceASecond", &kThermostatUno, "display_refuses_a_byte.mlsim", {} },
        Scenario {
            "PowerCycledControllerIsSetUpAgainWithinFiveSeconds", &kThermostatUno, "display_power_cycled.mlsim", {} },
        Scenario { "DisplayUnpluggedAMomentComesBack", &kThermostatUno, "display_unplugged_a_moment.mlsim", {} },
        Scenario { "SdaHeldAtPowerOnIsClearedOnTheUno", &kThermostatUno, "sda_held_at_power_on.mlsim", {} },
        Scenario { "SdaHeldAtPowerOnIsClearedOnTheMega", &kThermostatMega, "sda_held_at_power_on.mlsim", {} },
        Scenario { "InputDuringASlowCodeBlockIsDropped", &kBenchUno, "slow_code_drops_input.mlsim", {} },
        Scenario { "EncoderStepsStopAtTheirLimit", &kBenchUno, "encoder_steps_saturate.mlsim", {} },
        Scenario { "ScreenShownAgainSendsOnlyWhatChanged", &kBenchUno, "reshown_screen_sends_changes.mlsim", {} },
        Scenario { "ButtonsAreReadWhileAFullScreenIsSent", &kBenchUno, "redraws_keep_buttons_read.mlsim", {} }),
    [](const auto& info) { return std::string(info.param.name); });

// The board's EEPROM across power cycles, an erase and a cut.
INSTANTIATE_TEST_SUITE_P(Eeprom, SimScenario,
    testing::Values(Scenario { "SavedSettingsSurviveAPowerCycle", &kValuesUno, "saved_settings.mlsim", {} },
        Scenario { "APowerCutDuringASaveLosesNothingElse", &kValuesUno, "power_cut_during_save.mlsim", {} }),
    [](const auto& info) { return std::string(info.param.name); });

// --eeprom keeps the EEPROM in a file between runs, as a board keeps it
// between power-ons; a file bigger than the board's EEPROM is refused.
TEST(SimEepromFile, KeepsTheSettingsBetweenRuns)
{
    if (const std::string reason = MlsimUnavailable(); !reason.empty())
        GTEST_SKIP() << reason;
    const SketchBuild::Firmware& firmware = SimFirmware(kValuesUno);
    ASSERT_FALSE(firmware.elf.empty()) << firmware.problem;
    QTemporaryDir folder;
    const std::string eeprom = folder.filePath(QStringLiteral("board.eeprom")).toStdString();
    const std::string set = folder.filePath(QStringLiteral("set.mlsim")).toStdString();
    const std::string check = folder.filePath(QStringLiteral("check.mlsim")).toStdString();
    WriteText(set, "wait 300\npress SEL\npress SEL\nturn +3\npress SEL\n");
    WriteText(check, "wait 300\nexpect 1 \"  23   0   0\"\n");
    const std::vector<std::string> base { firmware.elf, "--mcu", "atmega328p", "--eeprom", eeprom, "--script" };

    // The first run creates the file, as a new board's EEPROM.
    std::vector<std::string> arguments = base;
    arguments.push_back(set);
    RunResult run = RunMlsimProcess(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    ASSERT_EQ(QFileInfo(QString::fromStdString(eeprom)).size(), 1024);

    arguments = base;
    arguments.push_back(check);
    run = RunMlsimProcess(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;

    WriteText(eeprom, std::string(1025, '\xFF'));
    run = RunMlsimProcess(arguments);
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.err.find("more than the board's EEPROM of 1024"), std::string::npos) << run.err;
}

} // namespace
