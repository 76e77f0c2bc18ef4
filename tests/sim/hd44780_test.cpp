// The display model that mlsim and the firmware tests read the glass from.
#include "hd44780.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

/// Sends one nibble through the backpack as the runtime does: E high, E low.
void SendNibble(CHd44780& lcd, uint8_t nibble, bool data, double timeUs)
{
    const uint8_t pins = static_cast<uint8_t>(nibble << 4 | 0x08 | (data ? 0x01 : 0));
    lcd.OnExpanderOutput(pins | 0x04, timeUs);
    lcd.OnExpanderOutput(pins, timeUs);
}

void SendByte(CHd44780& lcd, uint8_t value, bool data, double& timeUs)
{
    SendNibble(lcd, value >> 4, data, timeUs);
    SendNibble(lcd, value & 0x0F, data, timeUs + 1);
    timeUs += value == 0x01 ? 2000 : 50;
}

TEST(Hd44780Model, ContinuesRowZeroInRowTwoOnTwentyByFour)
{
    CHd44780 lcd(20, 4);
    double t = 50000;
    // The reset sequence with the waits the data sheet asks for.
    const std::pair<uint8_t, double> reset[] = { { 0x3, 4500 }, { 0x3, 150 }, { 0x3, 150 }, { 0x2, 50 } };
    for (const auto& [nibble, wait] : reset) {
        SendNibble(lcd, nibble, false, t);
        t += wait;
    }
    for (const uint8_t instruction : { 0x28, 0x0C, 0x01, 0x06, 0x80 | 0x13 })
        SendByte(lcd, instruction, false, t);
    for (const char c : std::string("AB"))
        SendByte(lcd, uint8_t(c), true, t);
    EXPECT_TRUE(lcd.ResetSequenceSeen());
    EXPECT_TRUE(lcd.TwoLineMode());
    EXPECT_EQ(lcd.Rows()[0].back(), 'A');
    EXPECT_EQ(lcd.Rows()[2].front(), 'B');
    EXPECT_EQ(lcd.BusyViolations(), 0);
}

// What mlsim's expect-writes counts: a redraw's cost on the bus.
TEST(Hd44780Model, CountsCharactersAndCursorMovesApart)
{
    CHd44780 lcd(16, 2);
    double t = 50000;
    for (const uint8_t nibble : { 0x3, 0x3, 0x3, 0x2 }) {
        SendNibble(lcd, nibble, false, t);
        t += 5000;
    }
    for (const uint8_t instruction : { 0x28, 0x0C, 0x01, 0x06 })
        SendByte(lcd, instruction, false, t);
    EXPECT_EQ(lcd.CursorMoves(), 0) << "clear homes the cursor without a move";
    for (const uint8_t instruction : { 0x80 | 0x05, 0x80 | 0x45 })
        SendByte(lcd, instruction, false, t);
    for (const char c : std::string("xyz"))
        SendByte(lcd, uint8_t(c), true, t);
    EXPECT_EQ(lcd.CursorMoves(), 2);
    EXPECT_EQ(lcd.DataWrites(), 3);
    EXPECT_EQ(lcd.Rows()[1].substr(5, 3), "xyz");
}

// lcd.createChar: the dots go to CGRAM, the DDRAM text stays, and the
// set-DDRAM-address after it writes text again.
TEST(Hd44780Model, KeepsUserDefinedCharactersInCgram)
{
    CHd44780 lcd(16, 2);
    double t = 50000;
    for (const uint8_t nibble : { 0x3, 0x3, 0x3, 0x2 }) {
        SendNibble(lcd, nibble, false, t);
        t += 5000;
    }
    for (const uint8_t instruction : { 0x28, 0x0C, 0x01, 0x06 })
        SendByte(lcd, instruction, false, t);
    const std::string heart("\x00\x0A\x1F\x1F\x0E\x04\x00\x00", 8);
    SendByte(lcd, 0x40 | 2 * 8, false, t); // character 2
    for (const char row : heart)
        SendByte(lcd, uint8_t(row | 0xE0), true, t); // the top three bits are not dots
    SendByte(lcd, 0x80, false, t);
    SendByte(lcd, 2, true, t);
    EXPECT_EQ(lcd.UserCharacter(2), heart);
    EXPECT_EQ(lcd.UserCharacter(10), heart) << "8 to 15 show the same eight";
    EXPECT_EQ(lcd.UserCharacter(1), std::string(8, '\0'));
    EXPECT_EQ(lcd.Rows()[0], std::string(1, '\x02') + std::string(15, ' '));
    EXPECT_EQ(lcd.DataWrites(), 1) << "dot rows are no characters on the glass";
}

/// The runtime's set-up: the reset sequence, 4-bit mode on two lines, the
/// display on and cleared.
void SetUp4Bit(CHd44780& lcd, double& timeUs)
{
    for (const uint8_t nibble : { 0x3, 0x3, 0x3, 0x2 }) {
        SendNibble(lcd, nibble, false, timeUs);
        timeUs += 5000;
    }
    for (const uint8_t instruction : { 0x28, 0x0C, 0x01, 0x06 })
        SendByte(lcd, instruction, false, timeUs);
}

// A dip in the controller's supply: it starts again in 8-bit mode with
// garbage on the glass, and takes the next 4-bit byte as two of its own.
TEST(Hd44780Model, PowerCycleForgetsTheModeAndTheText)
{
    CHd44780 lcd(16, 2);
    double t = 50000;
    SetUp4Bit(lcd, t);
    SendByte(lcd, 'A', true, t);
    ASSERT_EQ(lcd.Rows()[0][0], 'A');

    lcd.PowerCycle(t, false);
    EXPECT_FALSE(lcd.FourBitMode());
    EXPECT_FALSE(lcd.TwoLineMode());
    EXPECT_FALSE(lcd.DisplayOn());
    EXPECT_EQ(lcd.Rows()[0], std::string(16, '\xFF'));
    const int writes = lcd.DataWrites();
    t += 50000;
    // 'B' (0x42) in two nibbles: two characters, 0x40 and 0x20.
    SendByte(lcd, 'B', true, t);
    EXPECT_EQ(lcd.DataWrites(), writes + 2);
    EXPECT_EQ(lcd.Rows()[0].substr(0, 3), "\x40\x20\xFF");
}

// The set-up after a power cycle must wait for the controller as after
// power-on, counted from the dip.
TEST(Hd44780Model, ResetSequenceAfterAPowerCycleIsTimedFromIt)
{
    for (const double waitedUs : { 10000.0, 45000.0 }) {
        SCOPED_TRACE(waitedUs);
        CHd44780 lcd(16, 2);
        double t = 50000;
        SetUp4Bit(lcd, t);
        lcd.PowerCycle(t, false);
        EXPECT_FALSE(lcd.ResetSequenceSeen());
        t += waitedUs;
        SetUp4Bit(lcd, t);
        SendByte(lcd, 'C', true, t);
        EXPECT_EQ(lcd.ResetSequenceSeen(), waitedUs >= 40000);
        EXPECT_TRUE(lcd.FourBitMode());
        EXPECT_EQ(lcd.Rows()[0], "C" + std::string(15, ' '));
        EXPECT_EQ(lcd.BusyViolations(), 0);
    }
}

TEST(Hd44780Model, CountsWhatARealControllerWouldMiss)
{
    CHd44780 lcd(16, 2);
    // The reset sequence starts before the controller is up, then 4-bit
    // instructions follow each other too fast.
    double t = 10000;
    for (const uint8_t nibble : { 0x3, 0x3, 0x3, 0x2 }) {
        SendNibble(lcd, nibble, false, t);
        t += 5000;
    }
    SendByte(lcd, 0x01, false, t);
    t -= 1990;
    SendByte(lcd, 'x', true, t);
    EXPECT_FALSE(lcd.ResetSequenceSeen());
    EXPECT_EQ(lcd.BusyViolations(), 1);
}


// RS must settle before E rises: a write that raises E and changes RS at
// once counts; RS changed with E low first, or E raised again with RS as
// it was, does not.
TEST(Hd44780Model, CountsWritesThatChangeRsAsTheyRaiseE)
{
    CHd44780 lcd(16, 2);
    const uint8_t rs = 0x01, e = 0x04, light = 0x08;
    double t = 100000;
    const uint8_t writes[] = {
        light,              // E low, RS low
        light | rs | e,     // RS rises with E: counted
        light | rs,         // E falls
        light | rs | e,     // E again, RS as it was
        light | rs,
        light,              // RS falls with E low: settled first
        light | e,          // then E rises
        light,
    };
    for (const uint8_t pins : writes)
        lcd.OnExpanderOutput(pins, t += 100);
    EXPECT_EQ(lcd.RsChangesWithEnable(), 1);
}

} // namespace
