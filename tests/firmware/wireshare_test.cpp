// A sketch that uses Wire for a device of its own while the runtime drives
// the display with its own I2C master: both must keep working, and Wire's
// settings must survive the runtime's transfers. The sketch is
// tests/fixtures/firmware/wireshare.
#include "avrsim.h"
#include "sketchbuild.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The TWI registers of the ATmega328P in the data space.
const uint16_t kTwbr = 0xB8;
const uint16_t kTwcr = 0xBC;
const uint8_t kTwie = 0x01;
const uint8_t kTwen = 0x04;
const uint8_t kTwea = 0x40;

TEST(WireBesideTheRuntime, BothReachTheirDevicesAndWireKeepsItsSettings)
{
    if (!CAvrSim::Available())
        GTEST_SKIP() << "the tests were built without simavr";
    if (!SketchBuild::ToolsAvailable())
        GTEST_SKIP() << "arduino-builder is not installed";
    const SketchBuild::Firmware& firmware = SketchBuild::CachedSketchFolder(
        "wireshare", QStringLiteral(MENULOOM_FIXTURES "/firmware/wireshare"), SketchBuild::kUno);
    ASSERT_FALSE(firmware.elf.empty()) << firmware.problem;
    CAvrSim sim;
    ASSERT_EQ(sim.Load(firmware.elf), "");
    sim.Release(4);
    CHd44780& display = sim.AttachLcd(0x27, 16, 2);
    // The sketch's own expander; only its P3, the "backlight" here, moves.
    const CHd44780& expander = sim.AttachLcd(0x20, 16, 2);

    ASSERT_TRUE(sim.RunFor(1030));
    const bool p3 = expander.Backlight();
    ASSERT_TRUE(sim.RunFor(100));
    EXPECT_NE(expander.Backlight(), p3) << "Wire's writes stopped reaching the expander";

    // A round of Wire every 100 ms: the expander acknowledged each, 0x21
    // none. The display's field follows the rounds within its 250 ms.
    const std::string& serial = sim.SerialOutput();
    const int rounds = int(serial.size() / 3);
    EXPECT_GE(rounds, 10);
    std::string expected;
    for (int i = 0; i < rounds; ++i)
        expected += "0!;";
    EXPECT_EQ(serial, expected);
    const std::vector<std::string> rows = display.Rows();
    EXPECT_EQ(rows[0], "Wire beside us  ");
    EXPECT_EQ(rows[1].substr(0, 11), "Rounds     ");
    EXPECT_GE(std::atoi(rows[1].c_str() + 11), rounds - 3) << rows[1];
    EXPECT_EQ(display.BusyViolations(), 0);

    // The 50 kHz Wire set before ML_Begin, and Wire's interrupt and slave
    // acknowledge as Wire left them.
    EXPECT_EQ(sim.DataByte(kTwbr), 152);
    EXPECT_EQ(sim.DataByte(kTwcr) & (kTwie | kTwen | kTwea), kTwie | kTwen | kTwea);
}

} // namespace
