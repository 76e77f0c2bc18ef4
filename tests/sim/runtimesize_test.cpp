// What the runtime costs a thermostat-like sketch (tests/fixtures/sim/
// thermostat: two menus, three screens, two of them with a float and an int
// field, a relay switched from ML_Background, an encoder): it must leave most
// of an Uno to the maker. The programs are the scenarios' own builds.
#include "mlsimrun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

const SimDesign kThermostatUno { "thermostat", kSimUno };
const SimDesign kThermostatMega { "thermostat", kSimMega };

// 7 KB of the Uno's 32 KB, and 360 of its 2048 bytes of RAM for globals,
// the copy of the display's cells among them. The flash holds a display
// that mends itself after a glitch, buttons read during long redraws and
// float fields with exact digits.
const int kFlashBudget = 7168;
const int kRamBudget = 360;

class RuntimeSize : public testing::Test {
protected:
    void SetUp() override
    {
        if (!SketchBuild::ToolsAvailable())
            GTEST_SKIP() << "arduino-builder is not installed";
    }
};

TEST_F(RuntimeSize, ThermostatFitsItsBudgetOnTheUno)
{
    const SketchBuild::Firmware& uno = SimFirmware(kThermostatUno);
    const SketchBuild::Firmware& mega = SimFirmware(kThermostatMega);
    ASSERT_FALSE(uno.elf.empty()) << uno.problem;
    ASSERT_FALSE(mega.elf.empty()) << mega.problem;
    std::printf("[ size     ] thermostat: Uno %d bytes of flash, %d of RAM; Mega %d of flash, %d of RAM\n",
        uno.flashBytes, uno.ramBytes, mega.flashBytes, mega.ramBytes);
    RecordProperty("unoFlashBytes", uno.flashBytes);
    RecordProperty("unoRamBytes", uno.ramBytes);
    EXPECT_GT(uno.flashBytes, 0);
    EXPECT_LE(uno.flashBytes, kFlashBudget);
    EXPECT_GT(uno.ramBytes, 0);
    EXPECT_LE(uno.ramBytes, kRamBudget);
}

// The 64-bit field writers stand apart, so a sketch without a 64-bit field
// links no 64-bit division (libgcc's __udivmod64). The 32-bit one its
// integer fields need shows that the symbol table was read.
TEST_F(RuntimeSize, OnlyA64BitFieldLinks64BitDivision)
{
    const SketchBuild::Firmware& uno = SimFirmware(kThermostatUno);
    ASSERT_FALSE(uno.elf.empty()) << uno.problem;
    const std::string program = ReadFileBytes(QString::fromStdString(uno.elf));
    EXPECT_NE(program.find("__udivmodsi4"), std::string::npos);
    EXPECT_EQ(program.find("__udivmod64"), std::string::npos);
}

} // namespace
