#include "generatortest.h"

#include "generator/pregenerationchecks.h"
#include "model/blocktypes.h"
#include "model/graphicobjectbutton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char* const kNoDisplay = "Incomplete design\nYou need to add Display to the design!";
const char* const kNoInput = "Incomplete design\nYou need to add Rotary encoder or buttons to the design";
const char* const kTriggerWithEncoder
    = "Duplicate Trigger collision!\nThe same trigger is already in use by other button or encoder";
const char* const kTrigger = "Duplicate Trigger collision!\nThe same trigger is already in use by other button.";
const char* const kPinWithEncoder
    = "Duplicate Pin collision!\nThis Pin is already in use by other button or encoder (Encoder use pins 2,3,4)";
const char* const kPin = "Duplicate Pin collision!\nThis Pin is already in use by other button";

struct CheckCase {
    const char* name;
    std::function<void(CDesignGraph&)> build;
    /// The one message shown; null when every check passes.
    const char* message;
    /// m_checkMark of the push buttons, in block order.
    std::vector<int> marks;
    /// The push button (index among them) that is selected and highlighted.
    int failing = -1;

    friend void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<int> ButtonIds(const CDesignGraph& design)
{
    std::vector<int> ids;
    for (const auto& block : design.Blocks())
        if (block->m_type == BlockType::Button)
            ids.push_back(block->m_id);
    return ids;
}

class PreGenerationChecks : public testing::TestWithParam<CheckCase> { };

TEST_P(PreGenerationChecks, StopAtTheFirstFailure)
{
    const CheckCase& c = GetParam();
    CDesignGraph design;
    c.build(design);
    CScriptedUserInterface ui;

    EXPECT_EQ(RunPreGenerationChecks(design, ui), c.message == nullptr);
    EXPECT_EQ(
        ui.m_messages, c.message ? std::vector<CShownMessage> { Problem(c.message) } : std::vector<CShownMessage> {});
    const std::vector<int> buttons = ButtonIds(design);
    std::vector<int> marks;
    for (int id : buttons)
        marks.push_back(BlockOf(design, id).m_checkMark);
    EXPECT_EQ(marks, c.marks);
    if (c.failing >= 0) {
        EXPECT_EQ(design.Selection(), std::vector<int32_t> { buttons.at(size_t(c.failing)) });
        EXPECT_EQ(design.m_highlightId, buttons.at(size_t(c.failing)));
    } else {
        EXPECT_EQ(design.Selection(), std::vector<int32_t> {});
        EXPECT_EQ(design.m_highlightId, 0);
    }
    EXPECT_EQ(ui.m_questions, std::vector<std::string> {});
}

const CheckCase kCheckCases[] = {
    { "NothingAtAll", [](CDesignGraph&) {}, kNoDisplay, {} },
    { "EncoderWithoutDisplay", [](CDesignGraph& d) { AddEncoder(d); }, kNoDisplay, {} },
    // The display is checked first; the buttons are not even marked.
    { "ClashingButtonsWithoutDisplay",
        [](CDesignGraph& d) {
            AddButton(d, 7, Trigger::Next);
            AddButton(d, 7, Trigger::Next);
        },
        kNoDisplay, { 0, 0 } },
    { "DisplayOnly",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddScreen(d);
        },
        kNoInput, {} },
    { "DisplayAndEncoder",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddEncoder(d);
        },
        nullptr, {} },
    { "DisplayAndButtons",
        [](CDesignGraph& d) {
            AddButton(d, 5, Trigger::Next);
            AddDisplay(d);
            AddButton(d, 6, Trigger::Sel);
        },
        nullptr, { 0, 0 } },
    { "EncoderSwitchOnPin4",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddEncoder(d);
            AddButton(d, 4, Trigger::Sel);
        },
        nullptr, { 1 } },
    { "Pin4NextWithEncoder",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddEncoder(d);
            AddButton(d, 4, Trigger::Next);
        },
        kPinWithEncoder, { -2 }, 0 },
    { "SelOnPin9WithEncoder",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddButton(d, 9, Trigger::Sel);
            AddEncoder(d);
        },
        kTriggerWithEncoder, { -1 }, 0 },
    { "TwoButtonsLeftAtNone",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddButton(d, 5, Trigger::None);
            AddButton(d, 6, Trigger::None);
        },
        kTrigger, { -1, -1 }, 0 },
    { "SamePinAndTrigger",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddButton(d, 7, Trigger::Back);
            AddButton(d, 7, Trigger::Back);
        },
        kPin, { -2, -2 }, 0 },
    // The first button in block order decides the message, and every
    // conflicting button keeps its mark.
    { "FirstFailureIsAPin",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddButton(d, 5, Trigger::Next);
            AddButton(d, 6, Trigger::Prev);
            AddButton(d, 5, Trigger::Prev);
        },
        kPin, { -2, -1, -2 }, 0 },
    { "FirstFailureIsATrigger",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddButton(d, 8, Trigger::Back);
            AddButton(d, 5, Trigger::Prev);
            AddButton(d, 6, Trigger::Prev);
            AddButton(d, 6, Trigger::User);
        },
        kTrigger, { 0, -1, -2, -2 }, 1 },
    // The runtime drives 20 x 4 displays as well.
    { "WideDisplay",
        [](CDesignGraph& d) {
            AddDisplay(d, 1);
            AddEncoder(d);
        },
        nullptr, {} },
    // Presses of User buttons go to the maker's function with their pin, so
    // several buttons may share the trigger.
    { "SeveralUserButtons",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddButton(d, 5, Trigger::User);
            AddButton(d, 6, Trigger::User);
            AddButton(d, 7, Trigger::Sel);
        },
        nullptr, { 0, 0, 0 } },
    { "WideDisplayAfterTheButtons",
        [](CDesignGraph& d) {
            AddDisplay(d, 1);
            AddEncoder(d);
            AddButton(d, 10, Trigger::Sel);
        },
        kTriggerWithEncoder, { -1 }, 0 },
};

INSTANTIATE_TEST_SUITE_P(Designs, PreGenerationChecks, testing::ValuesIn(kCheckCases),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(PreGenerationChecksState, MarksAreResetFirstAndTheFailingButtonIsTheOnlySelection)
{
    CDesignGraph design;
    const int display = AddDisplay(design);
    const int encoder = AddEncoder(design);
    const int first = AddButton(design, 9, Trigger::Next);
    const int second = AddButton(design, 10, Trigger::Prev);
    design.ToggleSelection(display);
    design.ToggleSelection(encoder);
    // Marks left by an earlier check, on any block.
    for (const auto& block : design.Blocks())
        block->m_checkMark = -2;
    CScriptedUserInterface ui;
    EXPECT_TRUE(RunPreGenerationChecks(design, ui));
    for (const auto& block : design.Blocks())
        EXPECT_EQ(block->m_checkMark, 0) << block->m_id;
    EXPECT_EQ(design.Selection(), (std::vector<int32_t> { display, encoder }));

    BlockOf(design, second).m_params.Entries()[ButtonParam::Trigger].value = Trigger::Next;
    EXPECT_FALSE(RunPreGenerationChecks(design, ui));
    EXPECT_EQ(ui.m_messages, std::vector<CShownMessage> { Problem(kTriggerWithEncoder) });
    EXPECT_EQ(design.Selection(), std::vector<int32_t> { first });
    EXPECT_EQ(design.m_highlightId, first);
    EXPECT_EQ(BlockOf(design, first).m_checkMark, -1);
    EXPECT_EQ(BlockOf(design, second).m_checkMark, -1);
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
        return std::string(problem) + ". Write {{ for a { that starts no field.";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CDesignGraph design;
        AddDisplay(design);
        AddEncoder(design);
        AddScreen(design, { "Fine {value:1}" });
        const int faulty = AddScreen(design, { "", c.line });
        CScriptedUserInterface ui;
        EXPECT_FALSE(RunPreGenerationChecks(design, ui));
        EXPECT_EQ(ui.m_messages,
            std::vector<CShownMessage> { Problem("Field error\nScreen ID_SCREEN2, line 2: " + expected(c.problem)) });
        EXPECT_EQ(design.Selection(), std::vector<int32_t> { faulty });
        EXPECT_EQ(design.m_highlightId, faulty);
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
        CScriptedUserInterface ui;
        EXPECT_EQ(RunPreGenerationChecks(design, ui), fits);
        if (!fits) {
            ASSERT_EQ(ui.m_messages.size(), 1u);
            EXPECT_NE(ui.m_messages[0].text.find("runs past the display's 16 columns"), std::string::npos)
                << ui.m_messages[0].text;
        }
    }
}

TEST(FieldChecks, FieldsThatReadWellPass)
{
    CDesignGraph design;
    AddDisplay(design);
    AddEncoder(design);
    AddScreen(design, { "T {temp:1} {{x}", "{lvl()}  {n   }" });
    CScriptedUserInterface ui;
    EXPECT_TRUE(RunPreGenerationChecks(design, ui));
    EXPECT_EQ(ui.m_messages, std::vector<CShownMessage> {});
}

} // namespace
