// mlsim --interactive as the designer drives it: a real process, real
// firmware, commands on its standard input and changes read from its
// standard output as they come.
#include "livemlsim.h"
#include "mlsimrun.h"

#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/graphicobject.h"
#include "model/projectfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
    std::string IdOf(const std::string& textId)
    {
        for (const auto& block : m_design.Blocks()) {
            if (block->m_textId == textId)
                return std::to_string(block->m_id);
        }
        ADD_FAILURE() << "no block " << textId;
        return {};
    }

    /// Lets the firmware take in what it was given, as a hand pauses
    /// between presses: till the next heartbeat, at least the runtime's
    /// debounce time away.
    bool Settle()
    {
        return m_mlsim.WaitFor([](const LiveLine& line) { return line.kind == "time"; });
    }

    bool WaitForObject(const std::string& textId)
    {
        const std::string id = IdOf(textId);
        // Changes read together come in no particular order.
        if (m_mlsim.Latest("object") == id)
            return true;
        return m_mlsim.WaitFor([&](const LiveLine& line) { return line.kind == "object" && line.rest == id; });
    }

    CProjectSettings m_settings;
    CDesignGraph m_design;
    std::string m_elf;
    LiveMlsim m_mlsim;
};

TEST_F(LiveThermostat, ReportsTheBoardThenWhatTheFirmwareShows)
{
    LiveLine ready;
    ASSERT_TRUE(m_mlsim.WaitFor([](const LiveLine&) { return true; }, &ready));
    EXPECT_EQ(ready.kind, "ready");
    EXPECT_EQ(ready.rest, "16x2 triggers=SEL,NEXT,PREV,BACK encoder=yes object=yes");
    // Every row at power-on, before the program touched the display: the
    // garbage a real one shows.
    for (int row = 0; row < 2; ++row) {
        LiveLine lcd;
        ASSERT_TRUE(m_mlsim.WaitFor([](const LiveLine& line) { return line.kind == "lcd"; }, &lcd));
        EXPECT_EQ(lcd.row, row);
        EXPECT_EQ(lcd.rest.substr(2, 32), std::string(32, 'f'));
    }
    ASSERT_TRUE(m_mlsim.WaitFor([](const LiveLine& line) { return line.kind == "backlight" && line.rest == "on"; }))
        << m_mlsim.SeenText();
    ASSERT_TRUE(WaitForObject("ID_SPLASH")) << m_mlsim.SeenText();
    EXPECT_TRUE(m_mlsim.WaitForRow(0, "   Thermostat")) << m_mlsim.SeenText();
    // The splash moves on by itself, as simulated time follows the clock.
    ASSERT_TRUE(WaitForObject("ID_ROOM")) << m_mlsim.SeenText();
    EXPECT_TRUE(m_mlsim.WaitFor([](const LiveLine& line) { return line.kind == "time"; }));
    EXPECT_EQ(m_mlsim.Finish(), 0) << "the end of input ends the run";
}

TEST_F(LiveThermostat, ButtonsAndEncoderDriveTheMenus)
{
    ASSERT_TRUE(WaitForObject("ID_ROOM")) << m_mlsim.SeenText();
    ASSERT_TRUE(Settle()) << "the room is drawn";
    // down and up as a finger on the button: the press counts once held
    // past the debounce time.
    m_mlsim.Send("down SEL");
    ASSERT_TRUE(m_mlsim.WaitForRow(0, "Thermostat   1/4")) << m_mlsim.SeenText();
    m_mlsim.Send("up SEL");
    ASSERT_TRUE(WaitForObject("ID_MAIN")) << m_mlsim.SeenText();
    ASSERT_TRUE(Settle());
    m_mlsim.Send("turn +1");
    ASSERT_TRUE(m_mlsim.WaitForRow(1, "<Setpoint>")) << m_mlsim.SeenText();
    m_mlsim.Send("press SEL");
    ASSERT_TRUE(WaitForObject("ID_SETPOINT")) << m_mlsim.SeenText();
    ASSERT_TRUE(m_mlsim.WaitForRow(1, "          20.5°C")) << m_mlsim.SeenText();
    m_mlsim.Send("turn +3");
    ASSERT_TRUE(m_mlsim.WaitForRow(1, "          22.0°C")) << m_mlsim.SeenText();
    // NEXT and PREV without buttons of their own turn the encoder.
    m_mlsim.Send("press PREV");
    ASSERT_TRUE(m_mlsim.WaitForRow(1, "          21.5°C")) << m_mlsim.SeenText();
    m_mlsim.Send("quit");
    EXPECT_EQ(m_mlsim.Finish(), 0);
}

TEST_F(LiveThermostat, AnalogInputDrivesTheHeaterPin)
{
    ASSERT_TRUE(m_mlsim.WaitFor([](const LiveLine& line) { return line.kind == "analog-read" && line.rest == "A0"; }))
        << "the sketch reads its sensor on A0\n"
        << m_mlsim.SeenText();
    ASSERT_TRUE(WaitForObject("ID_ROOM")) << m_mlsim.SeenText();
    // At 0 V the room reads far too cold and the heater is on.
    m_mlsim.Send("analog A0 0.80");
    ASSERT_TRUE(m_mlsim.WaitFor([](const LiveLine& line) { return line.kind == "pin" && line.rest == "9 LOW"; }))
        << m_mlsim.SeenText();
    EXPECT_TRUE(m_mlsim.WaitForRow(0, "Room      29.6°C")) << m_mlsim.SeenText();
    m_mlsim.Send("analog A0 0.65");
    ASSERT_TRUE(m_mlsim.WaitFor([](const LiveLine& line) { return line.kind == "pin" && line.rest == "9 HIGH"; }))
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
        m_mlsim.Send(c.command);
        LiveLine error;
        ASSERT_TRUE(m_mlsim.WaitFor([](const LiveLine& line) { return line.kind == "error"; }, &error))
            << m_mlsim.SeenText();
        const std::string command = std::string(": ") + c.command;
        ASSERT_GT(error.rest.size(), command.size());
        EXPECT_EQ(error.rest.substr(error.rest.size() - command.size()), command) << "names the line";
        if (*c.error) {
            EXPECT_EQ(error.rest, c.error + command);
        }
    }
    // Still running, and still answering.
    m_mlsim.Send("dump");
    EXPECT_TRUE(m_mlsim.WaitForRow(1, "Heat  on")) << m_mlsim.SeenText();
    m_mlsim.Send("quit");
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
    LiveLine ready;
    ASSERT_TRUE(mlsim.WaitFor([](const LiveLine& line) { return line.kind == "ready"; }, &ready));
    EXPECT_EQ(ready.rest, "16x2 triggers=none encoder=no object=no") << "a sketch without the runtime";
    ASSERT_TRUE(mlsim.WaitFor([](const LiveLine& line) { return line.kind == "pin" && line.rest == "13 LOW"; }))
        << mlsim.SeenText();
    mlsim.Send("analog A0 4");
    ASSERT_TRUE(mlsim.WaitFor([](const LiveLine& line) { return line.kind == "pin" && line.rest == "13 HIGH"; }))
        << mlsim.SeenText();
    std::string serial;
    ASSERT_TRUE(mlsim.WaitFor([&](const LiveLine& line) {
        if (line.kind == "serial" && line.rest.size() >= 2)
            serial += line.rest.substr(1, line.rest.size() - 2);
        return serial.find("A0=818") != std::string::npos;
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
    const auto wholeHeart = [](const LiveLine& line) {
        return line.kind == "cgram" && line.rest == "0 000a1f1f0e040000";
    };
    ASSERT_TRUE(mlsim.WaitFor(wholeHeart)) << mlsim.SeenText();
    ASSERT_TRUE(mlsim.WaitForRow(0, "Near screen")) << mlsim.SeenText();

    // The handler's serial output, which may come in pieces: one more
    // press handled.
    std::string serial;
    const auto handled = [&](const LiveLine& line) {
        if (line.kind != "serial" || line.rest.size() < 2)
            return false;
        serial += line.rest.substr(1, line.rest.size() - 2);
        if (serial.find("User pin 8") == std::string::npos)
            return false;
        serial.erase(0, serial.find("User pin 8") + 10);
        return true;
    };
    // Held, as the Device pane's button sends it: the runtime takes the
    // press as it goes down.
    mlsim.Send("down-pin 8");
    ASSERT_TRUE(mlsim.WaitFor(handled)) << mlsim.SeenText();
    ASSERT_TRUE(mlsim.WaitForRow(1, "\\x08 pressed")) << mlsim.SeenText();
    ASSERT_TRUE(mlsim.WaitFor([](const LiveLine& line) { return line.kind == "time"; }));
    mlsim.Send("up-pin 8");
    // press-pin presses and lets go by itself; a held button would give no
    // second press.
    ASSERT_TRUE(mlsim.WaitFor([](const LiveLine& line) { return line.kind == "time"; }));
    mlsim.Send("press-pin 8");
    ASSERT_TRUE(mlsim.WaitFor(handled)) << mlsim.SeenText();
    ASSERT_TRUE(mlsim.WaitFor([](const LiveLine& line) { return line.kind == "time"; }));
    mlsim.Send("press-pin 8");
    ASSERT_TRUE(mlsim.WaitFor(handled)) << mlsim.SeenText();
    // dump reports the defined character again.
    mlsim.Send("dump");
    LiveLine heart;
    ASSERT_TRUE(mlsim.WaitFor([](const LiveLine& line) { return line.kind == "cgram"; }, &heart));
    EXPECT_EQ(heart.rest, "0 000a1f1f0e040000");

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
        mlsim.Send(c.command);
        LiveLine error;
        ASSERT_TRUE(mlsim.WaitFor([](const LiveLine& line) { return line.kind == "error"; }, &error))
            << mlsim.SeenText();
        EXPECT_EQ(error.rest, std::string(c.error) + ": " + c.command);
    }
    // The SEL button's pin is a push button too.
    mlsim.Send("press-pin 5");
    EXPECT_TRUE(mlsim.WaitForRow(0, "Far screen")) << mlsim.SeenText();
    EXPECT_EQ(mlsim.Finish(), 0);
}

} // namespace
