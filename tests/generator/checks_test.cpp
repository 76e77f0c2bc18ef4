/*
 * Tests the checks run before generation: FindGenerationProblem returns only the first problem, as
 * a message and the block it points at, while the design's ButtonConflicts lists every clashing
 * button. A parameterised suite builds each design with a lambda over the shared design helpers,
 * then compares the message, a one-character-per-button clash string, the block the problem names
 * and the selection, which must stay empty. Another test edits a button between two calls to show
 * each call reads the design as it is then. The field tests check that screen lines with malformed
 * fields, or fields past the 16 columns, are reported with screen and line.
 */
#include "generatortest.h"

#include "generator/pregenerationchecks.h"
#include "model/blocktypes.h"
#include "model/graphicobjectbutton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The expected messages are compared whole, title and text joined by a newline, so any change of
// wording fails these tests.
const char* const kNoDisplay = "Incomplete design\nYou need to add Display to the design!";
const char* const kNoInput = "Incomplete design\nYou need to add Rotary encoder or buttons to the design";
const char* const kTriggerWithEncoder
    = "Duplicate Trigger collision!\nThe same trigger is already in use by other button or encoder";
const char* const kTrigger = "Duplicate Trigger collision!\nThe same trigger is already in use by other button.";
const char* const kPinWithEncoder
    = "Duplicate Pin collision!\nThis Pin is already in use by other button or encoder (Encoder use pins 2,3,4)";
const char* const kPin = "Duplicate Pin collision!\nThis Pin is already in use by other button";

// The clashes string has one character per push button, so its length must equal the number of
// buttons the lambda adds.
struct CheckCase {
    const char* name;
    std::function<void(CDesignGraph&)> build;
    /// The problem's message; null when every check passes.
    const char* message;
    /// How each push button clashes, in block order: '-' not at all, 'T' on
    /// its trigger, 'P' on its pin.
    std::string clashes;
    /// The push button (index among them) the problem points at.
    int failing = -1;

    // Makes gtest print a failing case by its name rather than dumping the struct.
    friend void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }
};

// Button ids in the design's block order; a button's index in this list is what clashes and
// failing refer to.
std::vector<int> ButtonIds(const CDesignGraph& design)
{
    std::vector<int> ids;
    for (const auto& block : design.Blocks())
        if (block->m_type == BlockType::Button)
            ids.push_back(block->m_id);
    return ids;
}

class PreGenerationChecks : public testing::TestWithParam<CheckCase> { };

TEST_P(PreGenerationChecks, ReportTheFirstFailure)
{
    const CheckCase& c = GetParam();
    CDesignGraph design;
    c.build(design);

    const std::optional<CCheckProblem> problem = FindGenerationProblem(design);
    // A null expected message is compared as an empty string, so a design meant to pass must yield
    // no problem.
    EXPECT_EQ(problem ? problem->Message() : std::string(), c.message ? c.message : "");
    const std::vector<int> buttons = ButtonIds(design);
    // Every button starts at '-'; each conflict overwrites its own button's slot with 'P' or 'T',
    // and a conflict on a block that is no button fails the assertion.
    std::string clashes(buttons.size(), '-');
    for (const CButtonConflict& conflict : design.ButtonConflicts()) {
        const auto at = std::find(buttons.begin(), buttons.end(), conflict.id);
        ASSERT_NE(at, buttons.end());
        clashes[size_t(at - buttons.begin())] = conflict.kind == ButtonConflict::Pin ? 'P' : 'T';
    }
    EXPECT_EQ(clashes, c.clashes);
    // Problems tied to no button, such as the missing display or input, are expected to carry
    // block id 0, since their cases leave failing at -1.
    if (problem)
        EXPECT_EQ(problem->blockId, c.failing >= 0 ? buttons.at(size_t(c.failing)) : 0);
    // The checks only report; the caller decides what the maker sees.
    EXPECT_EQ(design.Selection(), std::vector<int32_t> {});
}

// With an encoder present, a button on Sel or Next clashes on its trigger, while Sel on pin 4
// passes and Next on pin 4 clashes on the pin.
const CheckCase kCheckCases[] = {
    { "NothingAtAll", [](CDesignGraph&) {}, kNoDisplay, "" },
    { "EncoderWithoutDisplay", [](CDesignGraph& d) { AddEncoder(d); }, kNoDisplay, "" },
    // The display is checked first: its absence is the problem told,
    // though the buttons clash too.
    { "ClashingButtonsWithoutDisplay",
        [](CDesignGraph& d) {
            // Two buttons sharing both pin and trigger are both marked 'P': a pin clash is
            // reported over a trigger clash, as SamePinAndTrigger shows too.
            AddButton(d, 7, Trigger::Next);
            AddButton(d, 7, Trigger::Next);
        },
        kNoDisplay, "PP" },
    { "DisplayOnly",
        [](CDesignGraph& d) {
            // A display and a screen without any encoder or button stop at the missing input.
            AddDisplay(d);
            AddScreen(d);
        },
        kNoInput, "" },
    { "DisplayAndEncoder",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddEncoder(d);
        },
        nullptr, "" },
    { "DisplayAndButtons",
        [](CDesignGraph& d) {
            // A button placed before the display in block order is still fine.
            AddButton(d, 5, Trigger::Next);
            AddDisplay(d);
            AddButton(d, 6, Trigger::Sel);
        },
        nullptr, "--" },
    { "EncoderSwitchOnPin4",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddEncoder(d);
            AddButton(d, 4, Trigger::Sel);
        },
        nullptr, "-" },
    { "Pin4NextWithEncoder",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddEncoder(d);
            AddButton(d, 4, Trigger::Next);
        },
        kPinWithEncoder, "P", 0 },
    { "SelOnPin9WithEncoder",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddButton(d, 9, Trigger::Sel);
            AddEncoder(d);
        },
        kTriggerWithEncoder, "T", 0 },
    { "TwoButtonsLeftAtNone",
        [](CDesignGraph& d) {
            AddDisplay(d);
            // Buttons left at Trigger::None still share that trigger and clash on it.
            AddButton(d, 5, Trigger::None);
            AddButton(d, 6, Trigger::None);
        },
        kTrigger, "TT", 0 },
    { "SamePinAndTrigger",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddButton(d, 7, Trigger::Back);
            AddButton(d, 7, Trigger::Back);
        },
        kPin, "PP", 0 },
    // The first button in block order decides the message; every
    // conflicting button is reported.
    { "FirstFailureIsAPin",
        [](CDesignGraph& d) {
            AddDisplay(d);
            // Traced: buttons 0 and 2 share pin 5, so both are 'P'; button 1 shares Prev with
            // button 2 and gets 'T'; button 0 fails first, so the pin message is told.
            AddButton(d, 5, Trigger::Next);
            AddButton(d, 6, Trigger::Prev);
            AddButton(d, 5, Trigger::Prev);
        },
        kPin, "PTP", 0 },
    { "FirstFailureIsATrigger",
        [](CDesignGraph& d) {
            AddDisplay(d);
            // Traced: button 0 clashes with nothing; buttons 1 and 2 share Prev, buttons 2 and 3
            // share pin 6; button 2 shows 'P' over its trigger clash, and button 1 fails first
            // with the trigger message.
            AddButton(d, 8, Trigger::Back);
            AddButton(d, 5, Trigger::Prev);
            AddButton(d, 6, Trigger::Prev);
            AddButton(d, 6, Trigger::User);
        },
        kTrigger, "-TPP", 1 },
    // The runtime drives 20 x 4 displays as well.
    { "WideDisplay",
        [](CDesignGraph& d) {
            // A display made with the extra argument 1 and an encoder passes like the default one.
            AddDisplay(d, 1);
            AddEncoder(d);
        },
        nullptr, "" },
    // Presses of User buttons go to the maker's function with their pin, so
    // several buttons may share the trigger.
    { "SeveralUserButtons",
        [](CDesignGraph& d) {
            // Two User buttons on different pins pass, unlike two buttons at None.
            AddDisplay(d);
            AddButton(d, 5, Trigger::User);
            AddButton(d, 6, Trigger::User);
            AddButton(d, 7, Trigger::Sel);
        },
        nullptr, "---" },
    { "WideDisplayAfterTheButtons",
        [](CDesignGraph& d) {
            AddDisplay(d, 1);
            AddEncoder(d);
            // The wider display does not change the encoder's trigger clash with a Sel button.
            AddButton(d, 10, Trigger::Sel);
        },
        kTriggerWithEncoder, "T", 0 },
};

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Designs, PreGenerationChecks, testing::ValuesIn(kCheckCases),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(PreGenerationChecksState, ChecksReadTheDesignAsItIsNowAndLeaveItAlone)
{
    CDesignGraph design;
    const int display = AddDisplay(design);
    const int encoder = AddEncoder(design);
    const int first = AddButton(design, 9, Trigger::Next);
    const int second = AddButton(design, 10, Trigger::Prev);
    // The selection is set before the checks so the test can show they leave it untouched.
    design.ToggleSelection(display);
    design.ToggleSelection(encoder);
    EXPECT_EQ(FindGenerationProblem(design), std::nullopt);

    // Moving the second button onto Next makes it clash with the first button's Next; the problem
    // points at the first, the earlier in block order.
    BlockOf(design, second).m_params.Entries()[ButtonParam::Trigger].value = Trigger::Next;
    const std::optional<CCheckProblem> clash = FindGenerationProblem(design);
    ASSERT_TRUE(clash);
    EXPECT_EQ(clash->Message(), kTriggerWithEncoder);
    EXPECT_EQ(clash->blockId, first);
    EXPECT_EQ(design.Selection(), (std::vector<int32_t> { display, encoder }));

    // Mended, the next check passes: nothing is left over from the last.
    BlockOf(design, second).m_params.Entries()[ButtonParam::Trigger].value = Trigger::Back;
    // Set back to a free trigger, the same design passes again, so no result is kept from the call
    // before.
    EXPECT_EQ(FindGenerationProblem(design), std::nullopt);
}

} // namespace

namespace {

TEST(FieldChecks, ALineWhoseFieldsCannotBeGeneratedNamesScreenAndLine)
{
    struct Case {
        const char* line;
        const char* problem;
    };
    const Case cases[] = {
        { "Temp {temp", "the { at column 6 is not closed" },
        { "Temp {}", "the field at column 6: the field has no name" },
        { "Set {2nd}", "the field at column 5: \"2nd\" is no variable or function name: it starts with a letter or "
                       "_, holds only letters, digits and _, and a function ends in ()" },
    };
    const auto expected = [](const char* problem) {
        // Every field problem ends with the same hint on writing a literal brace.
        return std::string(problem) + ". Write {{ for a { that starts no field.";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CDesignGraph design;
        AddDisplay(design);
        AddEncoder(design);
        AddScreen(design, { "Fine {value:1}" });
        const int faulty = AddScreen(design, { "", c.line });
        EXPECT_EQ(FindGenerationProblem(design),
            (CCheckProblem { faulty, "Field error", "Screen ID_SCREEN2, line 2: " + expected(c.problem) }));
    }
}

TEST(FieldChecks, AFieldMustFitTheDisplaysWidth)
{
    // 16 columns: the last cell is column 16.
    for (const auto& [line, fits] : { std::pair { "Level {readLevel()}", false }, std::pair { "Lvl {readLevel()}", false },
             std::pair { "Lv {readLevel()}", true }, std::pair { "Text beyond the sixteen columns is cut", true } }) {
        SCOPED_TRACE(line);
        CDesignGraph design;
        AddDisplay(design);
        AddEncoder(design);
        AddScreen(design, { line });
        const std::optional<CCheckProblem> problem = FindGenerationProblem(design);
        EXPECT_EQ(!problem, fits);
        if (problem)
            EXPECT_NE(problem->text.find("runs past the display's 16 columns"), std::string::npos) << problem->text;
    }
}

TEST(FieldChecks, FieldsThatReadWellPass)
{
    CDesignGraph design;
    AddDisplay(design);
    AddEncoder(design);
    // An escaped brace, a name with a precision and a function call pass, as does a field whose
    // braces hold spaces after the name.
    AddScreen(design, { "T {temp:1} {{x}", "{lvl()}  {n   }" });
    EXPECT_EQ(FindGenerationProblem(design), std::nullopt);
}

} // namespace
