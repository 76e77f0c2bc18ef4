// Reading mlsim scripts: every step, the quoting of texts, and the line a
// mistake is reported on.
#include "script.h"

#include "liveprotocol/words.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Kind = CScriptStep::Kind;

// One parameter for the step tests. name is the label that PrintTo and the suite's name lambda
// give the case. line is a whole script of a single line. expected is built by the helpers below,
// so its line is always 1.
struct StepCase {
    const char* name;
    std::string line;
    CScriptStep expected;

    friend void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }
};

// Every helper starts here and sets line to 1, because each case parses a script of one line. All
// other fields keep CScriptStep's defaults. Since ReadsTheLine compares every field, a case also
// checks that the parser leaves the fields of other step kinds at those defaults.
CScriptStep Step(Kind kind)
{
    CScriptStep step;
    step.kind = kind;
    step.line = 1;
    return step;
}

// The ms field holds the wait. "wait 0" is accepted and gives 0, but a negative number, a unit or
// a very large number is rejected below.
CScriptStep Wait(long ms)
{
    CScriptStep step = Step(Kind::Wait);
    step.ms = ms;
    return step;
}

// Only the four named triggers can be pressed, and their names must be upper case.
CScriptStep Press(Trigger trigger)
{
    CScriptStep step = Step(Kind::Press);
    step.trigger = trigger;
    return step;
}

// detents is signed, so "turn +3" gives 3 and "turn -12" gives -12. The sign is required and zero
// is rejected.
CScriptStep Turn(int detents)
{
    CScriptStep step = Step(Kind::Turn);
    step.detents = detents;
    return step;
}

// text is kept as display ROM codes, not as the UTF-8 of the script. For example, "°" becomes
// 0xDF, as the cases below show.
CScriptStep Expect(int row, std::string text)
{
    CScriptStep step = Step(Kind::Expect);
    step.row = row;
    step.text = std::move(text);
    return step;
}

// Unlike expect, the text is kept as the raw bytes after escapes are read, with no ROM translation
// and no UTF-8 check.
CScriptStep ExpectSerial(std::string text)
{
    CScriptStep step = Step(Kind::ExpectSerial);
    step.text = std::move(text);
    return step;
}

// The first PinName member marks an analog input name such as A0. millivolts is the script's volts
// times 1000, rounded to the nearest millivolt. For example, "2.5" gives 2500 and "1.2345" gives
// 1235.
CScriptStep Analog(int input, int millivolts)
{
    CScriptStep step = Step(Kind::Analog);
    step.pin = PinName { true, input };
    step.millivolts = millivolts;
    return step;
}

// pin is digital, as in "expect-pin 13", or analog, as in "expect-pin A1" with the first member
// true. high is true for HIGH and false for LOW.
CScriptStep ExpectPin(PinName pin, bool high)
{
    CScriptStep step = Step(Kind::ExpectPin);
    step.pin = pin;
    step.high = high;
    return step;
}

// press-pin takes only a digital pin number, never an A-name, so the PinName here always has its
// first member false.
CScriptStep PressPin(int pin)
{
    CScriptStep step = Step(Kind::PressPin);
    step.pin = PinName { false, pin };
    return step;
}

// moves is -1 when the line gives only the character count. For example, "expect-writes 32" gives
// characters 32 and moves -1, while "expect-writes 1 1" gives 1 and 1.
CScriptStep ExpectWrites(int characters, int moves)
{
    CScriptStep step = Step(Kind::ExpectWrites);
    step.characters = characters;
    step.moves = moves;
    return step;
}

// The change is one of absent, present or power-cycle; each word maps to its DisplayChange value.
CScriptStep Display(CScriptStep::DisplayChange change)
{
    CScriptStep step = Step(Kind::Display);
    step.display = change;
    return step;
}

// The EEPROM steps reuse the bytes field for their count. For cut-power-at-eeprom-write it is the
// write number, counted from 1. For expect-eeprom-writes it is the number of bytes written, where
// 0 is allowed.
CScriptStep Counted(Kind kind, int count)
{
    CScriptStep step = Step(kind);
    step.bytes = count;
    return step;
}

// The number of bytes the display refuses, from 1 up. "nack 0" is rejected below.
CScriptStep Nack(int bytes)
{
    CScriptStep step = Step(Kind::Nack);
    step.bytes = bytes;
    return step;
}

// hold-sda and expect-gap keep their milliseconds in ms, the same field wait uses. expect-gap
// accepts 0, but hold-sda does not.
CScriptStep Timed(Kind kind, long ms)
{
    CScriptStep step = Step(kind);
    step.ms = ms;
    return step;
}

class SimScriptStep : public testing::TestWithParam<StepCase> { };

// The line is parsed as a whole script. It must give no error and exactly one step. The step's
// line must be 1 even when the text has leading blanks, a trailing "\r" or a "#" comment after it.
TEST_P(SimScriptStep, ReadsTheLine)
{
    const StepCase& c = GetParam();
    const CScript script = ParseScript(c.line);
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.steps.size(), 1u);
    const CScriptStep& step = script.steps.front();
    EXPECT_EQ(step.kind, c.expected.kind);
    EXPECT_EQ(step.line, 1);
    EXPECT_EQ(step.ms, c.expected.ms);
    EXPECT_EQ(step.trigger, c.expected.trigger);
    EXPECT_EQ(step.detents, c.expected.detents);
    EXPECT_EQ(step.row, c.expected.row);
    EXPECT_EQ(step.text, c.expected.text);
    EXPECT_EQ(step.pin, c.expected.pin);
    EXPECT_EQ(step.millivolts, c.expected.millivolts);
    EXPECT_EQ(step.high, c.expected.high);
    EXPECT_EQ(step.characters, c.expected.characters);
    EXPECT_EQ(step.moves, c.expected.moves);
    EXPECT_EQ(step.display, c.expected.display);
    EXPECT_EQ(step.bytes, c.expected.bytes);
}

// Each case's name must be unique and a valid identifier, since it becomes the test's name. A "#"
// inside quotes is part of the text, and only a "#" outside them starts a comment.
INSTANTIATE_TEST_SUITE_P(Steps, SimScriptStep,
    testing::Values(StepCase { "Wait", "wait 2500", Wait(2500) }, StepCase { "WaitNothing", "wait 0", Wait(0) },
        StepCase { "PressEachTrigger", "press BACK", Press(Trigger::Back) },
        StepCase { "PressAButtonByItsPin", "press-pin 8", PressPin(8) },
        StepCase { "PressSel", "press SEL", Press(Trigger::Sel) }, StepCase { "TurnClockwise", "turn +3", Turn(3) },
        StepCase { "TurnBack", "turn -12", Turn(-12) },
        StepCase { "ExpectPlain", "expect 1 \"<Two>\"", Expect(1, "<Two>") },
        StepCase { "ExpectEmptyRow", "expect 3 \"\"", Expect(3, "") },
        StepCase { "QuoteEscape", R"(expect 0 "say \"hi\"")", Expect(0, "say \"hi\"") },
        StepCase { "HexEscapeForARawRomCode", R"(expect 0 "25\xDF" )", Expect(0, "25\xDF") },
        // Expect texts are UTF-8 and become the codes that show them.
        StepCase { "DegreeAndUmlautAsTheirRomCodes", "expect 0 \"21.5°C Käse\"",
            Expect(0,
                "21.5\xDF"
                "C K\xE1se") },
        StepCase { "ArrowsAndYen", "expect 1 \"→Back ←¥\"",
            Expect(1,
                "\x7E"
                "Back \x7F\x5C") },
        StepCase { "GreekAndLatinFormsOfOneGlyph", "expect 0 \"µμßβ·\"", Expect(0, "\xE4\xE4\xE2\xE2\xA5") },
        StepCase { "Katakana", "expect 0 \"ｱｲｳ\"", Expect(0, "\xB1\xB2\xB3") },
        // Serial texts are the bytes as written.
        StepCase { "SerialQuoteAndBackslash", R"(expect-serial "say \"hi\" \\o/")", ExpectSerial("say \"hi\" \\o/") },
        StepCase { "SerialRawByte", "expect-serial \"B\xE9ta\"", ExpectSerial("B\xE9ta") },
        StepCase { "HashInsideAText", "expect 0 \"#1\"", Expect(0, "#1") },
        StepCase { "SerialWithLineEnds", R"(expect-serial "ok\r\n\tdone")", ExpectSerial("ok\r\n\tdone") },
        StepCase { "CommentAfterTheStep", "wait 10 # boot", Wait(10) }, StepCase { "Dump", "dump", Step(Kind::Dump) },
        StepCase { "BlanksAndAWindowsLineEnd", "\t press   NEXT \r", Press(Trigger::Next) },
        StepCase { "AnalogHalfScale", "analog A0 2.5", Analog(0, 2500) },
        StepCase { "AnalogWholeVoltsLowerCasePin", "analog a15 5", Analog(15, 5000) },
        StepCase { "AnalogGround", "analog A3 0", Analog(3, 0) },
        StepCase { "AnalogTrailingZerosAtTheTop", "analog A1 5.000", Analog(1, 5000) },
        StepCase { "AnalogRoundsToTheMillivolt", "analog A2 1.2345", Analog(2, 1235) },
        StepCase { "ExpectPinByNumber", "expect-pin 13 HIGH", ExpectPin(PinName { false, 13 }, true) },
        StepCase { "ExpectPinOnAnAnalogInput", "expect-pin A1 LOW", ExpectPin(PinName { true, 1 }, false) },
        StepCase { "ExpectWritesCharactersOnly", "expect-writes 32", ExpectWrites(32, -1) },
        StepCase { "ExpectWritesAndCursorMoves", "expect-writes 1 1", ExpectWrites(1, 1) },
        StepCase { "ExpectNothingWritten", "expect-writes 0 0 # a redraw of the same", ExpectWrites(0, 0) },
        StepCase { "DisplayUnplugged", "display absent", Display(CScriptStep::DisplayChange::Absent) },
        StepCase { "DisplayPluggedIn", "display present", Display(CScriptStep::DisplayChange::Present) },
        StepCase { "ControllerPowerCycled", "display power-cycle", Display(CScriptStep::DisplayChange::PowerCycle) },
        StepCase { "NackOneByte", "nack 1", Nack(1) }, StepCase { "NackSeveral", "nack 12 # a burst", Nack(12) },
        StepCase { "HoldSda", "hold-sda 5000", Timed(Kind::HoldSda, 5000) },
        StepCase { "ExpectGap", "expect-gap 10", Timed(Kind::ExpectGap, 10) },
        StepCase { "ExpectNoGapAtAll", "expect-gap 0", Timed(Kind::ExpectGap, 0) },
        StepCase { "PowerCycle", "power-cycle", Step(Kind::PowerCycle) },
        StepCase { "EraseEeprom", "erase-eeprom", Step(Kind::EraseEeprom) },
        StepCase { "CutPowerAtAWrite", "cut-power-at-eeprom-write 3", Counted(Kind::CutPower, 3) },
        StepCase { "ExpectNoEepromWrites", "expect-eeprom-writes 0", Counted(Kind::ExpectEepromWrites, 0) }),
    [](const auto& info) { return std::string(info.param.name); });

// message is compared only as a prefix of the parser's error, because the test checks that find
// returns 0. This lets a case give the start of a longer message, for example omitting the upper
// end of a range.
struct ErrorCase {
    const char* name;
    std::string line;
    const char* message;

    friend void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }
};

class SimScriptError : public testing::TestWithParam<ErrorCase> { };

// The bad line follows a step, a comment, a blank line and another step, so its errorLine is 5. An
// empty steps list shows that one bad line discards the whole script, both the good steps before
// it and the dump after it.
TEST_P(SimScriptError, NamesTheLineAndTheProblem)
{
    const ErrorCase& c = GetParam();
    // Two good lines and a comment before it, so the line number counts them.
    const CScript script = ParseScript("wait 10\n# comment\n\npress SEL\n" + c.line + "\ndump\n");
    EXPECT_EQ(script.error.find(c.message), 0u) << script.error;
    EXPECT_EQ(script.errorLine, 5);
    EXPECT_TRUE(script.steps.empty());
}

// Some cases here parse as text but still fail. Characters the display ROM lacks, non-UTF-8 bytes
// in an expect text, and control characters are all rejected for expect. The same non-UTF-8 bytes
// are accepted by expect-serial in the step cases. Step names and level words are case-sensitive.
INSTANTIATE_TEST_SUITE_P(Mistakes, SimScriptError,
    testing::Values(ErrorCase { "UnknownStep", "click SEL", "unknown step \"click\"" },
        ErrorCase { "StepsAreLowerCase", "WAIT 10", "unknown step \"WAIT\"" },
        ErrorCase { "WaitWithoutTime", "wait", "wait takes milliseconds" },
        ErrorCase { "WaitNegative", "wait -5", "wait takes milliseconds" },
        ErrorCase { "WaitWithUnit", "wait 10ms", "wait takes milliseconds" },
        ErrorCase { "WaitTooLong", "wait 999999999", "wait takes milliseconds" },
        ErrorCase { "UnknownTrigger", "press OK", "press takes SEL, NEXT, PREV or BACK" },
        ErrorCase { "PressAnAnalogInput", "press-pin A0", "press-pin takes an Arduino pin number from 0 to" },
        ErrorCase { "TriggerInLowerCase", "press sel", "press takes SEL, NEXT, PREV or BACK" },
        ErrorCase { "TurnWithoutSign", "turn 2", "turn takes +N" },
        ErrorCase { "TurnZero", "turn +0", "turn takes +N" },
        ErrorCase { "RowBeyondFour", "expect 4 \"x\"", "expect takes a row from 0 to 3" },
        ErrorCase { "TextWithoutQuotes", "expect 0 Main", "expected a quoted text" },
        ErrorCase { "UnclosedText", "expect 0 \"Main", "the text has no closing quote" },
        ErrorCase { "EscapedClosingQuote", R"(expect 0 "Main\")", "the text has no closing quote" },
        ErrorCase { "UnknownEscape", R"(expect-serial "a\qb")", "unknown escape \\q" },
        ErrorCase { "ShortHexEscape", R"(expect 0 "\xD")", "\\x needs two hex digits" },
        // The ROM has ¥ and → where ASCII has the backslash and ~: such a step
        // could never pass.
        ErrorCase { "BackslashInExpect", R"(expect 0 "a\\b")", "the display cannot show \\: its ROM has ¥ at 0x5C" },
        ErrorCase { "TildeInExpect", "expect 0 \"~1\"", "the display cannot show ~: its ROM has → at 0x7E" },
        ErrorCase { "LetterTheRomLacks", "expect 0 \"Café\"", "the display cannot show é (U+00E9)" },
        ErrorCase { "ExpectNotUtf8", "expect 0 \"B\xE9ta\"", "the text is not UTF-8" },
        ErrorCase { "ControlCharacterGoesByItsNumber", "expect 0 \"a\tb\"", "the display cannot show U+0009;" },
        ErrorCase { "TextAfterTheStep", "press SEL twice", "unexpected \"twice\" after the press step" },
        ErrorCase { "SecondText", "expect 0 \"a\" \"b\"", "unexpected \"\"b\"\" after the expect step" },
        ErrorCase { "DumpWithArgument", "dump all", "unexpected \"all\" after the dump step" },
        ErrorCase {
            "AnalogOnADigitalPinNumber", "analog 14 2.5", "analog takes an analog input from A0 to A15, not \"14\"" },
        ErrorCase { "AnalogInputNoBoardHas", "analog A16 1", "analog takes an analog input from A0 to A15" },
        ErrorCase { "AnalogWithoutVolts", "analog A0", "analog takes volts from 0 to 5, such as 2.5, not \"\"" },
        ErrorCase { "AnalogAboveFiveVolts", "analog A0 5.1", "analog takes volts from 0 to 5" },
        ErrorCase { "AnalogJustAboveFiveVolts", "analog A0 5.0001", "analog takes volts from 0 to 5" },
        ErrorCase { "AnalogNegative", "analog A0 -0.5", "analog takes volts from 0 to 5" },
        ErrorCase { "AnalogWithUnit", "analog A0 2.5V", "analog takes volts from 0 to 5" },
        ErrorCase { "AnalogDecimalComma", "analog A0 2,5", "analog takes volts from 0 to 5" },
        ErrorCase { "AnalogBarePoint", "analog A0 2.", "analog takes volts from 0 to 5" },
        ErrorCase {
            "ExpectPinByPortName", "expect-pin PB5 HIGH", "expect-pin takes an Arduino pin number from 0 to 69" },
        ErrorCase { "ExpectPinNoBoardHas", "expect-pin 70 LOW", "expect-pin takes an Arduino pin number" },
        ErrorCase { "ExpectPinWithoutLevel", "expect-pin 13", "expect-pin takes HIGH or LOW, not \"\"" },
        ErrorCase { "ExpectPinLevelAsNumber", "expect-pin 13 1", "expect-pin takes HIGH or LOW" },
        ErrorCase { "ExpectPinLevelInLowerCase", "expect-pin 13 high", "expect-pin takes HIGH or LOW" },
        ErrorCase { "ExpectPinTwoLevels", "expect-pin 13 HIGH LOW", "unexpected \"LOW\" after the expect-pin step" },
        ErrorCase { "ExpectWritesWithoutCount", "expect-writes",
            "expect-writes takes the number of characters written, not \"\"" },
        ErrorCase {
            "ExpectWritesNegative", "expect-writes -1", "expect-writes takes the number of characters written" },
        ErrorCase { "ExpectWritesMovesAsAWord", "expect-writes 2 some",
            "expect-writes takes the number of cursor moves after the characters, not \"some\"" },
        ErrorCase { "ExpectWritesThreeCounts", "expect-writes 1 1 1", "unexpected \"1\" after the expect-writes step" },
        ErrorCase { "DisplayWithoutChange", "display", "display takes absent, present or power-cycle, not \"\"" },
        ErrorCase {
            "DisplayUnknownChange", "display off", "display takes absent, present or power-cycle, not \"off\"" },
        ErrorCase { "DisplayTwoChanges", "display absent present", "unexpected \"present\" after the display step" },
        ErrorCase { "NackNothing", "nack 0", "nack takes the number of bytes to refuse, from 1 to" },
        ErrorCase { "NackWithoutCount", "nack", "nack takes the number of bytes to refuse" },
        ErrorCase { "HoldSdaForNoTime", "hold-sda 0", "hold-sda takes milliseconds, a whole number up to" },
        ErrorCase { "HoldSdaWithUnit", "hold-sda 5s", "hold-sda takes milliseconds" },
        ErrorCase { "ExpectGapWithoutTime", "expect-gap", "expect-gap takes milliseconds, a whole number up to" },
        ErrorCase { "ExpectGapInFractions", "expect-gap 2.5", "expect-gap takes milliseconds" },
        ErrorCase { "CutPowerAtNoWrite", "cut-power-at-eeprom-write 0", "cut-power-at-eeprom-write takes the write, counted from 1" },
        ErrorCase { "ExpectEepromWritesWithoutCount", "expect-eeprom-writes", "expect-eeprom-writes takes the number of bytes written" },
        ErrorCase { "PowerCycleWithAnArgument", "power-cycle now", "unexpected \"now\" after the power-cycle step" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimScript, NumbersStepsByTheirLinesAndSkipsCommentsAndBlanks)
{
    const CScript script = ParseScript("# boot\nwait 300\n\n   # indented comment\nexpect 0 \"Main\"\r\ndump");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[0].line, 2);
    EXPECT_EQ(script.steps[1].line, 5);
    EXPECT_EQ(script.steps[2].line, 6);
}

// All 256 byte values are quoted with LiveProtocol::QuoteBytes and parsed back. Getting the same
// bytes shows that every escape QuoteBytes writes can be read by the parser. expect-serial is used
// because expect would reject bytes that are not UTF-8.
TEST(SimScript, QuotedTextReadsBackAsTheSameBytes)
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    const CScript script = ParseScript("expect-serial " + LiveProtocol::QuoteBytes(bytes));
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].text, bytes);
}

} // namespace
