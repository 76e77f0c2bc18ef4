// mlsim --interactive as the designer drives it: a real process, real
// firmware, commands on its standard input and changes read from its
// standard output as they come.
#include "livemlsim.h"
#include "mlsimrun.h"

#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/graphicobject.h"
#include "model/projectfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using LiveProtocol::ButtonMove;
using LiveProtocol::Trigger;

/// Simulated time between two presses of a hand.
const double kHandPauseMs = 250;

class LiveThermostat : public testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string reason = MlsimUnavailable(); !reason.empty())
            GTEST_SKIP() << reason;
        const QString project = QStringLiteral(MENULOOM_EXAMPLES "/Thermostat.mlproj");
        const ProjectLoadResult loaded = LoadProjectFile(project, m_settings, m_design);
        ASSERT_TRUE(loaded.Ok()) << loaded.message;
        const SketchBuild::Firmware& firmware = SketchBuild::CachedFirmware(
            "example-Thermostat-atmega328p", DesignToJson(m_settings, m_design), kSimUno.fqbn);
        ASSERT_FALSE(firmware.elf.empty()) << firmware.problem;
        m_elf = firmware.elf;
        ASSERT_TRUE(m_mlsim.Start({ m_elf, "--mcu", kSimUno.mcu }));
    }

    /// The numeric id of the block with this text ID, as objectIDs.h has it.
    long long IdOf(const std::string& textId)
    {
        for (const auto& block : m_design.Blocks()) {
            if (block->m_textId == textId)
                return block->m_id;
        }
        ADD_FAILURE() << "no block " << textId;
        return -1;
    }

    /// Lets the firmware take in what it was given, as a hand pauses
    /// between presses: well past the runtime's debounce time.
    bool Settle() { return m_mlsim.Pause(kHandPauseMs); }

    bool WaitForObject(const std::string& textId)
    {
        const long long id = IdOf(textId);
        // Changes read together come in no particular order.
        if (m_mlsim.Object() == id)
            return true;
        return m_mlsim.WaitForReport(LiveProtocol::ObjectShown { id });
    }

    CProjectSettings m_settings;
    CDesignGraph m_design;
    std::string m_elf;
    LiveMlsim m_mlsim;
};

TEST_F(LiveThermostat, ReportsTheBoardThenWhatTheFirmwareShows)
{
    LiveLine first;
    ASSERT_TRUE(m_mlsim.WaitFor([](const LiveLine&) { return true; }, &first));
    ASSERT_NE(first.As<LiveProtocol::Ready>(), nullptr) << first.text;
    EXPECT_EQ(*first.As<LiveProtocol::Ready>(),
        (LiveProtocol::Ready { 16, 2, { Trigger::Sel, Trigger::Next, Trigger::Prev, Trigger::Back }, true, true }))
        << first.text;
    // Every row at power-on, before the program touched the display: the
    // garbage a real one shows.
    for (int row = 0; row < 2; ++row) {
        LiveProtocol::LcdRow lcd;
        ASSERT_TRUE(m_mlsim.WaitFor(&lcd));
        EXPECT_EQ(lcd.row, row);
        EXPECT_EQ(lcd.codes, std::string(16, '\xFF'));
    }
    ASSERT_TRUE(m_mlsim.WaitForReport(LiveProtocol::Backlight { true })) << m_mlsim.SeenText();
    ASSERT_TRUE(WaitForObject("ID_SPLASH")) << m_mlsim.SeenText();
    EXPECT_TRUE(m_mlsim.WaitForRow(0, "   Thermostat")) << m_mlsim.SeenText();
    // The splash moves on by itself, as simulated time follows the clock.
    ASSERT_TRUE(WaitForObject("ID_ROOM")) << m_mlsim.SeenText();
    EXPECT_TRUE(m_mlsim.WaitForHeartbeat());
    EXPECT_EQ(m_mlsim.Finish(), 0) << "the end of input ends the run";
}

TEST_F(LiveThermostat, ButtonsAndEncoderDriveTheMenus)
{
    ASSERT_TRUE(WaitForObject("ID_ROOM")) << m_mlsim.SeenText();
    ASSERT_TRUE(Settle()) << "the room is drawn";
    // down and up as a finger on the button: the press counts once held
    // past the debounce time.
    m_mlsim.Send(LiveProtocol::TriggerButton { ButtonMove::Down, Trigger::Sel });
    ASSERT_TRUE(m_mlsim.WaitForRow(0, "Thermostat   1/4")) << m_mlsim.SeenText();
    m_mlsim.Send(LiveProtocol::TriggerButton { ButtonMove::Up, Trigger::Sel });
    ASSERT_TRUE(WaitForObject("ID_MAIN")) << m_mlsim.SeenText();
    ASSERT_TRUE(Settle());
    m_mlsim.Send(LiveProtocol::Turn { 1 });
    ASSERT_TRUE(m_mlsim.WaitForRow(1, "<Setpoint>")) << m_mlsim.SeenText();
    m_mlsim.Send(LiveProtocol::TriggerButton { ButtonMove::Press, Trigger::Sel });
    ASSERT_TRUE(WaitForObject("ID_SETPOINT")) << m_mlsim.SeenText();
    ASSERT_TRUE(m_mlsim.WaitForRow(1, "          20.5°C")) << m_mlsim.SeenText();
    m_mlsim.Send(LiveProtocol::Turn { 3 });
    ASSERT_TRUE(m_mlsim.WaitForRow(1, "          22.0°C")) << m_mlsim.SeenText();
    // NEXT and PREV without buttons of their own turn the encoder.
    m_mlsim.Send(LiveProtocol::TriggerButton { ButtonMove::Press, Trigger::Prev });
    ASSERT_TRUE(m_mlsim.WaitForRow(1, "          21.5°C")) << m_mlsim.SeenText();
    m_mlsim.Send(LiveProtocol::Quit {});
    EXPECT_EQ(m_mlsim.Finish(), 0);
}

TEST_F(LiveThermostat, AnalogInputDrivesTheHeaterPin)
{
    ASSERT_TRUE(m_mlsim.WaitForReport(LiveProtocol::AnalogRead { 0 })) << "the sketch reads its sensor on A0\n"
                                                                       << m_mlsim.SeenText();
    ASSERT_TRUE(WaitForObject("ID_ROOM")) << m_mlsim.SeenText();
    // At 0 V the room reads far too cold and the heater is on.
    m_mlsim.Send(LiveProtocol::SetAnalog { 0, 800 });
    ASSERT_TRUE(m_mlsim.WaitForReport(LiveProtocol::PinDriven { 9, LiveProtocol::PinDrive::OutputLow }))
        << m_mlsim.SeenText();
    EXPECT_TRUE(m_mlsim.WaitForRow(0, "Room      29.6°C")) << m_mlsim.SeenText();
    m_mlsim.Send(LiveProtocol::SetAnalog { 0, 650 });
    ASSERT_TRUE(m_mlsim.WaitForReport(LiveProtocol::PinDriven { 9, LiveProtocol::PinDrive::OutputHigh }))
        << m_mlsim.SeenText();
    ASSERT_TRUE(m_mlsim.WaitForRow(0, "Room      14.5°C")) << m_mlsim.SeenText();
}

TEST_F(LiveThermostat, CommandsItCannotDoAreReportedAndChangeNothing)
{
    ASSERT_TRUE(WaitForObject("ID_ROOM")) << m_mlsim.SeenText();
    struct Case {
        const char* command;
        const char* error;
    };
    const Case cases[] = {
        { "jump", "unknown command" },
        { "press START", "not a trigger (SEL, NEXT, PREV, BACK)" },
        { "turn 0", "turn takes +N or -N detents, up to 100" },
        { "turn +x", "turn takes +N or -N detents, up to 100" },
        { "analog A9 1", "" }, // the Uno has A0 to A5
        { "analog A0 7", "" }, // beyond the supply
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        m_mlsim.SendLine(c.command);
        LiveProtocol::CommandError error;
        ASSERT_TRUE(m_mlsim.WaitFor(&error)) << m_mlsim.SeenText();
        const std::string command = std::string(": ") + c.command;
        ASSERT_GT(error.text.size(), command.size());
        EXPECT_EQ(error.text.substr(error.text.size() - command.size()), command) << "names the line";
        if (*c.error) {
            EXPECT_EQ(error.text, c.error + command);
        }
    }
    // Still running, and still answering.
    m_mlsim.SendLine("dump");
    EXPECT_TRUE(m_mlsim.WaitForRow(1, "Heat  on")) << m_mlsim.SeenText();
    m_mlsim.SendLine("quit");
    EXPECT_EQ(m_mlsim.Finish(), 0);
}

TEST(LiveMlsimSerial, ReportsSerialOutputAndPins)
{
    if (const std::string reason = MlsimUnavailable(); !reason.empty())
        GTEST_SKIP() << reason;
    const SketchBuild::Firmware& firmware = SimFirmware({ "analog_follower.ino", kSimUno });
    ASSERT_FALSE(firmware.elf.empty()) << firmware.problem;
    LiveMlsim mlsim;
    ASSERT_TRUE(mlsim.Start({ firmware.elf, "--mcu", kSimUno.mcu }));
    LiveProtocol::Ready ready;
    ASSERT_TRUE(mlsim.WaitFor(&ready));
    EXPECT_EQ(ready, (LiveProtocol::Ready { 16, 2, {}, false, false })) << "a sketch without the runtime";
    ASSERT_TRUE(mlsim.WaitForReport(LiveProtocol::PinDriven { 13, LiveProtocol::PinDrive::OutputLow }))
        << mlsim.SeenText();
    mlsim.Send(LiveProtocol::SetAnalog { 0, 4000 });
    ASSERT_TRUE(mlsim.WaitForReport(LiveProtocol::PinDriven { 13, LiveProtocol::PinDrive::OutputHigh }))
        << mlsim.SeenText();
    std::string serial;
    ASSERT_TRUE(mlsim.WaitFor([&](const LiveLine& line) {
        if (const auto* output = line.As<LiveProtocol::SerialOutput>())
            serial += output->bytes;
        return serial.find("A0=818\r\n") != std::string::npos;
    })) << mlsim.SeenText();
    EXPECT_EQ(mlsim.Finish(), 0);
}

TEST(LiveMlsimUserButton, PressesPushButtonsByPinAndReportsUserCharacters)
{
    if (const std::string reason = MlsimUnavailable(); !reason.empty())
        GTEST_SKIP() << reason;
    const SketchBuild::Firmware& firmware = SimFirmware({ "live_device.json", kSimUno });
    ASSERT_FALSE(firmware.elf.empty()) << firmware.problem;
    LiveMlsim mlsim;
    ASSERT_TRUE(mlsim.Start({ firmware.elf, "--mcu", kSimUno.mcu }));
    // The start-up code defines character 0 (a heart) through the backpack,
    // a row at a time: its lines may show it half done, the last one whole.
    const LiveProtocol::UserCharacter heart { 0, std::string("\0\x0a\x1f\x1f\x0e\x04\0\0", 8) };
    ASSERT_TRUE(mlsim.WaitForReport(heart)) << mlsim.SeenText();
    ASSERT_TRUE(mlsim.WaitForRow(0, "Near screen")) << mlsim.SeenText();

    // The handler's serial output, which may come in pieces: one more
    // press handled.
    std::string serial;
    const auto handled = [&](const LiveLine& line) {
        const auto* output = line.As<LiveProtocol::SerialOutput>();
        if (!output)
            return false;
        serial += output->bytes;
        if (serial.find("User pin 8") == std::string::npos)
            return false;
        serial.erase(0, serial.find("User pin 8") + 10);
        return true;
    };
    // Held, as the Device pane's button sends it: the runtime takes the
    // press as it goes down.
    mlsim.Send(LiveProtocol::PinButton { ButtonMove::Down, 8 });
    ASSERT_TRUE(mlsim.WaitFor(handled)) << mlsim.SeenText();
    ASSERT_TRUE(mlsim.WaitForRow(1, "\\x08 pressed")) << mlsim.SeenText();
    ASSERT_TRUE(mlsim.Pause(kHandPauseMs));
    mlsim.Send(LiveProtocol::PinButton { ButtonMove::Up, 8 });
    // press-pin presses and lets go by itself; a held button would give no
    // second press.
    ASSERT_TRUE(mlsim.Pause(kHandPauseMs));
    mlsim.Send(LiveProtocol::PinButton { ButtonMove::Press, 8 });
    ASSERT_TRUE(mlsim.WaitFor(handled)) << mlsim.SeenText();
    ASSERT_TRUE(mlsim.Pause(kHandPauseMs));
    mlsim.Send(LiveProtocol::PinButton { ButtonMove::Press, 8 });
    ASSERT_TRUE(mlsim.WaitFor(handled)) << mlsim.SeenText();
    // dump reports the defined character again.
    mlsim.Send(LiveProtocol::Dump {});
    LiveProtocol::UserCharacter dumped;
    ASSERT_TRUE(mlsim.WaitFor(&dumped));
    EXPECT_EQ(dumped, heart);

    struct Case {
        const char* command;
        const char* error;
    };
    const Case cases[] = {
        { "press-pin 9", "the firmware has no push button on pin 9" },
        { "down-pin A0", "not a pin number (such as 8)" },
        { "up-pin x", "not a pin number (such as 8)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        mlsim.SendLine(c.command);
        LiveProtocol::CommandError error;
        ASSERT_TRUE(mlsim.WaitFor(&error)) << mlsim.SeenText();
        EXPECT_EQ(error.text, std::string(c.error) + ": " + c.command);
    }
    // The SEL button's pin is a push button too.
    mlsim.Send(LiveProtocol::PinButton { ButtonMove::Press, 5 });
    EXPECT_TRUE(mlsim.WaitForRow(0, "Far screen")) << mlsim.SeenText();
    EXPECT_EQ(mlsim.Finish(), 0);
}

// The Device pane's Power Cycle and Erase EEPROM: a kept value survives the
// first, not the erase; --eeprom holds what the board kept after quit.
TEST(LiveMlsimEeprom, PowerCycleKeepsSavedSettingsAndEraseForgetsThem)
{
    if (const std::string reason = MlsimUnavailable(); !reason.empty())
        GTEST_SKIP() << reason;
    const SketchBuild::Firmware& firmware = SimFirmware({ "../firmware/values", kSimUno });
    ASSERT_FALSE(firmware.elf.empty()) << firmware.problem;
    QTemporaryDir folder;
    const QString eeprom = folder.filePath(QStringLiteral("board.eeprom"));
    LiveMlsim mlsim;
    ASSERT_TRUE(mlsim.Start({ firmware.elf, "--mcu", kSimUno.mcu, "--eeprom", eeprom.toStdString() }));
    ASSERT_TRUE(mlsim.WaitForRow(1, "  20   0   0")) << mlsim.SeenText();
    // Level to 23, kept: Home shows it after the power comes back.
    for (const char* line : { "press SEL", "press SEL", "turn +3", "press SEL" }) {
        mlsim.SendLine(line);
        ASSERT_TRUE(mlsim.Pause(kHandPauseMs));
    }
    ASSERT_TRUE(mlsim.WaitForRow(1, "[Level]      23%")) << mlsim.SeenText();
    mlsim.Send(LiveProtocol::PowerCycle {});
    ASSERT_TRUE(mlsim.WaitForRow(1, "  23   0   0")) << mlsim.SeenText();
    mlsim.Send(LiveProtocol::EraseEeprom {});
    ASSERT_TRUE(mlsim.Pause(kHandPauseMs));
    mlsim.Send(LiveProtocol::PowerCycle {});
    ASSERT_TRUE(mlsim.WaitForRow(1, "  20   0   0")) << mlsim.SeenText();
    mlsim.SendLine("quit");
    EXPECT_EQ(mlsim.Finish(), 0);
    QFile kept(eeprom);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(1024, char(0xFF)));
}

} // namespace
