// Where the board's inputs are, and what a board can do for a script.
#include "boardpins.h"
#include "boardwiring.h"
#include "script.h"
#include "scriptrunner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct PinCase {
    Mcu mcu;
    int pin;
    /// "" for a pin the board lacks.
    const char* where;

    friend void PrintTo(const PinCase& c, std::ostream* out) { *out << McuName(c.mcu) << " pin " << c.pin; }
};

class SimArduinoPin : public testing::TestWithParam<PinCase> { };

TEST_P(SimArduinoPin, IsWhereTheArduinoCorePutsIt)
{
    const PinCase& c = GetParam();
    const std::optional<PortPin> where = ArduinoPin(c.mcu, c.pin);
    // Checking the first character makes the empty string mean the board lacks the pin, so
    // ArduinoPin must return nothing and there is no port to compare.
    if (!*c.where) {
        EXPECT_FALSE(where.has_value());
        return;
    }
    ASSERT_TRUE(where.has_value());
    // The port letter and bit number are joined with no separator: port 'B', bit 5 gives "B5",
    // which is Uno pin 13.
    EXPECT_EQ(std::string { where->port } + std::to_string(where->bit), c.where);
}

// The Uno runs 0 to 19 and the Mega 0 to 69; 20, 70 and -1 must be refused. The Mega's numbers do
// not follow port order (2 is E4, 4 is G5, 5 is E3), so each checked number is its own table
// entry.
INSTANTIATE_TEST_SUITE_P(Boards, SimArduinoPin,
    testing::Values(PinCase { Mcu::Atmega328p, 2, "D2" }, PinCase { Mcu::Atmega328p, 7, "D7" },
        PinCase { Mcu::Atmega328p, 8, "B0" }, PinCase { Mcu::Atmega328p, 13, "B5" },
        PinCase { Mcu::Atmega328p, 19, "C5" }, PinCase { Mcu::Atmega328p, 20, "" }, PinCase { Mcu::Atmega328p, -1, "" },
        PinCase { Mcu::Atmega2560, 2, "E4" }, PinCase { Mcu::Atmega2560, 3, "E5" },
        PinCase { Mcu::Atmega2560, 4, "G5" }, PinCase { Mcu::Atmega2560, 5, "E3" },
        PinCase { Mcu::Atmega2560, 9, "H6" }, PinCase { Mcu::Atmega2560, 12, "B6" },
        PinCase { Mcu::Atmega2560, 37, "C0" }, PinCase { Mcu::Atmega2560, 53, "B0" },
        PinCase { Mcu::Atmega2560, 54, "F0" }, PinCase { Mcu::Atmega2560, 69, "K7" },
        PinCase { Mcu::Atmega2560, 70, "" }));

// A pin as a script writes it, a bare number or an analog name, and the Arduino number it stands
// for on that board.
struct NamedPinCase {
    Mcu mcu;
    const char* name;
    /// The Arduino pin number; -1 for a pin the board lacks.
    int pin;

    friend void PrintTo(const NamedPinCase& c, std::ostream* out) { *out << McuName(c.mcu) << " " << c.name; }
};

class SimNamedPin : public testing::TestWithParam<NamedPinCase> { };

TEST_P(SimNamedPin, StandsForTheBoardsPinNumber)
{
    const NamedPinCase& c = GetParam();
    // Every name in these cases must parse, even "A6" which the Uno lacks: parsing knows no board,
    // and only the next two checks ask the board.
    const std::optional<PinName> name = LiveProtocol::PinFromName(c.name);
    ASSERT_TRUE(name.has_value());
    // value_or(-1) turns "the board has no such pin" into -1, so one comparison covers pins the
    // board has and pins it lacks.
    EXPECT_EQ(ArduinoPinNumber(c.mcu, *name).value_or(-1), c.pin);
    // CheckPinFor gives an empty message exactly when ArduinoPinNumber finds the pin, so the two
    // must agree on every case.
    EXPECT_EQ(CheckPinFor(*name, c.mcu).empty(), c.pin >= 0);
}

// Analog inputs follow the digital pins, 14 on the Uno and 54 on the Mega;
// the DIP Uno brings out only A0 to A5.
INSTANTIATE_TEST_SUITE_P(Boards, SimNamedPin,
    testing::Values(NamedPinCase { Mcu::Atmega328p, "13", 13 }, NamedPinCase { Mcu::Atmega328p, "19", 19 },
        NamedPinCase { Mcu::Atmega328p, "20", -1 }, NamedPinCase { Mcu::Atmega328p, "A0", 14 },
        NamedPinCase { Mcu::Atmega328p, "a5", 19 }, NamedPinCase { Mcu::Atmega328p, "A6", -1 },
        NamedPinCase { Mcu::Atmega328p, "A7", -1 }, NamedPinCase { Mcu::Atmega2560, "A0", 54 },
        NamedPinCase { Mcu::Atmega2560, "A8", 62 }, NamedPinCase { Mcu::Atmega2560, "A15", 69 },
        NamedPinCase { Mcu::Atmega2560, "69", 69 }));

TEST(SimPinName, RefusesWhatNoBoardHas)
{
    // These are refused before any board is chosen: A16 and 70 are past the Mega's A15 and 69,
    // "D13" is a port name, and the rest are not whole pin numbers or are missing digits, have
    // extra text or are negative.
    for (const char* word : { "A16", "70", "D13", "A", "", "-1", "1.5", "A1x", "100" })
        EXPECT_FALSE(LiveProtocol::PinFromName(word).has_value()) << word;
    // PinFromName accepts lower case, and PinLabel writes the name back in upper case.
    EXPECT_EQ(LiveProtocol::PinLabel(*LiveProtocol::PinFromName("a3")), "A3");
}

TEST(SimPinName, MissingPinNamesTheBoardAndWhatItHas)
{
    // PinName { true, 6 } is analog A6 and { false, 20 } is plain pin 20. Each message names the
    // controller and board, then the range the board does have.
    EXPECT_EQ(CheckPinFor(PinName { true, 6 }, Mcu::Atmega328p),
        "the atmega328p board (Uno) has no A6: its analog inputs are A0 to A5");
    EXPECT_EQ(CheckPinFor(PinName { false, 20 }, Mcu::Atmega328p),
        "the atmega328p board (Uno) has no pin 20: its pins are 0 to 19 (A0 to A5 are 14 to 19)");
}

TEST(SimMcu, NamesReadBack)
{
    // Matching is exact: the capitalised spelling and the board's nickname are both refused.
    EXPECT_EQ(McuFromName("atmega328p"), Mcu::Atmega328p);
    EXPECT_EQ(McuFromName("atmega2560"), Mcu::Atmega2560);
    EXPECT_FALSE(McuFromName("ATmega328P").has_value());
    EXPECT_FALSE(McuFromName("uno").has_value());
}

// The four pins go in SEL, NEXT, PREV, BACK order; -1 leaves that button unwired.
CBoardWiring Buttons(int sel, int next, int prev, int back)
{
    CBoardWiring wiring;
    wiring.buttonPins = { sel, next, prev, back };
    return wiring;
}

// An empty message means the wiring fits. Pin 40 fits the Mega but not the Uno; two buttons on one
// pin, or a button on a pin the encoder uses, are refused too.
TEST(SimBoardWiring, BoardMustCarryEveryInput)
{
    EXPECT_EQ(CheckWiringFor(Buttons(8, 5, 6, 12), Mcu::Atmega328p), "");
    EXPECT_EQ(CheckWiringFor(Buttons(40, -1, -1, -1), Mcu::Atmega2560), "");
    EXPECT_EQ(CheckWiringFor(Buttons(40, -1, -1, -1), Mcu::Atmega328p),
        "the SEL button is on pin 40, which the atmega328p board lacks");
    EXPECT_EQ(
        CheckWiringFor(Buttons(5, 5, -1, -1), Mcu::Atmega328p), "the NEXT button shares pin 5 with the SEL button");
    CBoardWiring encoder = Buttons(4, -1, -1, 3);
    encoder.hasEncoder = true;
    // With an encoder fitted, pin 3 belongs to it, so BACK on 3 clashes.
    EXPECT_EQ(CheckWiringFor(encoder, Mcu::Atmega328p), "the BACK button shares pin 3 with the encoder");
}

// The expected message goes with the line CheckScript blames, counted from 1, or 0 when the board
// can run the script; mcu defaults to the Uno.
struct CheckCase {
    const char* name;
    const char* script;
    bool encoder;
    /// "" when the board can run it.
    const char* message;
    int line;
    Mcu mcu = Mcu::Atmega328p;

    friend void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }
};

class SimScriptCheck : public testing::TestWithParam<CheckCase> { };

// A 16 x 2 board with SEL and BACK buttons, and an encoder where the case
// says.
TEST_P(SimScriptCheck, RefusesWhatTheBoardCannotDo)
{
    const CheckCase& c = GetParam();
    // SEL is on 4 and BACK on 7, with NEXT and PREV unwired, so NEXT and PREV can only come from
    // the encoder.
    CBoardWiring wiring = Buttons(4, -1, -1, 7);
    wiring.hasEncoder = c.encoder;
    const CScript script = ParseScript(c.script);
    // The script must parse cleanly, so any message here comes from the board's limits and not
    // from the script's syntax.
    ASSERT_EQ(script.error, "");
    // Starting at -1 shows that CheckScript writes the line even when it finds nothing, setting it
    // to 0.
    int line = -1;
    EXPECT_EQ(CheckScript(script.steps, wiring, c.mcu, line), c.message);
    EXPECT_EQ(line, c.line);
}

INSTANTIATE_TEST_SUITE_P(Scripts, SimScriptCheck,
    testing::Values(
        CheckCase { "EverythingWired", "press SEL\npress BACK\nexpect 1 \"sixteen letters!\"", false, "", 0 },
        CheckCase { "NextWithoutButtonOrEncoder", "wait 10\npress NEXT", false,
            "the firmware has no button or encoder for NEXT", 2 },
        CheckCase { "NextAndPrevThroughTheEncoder", "press NEXT\npress PREV\nturn -2", true, "", 0 },
        CheckCase { "TurnWithoutEncoder", "turn +1", false, "the firmware has no rotary encoder", 1 },
        CheckCase { "RowTheDisplayLacks", "dump\nexpect 2 \"\"", false,
            "row 2 is beyond the display's 2 rows (they count from 0)", 2 },
        CheckCase { "TextWiderThanTheDisplay", "expect 0 \"seventeen letters\"", false,
            "the text has 17 characters, the display 16 columns", 1 },
        CheckCase { "AnalogInputTheUnoLacks", "analog A5 1\nanalog A6 1", false,
            "the atmega328p board (Uno) has no A6: its analog inputs are A0 to A5", 2 },
        CheckCase { "PinTheUnoLacks", "expect-pin A5 LOW\nexpect-pin 20 HIGH", false,
            "the atmega328p board (Uno) has no pin 20: its pins are 0 to 19 (A0 to A5 are 14 to 19)", 2 },
        CheckCase { "AnalogNameTheUnoLacksForExpectPin", "expect-pin A7 LOW", false,
            "the atmega328p board (Uno) has no A7: its analog inputs are A0 to A5", 1 },
        CheckCase { "SecondBankOnTheMega", "analog A8 1\nanalog A15 5\nexpect-pin 69 LOW\nexpect-pin A15 HIGH", false,
            "", 0, Mcu::Atmega2560 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimDump, FramesEachRowBetweenBars)
{
    // A row of 8 characters gets 8 dashes between the + corners above and below, and a | on each
    // side.
    EXPECT_EQ(FramedRows({ "Main 1/2", "<One>   " }), "+--------+\n|Main 1/2|\n|<One>   |\n+--------+\n");
}

} // namespace
