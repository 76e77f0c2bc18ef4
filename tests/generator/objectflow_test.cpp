/*
 * Tests how the generator turns the links of a design into the C text of objectFlow.h. The
 * fragment helpers rebuild the expected trigger functions and chain lines, and each test compares
 * them with BuildScreenTemplate, BuildMenuTemplate, BuildDisplayChain or the whole file written by
 * GenerateObjectFlow. A chain follows code blocks through their Flow links. It calls each code
 * block in turn and stops at the first screen or menu, which it shows, or at anything else, which
 * adds nothing. A cycle expands to nothing and is reported once, naming the object whose link
 * started it. The menu tests run GenerateObjectIds first, because that run fills in the item IDs
 * and string-table names that the menu fragments print.
 */
#include "generatortest.h"

#include "model/blocktypes.h"
#include "model/connector.h"
#include "model/graphicobjectmenu.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The test templates' fragments around the expanded links.

std::string ScreenFragment(const std::string& id, const std::string& next, const std::string& prev,
    const std::string& sel, const std::string& back)
{
    // The trigger blocks always come in the order NEXT, PREV, SEL, BACK, and each body is pasted
    // in verbatim. The template's own lines end in "\n", while expanded link lines end in "\r\n",
    // so expected strings must keep that exact mix.
    return "void " + id + "_Trigger(int trigger, int) {\n\tif (trigger == NEXT) {\n" + next
        + "\t}\n\tif (trigger == PREV) {\n" + prev + "\t}\n\tif (trigger == SEL) {\n" + sel
        + "\t}\n\tif (trigger == BACK) {\n" + back + "\t}\n}\n";
}

// Builds the expected menu trigger function: the ML_Menu call with the strings table and selector
// marker, the BACK block, then one item block per pair in the order given. With no pairs, only the
// ML_Menu call and BACK remain.
std::string MenuFragment(const std::string& id, const std::string& strings, const std::string& selector,
    const std::string& back, const std::vector<std::pair<std::string, std::string>>& items)
{
    std::string text = "void " + id + "_Trigger(int trigger, int item) {\n\tML_Menu(" + strings + ", 0, " + selector
        + ");\n\tif (trigger == BACK) {\n" + back + "\t}\n";
    for (const auto& [itemId, link] : items)
        text += "\tif (item == " + itemId + ") {\n" + link + "\t}\n";
    return text + "}\n";
}

std::string Show(const std::string& textId)
{
    // Two tabs of indentation, as BuildDisplayChain gives every line when it is called with
    // "\t\t".
    return "\t\tML_DisplayObject(" + textId + ");\r\n";
}

std::string Call(const std::string& function)
{
    // A code block's chain line: its function name with two tabs of indentation, ending in "\r\n"
    // like Show.
    return "\t\t" + function + "();\r\n";
}

std::string Recursion(const std::string& textId)
{
    // The message names the screen or menu whose link leads into the cycle, not a code block
    // inside it.
    return "Recursive Error\nIt seems you are going in a cycle that starts from " + textId
        + " and then loops back ....";
}

// One parameter of DisplayChain: a design built around screen 1 and the text its SEL block must
// hold.
struct ChainCase {
    // Used both for gtest's printed value and for the test name, so each name must be unique and a
    // valid identifier.
    const char* name;
    /// Builds the design around screen 1, whose SEL output is expanded.
    std::function<void(CDesignGraph&, int screen)> build;
    // The exact lines expected inside the SEL block, or empty when the link expands to nothing.
    std::string expectedSel;

    // Lets gtest print the case by its name rather than as raw bytes.
    friend void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }
};

// Adds the ChainCase parameter to the shared generator fixture.
class DisplayChain : public GeneratorTest, public testing::WithParamInterface<ChainCase> { };

TEST_P(DisplayChain, ExpandsTheSelLinkOfAScreen)
{
    const int screen = AddScreen(m_design);
    // The expected fragment is written for ID_SCREEN1, so the screen must be the design's first
    // block.
    ASSERT_EQ(screen, 1);
    GetParam().build(m_design, screen);
    EXPECT_EQ(
        Generator().BuildScreenTemplate(screen), ScreenFragment("ID_SCREEN1", "", "", GetParam().expectedSel, ""));
    // None of these cases shows a message, not even the dangling and refused links.
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
}

// Every case starts from screen 1 and links only its SEL output; NEXT, PREV and BACK stay empty.
const ChainCase kChainCases[] = {
    { "Unlinked", [](CDesignGraph&, int) {}, "" },
    { "DirectScreen", [](CDesignGraph& d, int screen) { Link(d, screen, ConnectorKind::Sel, AddScreen(d)); },
        Show("ID_SCREEN2") },
    { "ItselfAgain", [](CDesignGraph& d, int screen) { Link(d, screen, ConnectorKind::Sel, screen); },
        Show("ID_SCREEN1") },
    { "CodeBlocksThenMenu",
        [](CDesignGraph& d, int screen) {
            const int f1 = AddCode(d, "f1");
            // An EmptyFunction block is called like a code block.
            const int f2 = AddCode(d, "f2", BlockType::EmptyFunction);
            // The menu ends the chain: it is shown, and its own links are not followed.
            const int menu = AddMenu(d, { "Start" });
            Link(d, screen, ConnectorKind::Sel, f1);
            Link(d, f1, ConnectorKind::Flow, f2);
            Link(d, f2, ConnectorKind::Flow, menu);
        },
        Call("f1") + Call("f2") + Show("ID_MENU1") },
    // Names the compiler accepts, as in the headers.
    { "AccentedNames",
        [](CDesignGraph& d, int screen) {
            // The non-ASCII name must come out as the plain identifier cafe in the call.
            const int code = AddCode(d, "caf\xE9");
            const int other = AddScreen(d);
            // Parameter entry 1 is given non-ASCII text, which the chain must show as the plain
            // ECRAN.
            BlockOf(d, other).m_params.Entries()[1].text = "\xC9"
                                                           "cran";
            // Carries the edited entry into the block, so the chain shows ECRAN rather than
            // ID_SCREEN2.
            BlockOf(d, other).UpdateFromParams();
            Link(d, screen, ConnectorKind::Sel, code);
            Link(d, code, ConnectorKind::Flow, other);
        },
        Call("cafe") + Show("ECRAN") },
    { "UnlinkedCodeBlockEndsTheChain",
        [](CDesignGraph& d, int screen) { Link(d, screen, ConnectorKind::Sel, AddCode(d, "f1")); }, Call("f1") },
    // The chain stops at the first screen, whatever that screen links to.
    { "StopsAtTheFirstScreen",
        [](CDesignGraph& d, int screen) {
            const int f1 = AddCode(d, "f1");
            const int other = AddScreen(d);
            Link(d, screen, ConnectorKind::Sel, f1);
            Link(d, f1, ConnectorKind::Flow, other);
            // This back link would close a loop if the chain went on past the screen. The expected
            // text has no error, which shows the chain stops there.
            Link(d, other, ConnectorKind::Next, f1);
        },
        Call("f1") + Show("ID_SCREEN2") },
    // The graph refuses such links; a project file may still hold them.
    { "StartUp",
        [](CDesignGraph& d, int screen) {
            // SetLinkTarget sets the target directly rather than going through Link. A start-up
            // block as a target expands to nothing.
            BlockOf(d, screen).SetLinkTarget(ConnectorKind::Sel, d.AddBlock(BlockType::StartUp, 0, 0));
        },
        "" },
    { "Hardware",
        [](CDesignGraph& d, int screen) { BlockOf(d, screen).SetLinkTarget(ConnectorKind::Sel, AddDisplay(d)); }, "" },
    { "CodeBlockIntoHardware",
        [](CDesignGraph& d, int screen) {
            const int f1 = AddCode(d, "f1");
            Link(d, screen, ConnectorKind::Sel, f1);
            // The call to f1 is kept, and the hardware block after it adds nothing.
            BlockOf(d, f1).SetLinkTarget(ConnectorKind::Flow, AddEncoder(d));
        },
        Call("f1") },
    { "DeletedBlock",
        [](CDesignGraph& d, int screen) {
            const int gone = AddScreen(d);
            Link(d, screen, ConnectorKind::Sel, gone);
            // The SEL link now points at a block that no longer exists; it expands to nothing,
            // with no message.
            d.DeleteBlock(gone);
        },
        "" },
};

// The test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(Links, DisplayChain, testing::ValuesIn(kChainCases),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

using ObjectFlowTest = GeneratorTest;

// Each trigger is expanded on its own. The menu is reached twice, through PREV's chain and
// directly through BACK, and that is not a cycle.
TEST_F(ObjectFlowTest, EachTriggerOfAScreenHasItsOwnChain)
{
    const int screen = AddScreen(m_design);
    const int f1 = AddCode(m_design, "f1");
    const int menu = AddMenu(m_design, {});
    const int other = AddScreen(m_design);
    Link(m_design, screen, ConnectorKind::Next, other);
    Link(m_design, screen, ConnectorKind::Prev, f1);
    Link(m_design, screen, ConnectorKind::Back, menu);
    Link(m_design, f1, ConnectorKind::Flow, menu);
    EXPECT_EQ(Generator().BuildScreenTemplate(screen),
        ScreenFragment("ID_SCREEN1", Show("ID_SCREEN2"), Call("f1") + Show("ID_MENU1"), "", Show("ID_MENU1")));
}

// a and b lead into each other. SEL expands to nothing and gives exactly one Recursion message,
// while BACK still expands in full.
TEST_F(ObjectFlowTest, ACycleIsReportedOnceAndExpandsToNothing)
{
    const int screen = AddScreen(m_design);
    const int a = AddCode(m_design, "a");
    const int b = AddCode(m_design, "b");
    const int other = AddScreen(m_design);
    Link(m_design, screen, ConnectorKind::Sel, a);
    Link(m_design, a, ConnectorKind::Flow, b);
    Link(m_design, b, ConnectorKind::Flow, a);
    // Each link starts counting afresh: BACK, expanded after the cycle, is whole.
    Link(m_design, screen, ConnectorKind::Back, other);

    EXPECT_EQ(Generator().BuildScreenTemplate(screen), ScreenFragment("ID_SCREEN1", "", "", "", Show("ID_SCREEN2")));
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> { Problem(Recursion("ID_SCREEN1")) });
}

// Item 0 leads into a self-loop, so its block is empty and the message names ID_MENU1. Item 1
// still shows the screen.
TEST_F(ObjectFlowTest, ACycleFromAMenuItemNamesTheMenu)
{
    // false leaves out the Exit item, so the fragment lists only the two labelled items.
    const int menu = AddMenu(m_design, { "Loop", "Fine" }, false);
    const int a = AddCode(m_design, "a");
    const int screen = AddScreen(m_design);
    Link(m_design, menu, ConnectorKind::FirstItemKey, a);
    Link(m_design, a, ConnectorKind::Flow, a);
    Link(m_design, menu, ConnectorKind::FirstItemKey + 1, screen);
    // One generator serves both calls. GenerateObjectIds runs first because the item IDs and
    // m_menuid_menu1 printed by the fragment come from that run.
    CCodeGenerator generator = Generator();
    ASSERT_TRUE(generator.GenerateObjectIds());

    EXPECT_EQ(generator.BuildMenuTemplate(menu),
        MenuFragment("ID_MENU1", "m_menuid_menu1", "_SELECTOR_TYPE1", "",
            { { "ID_MENU1_LOOP", "" }, { "ID_MENU1_FINE", Show("ID_SCREEN1") } }));
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> { Problem(Recursion("ID_MENU1")) });
}

// One parameter of ChainLength: how many code blocks hang off screen 1's SEL output, and what
// follows the last of them.
struct LengthCase {
    // Code blocks are named f1, f2, … in link order.
    int codeBlocks;
    /// What the last code block's Flow output leads to.
    enum class End { Nothing, Screen, FirstCodeBlock } end;
    // Prints, for example, "30 code blocks then a screen" or "1 code blocks in a cycle".
    friend void PrintTo(const LengthCase& c, std::ostream* out)
    {
        *out << c.codeBlocks << " code blocks" << (c.end == End::Screen ? " then a screen" : "")
             << (c.end == End::FirstCodeBlock ? " in a cycle" : "");
    }
};

class ChainLength : public GeneratorTest, public testing::WithParamInterface<LengthCase> { };

// The chain has no length limit. Only a real loop back to the first code block empties it, and 200
// blocks still expand in full.
TEST_P(ChainLength, OnlyACycleIsCalledOneHoweverLongTheChain)
{
    const int screen = AddScreen(m_design);
    std::string chain;
    int previous = screen;
    int first = 0;
    // The first link leaves the screen's SEL output, and each later one leaves a code block's Flow
    // output.
    int key = ConnectorKind::Sel;
    for (int i = 1; i <= GetParam().codeBlocks; ++i) {
        const std::string name = "f" + std::to_string(i);
        const int code = AddCode(m_design, name);
        Link(m_design, previous, key, code);
        chain += Call(name);
        // Block ids are never 0 here: the screen is 1, so codes start at 2. This keeps the first
        // code block's id once it is set.
        first = first ? first : code;
        previous = code;
        key = ConnectorKind::Flow;
    }
    if (GetParam().end == LengthCase::End::Screen) {
        Link(m_design, previous, key, AddScreen(m_design));
        chain += Show("ID_SCREEN2");
    } else if (GetParam().end == LengthCase::End::FirstCodeBlock) {
        // With 1 block this makes f1 link to itself; with 30 it closes the loop f1 → … → f30 → f1.
        Link(m_design, previous, key, first);
    }

    CCodeGenerator generator = Generator();
    const std::string fragment = generator.BuildScreenTemplate(screen);
    if (GetParam().end == LengthCase::End::FirstCodeBlock) {
        // A cycle empties the whole SEL chain, including the calls that come before the loop
        // point.
        EXPECT_EQ(fragment, ScreenFragment("ID_SCREEN1", "", "", "", ""));
        EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> { Problem(Recursion("ID_SCREEN1")) });
    } else {
        EXPECT_EQ(fragment, ScreenFragment("ID_SCREEN1", "", "", chain, ""));
        EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
    }
}

// 29, 30 and 31 test around a chain of thirty blocks, and 200 tests a far longer one; none of them
// is treated as a cycle.
INSTANTIATE_TEST_SUITE_P(Chains, ChainLength,
    testing::Values(LengthCase { 29, LengthCase::End::Screen }, LengthCase { 30, LengthCase::End::Screen },
        LengthCase { 30, LengthCase::End::Nothing }, LengthCase { 31, LengthCase::End::Nothing },
        LengthCase { 200, LengthCase::End::Screen }, LengthCase { 1, LengthCase::End::FirstCodeBlock },
        LengthCase { 30, LengthCase::End::FirstCodeBlock }),
    [](const testing::TestParamInfo<LengthCase>& info) {
        // The test name follows from the case, for example {29, Screen} gives "29CodeThenScreen",
        // {30, Nothing} gives "30CodeBlocks" and {1, FirstCodeBlock} gives "1CodeInACycle".
        const LengthCase::End end = info.param.end;
        return std::to_string(info.param.codeBlocks) + "Code"
            + (end == LengthCase::End::Screen ? "ThenScreen" : end == LengthCase::End::Nothing ? "Blocks" : "InACycle");
    });

// Called directly, BuildDisplayChain returns "RECURSIVE" for a cycle and shows no message; only
// the template builders report it. An unknown start id gives an empty string.
TEST_F(ObjectFlowTest, BuildDisplayChainReturnsTheMarkerWithoutTellingTheUser)
{
    const int a = AddCode(m_design, "a");
    const int b = AddCode(m_design, "b");
    const int screen = AddScreen(m_design);
    Link(m_design, a, ConnectorKind::Flow, b);
    Link(m_design, b, ConnectorKind::Flow, screen);
    CCodeGenerator generator = Generator();
    // Every line of a chain gets the same indentation.
    EXPECT_EQ(generator.BuildDisplayChain(a, "  "), "  a();\r\n  b();\r\n  ML_DisplayObject(ID_SCREEN1);\r\n");

    // b now leads back to a, so the chain from a is a cycle.
    Link(m_design, b, ConnectorKind::Flow, a);
    EXPECT_EQ(generator.BuildDisplayChain(a, "\t\t"), "RECURSIVE");
    // No block has id 999, so the chain is empty.
    EXPECT_EQ(generator.BuildDisplayChain(999, "\t\t"), "");
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
}

// With the Exit item, the SEL link fills the ID_MENU1_INT_EXIT block. An unlinked item (Idle) gets
// an empty block. f1 is reached from two items without counting as a cycle.
TEST_F(ObjectFlowTest, MenuItemsAndExitLeadWhereTheyAreLinked)
{
    const int menu = AddMenu(m_design, { "Start", "Stop", "Idle" }, true);
    const int screen = AddScreen(m_design);
    const int f1 = AddCode(m_design, "f1");
    Link(m_design, menu, ConnectorKind::FirstItemKey, screen);
    Link(m_design, menu, ConnectorKind::FirstItemKey + 1, f1);
    Link(m_design, f1, ConnectorKind::Flow, screen);
    Link(m_design, menu, ConnectorKind::Sel, f1);
    Link(m_design, menu, ConnectorKind::Back, screen);
    CCodeGenerator generator = Generator();
    ASSERT_TRUE(generator.GenerateObjectIds());

    EXPECT_EQ(generator.BuildMenuTemplate(menu),
        MenuFragment("ID_MENU1", "m_menuid_menu1", "_SELECTOR_TYPE1", Show("ID_SCREEN1"),
            { { "ID_MENU1_START", Show("ID_SCREEN1") }, { "ID_MENU1_STOP", Call("f1") + Show("ID_SCREEN1") },
                { "ID_MENU1_IDLE", "" }, { "ID_MENU1_INT_EXIT", Call("f1") + Show("ID_SCREEN1") } }));

    // Without "Add Exit Item" the SEL link leads nowhere: there is no Exit line.
    BlockOf(m_design, menu).m_params.Entries()[MenuParam::ExitItem].value = 0;
    // GenerateObjectIds is run again so the menu's Exit ID is cleared. After that the fragment has
    // no INT_EXIT line, though SEL is still linked.
    ASSERT_TRUE(generator.GenerateObjectIds());
    EXPECT_EQ(generator.BuildMenuTemplate(menu),
        MenuFragment("ID_MENU1", "m_menuid_menu1", "_SELECTOR_TYPE1", Show("ID_SCREEN1"),
            { { "ID_MENU1_START", Show("ID_SCREEN1") }, { "ID_MENU1_STOP", Call("f1") + Show("ID_SCREEN1") },
                { "ID_MENU1_IDLE", "" } }));
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
}

TEST_F(ObjectFlowTest, SelectorTypeChoosesTheMarkers)
{
    // Pairs of selector option and marker: 0 and 1 give their own markers, and any other value,
    // including 5 and -1, gives _SELECTOR_TYPE2.
    const std::pair<int, const char*> cases[] = {
        { 0, "_SELECTOR_TYPE0" },
        { 1, "_SELECTOR_TYPE1" },
        { 2, "_SELECTOR_TYPE2" },
        { 5, "_SELECTOR_TYPE2" },
        { -1, "_SELECTOR_TYPE2" },
    };
    const int menu = AddMenu(m_design, {}, false);
    // The generator is made once before the loop, yet each change to m_options[0] shows in its
    // output, because it reads the design as it stands at each call.
    CCodeGenerator generator = Generator();
    ASSERT_TRUE(generator.GenerateObjectIds());
    for (const auto& [selector, expected] : cases) {
        SCOPED_TRACE(selector);
        BlockOf(m_design, menu).m_options[0] = selector;
        EXPECT_EQ(generator.BuildMenuTemplate(menu), MenuFragment("ID_MENU1", "m_menuid_menu1", expected, "", {}));
    }
}

TEST_F(ObjectFlowTest, ATemplateEndsAtItsFirstNulByte)
{
    // The explicit length keeps the embedded nul. The prototype line is 29 characters, then 1 nul,
    // then 20 for the placeholder, making 50. Only the text before the nul reaches the output.
    m_folder.WriteTemplate(
        QStringLiteral("codeTemplate.h"), std::string("void #CODE_FUNCTION_NAME#();\n\0#CODE_FUNCTION_NAME#", 50));
    const int code = AddCode(m_design, "f1");
    EXPECT_EQ(Generator().BuildCodeTemplate(code), "void f1();\n");
}

// The design is empty, so no block has id 7, and each builder returns an empty string without a
// message.
TEST_F(ObjectFlowTest, FragmentsOfMissingBlocksAreEmpty)
{
    CCodeGenerator generator = Generator();
    EXPECT_EQ(generator.BuildCodeTemplate(7), "");
    EXPECT_EQ(generator.BuildMenuTemplate(7), "");
    EXPECT_EQ(generator.BuildScreenTemplate(7), "");
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
}

// The code blocks come first in objectFlow.h as prototypes. Next come the menu fragments and then
// the screen fragments, with each fragment followed by "\r\n" and each section by "\n". After them
// come the dispatch table, the initial object and ML_Show. The start-up and display blocks add no
// fragment.
TEST_F(ObjectFlowTest, ObjectFlowHoldsTheFragmentsTablesAndInitialObject)
{
    const int start = m_design.AddBlock(BlockType::StartUp, 0, 0); // 1
    const int menu = AddMenu(m_design, { "Start", "Stop" }, true); // 2
    const int screen = AddScreen(m_design); // 3
    const int f1 = AddCode(m_design, "f1"); // 4
    AddCode(m_design, "f2", BlockType::EmptyFunction); // 5
    AddDisplay(m_design); // 6
    Link(m_design, start, ConnectorKind::Flow, menu);
    Link(m_design, menu, ConnectorKind::FirstItemKey, screen);
    Link(m_design, menu, ConnectorKind::FirstItemKey + 1, f1);
    Link(m_design, f1, ConnectorKind::Flow, screen);
    Link(m_design, screen, ConnectorKind::Back, menu);
    CCodeGenerator generator = Generator();
    // GenerateObjectIds comes first so the menu's item IDs and strings name are set before the
    // flow is built.
    ASSERT_TRUE(generator.GenerateObjectIds());
    EXPECT_TRUE(generator.GenerateObjectFlow());

    EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("objectFlow.h")),
        "#pragma once\n"
        "void f1();\n\r\n"
        "void f2();\n\r\n"
        "\n"
            + MenuFragment("ID_MENU1", "m_menuid_menu1", "_SELECTOR_TYPE1", "",
                { { "ID_MENU1_START", Show("ID_SCREEN1") }, { "ID_MENU1_STOP", Call("f1") + Show("ID_SCREEN1") },
                    { "ID_MENU1_INT_EXIT", "" } })
            + "\r\n\n" + ScreenFragment("ID_SCREEN1", "", "", "", Show("ID_MENU1"))
            + "\r\n\n"
              "void ML_Trigger(int id, int trigger, int item) {\n"
              "\tif (id == ID_MENU1) ID_MENU1_Trigger(trigger, item);\n"
              "\tif (id == ID_SCREEN1) ID_SCREEN1_Trigger(trigger, item);\n"
              "}\n"
              "int ML_InitialObject = ID_MENU1;\n"
              "void ML_StartUp() {\n"
              "\tML_Show(ML_InitialObject);\n"
              "}\n"
              "void ML_Show(int id) {\n"
              "\tif (id == ID_MENU1) ID_MENU1_Display();\n"
              "\tif (id == ID_SCREEN1) ID_SCREEN1_Display();\n"
              "}\n");
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
}

// One parameter of InitialObject: a design and the lines expected for the initial object and
// start-up function.
struct InitialCase {
    const char* name;
    std::function<void(CDesignGraph&)> build;
    // The text ID written as ML_InitialObject, or "0" when the design has no screen or menu.
    const char* initial;
    /// The calls the start-up block leads through before the first screen.
    std::string startUpCalls;
    // True when the start-up chain runs into a loop and one Recursion message is expected.
    bool cycle = false;

    friend void PrintTo(const InitialCase& c, std::ostream* out) { *out << c.name; }
};

class InitialObject : public GeneratorTest, public testing::WithParamInterface<InitialCase> { };

TEST_P(InitialObject, ComesFromTheStartUpBlockElseTheFirstScreenOrMenu)
{
    GetParam().build(m_design);
    EXPECT_TRUE(Generator().GenerateObjectFlow());
    const std::string text = m_folder.ReadOutput(QStringLiteral("objectFlow.h"));
    // Only this block of lines is checked, and it is searched for anywhere in the file.
    const std::string lines = std::string("int ML_InitialObject = ") + GetParam().initial + ";\nvoid ML_StartUp() {\n"
        + GetParam().startUpCalls + "\tML_Show(ML_InitialObject);\n}\n";
    EXPECT_NE(text.find(lines), std::string::npos) << lines << "\nin\n" << text;
    if (GetParam().cycle) {
        ASSERT_EQ(m_ui.m_messages.size(), 1u);
        EXPECT_EQ(m_ui.m_messages[0].kind, IUserInterface::MessageKind::Problem);
        // rfind with position 0 checks that the text starts with the prefix; the message's object
        // name is not checked here.
        EXPECT_EQ(m_ui.m_messages[0].text.rfind("Recursive Error\n", 0), 0u) << m_ui.m_messages[0].text;
    } else {
        EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
    }
}

const InitialCase kInitialCases[] = {
    { "StartUpLinked",
        [](CDesignGraph& d) {
            // The first screen would be chosen, but the start-up block's link takes priority and
            // chooses the second.
            AddScreen(d);
            const int second = AddScreen(d);
            Link(d, d.AddBlock(BlockType::StartUp, 0, 0), ConnectorKind::Flow, second);
        },
        "ID_SCREEN2", "" },
    { "StartUpUnlinked",
        [](CDesignGraph& d) {
            AddCode(d, "f1");
            d.AddBlock(BlockType::StartUp, 0, 0);
            // With the start-up block unlinked, the first screen or menu in block order is used.
            // The menu was added before the screen, so ID_MENU1 is chosen; code and start-up
            // blocks are skipped.
            AddMenu(d, {});
            AddScreen(d);
        },
        "ID_MENU1", "" },
    { "NoStartUp",
        [](CDesignGraph& d) {
            // A display block is not an initial object, so the screen, as the first screen or
            // menu, is chosen.
            AddDisplay(d);
            AddScreen(d);
            AddMenu(d, {});
        },
        "ID_SCREEN1", "" },
    { "NoScreensOrMenus",
        [](CDesignGraph& d) {
            d.AddBlock(BlockType::StartUp, 0, 0);
            AddCode(d, "f1");
        },
        "0", "" },
    { "EmptyDesign", [](CDesignGraph&) {}, "0", "" },
    // Code blocks after the start-up block set the device up at start.
    { "StartUpThroughCodeBlocks",
        [](CDesignGraph& d) {
            // The code blocks on the start-up path become one-tab calls in ML_StartUp, and the
            // screen at the end becomes the initial object.
            AddScreen(d);
            const int second = AddScreen(d);
            const int start = d.AddBlock(BlockType::StartUp, 0, 0);
            const int f1 = AddCode(d, "f1");
            const int f2 = AddCode(d, "f2", BlockType::EmptyFunction);
            Link(d, start, ConnectorKind::Flow, f1);
            Link(d, f1, ConnectorKind::Flow, f2);
            Link(d, f2, ConnectorKind::Flow, second);
        },
        "ID_SCREEN2", "\tf1();\r\n\tf2();\r\n" },
    { "StartUpIntoCodeOnly",
        [](CDesignGraph& d) {
            const int start = d.AddBlock(BlockType::StartUp, 0, 0);
            AddMenu(d, {});
            // The chain ends at f1 without a screen. The call is kept, and the initial object
            // falls back to the first menu.
            Link(d, start, ConnectorKind::Flow, AddCode(d, "f1"));
        },
        "ID_MENU1", "\tf1();\r\n" },
    { "StartUpIntoACycle",
        [](CDesignGraph& d) {
            const int start = d.AddBlock(BlockType::StartUp, 0, 0);
            const int a = AddCode(d, "a");
            const int b = AddCode(d, "b");
            AddScreen(d);
            Link(d, start, ConnectorKind::Flow, a);
            Link(d, a, ConnectorKind::Flow, b);
            // The loop drops the start-up calls, the initial object falls back to the first
            // screen, and one message is shown.
            Link(d, b, ConnectorKind::Flow, a);
        },
        "ID_SCREEN1", "", true },
};

INSTANTIATE_TEST_SUITE_P(Rules, InitialObject, testing::ValuesIn(kInitialCases),
    [](const testing::TestParamInfo<InitialCase>& info) { return std::string(info.param.name); });

// Each screen that needs the missing template gives its own message with the native path.
// GenerateObjectFlow still returns true and writes the file.
TEST_F(ObjectFlowTest, AMissingFragmentTemplateIsReportedPerBlock)
{
    m_folder.RemoveTemplate(QStringLiteral("screenTemplate.h"));
    AddScreen(m_design);
    AddScreen(m_design);
    EXPECT_TRUE(Generator().GenerateObjectFlow());
    const std::string path
        = QDir::toNativeSeparators(m_folder.TemplatePath(QStringLiteral("screenTemplate.h"))).toStdString();
    EXPECT_EQ(m_ui.m_messages,
        (std::vector<CShownMessage> {
            Problem("Error\nCan't read template\n" + path), Problem("Error\nCan't read template\n" + path) }));
    const std::string text = m_folder.ReadOutput(QStringLiteral("objectFlow.h"));
    // There is no code block, so the prototypes are empty and followed by "\n". There is no menu,
    // so that section is just "\n". Each of the two screens adds an empty fragment plus "\r\n",
    // and then "\n" closes the section: 13+1+1+2+2+1 is 20 characters.
    EXPECT_EQ(text.substr(0, 20), "#pragma once\n\n\n\r\n\r\n\n");
    // ML_Show is still written for every screen, even though their fragments are missing.
    EXPECT_NE(text.find("\tif (id == ID_SCREEN2) ID_SCREEN2_Display();\n"), std::string::npos) << text;
}

} // namespace
