/*
 * Tests, using GoogleTest, the blocks that CDesignGraph::AddBlock creates. A table-driven suite
 * checks each of eight block types against one kBlocks row: its constants, connectors, initial
 * lines, options and items, and parameter entries. NewBlock gives every test a fresh graph holding
 * one block, so that block always has id 1. Plain tests then cover how numbered texts follow later
 * ids, how UpdateFromParams derives identifiers from edited entries, how ReadDisplayType reads the
 * display variant, and which editor each block asks for. No state is shared between tests.
 */
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/graphicobject.h"
#include "model/graphicobject1602.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectmenu.h"
#include "model/graphicobjectscreen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// One expected connector, compared field by field and in creation order with the block's
// m_connectors; the positions are compared exactly, so table values such as 0.7 must match bit for
// bit.
struct ExpectedConnector {
    int32_t kind;
    double posX, posY;
    std::string label;
};

// One expected parameter entry; every double is compared with EXPECT_EQ. For example, ID text
// entries carry extra 20, and the Seconds integer has range 0 to 3600.
struct ExpectedParam {
    int32_t kind;
    std::string text;
    double value, minimum, maximum, extra;
};

/// What a block of one type looks like right after AddBlock as the first
/// block of an empty design (id 1, so its numbered texts end in 1).
struct ExpectedBlock {
    const char* label;
    int32_t type;
    std::string name;
    std::string iconName;
    int32_t defaultWidth, defaultHeight;
    int32_t category, flowKind, margin;
    std::string textId;
    std::vector<ExpectedConnector> connectors;
    // Compared whole with the block's m_lines and m_options arrays; only the screen starts with a
    // first line ("Screen"), and only the menu starts with option 0 set to 1.
    std::array<std::string, 4> lines;
    std::array<int32_t, 4> options;
    std::vector<std::string> items;
    std::vector<ExpectedParam> params;
};

// Lets GoogleTest print a failing parameter as its label rather than as a raw byte dump.
std::ostream& operator<<(std::ostream& os, const ExpectedBlock& want)
{
    return os << want.label;
}

namespace K = ParamKind;
// Shorthand for the many unlabelled input connectors in the table rows below.
constexpr int32_t In = ConnectorKind::Input;

// One row per block type, in ExpectedBlock field order. IDs end in 1 because each block is the
// only one in its design. Screens and menus number ID_SCREEN and ID_MENU, while the other types
// use ID_OBJECT.
const ExpectedBlock kBlocks[] = {
    { "Display", BlockType::Display, "16x2 Display", "1602", 190, 85, BlockCategory::Hardware, FlowKind::None, 6,
        "ID_OBJECT1", {}, { "", "", "", "" }, { 0, 0, 0, 0 }, {},
        {
            { K::Caption, "LCD Configuration", 0, 0, 1, 0 },
            { K::DropDown, "16x2 LCD with I2C backpack|20x4 LCD with I2C backpack", 0, 0, 2, 0 },
            { K::Caption, "I2C Pin Wiring", 0, 0, 1, 0 },
            { K::DropDown, "UNO (SDA: A4, SCL: A5)|Mega (SDA: 20, SCL: 21)", 0, 0, 2, 0 },
            { K::Caption, "I2C Address", 0, 0, 1, 0 },
            { K::DropDown, "0x27 (PCF8574T controller)|0x3F (PCF8574AT controller)", 0, 0, 2, 0 },
            { K::Caption, "Idle: back to start-up after (s, 0 = off)", 0, 0, 1, 0 },
            { K::Integer, "Seconds", 0, 0, 3600, 0 },
        } },
    { "RotaryEncoder", BlockType::Rotary, "Rotary Encoder", "rotary", 190, 85, BlockCategory::Hardware, FlowKind::None,
        6, "ID_OBJECT1", {}, { "", "", "", "" }, { 0, 0, 0, 0 }, {},
        {
            { K::Caption, "Rotary Configuration", 0, 0, 1, 0 },
            { K::Note, "Connects to pins: 2,3,4", 0, 0, 1, 0 },
            { K::Caption, "Triggers", 0, 0, 1, 0 },
            { K::Note, "PREV, NEXT, SEL", 0, 0, 1, 0 },
            { K::Caption, "Encoder Configuration", 0, 0, 1, 0 },
            { K::Options, "1 Click per Pulse|2 Clicks per Pulse", 0, 0, 1, 0 },
            { K::Note, "If it takes 2 clicks to trigger NEXT or PREV then you have 2 clicks per pulse encoder", 0, 0, 1,
                0 },
            { K::Caption, "Encoder Module", 0, 0, 1, 0 },
            { K::CheckBox, "Has Internal PullUp resistors", 0, 0, 1, 0 },
        } },
    // The first button of a design is proposed pin 4 and trigger SEL.
    { "PushButton", BlockType::Button, "Push Button", "button", 190, 85, BlockCategory::Hardware, FlowKind::None, 6,
        "ID_OBJECT1", {}, { "", "", "", "" }, { 0, 0, 0, 0 }, {},
        {
            { K::Caption, "Button Configuration", 0, 0, 1, 0 },
            { K::Integer, "PIN (4-12)", 4, 4, 12, 0 },
            { K::Caption, "Trigger", 0, 0, 1, 0 },
            { K::DropDown, "None|User|SEL|NEXT|PREV|BACK", 2, 0, 6, 0 },
        } },
    { "Screen", BlockType::Screen, "Dynamic Screen", "screen", 190, 50, BlockCategory::ScreenOrMenu, FlowKind::Shown, 0,
        "ID_SCREEN1",
        {
            { ConnectorKind::Back, 0.0, 0.5, "BACK" },
            { ConnectorKind::Sel, 0.5, 1.0, "SEL" },
            { ConnectorKind::Prev, 0.7, 0.0, "PREV" },
            { ConnectorKind::Next, 0.7, 1.0, "NEXT" },
            { In, 0.5, 0.0, "" },
            { In, 0.9, 1.0, "" },
            { In, 0.9, 0.0, "" },
            { In, 0.1, 1.0, "" },
            { In, 0.1, 0.0, "" },
        },
        { "Screen", "", "", "" }, { 0, 0, 0, 0 }, {},
        {
            { K::Caption, "Screen Settings", 0, 0, 1, 0 },
            { K::Text, "ID_SCREEN1", 0, 0, 1, 20 },
            { K::Caption, "Display Refresh", 0, 0, 1, 0 },
            { K::Options, "Only when needed|Periodically at set interval|Momentarily then trigger SEL", 0, 0, 2, 0 },
            { K::Button, "Edit", 0, 0, 1, 0 },
        } },
    { "Menu", BlockType::Menu, "Menu", "menu", 190, 50, BlockCategory::ScreenOrMenu, FlowKind::Shown, 0, "ID_MENU1",
        {
            { ConnectorKind::Back, 0.0, 0.5, "BACK" },
            { In, 0.5, 0.0, "" },
            { In, 0.5, 1.0, "" },
            { ConnectorKind::Sel, 1.0, 0.5, "SEL" },
        },
        { "", "", "", "" }, { 1, 0, 0, 0 }, { "Item 0", "Item 1" },
        {
            { K::Caption, "Menu Settings", 0, 0, 1, 0 },
            { K::Text, "ID_MENU1", 0, 0, 1, 20 },
            { K::Caption, "Menu Title", 0, 0, 1, 0 },
            { K::Text, "My Menu", 0, 0, 1, 10 },
            { K::CheckBox, "Add Exit Item", 1, 0, 1, 0 },
            { K::Button, "Edit Items", 0, 0, 1, 0 },
        } },
    { "EmptyFunction", BlockType::EmptyFunction, "Empty Function", "codeblock2", 86, 20, BlockCategory::CodeOrFunction,
        FlowKind::Function, 2, "ID_OBJECT1",
        {
            { In, 0.0, 0.5, "" },
            { ConnectorKind::Flow, 1.0, 0.5, "" },
        },
        { "", "", "", "" }, { 0, 0, 0, 0 }, {},
        {
            { K::Caption, "Object Settings", 0, 0, 1, 0 },
            { K::Text, "ID_OBJECT1", 0, 0, 1, 20 },
            { K::Caption, "Function Name", 0, 0, 1, 0 },
            { K::Text, "myFunctionID1", 0, 0, 1, 0 },
        } },
    { "Code", BlockType::Code, "Code", "codeblock", 100, 50, BlockCategory::CodeOrFunction, FlowKind::Function, 6,
        "ID_OBJECT1",
        {
            { In, 0.0, 0.5, "" },
            { In, 0.5, 0.0, "" },
            { In, 1.0, 0.5, "" },
            { ConnectorKind::Flow, 0.5, 1.0, "" },
        },
        { "", "", "", "" }, { 0, 0, 0, 0 }, {},
        {
            { K::Caption, "Object Settings", 0, 0, 1, 0 },
            { K::Text, "ID_OBJECT1", 0, 0, 1, 20 },
            { K::Caption, "Function Name", 0, 0, 1, 0 },
            { K::Text, "myFunctionID1", 0, 0, 1, 0 },
            { K::Button, "Edit Code", 0, 0, 1, 0 },
        } },
    { "StartUp", BlockType::StartUp, "StartUp", "startup", 100, 50, BlockCategory::StartUp, FlowKind::None, 6,
        "ID_OBJECT1", { { ConnectorKind::Flow, 0.5, 1.0, " " } }, { "", "", "", "" }, { 0, 0, 0, 0 }, {},
        { { K::Note, "Indicates which block will appear first after setup", 0, 0, 1, 0 } } },
};

// Checks a parameter list entry by entry; SCOPED_TRACE prefixes failures with the entry index.
void ExpectParams(const CGraphParameter& params, const std::vector<ExpectedParam>& expected)
{
    // A failed ASSERT here returns only from this helper, so the loop never indexes past the real
    // entry count; the calling test still carries on.
    ASSERT_EQ(params.GetCount(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const CParamEntry& entry = params.Entries()[i];
        EXPECT_EQ(entry.kind, expected[i].kind);
        EXPECT_EQ(entry.text, expected[i].text);
        EXPECT_EQ(entry.value, expected[i].value);
        EXPECT_EQ(entry.minimum, expected[i].minimum);
        EXPECT_EQ(entry.maximum, expected[i].maximum);
        EXPECT_EQ(entry.extra, expected[i].extra);
    }
}

/// Adds one block of the type to a fresh design and hands it out.
class NewBlock {
public:
    // Adds the block at (100, 50) unless told otherwise, then looks it up by the returned id;
    // callers assert that block is not null before using it.
    explicit NewBlock(int32_t type, int x = 100, int y = 50)
    {
        id = graph.AddBlock(type, x, y);
        block = graph.FindBlock(id);
    }

    // Declared before id and block so it is constructed first. The block pointer comes from this
    // graph, so it must not be used after this NewBlock is gone.
    CDesignGraph graph;
    int id = -1;
    CGraphicObject* block = nullptr;
};

// Parameterized over kBlocks; each TEST_P below runs once per row.
class BlockClass : public ::testing::TestWithParam<ExpectedBlock> { };

TEST_P(BlockClass, ConstantsAfterAddBlock)
{
    const ExpectedBlock& want = GetParam();
    NewBlock added(want.type, 100, 50);
    ASSERT_NE(added.block, nullptr);
    const CGraphicObject& block = *added.block;

    // The first block of an empty design gets id 1.
    EXPECT_EQ(block.m_id, 1);
    EXPECT_EQ(block.m_type, want.type);
    EXPECT_EQ(block.m_name, want.name);
    EXPECT_EQ(block.m_iconName, want.iconName);
    EXPECT_EQ(block.m_defaultWidth, want.defaultWidth);
    EXPECT_EQ(block.m_defaultHeight, want.defaultHeight);
    EXPECT_EQ(block.m_category, want.category);
    EXPECT_EQ(block.m_flowKind, want.flowKind);
    EXPECT_EQ(block.m_margin, want.margin);
    EXPECT_EQ(block.m_textId, want.textId);
    // Size and position are stored as fractions of 1920 by 1080. For example, a screen 190 wide
    // and 50 high gives 190/1920 ≈ 0.0990 and 50/1080 ≈ 0.0463, and x 100 gives 100/1920 ≈ 0.0521.
    EXPECT_DOUBLE_EQ(block.m_width, want.defaultWidth / 1920.0);
    EXPECT_DOUBLE_EQ(block.m_height, want.defaultHeight / 1080.0);
    EXPECT_DOUBLE_EQ(block.m_x, 100 / 1920.0);
    EXPECT_DOUBLE_EQ(block.m_y, 50 / 1080.0);
    // These hold for every type: minimum size 20, no error mark, and marked dirty right after
    // creation.
    EXPECT_EQ(block.m_minSize, 20);
    EXPECT_EQ(block.m_errorMark, 0);
    EXPECT_TRUE(block.m_dirty);
}

TEST_P(BlockClass, ConnectorsInCreationOrder)
{
    const ExpectedBlock& want = GetParam();
    NewBlock added(want.type);
    ASSERT_NE(added.block, nullptr);
    const std::vector<CConnector>& connectors = added.block->m_connectors;

    // The size ASSERT stops the test before the loop can index past either vector.
    ASSERT_EQ(connectors.size(), want.connectors.size());
    for (size_t i = 0; i < connectors.size(); ++i) {
        SCOPED_TRACE("connector " + std::to_string(i));
        EXPECT_EQ(connectors[i].kind, want.connectors[i].kind);
        EXPECT_EQ(connectors[i].posX, want.connectors[i].posX);
        EXPECT_EQ(connectors[i].posY, want.connectors[i].posY);
        EXPECT_EQ(connectors[i].label, want.connectors[i].label);
        // Every new connector starts with target 0 and hidden 0.
        EXPECT_EQ(connectors[i].target, 0);
        EXPECT_EQ(connectors[i].hidden, 0);
    }
}

TEST_P(BlockClass, InitialLinesOptionsAndItems)
{
    const ExpectedBlock& want = GetParam();
    NewBlock added(want.type);
    ASSERT_NE(added.block, nullptr);
    const CGraphicObject& block = *added.block;

    // Every item must have an empty itemId and an all-zero connector; only the menu row has items,
    // "Item 0" and "Item 1".
    EXPECT_EQ(block.m_lines, want.lines);
    EXPECT_EQ(block.m_options, want.options);
    ASSERT_EQ(block.m_items.size(), want.items.size());
    for (size_t i = 0; i < want.items.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        const CMenuItemEntry& item = block.m_items[i];
        EXPECT_EQ(item.text, want.items[i]);
        EXPECT_EQ(item.itemId, "");
        EXPECT_EQ(item.connector.kind, 0);
        EXPECT_EQ(item.connector.posX, 0.0);
        EXPECT_EQ(item.connector.posY, 0.0);
        EXPECT_EQ(item.connector.target, 0);
        EXPECT_EQ(item.connector.hidden, 0);
    }
}

TEST_P(BlockClass, ParameterList)
{
    const ExpectedBlock& want = GetParam();
    NewBlock added(want.type);
    ASSERT_NE(added.block, nullptr);
    {
        SCOPED_TRACE("after AddBlock");
        // Checks the list AddBlock built, before the explicit rebuild below.
        ExpectParams(added.block->m_params, want.params);
    }
    // Rebuilding must replace the list, not append a second copy.
    added.block->BuildParameters();
    {
        SCOPED_TRACE("after a second BuildParameters");
        ExpectParams(added.block->m_params, want.params);
    }
}

// Names each instance by its label, e.g. EightTypes/BlockClass.ParameterList/Menu; GoogleTest
// needs these labels to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EightTypes, BlockClass, ::testing::ValuesIn(kBlocks),
    [](const ::testing::TestParamInfo<ExpectedBlock>& info) { return std::string(info.param.label); });

// Blocks are added as screen, menu, code, menu, so the code block gets id 3. The second menu is
// expected to read ID_MENU2, which matches the count of menus in the design.
TEST(BlockParameters, NumberedTextsFollowTheBlocksId)
{
    CDesignGraph graph;
    graph.AddBlock(BlockType::Screen, 0, 0);
    graph.AddBlock(BlockType::Menu, 0, 0);
    const int code = graph.AddBlock(BlockType::Code, 0, 0);
    const int menu = graph.AddBlock(BlockType::Menu, 0, 0);
    ASSERT_EQ(code, 3);
    // Entries 1 and 3 are the text ID and the function name, as in the Code row of kBlocks; the
    // function name is also copied to m_functionName.
    EXPECT_EQ(graph.FindBlock(code)->m_params.GetText(1), "ID_OBJECT3");
    EXPECT_EQ(graph.FindBlock(code)->m_params.GetText(3), "myFunctionID3");
    EXPECT_EQ(graph.FindBlock(code)->m_functionName, "myFunctionID3");
    EXPECT_EQ(graph.FindBlock(menu)->m_params.GetText(1), "ID_MENU2");
    EXPECT_EQ(graph.FindBlock(menu)->m_textId, "ID_MENU2");
}

TEST(BlockParameters, DisplayRebuildForgetsTheLoadedVariant)
{
    // Built directly, without a graph, to call BuildParameters on its own.
    CGraphicObject1602 display;
    // Set to 1 first, so the test can see that the rebuild resets it to 0.
    display.m_faceVariant = 1;
    display.BuildParameters();
    EXPECT_EQ(display.m_faceVariant, 0);
}

TEST(BlockParameters, MenuRebuildRemembersTheExitLineAsShown)
{
    CGraphicObjectMenu menu;
    // A menu built on its own starts with no preview rows.
    EXPECT_EQ(menu.m_previewRows, 0);
    // Cleared first, so the test can see that the rebuild sets it to 1, matching the "Add Exit
    // Item" checkbox default of 1.
    menu.m_renderedExitState = 0;
    menu.BuildParameters();
    EXPECT_EQ(menu.m_renderedExitState, 1);
}

// --- Identifiers from the parameters -----------------------------------------

TEST(BlockUpdateFromParams, IdentifiersComeFromTheEditedEntries)
{
    // One edit: which entry is overwritten, the text typed into it, and the textId and
    // functionName expected after UpdateFromParams.
    struct Case {
        const char* name;
        int32_t type;
        int entry;
        std::string typed;
        std::string textId;
        std::string functionName;
    };
    // As traced here, IDs are upper-cased, spaces become underscores and punctuation is dropped
    // ("My Menu (2)!" gives MY_MENU_2). Function names keep their case ("Do.It now" gives
    // DoIt_now). An empty entry gives an empty result.
    const Case cases[] = {
        { "screen id", BlockType::Screen, 1, "menu 1", "MENU_1", "" },
        { "menu id", BlockType::Menu, 1, "menu 1", "MENU_1", "" },
        { "menu id with punctuation", BlockType::Menu, 1, "My Menu (2)!", "MY_MENU_2", "" },
        { "empty screen id stays empty", BlockType::Screen, 1, "", "", "" },
        { "menu title is not the id", BlockType::Menu, 3, "Main menu", "ID_MENU1", "" },
        { "code function", BlockType::Code, 3, "my func", "ID_OBJECT1", "my_func" },
        { "code function keeps its case", BlockType::Code, 3, "Do.It now", "ID_OBJECT1", "DoIt_now" },
        { "empty function", BlockType::EmptyFunction, 3, "my func", "ID_OBJECT1", "my_func" },
        { "empty function name stays empty", BlockType::EmptyFunction, 3, "", "ID_OBJECT1", "" },
        // Entry 1 of a code block only shows the text ID.
        { "code entry 1 is display only", BlockType::Code, 1, "other id", "ID_OBJECT1", "myFunctionID1" },
        { "empty function entry 1 is display only", BlockType::EmptyFunction, 1, "other id", "ID_OBJECT1",
            "myFunctionID1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBlock added(c.type);
        ASSERT_NE(added.block, nullptr);
        CGraphicObject& block = *added.block;
        // Writes the text straight into the entry; UpdateFromParams then reads it from there.
        block.m_params.Entries()[c.entry].text = c.typed;

        block.UpdateFromParams();

        EXPECT_EQ(block.m_textId, c.textId);
        EXPECT_EQ(block.m_functionName, c.functionName);
    }
}

TEST(BlockUpdateFromParams, BlocksWithoutIdentifiersChangeNothing)
{
    // Entry 0 of these four types is a caption or a note, so editing it must leave the default
    // ID_OBJECT1 and the empty function name untouched.
    for (int32_t type : { BlockType::Display, BlockType::Rotary, BlockType::Button, BlockType::StartUp }) {
        SCOPED_TRACE("type " + std::to_string(type));
        NewBlock added(type);
        ASSERT_NE(added.block, nullptr);
        added.block->m_params.Entries()[0].text = "edited text";
        added.block->UpdateFromParams();
        EXPECT_EQ(added.block->m_textId, "ID_OBJECT1");
        EXPECT_EQ(added.block->m_functionName, "");
    }
}

// --- Display variant ---------------------------------------------------------

TEST(BlockDisplayType, DisplayReadsItsVariantTruncated)
{
    struct Case {
        double value;
        int32_t displayType;
    };
    // Truncation, not rounding: 0.5 gives 0 and 1.9 gives 1.
    const Case cases[] = { { 0, 0 }, { 1, 1 }, { 0.5, 0 }, { 1.9, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE("entry 1 = " + std::to_string(c.value));
        NewBlock added(BlockType::Display);
        ASSERT_NE(added.block, nullptr);
        // Preset to 7, which no case expects, so even an expected 0 proves that ReadDisplayType
        // wrote the field.
        added.block->m_displayType = 7;
        added.block->m_params.Entries()[DisplayParam::Variant].value = c.value;
        added.block->ReadDisplayType();
        EXPECT_EQ(added.block->m_displayType, c.displayType);
    }
}

TEST(BlockDisplayType, OtherBlocksKeepTheVariantTheyWereGiven)
{
    // Entry 1 of a screen is its text ID; it must not be taken for a variant.
    NewBlock added(BlockType::Screen);
    ASSERT_NE(added.block, nullptr);
    // Reading this 0 as a variant would change m_displayType to 0; keeping 1 shows that the
    // screen's entries are not read.
    added.block->m_params.Entries()[1].value = 0;
    added.block->m_displayType = 1;
    added.block->ReadDisplayType();
    EXPECT_EQ(added.block->m_displayType, 1);
}

// --- Editors -----------------------------------------------------------------

TEST(BlockEditor, EachBlockAsksForItsOwnEditorAndOpensNone)
{
    struct Case {
        int32_t type;
        /// What a double-click asks for.
        BlockEditor editor;
        /// A button row and what pressing it asks for.
        int buttonRow;
        BlockEditor button;
    };
    // Only the listed button rows ask for an editor; rows such as the code block's function name
    // ask for none. Rotary row 8 is its last entry, the pull-up checkbox.
    const Case cases[] = {
        { BlockType::Screen, BlockEditor::ScreenLines, ScreenParam::Edit, BlockEditor::ScreenLines },
        // The screen's and the menu's only button is their editor's.
        { BlockType::Screen, BlockEditor::ScreenLines, 0, BlockEditor::ScreenLines },
        { BlockType::Menu, BlockEditor::MenuItems, MenuParam::EditItems, BlockEditor::MenuItems },
        { BlockType::Code, BlockEditor::Code, CodeParam::EditCode, BlockEditor::Code },
        { BlockType::Code, BlockEditor::Code, CodeParam::FunctionName, BlockEditor::None },
        // The slim block's only rows are its names.
        { BlockType::EmptyFunction, BlockEditor::Code, CodeParam::FunctionName, BlockEditor::None },
        { BlockType::StartUp, BlockEditor::None, 0, BlockEditor::None },
        { BlockType::Display, BlockEditor::None, 1, BlockEditor::None },
        { BlockType::Rotary, BlockEditor::None, 8, BlockEditor::None },
        { BlockType::Button, BlockEditor::None, 1, BlockEditor::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", row " + std::to_string(c.buttonRow));
        NewBlock added(c.type);
        ASSERT_NE(added.block, nullptr);
        CGraphicObject& block = *added.block;
        // Cleared after AddBlock set it, so any write by Editor or OnParamButton would show up
        // below.
        block.m_dirty = false;
        // A copy taken before the calls, so the options can be compared afterwards.
        const std::array<int32_t, 4> options = block.m_options;

        EXPECT_EQ(block.Editor(), c.editor);
        EXPECT_EQ(block.OnParamButton(c.buttonRow, 1), c.button);

        // Asking changes nothing: the designer's editor does the editing.
        EXPECT_FALSE(block.m_dirty);
        EXPECT_EQ(block.m_options, options);
    }
}

} // namespace
