// The live protocol between the designer and mlsim --interactive: every
// command and report kind formatted to its line and read back, the lines
// as mlsim --help documents them, special bytes included, and broken lines
// refused.
#include "liveprotocol/liveprotocol.h"

#include "../support/liveprotocolprint.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace LiveProtocol;

/// Every byte value once, 0x00 to 0xFF.
std::string AllBytes()
{
    // Appends each value from 0 to 255 once, in rising order, so the result is 256 bytes with NUL
    // first and 0xFF last; the char cast keeps the byte whatever the signedness of char.
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    return bytes;
}

/// Whether a line reaches its reader as one line: printable ASCII only, so
/// no line end, NUL or stray byte inside it.
bool IsOnePrintableLine(const std::string& line)
{
    // The cast makes bytes 0x80 to 0xFF compare as 128 to 255 whatever the signedness of char, so
    // both bounds work as written; an empty line counts as one printable line.
    for (const char c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            return false;
    }
    return true;
}

// Pairs the exact text of a line with the command it stands for, so one table can check formatting
// and parsing both ways.
struct CommandCase {
    std::string line;
    Command command;
};

// Each line here is the canonical form: formatting gives exactly it, and parsing it gives the
// command back with an empty error. Volts travel as whole millivolts, so "2.5" is 2500 and "4.99"
// is 4990, and formatting drops trailing zeros ("5" for 5000); a turn always carries its sign,
// "+1" for 1.
TEST(LiveCommands, EveryKindFormatsToItsLineAndReadsBack)
{
    const CommandCase cases[] = {
        { "down SEL", TriggerButton { ButtonMove::Down, Trigger::Sel } },
        { "up NEXT", TriggerButton { ButtonMove::Up, Trigger::Next } },
        { "press PREV", TriggerButton { ButtonMove::Press, Trigger::Prev } },
        { "press BACK", TriggerButton { ButtonMove::Press, Trigger::Back } },
        { "down-pin 8", PinButton { ButtonMove::Down, 8 } },
        { "up-pin 0", PinButton { ButtonMove::Up, 0 } },
        { "press-pin 69", PinButton { ButtonMove::Press, 69 } },
        { "turn +1", Turn { 1 } },
        { "turn -1", Turn { -1 } },
        { "turn +100", Turn { 100 } },
        { "turn -100", Turn { -100 } },
        { "analog A0 2.5", SetAnalog { 0, 2500 } },
        { "analog A15 5", SetAnalog { 15, 5000 } },
        { "analog A3 0", SetAnalog { 3, 0 } },
        { "analog A1 0.001", SetAnalog { 1, 1 } },
        { "analog A2 4.99", SetAnalog { 2, 4990 } },
        { "dump", Dump {} },
        { "quit", Quit {} },
        { "power-cycle", PowerCycle {} },
        { "erase-eeprom", EraseEeprom {} },
    };
    for (const CommandCase& c : cases) {
        // Puts the line into every failure message raised inside this iteration.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FormatCommand(c.command), c.line);
        const ParsedCommand parsed = ParseCommand(c.line);
        EXPECT_EQ(parsed.error, "");
        // ASSERT ends the test when no command came back, so the dereference below never meets an
        // empty optional.
        ASSERT_TRUE(parsed.command.has_value());
        EXPECT_EQ(*parsed.command, c.command);
    }
}

// These lines are accepted but are not what the formatter writes, so they are only parsed.
// Spacing, tabs, a trailing CR, a trailing # comment, a leading zero on a pin and a lowercase
// analog letter are all taken.
TEST(LiveCommands, ReadsWhatAHandTypes)
{
    const CommandCase cases[] = {
        { "  press   SEL  # the knob's switch", TriggerButton { ButtonMove::Press, Trigger::Sel } },
        { "down\tNEXT\r", TriggerButton { ButtonMove::Down, Trigger::Next } },
        { "turn 3", Turn { 3 } },
        { "press-pin 08", PinButton { ButtonMove::Press, 8 } },
        { "analog a0 2.50", SetAnalog { 0, 2500 } },
        // Kept to the millivolt, rounded to the nearest.
        { "analog A0 0.0005", SetAnalog { 0, 1 } },
        { "analog A0 1.23449", SetAnalog { 0, 1234 } },
        { "analog A0 5.000", SetAnalog { 0, 5000 } },
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedCommand parsed = ParseCommand(c.line);
        EXPECT_EQ(parsed.error, "");
        ASSERT_TRUE(parsed.command.has_value());
        EXPECT_EQ(*parsed.command, c.command);
    }
    // A blank or comment-only line gives neither a command nor an error, so a reader can skip it
    // without reporting anything.
    for (const char* nothing : { "", "   ", "# a comment", "\t# turn +1", "\r" }) {
        SCOPED_TRACE(nothing);
        const ParsedCommand parsed = ParseCommand(nothing);
        EXPECT_FALSE(parsed.command.has_value());
        EXPECT_EQ(parsed.error, "") << "a blank line or a comment is no mistake";
    }
}

// Each broken line gives no command and exactly this error text. Trigger names must be uppercase
// ("sel" is refused, though "a0" was taken above). A wrong word count gives "unknown command",
// except an extra word after analog, which has its own message. Pins run 0 to 69, turns 1 to 100
// detents either way, and inputs A0 to A15.
TEST(LiveCommands, RefusesLinesItCannotReadAndSaysWhy)
{
    struct Case {
        std::string line;
        std::string error;
    };
    // The three messages shared by many cases below, so each case names its expected text once.
    const std::string trigger = "not a trigger (SEL, NEXT, PREV, BACK)";
    const std::string pin = "not a pin number (such as 8)";
    const std::string turn = "turn takes +N or -N detents, up to 100";
    const Case cases[] = {
        { "jump", "unknown command" },
        { "down", "unknown command" },
        { "down SEL NEXT", "unknown command" },
        { "dump now", "unknown command" },
        { "quit now", "unknown command" },
        { "-pin 8", "unknown command" },
        { "hold-pin 8", "unknown command" },
        { std::string("\0\xFF\x80", 3), "unknown command" },
        { std::string(100000, 'x'), "unknown command" },
        { "press START", trigger },
        { "down sel", trigger },
        { "press-pin A0", pin },
        { "up-pin 70", pin },
        { "down-pin x", pin },
        { "down-pin -1", pin },
        { "turn 0", turn },
        { "turn +x", turn },
        { "turn +101", turn },
        { "turn ++1", turn },
        { "turn -", turn },
        { "turn 99999999999999999999", turn },
        { "analog", "analog takes an analog input from A0 to A15, not \"\"" },
        { "analog A16 1", "analog takes an analog input from A0 to A15, not \"A16\"" },
        { "analog 5 1", "analog takes an analog input from A0 to A15, not \"5\"" },
        { "analog A0", "analog takes volts from 0 to 5, such as 2.5, not \"\"" },
        { "analog A0 7", "analog takes volts from 0 to 5, such as 2.5, not \"7\"" },
        { "analog A0 5.1", "analog takes volts from 0 to 5, such as 2.5, not \"5.1\"" },
        { "analog A0 -1", "analog takes volts from 0 to 5, such as 2.5, not \"-1\"" },
        { "analog A0 2,5", "analog takes volts from 0 to 5, such as 2.5, not \"2,5\"" },
        { "analog A0 2.", "analog takes volts from 0 to 5, such as 2.5, not \"2.\"" },
        { "analog A0 1 2", "unexpected \"2\" after the analog command" },
    };
    for (const Case& c : cases) {
        // Only the first 40 bytes go into the trace, so the 100000-byte case does not flood the
        // output.
        SCOPED_TRACE(c.line.substr(0, 40));
        const ParsedCommand parsed = ParseCommand(c.line);
        EXPECT_FALSE(parsed.command.has_value());
        EXPECT_EQ(parsed.error, c.error);
    }
}

// Pairs a canonical report line with its Report, a time plus the kind held in its what variant.
struct ReportCase {
    std::string line;
    Report report;
};

// Formatting each report gives exactly its line, and parsing the line gives the report back. Times
// keep at least one decimal ("0.0", "51.0"). An lcd line gives the row, the raw codes in hex, then
// the quoted text. A cgram line gives the user character's 8 bytes as 16 hex digits. An empty
// trigger list is written "none".
TEST(LiveReports, EveryKindFormatsToItsLineAndReadsBack)
{
    const ReportCase cases[] = {
        { "ready 0.0 16x2 triggers=SEL,NEXT,PREV,BACK encoder=yes object=yes",
            { 0, Ready { 16, 2, { Trigger::Sel, Trigger::Next, Trigger::Prev, Trigger::Back }, true, true } } },
        { "ready 0.0 20x4 triggers=none encoder=no object=no", { 0, Ready { 20, 4, {}, false, false } } },
        { "ready 0.0 16x2 triggers=BACK encoder=yes object=no",
            { 0, Ready { 16, 2, { Trigger::Back }, true, false } } },
        { "lcd 3.2 0 48656c6c6f2020 \"Hello  \"", { 3.2, LcdRow { 0, "Hello  " } } },
        // The ROM's own characters in UTF-8, codes without one as \xHH, a
        // quote escaped; the hex is the value.
        { "lcd 3.2 1 225cdf7e0008ff \"\\\"\u00A5\u00B0\u2192\\x00\\x08\u2588\"",
            { 3.2, LcdRow { 1, std::string("\x22\x5C\xDF\x7E\x00\x08\xFF", 7) } } },
        { "cgram 51.0 0 000a1f1f0e040000", { 51, UserCharacter { 0, std::string("\0\x0a\x1f\x1f\x0e\x04\0\0", 8) } } },
        { "backlight 0.0 on", { 0, Backlight { true } } },
        { "backlight 1.5 off", { 1.5, Backlight { false } } },
        { "display 2.0 on", { 2, DisplayOn { true } } },
        { "display 2.0 off", { 2, DisplayOn { false } } },
        { "pin 4.0 13 HIGH", { 4, PinDriven { 13, PinDrive::OutputHigh } } },
        { "pin 4.0 9 LOW", { 4, PinDriven { 9, PinDrive::OutputLow } } },
        { "pin 0.0 0 INPUT", { 0, PinDriven { 0, PinDrive::Input } } },
        { "pin 0.0 69 PULLUP", { 0, PinDriven { 69, PinDrive::InputPullUp } } },
        { "analog-read 7.5 A0", { 7.5, AnalogRead { 0 } } },
        { "analog-read 7.5 A15", { 7.5, AnalogRead { 15 } } },
        { "serial 100.0 \"A0=818\\r\\n\"", { 100, SerialOutput { "A0=818\r\n" } } },
        { "serial 100.0 \"say \\\"hi\\\" \\\\ \\x00\\x7F\\x80\\xFF\\t\"",
            { 100, SerialOutput { std::string("say \"hi\" \\ \0\x7F\x80\xFF\t", 16) } } },
        { "serial 100.0 \"\"", { 100, SerialOutput { "" } } },
        { "object 9.9 7", { 9.9, ObjectShown { 7 } } },
        { "object 9.9 -3", { 9.9, ObjectShown { -3 } } },
        { "time 250.0", { 250, Heartbeat {} } },
        { "behind 500.0 123.4", { 500, Behind { 123.4 } } },
        { "error 1.0 unknown command: jump", { 1, CommandError { "unknown command: jump" } } },
        // Quotes and spaces stay as they are; what would break the line or
        // could not be read back is escaped.
        { "error 1.0 analog takes volts from 0 to 5, such as 2.5, not \"7\": analog A0 7",
            { 1, CommandError { "analog takes volts from 0 to 5, such as 2.5, not \"7\": analog A0 7" } } },
        { "error 1.0 unknown command: a\\\\b\\r\\nquit \\xC2\\xB0",
            { 1, CommandError { "unknown command: a\\b\r\nquit \xC2\xB0" } } },
        { "error 1.0", { 1, CommandError { "" } } },
        { "stopped 20.0 the program stopped or crashed", { 20, Stopped { "the program stopped or crashed" } } },
        { "time 86400000.0", { 86400000, Heartbeat {} } },
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FormatReport(c.report), c.line);
        const std::optional<Report> parsed = ParseReport(c.line);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.report);
    }
}

// Text-carrying reports may hold any bytes. Each formatted line must contain no CR or LF and must
// parse back to the same report byte for byte.
TEST(LiveReports, AnyBytesTravelInOneLineAndComeBackWhole)
{
    std::string longSerial;
    // 390 copies make 99840 bytes, so the loop stops at 391 copies, 100096 bytes.
    while (longSerial.size() < 100000)
        longSerial += AllBytes();
    // Codes 0x00 to 0x27: the user-character codes, control bytes and the first printable ones.
    const std::string codes = AllBytes().substr(0, 40);
    const Report reports[] = {
        { 1, SerialOutput { AllBytes() } },
        { 1, SerialOutput { longSerial } },
        { 1, CommandError { AllBytes() } },
        { 1, Stopped { "\r\n\"\\" } },
        { 1, LcdRow { 3, codes } },
        { 1, LcdRow { 0, AllBytes().substr(200) } },
    };
    for (const Report& report : reports) {
        const std::string line = FormatReport(report);
        SCOPED_TRACE(line.substr(0, 60));
        // A display row also shows its characters in UTF-8.
        if (!std::holds_alternative<LcdRow>(report.what)) {
            EXPECT_TRUE(IsOnePrintableLine(line));
        }
        // Even a display row must hold no line end, or the reader would see two lines.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
        const std::optional<Report> parsed = ParseReport(line);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, report);
    }
}

// Each line must give no report. Keywords are lowercase only ("LCD" fails), the hex must be two
// digits per code and match the quoted text ("4142" against "A"), rows run 0 to 3 and cgram slots
// 0 to 7. Times must be plain non-negative decimals: no exponent, nan, inf or comma. A NUL
// anywhere in the line, or an escape left unfinished, refuses it.
TEST(LiveReports, RefusesBrokenLines)
{
    const std::string cases[] = {
        "",
        " ",
        "jump 1.0",
        "LCD 1.0 0 41 \"A\"",
        "ready",
        "ready 0.0",
        "ready x 16x2 triggers=SEL encoder=yes object=no",
        "ready 0.0 16x2 triggers=FOO encoder=yes object=no",
        "ready 0.0 16x2 triggers=SEL, encoder=yes object=no",
        "ready 0.0 16x2 triggers= encoder=yes object=no",
        "ready 0.0 0x2 triggers=SEL encoder=yes object=no",
        "ready 0.0 16x9 triggers=SEL encoder=yes object=no",
        "ready 0.0 99999x2 triggers=SEL encoder=yes object=no",
        "ready 0.0 16 triggers=SEL encoder=yes object=no",
        "ready 0.0 16x2 triggers=SEL encoder=maybe object=no",
        "ready 0.0 16x2 triggers=SEL encoder=yes",
        "ready 0.0 16x2 triggers=SEL encoder=yes object=no more",
        "lcd 1.0",
        "lcd 1.0 0",
        "lcd 1.0 0 41",
        "lcd 1.0 0 4 \"A\"",
        "lcd 1.0 0 zz \"A\"",
        "lcd 1.0 0 41 A",
        "lcd 1.0 0 41 \"",
        "lcd 1.0 0 41 \"B\"",
        "lcd 1.0 0 4142 \"A\"",
        "lcd 1.0 4 41 \"A\"",
        "lcd 1.0 -1 41 \"A\"",
        "lcd 1.0 99999999999999999999 41 \"A\"",
        "cgram 1.0 8 0000000000000000",
        "cgram 1.0 0 00",
        "cgram 1.0 0 000000000000000000",
        "cgram 1.0 0",
        "backlight 1.0",
        "backlight 1.0 dim",
        "backlight 1.0 on off",
        "display 1.0 ON",
        "pin 1.0 70 HIGH",
        "pin 1.0 13 high",
        "pin 1.0 13",
        "pin 1.0 x HIGH",
        "analog-read 1.0 13",
        "analog-read 1.0 A16",
        "analog-read 1.0",
        "serial 1.0",
        "serial 1.0 abc",
        "serial 1.0 \"abc",
        "serial 1.0 \"a\"b\"",
        "serial 1.0 \"abc\" more",
        "serial 1.0 \"abc\\\"",
        "serial 1.0 \"\\x4\"",
        "serial 1.0 \"\\xg0\"",
        "serial 1.0 \"\\q\"",
        "object 1.0",
        "object 1.0 abc",
        "object 1.0 1.5",
        "object 1.0 99999999999999999999",
        "time",
        "time x",
        "time 1.0 extra",
        "time -1.0",
        "time nan",
        "time inf",
        "time 1e3",
        "time 1,5",
        "behind 1.0",
        "behind 1.0 -5.0",
        "error 1.0 trailing\\",
        "stopped 1.0 \\x1",
        std::string("time\0 1.0", 9),
        std::string("time 1.0\0", 9),
        std::string(100000, '\xFF'),
    };
    for (const std::string& line : cases) {
        SCOPED_TRACE(line.substr(0, 60));
        EXPECT_EQ(ParseReport(line), std::nullopt);
    }
}

TEST(LiveReports, ACutOffLineIsRefusedOrReadConsistently)
{
    // A reader can meet a line cut off by a crash: whatever it accepts
    // must be a report it could have been sent whole.
    const std::string lines[] = {
        "ready 0.0 16x2 triggers=SEL,NEXT,PREV,BACK encoder=yes object=yes",
        "lcd 3.2 1 225cdf7e0008ff \"\\\"\u00A5\u00B0\u2192\\x00\\x08\u2588\"",
        "cgram 51.0 0 000a1f1f0e040000",
        "pin 4.0 13 HIGH",
        "serial 100.0 \"say \\\"hi\\\" \\\\ \\x00\\x7F\\x80\\xFF\\t\"",
        "behind 500.0 123.4",
        "error 1.0 unknown command: a\\\\b\\r\\nquit \\xC2\\xB0",
    };
    for (const std::string& line : lines) {
        // Lengths stop one short of the full line, which the round-trip test already covers.
        for (size_t length = 0; length < line.size(); ++length) {
            const std::string cut = line.substr(0, length);
            SCOPED_TRACE(cut);
            const std::optional<Report> parsed = ParseReport(cut);
            if (parsed) {
                // Comparing the optionals also fails the check if the reformatted line no longer
                // parses.
                EXPECT_EQ(ParseReport(FormatReport(*parsed)), parsed);
            }
        }
    }
}

} // namespace
