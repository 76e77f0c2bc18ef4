/*
 * Tests the canvas editing rules of a CDesignGraph: what a press selects, how a CBlockDrag built
 * from that press moves blocks, which editor OpenAt asks for, and how arrow keys nudge the
 * selection. Block positions and sizes are fractions of a 1920 by 1080 canvas, and the fixture
 * converts them to and from pixels. A drag lives in the fixture from PressAt until EndDrag or the
 * next press, and a default-constructed drag moves nothing. A block freshly selected by a plain
 * press moves only once the pointer is at least two pixels from the press in both axes, while a
 * group or an already sole selection moves from the first pixel.
 */
#include "model/blockdrag.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Positions are stored as m_x = pixels / kCanvasW, so these turn fractions back into pixels.
constexpr double kCanvasW = 1920.0;
constexpr double kCanvasH = 1080.0;

/// Where a press lands in the fixtures below.
enum class At { A, B, C, Nothing };

struct CPress {
    int x;
    int y;
};

/// Three blocks of 120 x 135 pixels, at positions and sizes that are exact
/// binary fractions of the canvas so pixel arithmetic stays exact:
/// A 120..240 x 135..270, B 480..600 x 135..270, C 960..1080 x 540..675.
class MouseEditingTest : public ::testing::Test {
protected:
    // AddBlock takes pixel positions, as ExpectAt later reads the same 120, 135 back.
    void SetUp() override
    {
        a = AddAt(BlockType::Code, 120, 135);
        b = AddAt(BlockType::Code, 480, 135);
        c = AddAt(BlockType::Code, 960, 540);
    }

    int AddAt(int type, int x, int y)
    {
        const int id = graph.AddBlock(type, x, y);
        // 120/1920 and 135/1080 are 1/16 and 1/8, which are exact in binary.
        Block(id).m_width = 120 / kCanvasW;
        Block(id).m_height = 135 / kCanvasH;
        return id;
    }

    // Throws instead of dereferencing null, so a missing block fails the test with its id.
    CGraphicObject& Block(int id)
    {
        CGraphicObject* block = graph.FindBlock(id);
        if (!block)
            throw std::runtime_error("no block with id " + std::to_string(id));
        return *block;
    }

    // At::Nothing gives 0, which matches no block.
    int Id(At at) const
    {
        switch (at) {
        case At::A: return a;
        case At::B: return b;
        case At::C: return c;
        default: return 0;
        }
    }

    // Each point lies inside its block, and (1500, 900) lies outside all three.
    static CPress PointOn(At at)
    {
        switch (at) {
        case At::A: return { 150, 160 };
        case At::B: return { 500, 160 };
        case At::C: return { 1000, 560 };
        default: return { 1500, 900 };
        }
    }

    // The selection is cleared and then built in the given order. Selection() is compared as a
    // vector, so the order is part of each expectation.
    void Select(const std::vector<At>& blocks)
    {
        graph.SelectOnly(0);
        for (At at : blocks)
            graph.ToggleSelection(Id(at));
    }

    std::vector<int32_t> Ids(const std::vector<At>& blocks) const
    {
        std::vector<int32_t> ids;
        for (At at : blocks)
            ids.push_back(Id(at));
        return ids;
    }

    bool Press(At at, bool shift = false)
    {
        const CPress point = PointOn(at);
        return PressAt(point.x, point.y, shift);
    }

    /// A press as the canvas makes it: the selection, then the drag that
    /// follows the pointer until the release. Returns whether to repaint.
    bool PressAt(int x, int y, bool shift)
    {
        const CPressResult press = graph.SelectAt(x, y, shift);
        drag = CBlockDrag(graph, press, x, y);
        return press.repaint;
    }
    // Returns whether any block's pixel position changed.
    bool DragTo(int x, int y, bool shift) { return drag.MoveTo(graph, x, y, shift); }
    // A default drag, after which DragTo moves nothing.
    void EndDrag() { drag = {}; }

    void ExpectAt(int id, int x, int y)
    {
        SCOPED_TRACE(testing::Message() << "block " << id);
        // The tolerance covers converting the stored fraction back to pixels.
        EXPECT_NEAR(Block(id).m_x * kCanvasW, x, 1e-6);
        EXPECT_NEAR(Block(id).m_y * kCanvasH, y, 1e-6);
    }

    CDesignGraph graph;
    CBlockDrag drag;
    int a = 0;
    int b = 0;
    int c = 0;
};

// --------------------------------------------------------------- selecting

TEST_F(MouseEditingTest, SelectAtRules)
{
    struct Case {
        const char* what;
        std::vector<At> before;
        At press;
        bool shift;
        std::vector<At> after;
        bool repaint;
    };
    // Only a Shift press on empty canvas reports no repaint. Every other press does, even when the
    // selection stays the same.
    const Case cases[] = {
        { "Shift adds an unselected block", { At::A }, At::B, true, { At::A, At::B }, true },
        { "Shift removes a selected block", { At::A, At::B }, At::A, true, { At::B }, true },
        { "Shift on empty canvas changes nothing", { At::A }, At::Nothing, true, { At::A }, false },
        { "Shift on empty canvas keeps a group", { At::A, At::B }, At::Nothing, true, { At::A, At::B }, false },
        { "press selects a block", {}, At::A, false, { At::A }, true },
        { "press replaces the single selection", { At::A }, At::B, false, { At::B }, true },
        { "press on the selected block keeps it", { At::A }, At::A, false, { At::A }, true },
        { "empty canvas clears the single selection", { At::A }, At::Nothing, false, {}, true },
        { "empty canvas with nothing selected", {}, At::Nothing, false, {}, true },
        { "press on a group member keeps the group", { At::B, At::A }, At::A, false, { At::B, At::A }, true },
        { "press outside the group selects only that block", { At::A, At::B }, At::C, false, { At::C }, true },
        { "empty canvas clears a group", { At::A, At::B, At::C }, At::Nothing, false, {}, true },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        Select(t.before);
        EXPECT_EQ(Press(t.press, t.shift), t.repaint);
        EXPECT_EQ(graph.Selection(), Ids(t.after));
        EndDrag();
    }
}

TEST_F(MouseEditingTest, SelectAtPicksTheTopmostBlock)
{
    // The new block spans 180..300 x 200..335, so (200, 220) lies in both it and A, and the block
    // added later wins.
    const int top = AddAt(BlockType::Code, 180, 200); // overlaps A's lower right
    PressAt(200, 220, false);
    EXPECT_EQ(graph.Selection(), std::vector<int32_t> { top });
}

TEST_F(MouseEditingTest, PressOnAGroupMemberGrabsEveryBlockWhereItIs)
{
    // Id 99 matches no block. Pressing C then grabs A and C, and the stale id moves nothing.
    Select({ At::A, At::C });
    graph.ToggleSelection(99); // a block deleted while selected

    EXPECT_TRUE(PressAt(1000, 560, false));
    EXPECT_TRUE(DragTo(1005, 567, false));

    // A and C both move by (+5, +7) from where they were, and B stays put.
    ExpectAt(a, 125, 142);
    ExpectAt(c, 965, 547);
    ExpectAt(b, 480, 135);
}

// ---------------------------------------------------------------- dragging

TEST_F(MouseEditingTest, FreshlySelectedBlockWaitsForTheDeadZone)
{
    struct Case {
        const char* what;
        std::vector<At> before;
        bool shift;
        bool moves;
    };
    const Case cases[] = {
        { "unselected block", {}, false, false },
        { "another block was selected", { At::B }, false, false },
        { "block picked out of a group", { At::B, At::C }, false, false },
        { "block already the only selection", { At::A }, false, true },
        // Shift only toggles, so the press sets no dead zone.
        { "block added with Shift", {}, true, true },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        // A is put back each case, because a moving case shifts it.
        Block(a).m_x = 120 / kCanvasW;
        Block(a).m_y = 135 / kCanvasH;
        Select(t.before);
        // Every case ends with only A selected, including the Shift press from an empty selection.
        ASSERT_TRUE(PressAt(150, 160, t.shift));
        ASSERT_EQ(graph.Selection(), std::vector<int32_t> { a });

        // 50 pixels to the right, 1 pixel below the press row.
        EXPECT_EQ(DragTo(200, 161, false), t.moves);

        // Moving means following the pointer by (+50, +1), from 120,135 to 170,136.
        if (t.moves)
            ExpectAt(a, 170, 136);
        else
            ExpectAt(a, 120, 135);
        EndDrag();
    }
}

TEST_F(MouseEditingTest, DeadZoneNeedsTwoPixelsInBothAxesUntilTheNextPress)
{
    PressAt(150, 160, false);

    // (200, 159) is 50 pixels off in x but only 1 in y, and (151, 210) is 1 off in x, so both stay
    // inside the dead zone.
    EXPECT_FALSE(DragTo(200, 159, false));
    EXPECT_FALSE(DragTo(151, 210, false));
    ExpectAt(a, 120, 135);

    // Two pixels in both axes is enough, and the block then follows the full offset (+2, +2).
    EXPECT_TRUE(DragTo(152, 162, false));
    ExpectAt(a, 122, 137);

    // Leaving the dead zone once does not end it: back within a pixel of
    // the press row the block stops again.
    EXPECT_FALSE(DragTo(250, 161, false));
    ExpectAt(a, 122, 137);

    // A new press on the block, now the only selection, moves it freely.
    PressAt(150, 160, false);
    // The dead zone is gone, so an offset of (+100, +1) from the press moves A from 122,137 to
    // 222,138.
    EXPECT_TRUE(DragTo(250, 161, false));
    ExpectAt(a, 222, 138);
}

TEST_F(MouseEditingTest, DragToMovesNothingWithoutAPressOnABlockOrWithShift)
{
    struct Case {
        const char* what;
        /// Where a press lands before the drag, if one does.
        bool press;
        int pressX;
        int pressY;
        bool pressShift;
        bool released;
        bool dragShift;
    };
    // In these four cases no drag can move A: without a press, with Shift held while dragging,
    // after a Shift press on empty canvas (A stays selected but nothing is grabbed) and after the
    // release.
    const Case cases[] = {
        { "no press", false, 0, 0, false, false, false },
        { "Shift held", true, 150, 160, false, false, true },
        { "Shift press on empty canvas keeps the block selected", true, 1500, 900, true, false, false },
        { "button released", true, 150, 160, false, true, false },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        graph.SelectOnly(a);
        if (t.press)
            PressAt(t.pressX, t.pressY, t.pressShift);
        if (t.released)
            EndDrag();
        ASSERT_EQ(graph.Selection(), std::vector<int32_t> { a });

        // (300, 300) is far beyond any dead zone, so only the missing grab can keep A still.
        EXPECT_FALSE(DragTo(300, 300, t.dragShift));

        ExpectAt(a, 120, 135);
        EndDrag();
    }
}

// A is already the sole selection, so there is no dead zone. Only a change of pixel position
// counts: the press point and a repeated point report false.
TEST_F(MouseEditingTest, DragReportsAMoveOnlyWhenThePixelPositionChanged)
{
    graph.SelectOnly(a);
    PressAt(150, 160, false);

    EXPECT_FALSE(DragTo(150, 160, false));
    EXPECT_TRUE(DragTo(151, 160, false));
    ExpectAt(a, 121, 135);
    EXPECT_FALSE(DragTo(151, 160, false));
    EXPECT_TRUE(DragTo(151, 159, false));
    ExpectAt(a, 121, 134);
}

TEST_F(MouseEditingTest, GroupMovesTogetherKeepingEachOffset)
{
    Select({ At::A, At::C });
    graph.ToggleSelection(99); // a block deleted while selected
    PressAt(1000, 560, false);

    // No dead zone for a group: a single pixel moves it.
    EXPECT_TRUE(DragTo(1001, 560, false));
    ExpectAt(a, 121, 135);
    ExpectAt(c, 961, 540);

    // Each block moves by the offset from the press, (+10, +10), not by the step from the previous
    // drag.
    EXPECT_TRUE(DragTo(1010, 570, false));
    ExpectAt(a, 130, 145);
    ExpectAt(c, 970, 550);
    ExpectAt(b, 480, 135);
}

TEST_F(MouseEditingTest, DraggingStopsAtTheCanvasEdges)
{
    graph.SelectOnly(a);
    PressAt(150, 160, false);

    // The offset of -250 would put A at -130, -125, and both are clamped to 0.
    DragTo(-100, -100, false);
    ExpectAt(a, 0, 0);

    DragTo(5000, 5000, false);
    // The far corner is the canvas size minus the block size, so A's right and bottom edges stay
    // on the canvas.
    ExpectAt(a, 1920 - 120, 1080 - 135);
}

TEST_F(MouseEditingTest, GroupDragClampsEachBlockOnItsOwn)
{
    Select({ At::A, At::C });
    PressAt(150, 160, false);

    // The offset of -140 would put A at -20, so A is clamped to 0. C still moves the full amount,
    // from 960 to 820.
    EXPECT_TRUE(DragTo(10, 160, false));

    ExpectAt(a, 0, 135); // would be at -20
    ExpectAt(c, 820, 540);
}

// ----------------------------------------------------------------- editors

/// A screen at A's place, a menu at B's and a code block at C's.
class OpenAtTest : public MouseEditingTest {
protected:
    // Replaces the base SetUp instead of calling it, so a, b and c are a screen, a menu and a code
    // block at the same places.
    void SetUp() override
    {
        a = AddAt(BlockType::Screen, 120, 135);
        b = AddAt(BlockType::Menu, 480, 135);
        c = AddAt(BlockType::Code, 960, 540);
    }
};

TEST_F(OpenAtTest, AsksForTheEditorOfANewlySelectedSingleBlock)
{
    struct Case {
        const char* what;
        std::vector<At> before;
        At press;
        bool shift;
        /// The block whose editor is asked for.
        At edited;
        BlockEditor editor;
        bool repaint;
    };
    // An editor is asked for only when the press leaves exactly one block selected. A Shift press
    // that selects a lone screen still opens it, while a group member or a Shift press that adds a
    // second block opens nothing.
    const Case cases[] = {
        { "unselected screen", {}, At::A, false, At::A, BlockEditor::ScreenLines, true },
        { "unselected menu", {}, At::B, false, At::B, BlockEditor::MenuItems, true },
        { "the only selected screen", { At::A }, At::A, false, At::A, BlockEditor::ScreenLines, true },
        { "screen selected with Shift", {}, At::A, true, At::A, BlockEditor::ScreenLines, true },
        { "code block", {}, At::C, false, At::C, BlockEditor::Code, true },
        { "empty canvas", { At::A }, At::Nothing, false, At::Nothing, BlockEditor::None, true },
        { "Shift on empty canvas leaves one block selected", { At::A }, At::Nothing, true, At::Nothing,
            BlockEditor::None, false },
        { "group member", { At::A, At::B }, At::A, false, At::Nothing, BlockEditor::None, true },
        { "Shift adds a second block", { At::A }, At::B, true, At::Nothing, BlockEditor::None, true },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        Select(t.before);
        const CPress point = PointOn(t.press);

        const COpenResult opened = graph.OpenAt(point.x, point.y, t.shift);

        EXPECT_EQ(opened.selectionChanged, t.repaint);
        // A default CEditorRequest stands for no editor.
        const CEditorRequest expected = t.editor == BlockEditor::None ? CEditorRequest {}
                                                                        : CEditorRequest { Id(t.edited), t.editor };
        EXPECT_EQ(opened.editor, expected);
    }
}

TEST_F(OpenAtTest, StartsNoMouseMove)
{
    // OpenAt never touches the fixture's drag, which is still the default one, so the drag that
    // follows moves nothing.
    graph.OpenAt(150, 160, false);
    EXPECT_FALSE(DragTo(300, 300, false));
    ExpectAt(a, 120, 135);
}

// ---------------------------------------------------------------- nudging

TEST_F(MouseEditingTest, NudgeMovesEverySelectedBlock)
{
    struct Case {
        NudgeKey key;
        bool shift;
        int dx;
        int dy;
    };
    // A key moves by 1 pixel, or by 10 with Shift. NudgeKey::Other moves by 0 either way.
    const Case cases[] = {
        { NudgeKey::Left, false, -1, 0 },
        { NudgeKey::Right, false, 1, 0 },
        { NudgeKey::Up, false, 0, -1 },
        { NudgeKey::Down, false, 0, 1 },
        { NudgeKey::Left, true, -10, 0 },
        { NudgeKey::Right, true, 10, 0 },
        { NudgeKey::Up, true, 0, -10 },
        { NudgeKey::Down, true, 0, 10 },
        { NudgeKey::Other, false, 0, 0 },
        { NudgeKey::Other, true, 0, 0 },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << int(t.key) << (t.shift ? " with Shift" : ""));
        // The positions are reset each case, because the previous nudge moved A and C.
        const int starts[][2] = { { 120, 135 }, { 480, 135 }, { 960, 540 } };
        for (int i = 0; i < 3; ++i) {
            // At(i) turns 0, 1 and 2 into A, B and C by enumerator order.
            Block(Id(At(i))).m_x = starts[i][0] / kCanvasW;
            Block(Id(At(i))).m_y = starts[i][1] / kCanvasH;
        }
        Select({ At::A, At::C });
        graph.ToggleSelection(99); // a block deleted while selected

        graph.NudgeSelection(t.key, t.shift);

        ExpectAt(a, 120 + t.dx, 135 + t.dy);
        ExpectAt(c, 960 + t.dx, 540 + t.dy);
        ExpectAt(b, 480, 135);
    }
}

TEST_F(MouseEditingTest, NudgeStopsAtTheCanvasEdges)
{
    struct Case {
        NudgeKey key;
        bool shift;
        int startX;
        int startY;
        int endX;
        int endY;
    };
    // Nudges clamp at the edges: Right with Shift from 1795 would reach 1805 and stops at 1800 =
    // 1920-120, and Down from 940 stops at 945 = 1080-135.
    const Case cases[] = {
        { NudgeKey::Left, false, 0, 135, 0, 135 },
        { NudgeKey::Up, false, 120, 0, 120, 0 },
        { NudgeKey::Left, true, 5, 135, 0, 135 },
        { NudgeKey::Up, true, 120, 5, 120, 0 },
        { NudgeKey::Right, true, 1795, 135, 1800, 135 },
        { NudgeKey::Down, true, 120, 940, 120, 945 },
        // Other keys do not move, yet still pull a stray block back in.
        { NudgeKey::Other, false, -30, 135, 0, 135 },
        { NudgeKey::Other, false, 120, 1000, 120, 945 },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << int(t.key) << " from " << t.startX << "," << t.startY);
        Block(a).m_x = t.startX / kCanvasW;
        Block(a).m_y = t.startY / kCanvasH;
        graph.SelectOnly(a);

        graph.NudgeSelection(t.key, t.shift);

        ExpectAt(a, t.endX, t.endY);
    }
}

TEST_F(MouseEditingTest, EveryNudgeMovesTheDrawnBlockByItsStep)
{
    // Fractions that sit exactly on a pixel must not lose the step to
    // rounding, anywhere on the canvas.
    const int a = graph.AddBlock(BlockType::Screen, 0, 0);
    graph.SelectOnly(a);
    for (int x = 0; x < 1700; ++x) {
        Block(a).m_x = x / kCanvasW;
        Block(a).m_y = 100 / kCanvasH;
        // drawn is the pixel column before the nudge, computed the same way as after it.
        const int drawn = TruncToInt(Block(a).m_x * kCanvasW);
        graph.NudgeSelection(NudgeKey::Right, false);
        ASSERT_EQ(TruncToInt(Block(a).m_x * kCanvasW), drawn + 1) << "from " << x;
        graph.NudgeSelection(NudgeKey::Left, true);
        // Left with Shift from column 1 goes to -9, so the clamp at 0 applies to the first few
        // columns.
        ASSERT_EQ(TruncToInt(Block(a).m_x * kCanvasW), std::max(0, drawn + 1 - 10)) << "from " << x;
    }
}

} // namespace
