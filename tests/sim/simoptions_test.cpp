// mlsim's command line, and how its options change the header's wiring.
#include "simoptions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Values can be given as "--mcu=atmega2560" or as "--script s.mlsim" with the value in the next
// argument. The wiring set up below stands for the header's values. Override changes only what an
// option names. "NEXT=9" gives 9 and "SEL=none" gives -1, while PREV and BACK keep -1 and 7.
// "--encoder 2" turns on both hasEncoder and encoderHalfStep.
TEST(SimOptions, BothSpellingsOfAValueAndEveryOverride)
{
    CSimOptions options;
    ASSERT_EQ(ParseSimOptions({ "fw.elf", "--mcu=atmega2560", "--script", "s.mlsim", "--defs=d/objectDefs.h",
                                  "--lcd-addr", "0x3F", "--lcd-size", "20x4", "--button", "NEXT=9", "--button",
                                  "SEL=none", "--encoder", "2", "--encoder-reverse" },
                  options),
        "");
    EXPECT_EQ(options.elf, "fw.elf");
    EXPECT_EQ(options.mcu, Mcu::Atmega2560);
    EXPECT_EQ(options.script, "s.mlsim");
    EXPECT_EQ(options.defs, "d/objectDefs.h");

    CBoardWiring wiring;
    wiring.buttonPins = { 4, -1, -1, 7 };
    options.Override(wiring);
    EXPECT_EQ(wiring.lcdAddress, 0x3F);
    EXPECT_EQ(wiring.columns, 20);
    EXPECT_EQ(wiring.rows, 4);
    EXPECT_EQ(wiring.buttonPins, (std::array<int, 4> { -1, 9, -1, 7 }));
    EXPECT_TRUE(wiring.hasEncoder);
    EXPECT_TRUE(wiring.encoderHalfStep);
    EXPECT_TRUE(wiring.encoderReverse);
}

// In "--button=BACK=none", the first "=" ends the option's name, so the value itself can hold "=".
// "--interactive" takes no value. With "--encoder 1" there is an encoder without half-step.
TEST(SimOptions, InteractiveRunsLiveWithTheSameOverrides)
{
    CSimOptions options;
    ASSERT_EQ(ParseSimOptions({ "--interactive", "fw.elf", "--mcu", "atmega2560", "--defs", "d/objectDefs.h",
                                  "--button=BACK=none", "--encoder", "1" },
                  options),
        "");
    EXPECT_TRUE(options.interactive);
    EXPECT_EQ(options.script, "") << "its steps come from standard input";
    EXPECT_EQ(options.mcu, Mcu::Atmega2560);
    EXPECT_EQ(options.defs, "d/objectDefs.h");
    CBoardWiring wiring;
    wiring.buttonPins = { 4, 5, 6, 7 };
    options.Override(wiring);
    EXPECT_EQ(wiring.buttonPins, (std::array<int, 4> { 4, 5, 6, -1 }));
    EXPECT_TRUE(wiring.hasEncoder);
    EXPECT_FALSE(wiring.encoderHalfStep);

    // interactive defaults to false when the option is absent.
    CSimOptions scripted;
    ASSERT_EQ(ParseSimOptions({ "fw.elf", "--mcu", "atmega328p" }, scripted), "");
    EXPECT_FALSE(scripted.interactive) << "a script run unless asked";
}

// When no override options are given, Override leaves every field as it was set, including a
// non-default address and encoder.
TEST(SimOptions, WithoutOverridesTheHeaderStands)
{
    CSimOptions options;
    ASSERT_EQ(ParseSimOptions({ "--mcu", "atmega328p", "fw.elf" }, options), "");
    CBoardWiring wiring;
    wiring.lcdAddress = 0x3F;
    wiring.buttonPins = { 4, -1, -1, 9 };
    wiring.hasEncoder = true;
    wiring.encoderHalfStep = true;
    options.Override(wiring);
    EXPECT_EQ(wiring.lcdAddress, 0x3F);
    EXPECT_EQ(wiring.buttonPins, (std::array<int, 4> { 4, -1, -1, 9 }));
    EXPECT_TRUE(wiring.encoderHalfStep);
}

// "--encoder none" clears hasEncoder even when the wiring had an encoder.
TEST(SimOptions, EncoderNoneTakesTheEncoderAway)
{
    CSimOptions options;
    ASSERT_EQ(ParseSimOptions({ "fw.elf", "--mcu", "atmega328p", "--encoder", "none" }, options), "");
    CBoardWiring wiring;
    wiring.hasEncoder = true;
    options.Override(wiring);
    EXPECT_FALSE(wiring.hasEncoder);
}

// Arguments are read left to right, and the first problem ends the reading. An unknown option
// before "-h" is reported. After "--help" the reading stops, so a later bad option is not reported
// and help is set.
TEST(SimOptions, HelpEndsTheReading)
{
    CSimOptions options;
    EXPECT_EQ(ParseSimOptions({ "--bogus", "-h" }, options), "unknown option --bogus");
    EXPECT_EQ(ParseSimOptions({ "--help", "--bogus" }, options), "");
    EXPECT_TRUE(options.help);
}

// Unlike the script errors, message must equal the whole returned text.
struct OptionErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;

    friend void PrintTo(const OptionErrorCase& c, std::ostream* out) { *out << c.name; }
};

class SimOptionsError : public testing::TestWithParam<OptionErrorCase> { };

TEST_P(SimOptionsError, SaysWhatIsWrong)
{
    const OptionErrorCase& c = GetParam();
    CSimOptions options;
    EXPECT_EQ(ParseSimOptions(c.arguments, options), c.message);
}

// A missing firmware is reported with or without "--interactive". Any "--script" conflicts with
// "--interactive", even "--script=-", whichever comes first.
INSTANTIATE_TEST_SUITE_P(Arguments, SimOptionsError,
    testing::Values(OptionErrorCase { "NoFirmware", { "--mcu", "atmega328p" },
                        "no firmware: name the ELF that arduino-builder built" },
        OptionErrorCase { "NoMcu", { "fw.elf" }, "--mcu is needed: atmega328p (Uno) or atmega2560 (Mega 2560)" },
        OptionErrorCase {
            "UnknownMcu", { "fw.elf", "--mcu", "attiny85" }, "unknown MCU \"attiny85\" (atmega328p or atmega2560)" },
        OptionErrorCase { "TwoFirmwares", { "a.elf", "b.elf", "--mcu", "atmega328p" },
            "one firmware at a time: \"a.elf\" and \"b.elf\"" },
        OptionErrorCase { "ValueMissing", { "fw.elf", "--mcu" }, "--mcu needs a value" },
        OptionErrorCase { "ShortOption", { "fw.elf", "-s", "x" }, "unknown option -s" },
        OptionErrorCase { "AddressNotANumber", { "fw.elf", "--mcu", "atmega328p", "--lcd-addr", "x27" },
            "--lcd-addr takes a 7-bit I2C address such as 0x27 or 0x3F, not \"x27\"" },
        OptionErrorCase { "SizeWithoutRows", { "fw.elf", "--mcu", "atmega328p", "--lcd-size", "16" },
            "--lcd-size takes COLUMNSxROWS, up to 20x4, not \"16\"" },
        OptionErrorCase { "SizeTooLarge", { "fw.elf", "--mcu", "atmega328p", "--lcd-size", "40x2" },
            "--lcd-size takes COLUMNSxROWS, up to 20x4, not \"40x2\"" },
        OptionErrorCase { "ButtonForNoTrigger", { "fw.elf", "--mcu", "atmega328p", "--button", "OK=5" },
            "--button takes TRIGGER=PIN or TRIGGER=none (SEL, NEXT, PREV, BACK), not \"OK=5\"" },
        OptionErrorCase { "ButtonWithoutPin", { "fw.elf", "--mcu", "atmega328p", "--button", "SEL" },
            "--button takes TRIGGER=PIN or TRIGGER=none (SEL, NEXT, PREV, BACK), not \"SEL\"" },
        OptionErrorCase { "InteractiveWithScript",
            { "fw.elf", "--mcu", "atmega328p", "--interactive", "--script", "s.mlsim" },
            "--interactive takes its steps from standard input, not from --script" },
        OptionErrorCase { "InteractiveWithScriptFromInput",
            { "--script=-", "fw.elf", "--interactive", "--mcu", "atmega328p" },
            "--interactive takes its steps from standard input, not from --script" },
        OptionErrorCase { "InteractiveWithoutFirmware", { "--interactive", "--mcu", "atmega328p" },
            "no firmware: name the ELF that arduino-builder built" },
        OptionErrorCase { "InteractiveWithAValue", { "fw.elf", "--mcu", "atmega328p", "--interactive=yes" },
            "unknown option --interactive" },
        OptionErrorCase { "EncoderClicks", { "fw.elf", "--mcu", "atmega328p", "--encoder", "4" },
            "--encoder takes 1 or 2 (clicks per pulse) or none, not \"4\"" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
