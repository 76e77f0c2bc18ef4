/*
 * Tests CDesignGraph::Paste through a fixture that owns one graph and adds, edits and finds blocks
 * by id. Each test builds blocks and sets their rows, items and links. It then pastes a group of
 * ids and checks the copies: renamed identifiers, a free pin and trigger, links remapped inside
 * the group and kept outside it, offset and clamped positions, the selection, and the design-wide
 * item limit that PasteFits and Paste both honour. The helpers dereference FindBlock's result
 * directly, so every id passed to them must name a live block.
 */
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/designlimits.h"
#include "model/graphicobjectbutton.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectmenu.h"
#include "model/graphicobjectscreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PasteTest : public ::testing::Test {
protected:
    // Places a block at pixel position (300, 200) unless told otherwise and returns the id the
    // graph handed out.
    int Add(int type, int x = 300, int y = 200) { return graph.AddBlock(type, x, y); }
    CGraphicObject& Block(int id) { return *graph.FindBlock(id); }
    // Rows are reached through at(), so a row index outside the block's parameter list throws
    // rather than writing past the end.
    void SetRow(int id, int row, const std::string& text) { Block(id).m_params.Entries().at(size_t(row)).text = text; }
    CPoint Corner(int id)
    {
        // Zero offsets give the corner in plain canvas pixels, the same frame the step checks
        // below compute in.
        const CRect rect = Block(id).PixelRect(graph.m_canvasWidth, graph.m_canvasHeight, 0, 0);
        return { rect.left, rect.top };
    }
    /// Copies the blocks and pastes them once; returns the copies.
    std::vector<int32_t> CopyAndPaste(std::vector<int> ids)
    {
        // Converts the fixture's int ids into the int32_t list Paste takes; the tests rely on
        // copies coming back in the order of the ids given.
        return graph.Paste({ ids.begin(), ids.end() });
    }

    CDesignGraph graph;
};

TEST_F(PasteTest, AMenuCopyKeepsTitleItemsAndLinksWithItsOwnIds)
{
    const int target = Add(BlockType::Screen, 1000, 200);
    const int menu = Add(BlockType::Menu);
    SetRow(menu, MenuParam::TextId, "ID_MAIN");
    SetRow(menu, MenuParam::Title, "Main");
    // A value of 0 leaves the exit item unchecked, and the copy must keep it that way.
    Block(menu).m_params.Entries().at(MenuParam::ExitItem).value = 0;
    Block(menu).m_options[0] = 2;
    Block(menu).m_items[0].text = "Start";
    Block(menu).m_items[0].itemId = "ID_MAIN_START";
    Block(menu).m_items[1].text = "Stop";
    // This item id does not begin with the menu's ID_MAIN, so it is renamed with a suffix rather
    // than a new prefix.
    Block(menu).m_items[1].itemId = "ID_STOP";
    Block(menu).AddMenuItem().text = "Again";
    graph.RefreshBlocks();
    // The second item and the Back link below both lead out of the copied group, so their targets
    // must survive the paste.
    graph.SetLink(menu, target, ConnectorKind::FirstItemKey + 1);
    graph.SetLink(menu, target, ConnectorKind::Back);

    const std::vector<int32_t> copies = CopyAndPaste({ menu });

    ASSERT_EQ(copies.size(), 1u);
    const CGraphicObject& copy = Block(copies[0]);
    EXPECT_EQ(copy.m_textId, "ID_MAIN_2");
    EXPECT_EQ(copy.m_params.GetText(MenuParam::Title), "Main");
    EXPECT_FALSE(copy.m_params.IsChecked(MenuParam::ExitItem));
    EXPECT_EQ(copy.m_options[0], 2);
    ASSERT_EQ(copy.m_items.size(), 3u);
    struct Item {
        const char* text;
        const char* itemId;
        int target;
    };
    // Traced: the menu becomes ID_MAIN_2, so ID_MAIN_START takes the new prefix as ID_MAIN_2_START
    // and ID_STOP gains _2. The third item was never given an id and stays empty, and only the
    // second item had a link.
    const Item expected[] = { { "Start", "ID_MAIN_2_START", 0 }, { "Stop", "ID_STOP_2", target }, { "Again", "", 0 } };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copy.m_items[i].text, expected[i].text);
        EXPECT_EQ(copy.m_items[i].itemId, expected[i].itemId);
        EXPECT_EQ(copy.m_items[i].connector.target, expected[i].target);
    }
    EXPECT_EQ(copy.GetLinkTarget(ConnectorKind::Back), target) << "a link leading out of the copy stays";
    // An empty result means no item id repeats anywhere in the design, originals and copy
    // together.
    EXPECT_EQ(graph.FindDuplicateMenuItemId(), "");
    EXPECT_EQ(copy.m_errorMark, 0);
}

TEST_F(PasteTest, ScreenAndCodeCopiesKeepTheirContentUnderFreeNames)
{
    const int screen = Add(BlockType::Screen);
    Block(screen).m_lines = { "Temp #T#", "Set %S%", "", "" };
    Block(screen).m_params.Entries().at(ScreenParam::Refresh).value = 1;
    const int code = Add(BlockType::Code, 600, 200);
    SetRow(code, CodeParam::FunctionName, "pump_on");
    Block(code).m_code = "digitalWrite(7, HIGH);";
    graph.RefreshBlocks();

    const std::vector<int32_t> first = CopyAndPaste({ screen, code });
    ASSERT_EQ(first.size(), 2u);
    const CGraphicObject& screenCopy = Block(first[0]);
    const CGraphicObject& codeCopy = Block(first[1]);
    EXPECT_EQ(screenCopy.m_lines, Block(screen).m_lines);
    EXPECT_EQ(screenCopy.m_params.GetValue(ScreenParam::Refresh), 1);
    // The screen copy takes the next free screen number instead of anything derived from the
    // original's name.
    EXPECT_EQ(screenCopy.m_textId, "ID_SCREEN2");
    EXPECT_EQ(codeCopy.m_code, "digitalWrite(7, HIGH);");
    EXPECT_EQ(codeCopy.m_functionName, "pump_on_2");
    // The code copy's identifier is built from its own new id, so it cannot match the original's.
    EXPECT_EQ(codeCopy.m_textId, "ID_OBJECT" + std::to_string(codeCopy.m_id));

    // A copy of a copy counts on, and a new screen never repeats a name a
    // copy took.
    const std::vector<int32_t> second = CopyAndPaste({ first[1] });
    EXPECT_EQ(Block(second[0]).m_functionName, "pump_on_3");
    const int fresh = Add(BlockType::Screen, 900, 600);
    // Number 2 went to the first screen copy, so a screen added afterwards moves on to 3.
    EXPECT_EQ(Block(fresh).m_textId, "ID_SCREEN3");
    graph.RefreshBlocks();
    // A zero error mark on every block shows that no identifier or function name taken by a copy
    // clashes with another.
    for (const auto& block : graph.Blocks())
        EXPECT_EQ(block->m_errorMark, 0) << block->m_textId << " " << block->m_functionName;
}

TEST_F(PasteTest, AButtonCopyTakesAFreePinAndTrigger)
{
    const int button = Add(BlockType::Button);
    // These asserts fix the defaults the copy steps on from: pin 4 becomes 5, and trigger Sel
    // becomes Next.
    ASSERT_EQ(Block(button).m_params.GetValue(ButtonParam::Pin), 4);
    ASSERT_EQ(Block(button).m_params.GetValue(ButtonParam::Trigger), Trigger::Sel);

    const std::vector<int32_t> copies = CopyAndPaste({ button });

    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Block(copies[0]).m_params.GetValue(ButtonParam::Pin), 5);
    EXPECT_EQ(Block(copies[0]).m_params.GetValue(ButtonParam::Trigger), Trigger::Next);
    EXPECT_EQ(graph.ButtonConflicts(), std::vector<CButtonConflict> {});
}

TEST_F(PasteTest, LinksWithinTheCopiedGroupJoinTheCopies)
{
    const int screen = Add(BlockType::Screen);
    const int menu = Add(BlockType::Menu, 700, 200);
    const int outside = Add(BlockType::Code, 700, 700);
    graph.SetLink(screen, menu, ConnectorKind::Next);
    graph.SetLink(screen, outside, ConnectorKind::Prev);
    graph.SetLink(menu, screen, ConnectorKind::FirstItemKey);

    const std::vector<int32_t> copies = CopyAndPaste({ screen, menu });

    ASSERT_EQ(copies.size(), 2u);
    // Next pointed at the copied menu, so it now leads to that menu's copy; Prev led to the
    // uncopied code block and is kept.
    EXPECT_EQ(Block(copies[0]).GetLinkTarget(ConnectorKind::Next), copies[1]);
    EXPECT_EQ(Block(copies[0]).GetLinkTarget(ConnectorKind::Prev), outside);
    EXPECT_EQ(Block(copies[1]).m_items[0].connector.target, copies[0]);
    EXPECT_EQ(Block(screen).GetLinkTarget(ConnectorKind::Next), menu) << "the originals keep theirs";
}

TEST_F(PasteTest, RepeatedPastesStepDownAndRightAndSelectTheCopies)
{
    const int code = Add(BlockType::Code, 300, 200);
    for (int paste = 1; paste <= 3; ++paste) {
        SCOPED_TRACE(paste);
        const std::vector<int32_t> copies = graph.Paste({ code });
        ASSERT_EQ(copies.size(), 1u);
        // Each paste of the same block lands 20 pixels further down and right, so pastes 1, 2 and
        // 3 put the corner at (320, 220), (340, 240) and (360, 260).
        EXPECT_EQ(Corner(copies[0]), (CPoint { 300 + 20 * paste, 200 + 20 * paste }));
        EXPECT_EQ(graph.Selection(), copies);
    }
    // A spot freed by moving a copy away is used again.
    graph.FindBlock(graph.Blocks()[1]->m_id)->m_x = 0.8;
    EXPECT_EQ(Corner(graph.Paste({ code })[0]), (CPoint { 320, 220 }));
}

TEST_F(PasteTest, ACopyStaysOnTheCanvas)
{
    // Clamping puts the block against the lower right edges, where the usual step down and right
    // would push a copy off the canvas.
    const int code = Add(BlockType::Code, 1920 - 90, 1080 - 30);
    Block(code).ClampToCanvas(graph.m_canvasWidth, graph.m_canvasHeight);
    const std::vector<int32_t> copies = CopyAndPaste({ code });
    ASSERT_EQ(copies.size(), 1u);
    const CRect rect = Block(copies[0]).PixelRect(graph.m_canvasWidth, graph.m_canvasHeight, 0, 0);
    EXPECT_LE(rect.right, graph.m_canvasWidth);
    EXPECT_LE(rect.bottom, graph.m_canvasHeight);
}

TEST_F(PasteTest, NothingCopiedPastesNothing)
{
    const int code = Add(BlockType::Code);
    graph.SelectOnly(code);
    // An empty id list gives no copies and, as the next check shows, leaves the selection alone.
    EXPECT_TRUE(graph.Paste({}).empty());
    EXPECT_EQ(graph.Selection(), std::vector<int32_t> { code });
}

} // namespace

TEST_F(PasteTest, CopiesThatWouldPassTheDesignsItemLimitAreNotMade)
{
    // Sixteen full menus hold 4,080 of the 4,096 items a design may have.
    std::vector<int> menus;
    for (int i = 0; i < 16; ++i) {
        menus.push_back(Add(BlockType::Menu, 100 + 40 * i, 100));
        // The items a new menu starts with are cleared, so each menu ends up with exactly
        // kMaxMenuItems.
        Block(menus.back()).m_items.clear();
        for (int k = 0; k < DesignLimits::kMaxMenuItems; ++k)
            Block(menus.back()).AddMenuItem();
    }
    // A small menu brings the design to 4,096 exactly: one more copy of
    // anything with items is too many.
    const int small = Add(BlockType::Menu, 100, 600);
    Block(small).m_items.clear();
    // The small menu gets the difference: 4,096 minus 4,080 leaves it 16 items.
    for (int k = 16 * DesignLimits::kMaxMenuItems; k < DesignLimits::kMaxDesignItems; ++k)
        Block(small).AddMenuItem();
    const int screen = Add(BlockType::Screen, 600, 600);
    struct Case {
        const char* name;
        std::vector<int> copied;
        bool fits;
    };
    // A screen brings no items and fits. A full menu would add its items again, and the pair
    // holding the small menu would add 16 more, so both go past the limit.
    const Case cases[] = {
        { "a screen", { screen }, true },
        { "a full menu", { menus.front() }, false },
        { "a screen with a menu", { screen, small }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = graph.Blocks().size();
        const std::vector<int32_t> copied(c.copied.begin(), c.copied.end());
        EXPECT_EQ(graph.PasteFits(copied), c.fits);
        const std::vector<int32_t> copies = graph.Paste(copied);
        // A paste that does not fit makes no copies at all, not part of the group, so the block
        // count stays where it was.
        EXPECT_EQ(copies.size(), c.fits ? c.copied.size() : 0u);
        EXPECT_EQ(graph.Blocks().size(), before + copies.size());
    }
}
