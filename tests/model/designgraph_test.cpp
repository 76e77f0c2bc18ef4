/*
 * Tests CDesignGraph's block bookkeeping: creating blocks by type, numbering and naming them,
 * lookups by id, point and connector, links, deleting, selection and the properties pane, paste
 * and duplicate, and the consistency work of RefreshBlocks (derived identifiers, marks on shared
 * identifiers, the display variant). DesignGraphTest gives each test a fresh graph, and
 * SetLinkTest builds on it with one block of every kind. Blocks store position and size as
 * fractions of the canvas, so Place and the canvas constants let tests speak in pixels.
 * IconPathTest sets the program folder before each test and clears it afterwards, since it is
 * process-wide state other tests would otherwise see.
 */
#include "model/blockeditors.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/graphicobject1602.h"
#include "model/graphicobjectbutton.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectcodesm.h"
#include "model/graphicobjectmenu.h"
#include "model/graphicobjectrotary.h"
#include "model/graphicobjectscreen.h"
#include "model/graphicobjectstart.h"
#include "platform/programfolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The canvas size of an untouched graph, as the position checks on a default graph divide by these
// values.
constexpr double kCanvasW = 1920.0;
constexpr double kCanvasH = 1080.0;

CGraphicObject& Block(CDesignGraph& graph, int id)
{
    CGraphicObject* block = graph.FindBlock(id);
    if (!block)
        throw std::runtime_error("no block with id " + std::to_string(id));
    return *block;
}

void SetParamText(CGraphicObject& block, int index, const std::string& text)
{
    // Writes the text of one entry directly; at() turns a wrong index into a failure instead of an
    // out-of-bounds write.
    block.m_params.Entries().at(index).text = text;
}

/// Screens and menus take their identifier from entry 1, code blocks their
/// function name from entry 3.
void SetIdentifier(CGraphicObject& block, const std::string& text)
{
    // Every block not in BlockCategory::ScreenOrMenu uses the CodeParam::FunctionName index, so
    // this helper is meant only for screens, menus and code blocks.
    SetParamText(block, block.m_category == BlockCategory::ScreenOrMenu ? 1 : CodeParam::FunctionName, text);
}

/// Gives a block a rectangle whose pixel edges are exact binary fractions
/// of the 1920 x 1080 canvas, so edge tests do not depend on rounding.
void Place(CGraphicObject& block, int x, int y, int width, int height)
{
    // For example x = 120 gives 120 / 1920 = 0.0625 and y = 135 gives 135 / 1080 = 0.125, both
    // exact in binary.
    block.m_x = x / kCanvasW;
    block.m_y = y / kCanvasH;
    block.m_width = width / kCanvasW;
    block.m_height = height / kCanvasH;
}

class DesignGraphTest : public ::testing::Test {
protected:
    // Adds at the given pixel position and returns AddBlock's result, which is -1 for a type the
    // graph refuses.
    int Add(int type, int x = 0, int y = 0) { return graph.AddBlock(type, x, y); }

    CDesignGraph graph;
};

// ---------------------------------------------------------------- creation

TEST(DesignGraphCreateBlock, BuildsTheClassOfEachBlockTypeAndNothingElse)
{
    // A null cls means CreateBlock must return null for that type.
    struct Case {
        int type;
        const std::type_info* cls;
        const char* name;
    };
    // Types 0, 2, 10 and -1 have no class and must yield null, which covers a gap inside the range
    // and both ends beyond it.
    const Case cases[] = {
        { 0, nullptr, nullptr },
        { BlockType::Display, &typeid(CGraphicObject1602), "16x2 Display" },
        { 2, nullptr, nullptr },
        { BlockType::Rotary, &typeid(CGraphicObjectRotary), "Rotary Encoder" },
        { BlockType::Button, &typeid(CGraphicObjectButton), "Push Button" },
        { BlockType::Screen, &typeid(CGraphicObjectScreen), "Dynamic Screen" },
        { BlockType::Menu, &typeid(CGraphicObjectMenu), "Menu" },
        { BlockType::EmptyFunction, &typeid(CGraphicObjectCodeSm), "Empty Function" },
        { BlockType::Code, &typeid(CGraphicObjectCode), "Code" },
        { BlockType::StartUp, &typeid(CGraphicObjectStart), "StartUp" },
        { 10, nullptr, nullptr },
        { -1, nullptr, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::unique_ptr<CGraphicObject> block = CDesignGraph::CreateBlock(c.type);
        if (!c.cls) {
            EXPECT_EQ(block, nullptr);
            continue;
        }
        ASSERT_NE(block, nullptr);
        const CGraphicObject& created = *block;
        // typeid of the dereferenced object gives its dynamic type, so this checks the exact
        // subclass, not just CGraphicObject; the mangled name is printed on failure.
        EXPECT_TRUE(typeid(created) == *c.cls) << typeid(created).name();
        EXPECT_EQ(created.m_name, c.name);
    }
}

TEST_F(DesignGraphTest, NumbersBlocksInOrderAndNamesThemByKind)
{
    struct Case {
        int type;
        const char* textId;
    };
    // Menus and screens count separately; every other block is named after
    // its numeric id.
    const Case cases[] = {
        { BlockType::Menu, "ID_MENU1" },
        { BlockType::Screen, "ID_SCREEN1" },
        { BlockType::Menu, "ID_MENU2" },
        { BlockType::Code, "ID_OBJECT4" },
        { BlockType::EmptyFunction, "ID_OBJECT5" },
        { BlockType::Screen, "ID_SCREEN2" },
        { BlockType::Display, "ID_OBJECT7" },
    };
    int expectedId = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textId);
        const int id = Add(c.type);
        // Each id is one more than the last, and the block stores the same id in m_id.
        EXPECT_EQ(id, ++expectedId);
        EXPECT_EQ(graph.GetTextId(id), c.textId);
        EXPECT_EQ(Block(graph, id).m_id, id);
    }
}

TEST_F(DesignGraphTest, NewIdentifierRowShowsTheTextIdSoRefreshKeepsIt)
{
    // AddBlock refreshes the design, which derives m_textId from entry 1;
    // the row must already hold the new ID or the block would lose it.
    const int menu = Add(BlockType::Menu);
    const int screen = Add(BlockType::Screen);
    const int code = Add(BlockType::Code);
    EXPECT_EQ(Block(graph, menu).m_params.GetText(MenuParam::TextId), "ID_MENU1");
    EXPECT_EQ(Block(graph, screen).m_params.GetText(ScreenParam::TextId), "ID_SCREEN1");
    // Code blocks keep their text ID at CodeParam::TextId, the row filled the same way as for
    // menus and screens.
    EXPECT_EQ(Block(graph, code).m_params.GetText(CodeParam::TextId), "ID_OBJECT3");
    EXPECT_EQ(graph.GetTextId(menu), "ID_MENU1");
    EXPECT_EQ(graph.GetTextId(screen), "ID_SCREEN1");
    // The default function name carries the id, so it too needs the id first.
    EXPECT_EQ(Block(graph, code).m_functionName, "myFunctionID3");
}

TEST_F(DesignGraphTest, RefusedTypeUsesUpAnIdButNoMenuNumber)
{
    // Refused types return -1 yet use up ids 2, 3 and 4, so the next menu gets id 5; the menu
    // count is not advanced, so it is named ID_MENU2.
    EXPECT_EQ(Add(BlockType::Menu), 1);
    for (int type : { 2, 0, 10 }) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Add(type), -1);
    }
    EXPECT_EQ(graph.BlockCount(), 1);
    const int next = Add(BlockType::Menu);
    EXPECT_EQ(next, 5);
    EXPECT_EQ(graph.GetTextId(next), "ID_MENU2");
}

TEST_F(DesignGraphTest, ClearRestartsIdsButContinuesMenuAndScreenNumbers)
{
    // After Clear no blocks or selection remain and the canvas width set by hand survives; ids
    // restart at 1 but menu and screen numbers continue, giving ID_MENU2 and ID_SCREEN2, while the
    // code block is named after its new id 3.
    const int menu = Add(BlockType::Menu);
    Add(BlockType::Screen);
    Add(BlockType::Code);
    graph.SelectOnly(menu);
    graph.m_canvasWidth = 1000;

    graph.Clear();

    EXPECT_EQ(graph.BlockCount(), 0);
    EXPECT_FALSE(graph.HasSelection());
    EXPECT_EQ(graph.m_canvasWidth, 1000);
    const int newMenu = Add(BlockType::Menu);
    const int newScreen = Add(BlockType::Screen);
    const int newCode = Add(BlockType::Code);
    EXPECT_EQ(newMenu, 1);
    EXPECT_EQ(graph.GetTextId(newMenu), "ID_MENU2");
    EXPECT_EQ(graph.GetTextId(newScreen), "ID_SCREEN2");
    EXPECT_EQ(graph.GetTextId(newCode), "ID_OBJECT3");
}

TEST_F(DesignGraphTest, NewBlockTakesItsClassSizeAsFractionsOfTheCanvas)
{
    struct Case {
        int type;
        int width;
        int height;
    };
    const Case cases[] = {
        { BlockType::Display, 190, 85 },
        { BlockType::Rotary, 190, 85 },
        { BlockType::Button, 190, 85 },
        { BlockType::Screen, 190, 50 },
        { BlockType::Menu, 190, 50 },
        { BlockType::EmptyFunction, 86, 20 },
        { BlockType::Code, 100, 50 },
        { BlockType::StartUp, 100, 50 },
    };
    // A canvas other than the default shows that the fractions use its size.
    graph.m_canvasWidth = 1000;
    // With a 1000 x 500 canvas, x 250 becomes 0.25 and y 100 becomes 0.2; a width of 190 becomes
    // 0.19.
    graph.m_canvasHeight = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The requested size is ignored: a new block always has its class size.
        const CGraphicObject& block = Block(graph, graph.AddBlock(c.type, 250, 100, 999, 999));
        EXPECT_EQ(block.m_type, c.type);
        EXPECT_DOUBLE_EQ(block.m_x, 0.25);
        EXPECT_DOUBLE_EQ(block.m_y, 0.2);
        EXPECT_DOUBLE_EQ(block.m_width, c.width / 1000.0);
        EXPECT_DOUBLE_EQ(block.m_height, c.height / 500.0);
        // Each new block also comes with at least one parameter entry.
        EXPECT_GT(block.m_params.GetCount(), 0);
    }
}

TEST_F(DesignGraphTest, NewBlockPositionIsNotClamped)
{
    // A negative x and a y beyond the canvas are stored as plain fractions, -50/1920 and
    // 2000/1080, without being pulled back inside.
    const CGraphicObject& block = Block(graph, Add(BlockType::Code, -50, 2000));
    EXPECT_DOUBLE_EQ(block.m_x, -50 / kCanvasW);
    EXPECT_DOUBLE_EQ(block.m_y, 2000 / kCanvasH);
}

// ------------------------------------------------------------------ lookup

TEST_F(DesignGraphTest, LookupsFollowListOrder)
{
    // Blocks() keeps insertion order, so the screen added fourth is element 3; ids 0, -1 and
    // unknown ids find nothing.
    const int display = Add(BlockType::Display);
    const int code = Add(BlockType::Code);
    const int menu = Add(BlockType::Menu);
    const int screen = Add(BlockType::Screen);
    const int secondScreen = Add(BlockType::Screen);

    EXPECT_EQ(graph.FindBlock(screen), &*graph.Blocks()[3]);
    EXPECT_EQ(graph.FindBlock(99), nullptr);
    EXPECT_EQ(graph.FindBlock(0), nullptr);
    EXPECT_EQ(graph.FindBlock(-1), nullptr);

    // FindBlockOfType returns the first id of that type in list order, or 0 when there is none.
    EXPECT_EQ(graph.FindBlockOfType(BlockType::Screen), screen);
    EXPECT_EQ(graph.FindBlockOfType(BlockType::Display), display);
    EXPECT_EQ(graph.FindBlockOfType(BlockType::Rotary), 0);

    // The menu comes first in the list, although screens have the lower type.
    EXPECT_EQ(graph.FindFirstScreenOrMenu(), menu);
    graph.DeleteBlock(menu);
    EXPECT_EQ(graph.FindFirstScreenOrMenu(), screen);

    EXPECT_EQ(graph.GetTextId(secondScreen), "ID_SCREEN2");
    EXPECT_EQ(graph.GetTextId(99), "");

    const CBlockNameAt first = graph.GetBlockNameAt(0);
    EXPECT_EQ(first.name, "16x2 Display");
    EXPECT_EQ(first.id, display);
    const CBlockNameAt second = graph.GetBlockNameAt(1);
    EXPECT_EQ(second.name, "Code");
    EXPECT_EQ(second.id, code);
    // -1 and BlockCount() lie just outside both ends of the list; both give an empty name and id
    // 0.
    for (int index : { -1, graph.BlockCount() }) {
        SCOPED_TRACE(index);
        const CBlockNameAt none = graph.GetBlockNameAt(index);
        EXPECT_EQ(none.name, "");
        EXPECT_EQ(none.id, 0);
    }
}

TEST_F(DesignGraphTest, FindFirstScreenOrMenuIsZeroWithoutOne)
{
    // None of these blocks is a screen or a menu, so the search gives 0.
    Add(BlockType::Code);
    Add(BlockType::StartUp);
    Add(BlockType::Display);
    EXPECT_EQ(graph.FindFirstScreenOrMenu(), 0);
}

// The block added later is on top where the two overlap, and edges count as inside: 480,540 is the
// upper block's bottom-right corner and hits, while 481 or 541 miss.
TEST_F(DesignGraphTest, BlockAtPointFindsTheTopmostBlockEdgesIncluded)
{
    const int below = Add(BlockType::Code);
    const int above = Add(BlockType::Code);
    Place(Block(graph, below), 120, 135, 240, 270); // 120..360 x 135..405
    Place(Block(graph, above), 240, 270, 240, 270); // 240..480 x 270..540

    struct Case {
        int x;
        int y;
        int expected;
    };
    const Case cases[] = {
        { 300, 300, above }, // where both overlap
        { 130, 140, below },
        { 120, 135, below }, // top-left corner
        { 480, 540, above }, // bottom-right corner
        { 119, 200, 0 },
        { 481, 540, 0 },
        { 480, 541, 0 },
        { 1500, 900, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(graph.BlockAtPoint(c.x, c.y), c.expected);
    }
}

TEST_F(DesignGraphTest, ConnectorAtPointAsksTheTopmostBlockFirst)
{
    // Blocks are asked topmost first: the upper screen wins over the lower one at the same place,
    // and the display added last, though on top, has no connectors and is passed over.
    const int lower = Add(BlockType::Screen);
    const int upper = Add(BlockType::Screen);
    const int code = Add(BlockType::Code);
    // A display on top of both screens has no connectors and must not hide theirs.
    const int display = Add(BlockType::Display);
    Place(Block(graph, lower), 120, 135, 240, 270);
    Place(Block(graph, upper), 120, 135, 240, 270);
    Place(Block(graph, code), 600, 135, 240, 270);
    Place(Block(graph, display), 100, 100, 300, 400);

    // The canvas is drawn at (10, 20) inside the view: the screens span
    // 130..370 x 155..425 there, the code block 610..850 x 155..425.
    struct Case {
        int x;
        int y;
        int key;
        int blockId;
    };
    const Case cases[] = {
        { 130, 290, ConnectorKind::Back, upper },
        { 125, 285, ConnectorKind::Back, upper }, // 5 pixels off is still a hit
        { 730, 425, ConnectorKind::Flow, code },
        { 610, 290, ConnectorKind::Input, code },
        { 135, 290, 0, 0 }, // 5 pixels right is outside
        { 1500, 900, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Arguments after the point are the canvas width and height in pixels and the canvas
        // offset inside the view; a miss gives key 0 and block id 0.
        const CConnectorHit hit = graph.ConnectorAtPoint(c.x, c.y, 1920, 1080, 10, 20);
        EXPECT_EQ(hit.key, c.key);
        EXPECT_EQ(hit.blockId, c.blockId);
    }
}

class IconPathTest : public ::testing::Test {
protected:
    // Set before each test so the expected paths are fixed, and cleared in TearDown so no later
    // test inherits the folder.
    void SetUp() override { SetProgramFolder(QStringLiteral("/opt/menuloom")); }
    void TearDown() override { SetProgramFolder(QString()); }
};

TEST_F(IconPathTest, PointsIntoTheModulesFolderBesideTheProgram)
{
    struct Case {
        int type;
        const char* path;
    };
    // Each path is the program folder, then Modules, then the type's image file; types without a
    // class give an empty path.
    const Case cases[] = {
        { BlockType::Display, "/opt/menuloom/Modules/1602.png" },
        { BlockType::Rotary, "/opt/menuloom/Modules/rotary.png" },
        { BlockType::Button, "/opt/menuloom/Modules/button.png" },
        { BlockType::Screen, "/opt/menuloom/Modules/screen.png" },
        { BlockType::Menu, "/opt/menuloom/Modules/menu.png" },
        { BlockType::EmptyFunction, "/opt/menuloom/Modules/codeblock2.png" },
        { BlockType::Code, "/opt/menuloom/Modules/codeblock.png" },
        { BlockType::StartUp, "/opt/menuloom/Modules/startup.png" },
        { 0, "" },
        { 2, "" },
        { 10, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(CDesignGraph::IconPath(c.type).toStdString(), c.path);
    }
}

// ------------------------------------------------------------------- links

class SetLinkTest : public DesignGraphTest {
protected:
    void SetUp() override
    {
        // One block of every kind: a screen as the link source, a code block as its prior target,
        // and each other type as a candidate target.
        source = Add(BlockType::Screen);
        previous = Add(BlockType::Code);
        button = Add(BlockType::Button);
        display = Add(BlockType::Display);
        rotary = Add(BlockType::Rotary);
        startUp = Add(BlockType::StartUp);
        code = Add(BlockType::Code);
        emptyFunction = Add(BlockType::EmptyFunction);
        menu = Add(BlockType::Menu);
    }

    // Reads which block the source screen's Next connector points at.
    int NextOfSource() const { return graph.FindBlock(source)->GetLinkTarget(ConnectorKind::Next); }

    int source = 0;
    int previous = 0;
    int button = 0;
    int display = 0;
    int rotary = 0;
    int startUp = 0;
    int code = 0;
    int emptyFunction = 0;
    int menu = 0;
};

TEST_F(SetLinkTest, LinksOnlyToBlocksWithAnInputOrUnlinks)
{
    enum class Result { Unchanged, Target };
    struct Case {
        const char* what;
        const int* target; // null: the id below
        int id;
        Result result;
    };
    // Buttons, displays, encoders and start-up blocks have no input and are refused; blocks with
    // an input, the source itself included, are linked, id 0 unlinks, and an unknown id is stored
    // as a dangling link.
    const Case cases[] = {
        { "push button has no input", &button, 0, Result::Unchanged },
        { "display has no input", &display, 0, Result::Unchanged },
        { "rotary encoder has no input", &rotary, 0, Result::Unchanged },
        { "start-up block has no input", &startUp, 0, Result::Unchanged },
        { "code block", &code, 0, Result::Target },
        { "empty function", &emptyFunction, 0, Result::Target },
        { "menu", &menu, 0, Result::Target },
        { "the screen itself", &source, 0, Result::Target },
        { "id 0 unlinks", nullptr, 0, Result::Target },
        { "missing block links as dangling", nullptr, 99, Result::Target },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Relinking to previous first makes a refused target visible, since the link must then
        // still point at previous.
        graph.SetLink(source, previous, ConnectorKind::Next);
        ASSERT_EQ(NextOfSource(), previous);
        const int target = c.target ? *c.target : c.id;

        graph.SetLink(source, target, ConnectorKind::Next);

        EXPECT_EQ(NextOfSource(), c.result == Result::Target ? target : previous);
    }
}

TEST_F(SetLinkTest, UnknownSourceChangesNoLink)
{
    graph.SetLink(source, previous, ConnectorKind::Next);
    graph.SetLink(code, menu, ConnectorKind::Flow);

    // An unknown source id and 0 are both ignored without touching any link.
    graph.SetLink(99, code, ConnectorKind::Next);
    graph.SetLink(0, code, ConnectorKind::Flow);

    EXPECT_EQ(NextOfSource(), previous);
    EXPECT_EQ(graph.FindBlock(code)->GetLinkTarget(ConnectorKind::Flow), menu);
    // Counts every connector and menu item connector in the graph, so a stray link made anywhere
    // would raise the count above the two set above.
    int linked = 0;
    for (const auto& block : graph.Blocks()) {
        for (const CConnector& connector : block->m_connectors)
            linked += connector.target != 0;
        for (const CMenuItemEntry& item : block->m_items)
            linked += item.connector.target != 0;
    }
    EXPECT_EQ(linked, 2);
}

TEST_F(SetLinkTest, ItemKeyLinksThatMenuItem)
{
    // FirstItemKey + n addresses menu item n, so + 1 links the second item and leaves the first
    // alone; indexing the second item relies on a new menu having at least two.
    graph.SetLink(menu, code, ConnectorKind::FirstItemKey + 1);
    const CGraphicObject& block = Block(graph, menu);
    EXPECT_EQ(block.m_items[0].connector.target, 0);
    EXPECT_EQ(block.m_items[1].connector.target, code);
}

// ---------------------------------------------------------------- deleting

TEST_F(DesignGraphTest, DeleteBlockLeavesLinksAndSelectionAlone)
{
    // Deleting removes only the block: the screen's link to it stays as a dangling id, the
    // selection keeps the id, and the next block gets id 4 because ids are not reused.
    const int screen = Add(BlockType::Screen);
    const int code = Add(BlockType::Code);
    const int menu = Add(BlockType::Menu);
    graph.SetLink(screen, code, ConnectorKind::Next);
    graph.SelectOnly(code);

    graph.DeleteBlock(code);

    EXPECT_EQ(graph.FindBlock(code), nullptr);
    ASSERT_EQ(graph.BlockCount(), 2);
    EXPECT_EQ(graph.Blocks()[0]->m_id, screen);
    EXPECT_EQ(graph.Blocks()[1]->m_id, menu);
    EXPECT_EQ(Block(graph, screen).GetLinkTarget(ConnectorKind::Next), code);
    EXPECT_EQ(graph.Selection(), std::vector<int32_t> { code });
    // Ids are never reused.
    EXPECT_EQ(Add(BlockType::Code), 4);
}

TEST_F(DesignGraphTest, DeleteBlockOfUnknownIdDoesNothing)
{
    Add(BlockType::Screen);
    Add(BlockType::Code);
    // Ids 99 and 0 match no block, so the list is unchanged.
    graph.DeleteBlock(99);
    graph.DeleteBlock(0);
    EXPECT_EQ(graph.BlockCount(), 2);
}

TEST_F(DesignGraphTest, DeleteSelectionRemovesTheSelectedBlocksAndKeepsTheirIds)
{
    // The selection order is third, first, then 77, an id with no block.
    const int first = Add(BlockType::Screen);
    const int second = Add(BlockType::Code);
    const int third = Add(BlockType::Menu);
    const int fourth = Add(BlockType::Code);
    graph.SelectOnly(third);
    graph.ToggleSelection(first);
    graph.ToggleSelection(77);

    // Selected blocks are removed and the rest keep their order, but the selection list is left as
    // it was, including 77.
    graph.DeleteSelection();

    ASSERT_EQ(graph.BlockCount(), 2);
    EXPECT_EQ(graph.Blocks()[0]->m_id, second);
    EXPECT_EQ(graph.Blocks()[1]->m_id, fourth);
    EXPECT_EQ(graph.Selection(), (std::vector<int32_t> { third, first, 77 }));
}

// --------------------------------------------------------------- selection

TEST_F(DesignGraphTest, SelectOnlyTakesExistingBlocksOnly)
{
    // SelectOnly with an id that has no block clears the selection rather than keeping the old
    // one, and FirstSelected then gives -1.
    const int screen = Add(BlockType::Screen);
    graph.SelectOnly(screen);
    EXPECT_EQ(graph.Selection(), std::vector<int32_t> { screen });

    graph.SelectOnly(99);

    EXPECT_FALSE(graph.HasSelection());
    EXPECT_EQ(graph.FirstSelected(), -1);
}

TEST_F(DesignGraphTest, SetSelectionIgnoresZeroButNotMissingBlocks)
{
    // SetSelection ignores 0 but takes 99 although no block has it.
    const int screen = Add(BlockType::Screen);
    graph.SetSelection(screen);

    graph.SetSelection(0);
    EXPECT_EQ(graph.Selection(), std::vector<int32_t> { screen });

    graph.SetSelection(99);
    EXPECT_EQ(graph.Selection(), std::vector<int32_t> { 99 });
}

TEST_F(DesignGraphTest, ToggleSelectionKeepsTheOrderOfSelecting)
{
    // Toggling appends an id not yet selected and removes one that is; selecting a again puts it
    // at the end, and FirstSelected is always the front of the list.
    const int a = Add(BlockType::Screen);
    const int b = Add(BlockType::Menu);
    const int c = Add(BlockType::Code);
    EXPECT_EQ(graph.FirstSelected(), -1);

    graph.ToggleSelection(c);
    graph.ToggleSelection(a);
    graph.ToggleSelection(b);
    EXPECT_EQ(graph.Selection(), (std::vector<int32_t> { c, a, b }));
    EXPECT_EQ(graph.FirstSelected(), c);

    graph.ToggleSelection(a);
    EXPECT_EQ(graph.Selection(), (std::vector<int32_t> { c, b }));
    EXPECT_FALSE(graph.IsSelected(a));

    graph.ToggleSelection(a);
    EXPECT_EQ(graph.Selection(), (std::vector<int32_t> { c, b, a }));
    EXPECT_TRUE(graph.IsSelected(a));

    graph.ToggleSelection(c);
    EXPECT_EQ(graph.FirstSelected(), b);
}

TEST_F(DesignGraphTest, PropertiesPaneWorksOnTheFirstSelectedBlock)
{
    // Both blocks start clean so the dirty check sees only what MarkSelectedDirty does.
    const int code = Add(BlockType::Code);
    const int screen = Add(BlockType::Screen);
    Block(graph, code).m_dirty = false;
    Block(graph, screen).m_dirty = false;
    graph.ToggleSelection(code);
    graph.ToggleSelection(screen);

    // The code block was toggled in first, so it is the one the pane shows and marks dirty, not
    // the screen.
    EXPECT_EQ(graph.SelectedParameters(), &Block(graph, code).m_params);
    graph.MarkSelectedDirty();
    EXPECT_TRUE(Block(graph, code).m_dirty);
    EXPECT_FALSE(Block(graph, screen).m_dirty);
    // A caption row has no action.
    EXPECT_FALSE(graph.PressSelectedButton(0, 1));
}

TEST_F(DesignGraphTest, PressSelectedButtonAsksForTheBlocksEditor)
{
    const int screen = Add(BlockType::Screen);
    const int code = Add(BlockType::Code);

    graph.SelectOnly(screen);
    // The result pairs the selected block's id with the editor its button opens: screen lines for
    // a screen, code for a code block.
    EXPECT_EQ(graph.PressSelectedButton(ScreenParam::Edit, 1), (CEditorRequest { screen, BlockEditor::ScreenLines }));
    graph.SelectOnly(code);
    EXPECT_EQ(graph.PressSelectedButton(CodeParam::EditCode, 1), (CEditorRequest { code, BlockEditor::Code }));
}

TEST_F(DesignGraphTest, PropertiesPaneOperationsWithoutASelectedBlockDoNothing)
{
    const int screen = Add(BlockType::Screen);
    Block(graph, screen).m_dirty = false;
    // A selection pointing at a deleted id behaves like no selection: no parameters, no request,
    // and no block marked dirty.
    for (bool staleId : { false, true }) {
        SCOPED_TRACE(staleId ? "selected block deleted" : "nothing selected");
        if (staleId)
            graph.SetSelection(99);
        EXPECT_EQ(graph.SelectedParameters(), nullptr);
        EXPECT_FALSE(graph.PressSelectedButton(ScreenParam::Edit, 1));
        graph.MarkSelectedDirty();
        EXPECT_FALSE(Block(graph, screen).m_dirty);
    }
}

// ------------------------------------------------------------- copy buffer

TEST_F(DesignGraphTest, PasteSkipsBlocksDeletedSinceCopying)
{
    // gone is id 1 and kept id 2; pasting recreates only kept, as id 3, because gone no longer
    // exists.
    const int gone = Add(BlockType::Screen);
    const int kept = Add(BlockType::Code);
    const std::vector<int32_t> copied = { gone, kept };
    graph.DeleteBlock(gone);

    graph.Paste(copied);

    ASSERT_EQ(graph.BlockCount(), 2);
    EXPECT_EQ(graph.Blocks()[1]->m_type, BlockType::Code);

    graph.DeleteBlock(kept);
    graph.DeleteBlock(graph.Blocks()[0]->m_id);
    // With every copied id gone, Paste creates nothing, so the next id is still 4.
    graph.Paste(copied);
    EXPECT_EQ(graph.BlockCount(), 0);
    EXPECT_EQ(Add(BlockType::Code), 4); // nothing was created, so no id was used
}

TEST_F(DesignGraphTest, DuplicateBlockReturnsTheNewId)
{
    const int code = Add(BlockType::Code, 300, 200);
    // The copy is the next id, 2, and sits 20 pixels right and down from the original at 300, 200.
    const int copy = graph.DuplicateBlock(Block(graph, code));
    EXPECT_EQ(copy, 2);
    EXPECT_DOUBLE_EQ(Block(graph, copy).m_x, 320 / kCanvasW);
    EXPECT_DOUBLE_EQ(Block(graph, copy).m_y, 220 / kCanvasH);
}

// ------------------------------------------------------------- consistency

TEST_F(DesignGraphTest, RefreshMarksBlocksSharingAnIdentifier)
{
    struct Named {
        int type;
        const char* identifier;
        int mark;
    };
    struct Case {
        const char* what;
        std::vector<Named> blocks;
    };
    // Shared text IDs of screens and menus give mark 1, shared function names of code blocks and
    // empty functions give mark 2; names are compared after becoming identifiers, function names
    // by case, and empty names or a text ID matching a function name never count.
    const Case cases[] = {
        { "two screens",
            { { BlockType::Screen, "MAIN", 1 }, { BlockType::Screen, "MAIN", 1 }, { BlockType::Screen, "OTHER", 0 } } },
        { "three screens",
            { { BlockType::Screen, "A", 1 }, { BlockType::Screen, "A", 1 }, { BlockType::Screen, "A", 1 } } },
        { "screen and menu", { { BlockType::Screen, "MAIN", 1 }, { BlockType::Menu, "MAIN", 1 } } },
        { "compared after becoming identifiers",
            { { BlockType::Screen, "main screen", 1 }, { BlockType::Menu, "MAIN_SCREEN", 1 } } },
        { "two code blocks",
            { { BlockType::Code, "work", 2 }, { BlockType::Code, "work", 2 }, { BlockType::Code, "rest", 0 } } },
        { "code block and empty function",
            { { BlockType::Code, "work", 2 }, { BlockType::EmptyFunction, "work", 2 } } },
        { "function names are case-sensitive", { { BlockType::Code, "work", 0 }, { BlockType::Code, "Work", 0 } } },
        { "empty function names",
            { { BlockType::Code, "", 0 }, { BlockType::Code, "", 0 }, { BlockType::EmptyFunction, "", 0 } } },
        { "empty text IDs", { { BlockType::Screen, "", 0 }, { BlockType::Menu, "", 0 } } },
        { "text ID and function name", { { BlockType::Screen, "WORK", 0 }, { BlockType::Code, "WORK", 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDesignGraph design;
        std::vector<int> ids;
        for (const Named& named : c.blocks)
            ids.push_back(design.AddBlock(named.type, 0, 0));
        // Names are set after every block exists, so the explicit RefreshBlocks is what compares
        // them.
        for (size_t i = 0; i < ids.size(); ++i)
            SetIdentifier(Block(design, ids[i]), c.blocks[i].identifier);

        design.RefreshBlocks();

        for (size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Block(design, ids[i]).m_errorMark, c.blocks[i].mark);
        }
    }
}

TEST_F(DesignGraphTest, RefreshClearsMarksOnceTheClashIsGone)
{
    const int first = Add(BlockType::Screen);
    const int second = Add(BlockType::Screen);
    const int button = Add(BlockType::Button);
    SetIdentifier(Block(graph, first), "MAIN");
    SetIdentifier(Block(graph, second), "MAIN");
    graph.RefreshBlocks();
    ASSERT_EQ(Block(graph, first).m_errorMark, 1);
    // A mark set by hand on the button is cleared too, showing refresh resets every block's mark,
    // not only those it set.
    Block(graph, button).m_errorMark = 2;

    SetIdentifier(Block(graph, second), "OTHER");
    graph.RefreshBlocks();

    EXPECT_EQ(Block(graph, first).m_errorMark, 0);
    EXPECT_EQ(Block(graph, second).m_errorMark, 0);
    EXPECT_EQ(Block(graph, button).m_errorMark, 0);
}

TEST_F(DesignGraphTest, RefreshDerivesTheIdentifiersOfEveryBlock)
{
    const int screen = Add(BlockType::Screen);
    const int menu = Add(BlockType::Menu);
    const int code = Add(BlockType::Code);
    const int emptyFunction = Add(BlockType::EmptyFunction);
    // Spaces become underscores, text IDs are made upper case while function names keep their
    // case, and the exclamation mark is dropped.
    SetIdentifier(Block(graph, screen), "start here");
    SetIdentifier(Block(graph, menu), "menu 1");
    SetIdentifier(Block(graph, code), "my func");
    SetIdentifier(Block(graph, emptyFunction), "tidy up!");

    graph.RefreshBlocks();

    EXPECT_EQ(Block(graph, screen).m_textId, "START_HERE");
    EXPECT_EQ(Block(graph, menu).m_textId, "MENU_1");
    EXPECT_EQ(Block(graph, code).m_functionName, "my_func");
    EXPECT_EQ(Block(graph, emptyFunction).m_functionName, "tidy_up");
}

TEST_F(DesignGraphTest, RefreshCopiesTheLastDisplaysVariantIntoEveryOtherBlock)
{
    const int firstDisplay = Add(BlockType::Display);
    const std::vector<int> others
        = { Add(BlockType::Screen), Add(BlockType::Menu), Add(BlockType::Button), Add(BlockType::Code) };
    const int lastDisplay = Add(BlockType::Display);
    // The two displays disagree, so the check shows the last display's variant is the one copied.
    Block(graph, firstDisplay).m_params.Entries()[DisplayParam::Variant].value = 0;
    Block(graph, lastDisplay).m_params.Entries()[DisplayParam::Variant].value = 1;
    for (int id : others)
        Block(graph, id).m_dirty = false;

    // Blocks whose variant changes are marked dirty, presumably to redraw their preview with it.
    graph.RefreshBlocks();

    for (int id : others) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Block(graph, id).m_displayType, 1);
        EXPECT_TRUE(Block(graph, id).m_dirty);
    }
    // Each display keeps the variant of its own drop-down.
    EXPECT_EQ(Block(graph, firstDisplay).m_displayType, 0);
    EXPECT_EQ(Block(graph, lastDisplay).m_displayType, 1);

    // Blocks already showing the variant need no new preview.
    for (int id : others)
        Block(graph, id).m_dirty = false;
    // The variant is already in place, so this second refresh marks nothing dirty.
    graph.RefreshBlocks();
    for (int id : others) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Block(graph, id).m_dirty);
    }
}

TEST_F(DesignGraphTest, RefreshWithoutDisplayLeavesTheVariantAlone)
{
    // With no display the screen keeps the variant set by hand and is not marked dirty.
    const int screen = Add(BlockType::Screen);
    Block(graph, screen).m_displayType = 1;
    Block(graph, screen).m_dirty = false;

    graph.RefreshBlocks();

    EXPECT_EQ(Block(graph, screen).m_displayType, 1);
    EXPECT_FALSE(Block(graph, screen).m_dirty);
}

TEST_F(DesignGraphTest, FindIdenticalIdentifierLooksInTheOwnCategoryOnly)
{
    const int screen = Add(BlockType::Screen);
    const int menu = Add(BlockType::Menu);
    const int other = Add(BlockType::Screen);
    const int unnamedScreen = Add(BlockType::Screen);
    const int code = Add(BlockType::Code);
    const int emptyFunction = Add(BlockType::EmptyFunction);
    const int unnamedCode = Add(BlockType::Code);
    // Identifiers go through RefreshBlocks so m_textId and m_functionName hold the names the
    // lookups search.
    SetIdentifier(Block(graph, screen), "MAIN");
    SetIdentifier(Block(graph, menu), "MAIN");
    SetIdentifier(Block(graph, other), "OTHER");
    SetIdentifier(Block(graph, unnamedScreen), "");
    SetIdentifier(Block(graph, code), "work");
    SetIdentifier(Block(graph, emptyFunction), "work");
    SetIdentifier(Block(graph, unnamedCode), "");
    graph.RefreshBlocks();

    struct Case {
        const char* what;
        bool functionName;
        const char* text;
        int exceptId;
        int expected;
    };
    // Text IDs are searched only among screens and menus, function names only among code blocks;
    // the excepted id is skipped, the first other holder in block order wins, and a miss, a
    // different case or an empty name gives 0.
    const Case cases[] = {
        { "first holder", false, "MAIN", 0, screen },
        { "holder other than the excepted one", false, "MAIN", screen, menu },
        { "only the excepted block holds it", false, "OTHER", other, 0 },
        { "comparison is case-sensitive", false, "main", 0, 0 },
        { "code blocks are not looked at", false, "ID_OBJECT5", 0, 0 },
        { "empty text never matches", false, "", 0, 0 },
        { "unknown identifier", false, "NONE", 0, 0 },
        { "first function", true, "work", 0, code },
        { "function other than the excepted one", true, "work", code, emptyFunction },
        { "function before the excepted one", true, "work", emptyFunction, code },
        { "function names are case-sensitive", true, "WORK", 0, 0 },
        { "empty function name never matches", true, "", 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The code block added fifth is ID_OBJECT5, a text ID the screen-and-menu search must not
        // find.
        const int found = c.functionName ? graph.FindIdenticalFunctionName(c.text, c.exceptId)
                                         : graph.FindIdenticalTextId(c.text, c.exceptId);
        EXPECT_EQ(found, c.expected);
    }
}

} // namespace
