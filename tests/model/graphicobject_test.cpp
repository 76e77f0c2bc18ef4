/*
 * Tests CGraphicObject, one block of the design: adding connectors and menu items, setting and
 * reading links by key, turning canvas fractions into pixels, clamping to the canvas, hit testing
 * connectors, making identifiers and copying from another block. A key is either a connector kind
 * or 10 plus a menu item's index, and several tables check where those two ranges meet. Geometry
 * is kept as fractions of the canvas and becomes pixels by truncation toward zero, and the case
 * tables trace those numbers. The helpers at the top compare points and check that a connector is
 * still in its newly made, unlinked state.
 */
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/graphicobject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Formats a point as (x, y) for failure messages.
std::string PointText(const CPoint& p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

void ExpectPoints(const CConnectorPoints& actual, CPoint anchor, CPoint outer)
{
    // Each point is checked on its own and the actual value printed, so a failure shows which of
    // the two is off.
    EXPECT_EQ(actual.anchor, anchor) << "anchor " << PointText(actual.anchor);
    EXPECT_EQ(actual.outer, outer) << "outer " << PointText(actual.outer);
}

void ExpectUnlinkedNewConnector(const CConnector& c)
{
    // Kind 0 with no target, not hidden, at (0, 0) and without a label: the state of a newly made
    // item connector, which hit testing never reports.
    EXPECT_EQ(c.kind, 0);
    EXPECT_EQ(c.target, 0);
    EXPECT_EQ(c.hidden, 0);
    EXPECT_EQ(c.posX, 0.0);
    EXPECT_EQ(c.posY, 0.0);
    EXPECT_EQ(c.label, "");
}

// --- Connectors and items ----------------------------------------------------

TEST(GraphicObjectConnectors, AddConnectorLabelsOutputsByTheirKind)
{
    struct Case {
        int32_t kind;
        const char* label;
    };
    // Only SEL, NEXT, PREV and BACK take a label from their kind; Input and Flow stay blank.
    const Case cases[] = {
        { ConnectorKind::Input, "" },
        { ConnectorKind::Sel, "SEL" },
        { ConnectorKind::Next, "NEXT" },
        { ConnectorKind::Prev, "PREV" },
        { ConnectorKind::Back, "BACK" },
        { ConnectorKind::Flow, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        CGraphicObject block;
        // An Input is added first so the tested connector is the second one, which shows that the
        // returned reference is to the new last element.
        block.AddConnector(ConnectorKind::Input, 0.5, 0.0);
        const CConnector& added = block.AddConnector(c.kind, 0.25, 0.75);
        ASSERT_EQ(block.m_connectors.size(), 2u);
        EXPECT_EQ(&added, &block.m_connectors.back());
        EXPECT_EQ(added.kind, c.kind);
        EXPECT_EQ(added.posX, 0.25);
        EXPECT_EQ(added.posY, 0.75);
        EXPECT_EQ(added.target, 0);
        EXPECT_EQ(added.hidden, 0);
        EXPECT_EQ(added.label, c.label);
    }
}

TEST(GraphicObjectConnectors, AddConnectorKeepsAGivenLabel)
{
    CGraphicObject block;
    // A given label replaces the one the kind would supply.
    EXPECT_EQ(block.AddConnector(ConnectorKind::Next, 0.7, 1.0, "GO").label, "GO");
    // The start-up block's single blank is a label, not an empty one.
    EXPECT_EQ(block.AddConnector(ConnectorKind::Flow, 0.5, 1.0, " ").label, " ");
}

// Each new item is named "Item N", where N is the number of items before the call.
TEST(GraphicObjectItems, AddMenuItemNamesByTheCountBeforeTheCall)
{
    CGraphicObject block;
    EXPECT_EQ(block.AddMenuItem().text, "Item 0");
    EXPECT_EQ(block.AddMenuItem().text, "Item 1");
    CMenuItemEntry& third = block.AddMenuItem();
    EXPECT_EQ(&third, &block.m_items.back());
    EXPECT_EQ(third.text, "Item 2");
    EXPECT_EQ(third.itemId, "");
    ExpectUnlinkedNewConnector(third.connector);

    // After an item was removed the number follows the count, not a counter.
    block.m_items.erase(block.m_items.begin());
    // Items 1 and 2 remain, so the new item is named "Item 2" again and two items now share that
    // text.
    EXPECT_EQ(block.AddMenuItem().text, "Item 2");
    EXPECT_EQ(block.m_items.size(), 3u);
}

/// A block with two NEXT outputs, a SEL, an input and two menu items, so that
/// a key can reach several connectors, none, or an item.
class GraphicObjectLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Order matters to the cases: SEL at index 0, NEXT at 1, Input at 2, NEXT at 3; the two
        // items answer keys 10 and 11.
        block.AddConnector(ConnectorKind::Sel, 1.0, 0.5);
        block.AddConnector(ConnectorKind::Next, 0.7, 1.0);
        block.AddConnector(ConnectorKind::Input, 0.5, 0.0);
        block.AddConnector(ConnectorKind::Next, 0.3, 1.0);
        block.AddMenuItem();
        block.AddMenuItem();
    }

    // Targets in connector order, for comparing with a case's expected list.
    std::vector<int32_t> ConnectorTargets() const
    {
        std::vector<int32_t> targets;
        for (const CConnector& c : block.m_connectors)
            targets.push_back(c.target);
        return targets;
    }
    std::vector<int32_t> ItemTargets() const
    {
        std::vector<int32_t> targets;
        for (const CMenuItemEntry& item : block.m_items)
            targets.push_back(item.connector.target);
        return targets;
    }

    CGraphicObject block;
};

TEST_F(GraphicObjectLinks, SetLinkTargetReachesEveryConnectorOfTheKeyOrOneItem)
{
    struct Case {
        const char* name;
        int key;
        std::vector<int32_t> connectors;
        std::vector<int32_t> items;
    };
    // Every case links to 7. A connector key changes every connector of that kind, a key of 10
    // plus an index changes that one item, and a key that matches nothing changes nothing.
    const std::vector<Case> cases = {
        { "both NEXT outputs", ConnectorKind::Next, { 0, 7, 0, 7 }, { 0, 0 } },
        { "SEL only", ConnectorKind::Sel, { 7, 0, 0, 0 }, { 0, 0 } },
        { "first item", 10, { 0, 0, 0, 0 }, { 7, 0 } },
        { "second item", 11, { 0, 0, 0, 0 }, { 0, 7 } },
        { "key 12 is past the two items", 12, { 0, 0, 0, 0 }, { 0, 0 } },
        { "no connector of that kind", ConnectorKind::Back, { 0, 0, 0, 0 }, { 0, 0 } },
        { "unused key", 6, { 0, 0, 0, 0 }, { 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first and then calling SetUp again gives each case a fresh, unlinked block;
        // without the clear, SetUp would append a second set of connectors and items.
        block.m_connectors.clear();
        block.m_items.clear();
        SetUp();
        block.SetLinkTarget(c.key, 7);
        EXPECT_EQ(ConnectorTargets(), c.connectors);
        EXPECT_EQ(ItemTargets(), c.items);
    }
}

TEST_F(GraphicObjectLinks, SetLinkTargetZeroUnlinks)
{
    block.SetLinkTarget(ConnectorKind::Next, 7);
    block.SetLinkTarget(11, 8);
    // Target 0 is written just like any other, so it removes the link from both NEXT outputs and
    // from the item.
    block.SetLinkTarget(ConnectorKind::Next, 0);
    block.SetLinkTarget(11, 0);
    EXPECT_EQ(ConnectorTargets(), (std::vector<int32_t> { 0, 0, 0, 0 }));
    EXPECT_EQ(ItemTargets(), (std::vector<int32_t> { 0, 0 }));
    EXPECT_EQ(block.GetLinkTarget(ConnectorKind::Next), 0);
}

TEST_F(GraphicObjectLinks, GetLinkTargetIsZeroWhileUnlinked)
{
    // A NEXT connector exists; only its target counts.
    EXPECT_EQ(block.GetLinkTarget(ConnectorKind::Next), 0);
    EXPECT_EQ(block.GetLinkTarget(ConnectorKind::Back), 0);
    // Linking SEL leaves the NEXT outputs unlinked.
    block.SetLinkTarget(ConnectorKind::Sel, 4);
    EXPECT_EQ(block.GetLinkTarget(ConnectorKind::Sel), 4);
    EXPECT_EQ(block.GetLinkTarget(ConnectorKind::Next), 0);
}

TEST_F(GraphicObjectLinks, GetLinkTargetTakesTheFirstPositiveTargetOfTheKind)
{
    block.m_connectors[1].target = 0;
    block.m_connectors[3].target = 5;
    // Index 1 holds 0, so the search goes on to index 3 and returns 5.
    EXPECT_EQ(block.GetLinkTarget(ConnectorKind::Next), 5);

    // A negative target read from a damaged file is not a link.
    block.m_connectors[1].target = -3;
    EXPECT_EQ(block.GetLinkTarget(ConnectorKind::Next), 5);

    block.m_connectors[1].target = 9;
    // Now the first NEXT output has a positive target, so it wins over the one at index 3.
    EXPECT_EQ(block.GetLinkTarget(ConnectorKind::Next), 9);
}

TEST_F(GraphicObjectLinks, GetLinkTargetDoesNotSearchItems)
{
    block.SetLinkTarget(10, 7);
    block.SetLinkTarget(11, 8);
    ASSERT_EQ(ItemTargets(), (std::vector<int32_t> { 7, 8 }));
    // SetLinkTarget reaches items by key, but GetLinkTarget only reads the block's own connectors,
    // so linked items still read as 0.
    EXPECT_EQ(block.GetLinkTarget(10), 0);
    EXPECT_EQ(block.GetLinkTarget(11), 0);
}

TEST(GraphicObjectConnectors, HasInputLooksForAnyInputConnector)
{
    struct Case {
        const char* name;
        std::vector<int32_t> kinds;
        bool hiddenInput;
        bool expected;
    };
    const Case cases[] = {
        { "no connectors", {}, false, false },
        { "outputs only", { ConnectorKind::Sel, ConnectorKind::Flow, ConnectorKind::Back }, false, false },
        { "input after outputs", { ConnectorKind::Sel, ConnectorKind::Input }, false, true },
        { "hidden input still counts", { ConnectorKind::Input }, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGraphicObject block;
        for (int32_t kind : c.kinds)
            block.AddConnector(kind, 0.5, 0.5).hidden = (kind == ConnectorKind::Input && c.hiddenInput) ? 1 : 0;
        // An item is never an input of the block.
        block.AddMenuItem().connector.kind = ConnectorKind::Input;
        EXPECT_EQ(block.HasInput(), c.expected);
    }
}

TEST(GraphicObjectConnectors, SetConnectorPlacementMovesAndHidesEveryConnectorOfTheKind)
{
    CGraphicObject block;
    block.AddConnector(ConnectorKind::Sel, 1.0, 0.5).target = 3;
    block.AddConnector(ConnectorKind::Next, 0.7, 1.0);
    block.AddConnector(ConnectorKind::Sel, 0.5, 1.0);

    // The last argument sets the hidden flag; both SEL outputs, at indices 0 and 2, are moved and
    // hidden.
    block.SetConnectorPlacement(ConnectorKind::Sel, 1.0, 0.25, 1);

    for (size_t i : { size_t(0), size_t(2) }) {
        SCOPED_TRACE("connector " + std::to_string(i));
        EXPECT_EQ(block.m_connectors[i].posX, 1.0);
        EXPECT_EQ(block.m_connectors[i].posY, 0.25);
        EXPECT_EQ(block.m_connectors[i].hidden, 1);
    }
    // The link and the label belong to the output wherever it sits.
    EXPECT_EQ(block.m_connectors[0].target, 3);
    EXPECT_EQ(block.m_connectors[0].label, "SEL");
    EXPECT_EQ(block.m_connectors[1].posX, 0.7);
    EXPECT_EQ(block.m_connectors[1].posY, 1.0);
    EXPECT_EQ(block.m_connectors[1].hidden, 0);

    // A second call unhides them and moves them again.
    block.SetConnectorPlacement(ConnectorKind::Sel, 1.0, 1.0, 0);
    EXPECT_EQ(block.m_connectors[0].hidden, 0);
    EXPECT_EQ(block.m_connectors[2].posY, 1.0);
}

// --- Geometry ----------------------------------------------------------------

TEST(GraphicObjectGeometry, PixelRectTruncatesTowardZero)
{
    struct Case {
        const char* name;
        double x, y, w, h;
        int canvasW, canvasH, originX, originY;
        CRect expected;
    };
    // Left is the fraction times the canvas size plus the origin, truncated; right adds the
    // truncated width. For example, "negative after origin" gives -5.7 + 3 = -2.7, which becomes
    // -2, and -2 + 45 = 43.
    const Case cases[] = {
        { "origin", 0, 0, 0, 0, 1920, 1080, 0, 0, { 0, 0, 0, 0 } },
        { "origin offset only", 0, 0, 0, 0, 1920, 1080, 15, -7, { 15, -7, 15, -7 } },
        { "quarter and half", 0.25, 0.5, 0.125, 0.25, 1920, 1080, 0, 0, { 480, 540, 720, 810 } },
        // left 12.6 -> 12, width 45.6 -> 45: right is 57, not trunc(58.2).
        { "fractions", 0.0126, 0.0126, 0.0456, 0.0456, 1000, 1000, 0, 0, { 12, 12, 57, 57 } },
        { "origin added before truncation", 0.0126, 0.0126, 0.0456, 0.0456, 1000, 1000, 10, 20, { 22, 32, 67, 77 } },
        // -5.7 truncates to -5, not down to -6.
        { "negative fraction", -0.0057, -0.0057, 0.0456, 0.0456, 1000, 1000, 0, 0, { -5, -5, 40, 40 } },
        { "small negative becomes 0", -0.0004, -0.0004, 0.0456, 0.0456, 1000, 1000, 0, 0, { 0, 0, 45, 45 } },
        { "negative after origin", -0.0057, 0.0126, 0.0456, 0.0456, 1000, 1000, 3, -20, { -2, -7, 43, 38 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGraphicObject block;
        block.m_x = c.x;
        block.m_y = c.y;
        block.m_width = c.w;
        block.m_height = c.h;
        const CRect r = block.PixelRect(c.canvasW, c.canvasH, c.originX, c.originY);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

TEST(GraphicObjectGeometry, ClampToCanvasKeepsTheBlockInsideAndBigEnough)
{
    // The minimum size is 20 pixels. A canvas of powers of two keeps pixels
    // over the canvas size exact, so the expected fractions are exact too.
    constexpr double W = 1024;
    constexpr double H = 512;
    struct Case {
        const char* name;
        double x, y, w, h;
        double ex, ey, ew, eh;
        bool changed;
    };
    // "beyond right" ends at 950 + 100 = 1050 past 1024, so x becomes 1024 - 100 = 924; "narrow at
    // the right edge" moves to 1014 with its old width 10 and then grows to 20, ending at pixel
    // 1034.
    const Case cases[] = {
        { "negative x", -0.01, 100 / H, 100 / W, 100 / H, 0, 100 / H, 100 / W, 100 / H, true },
        { "negative y", 100 / W, -0.3, 100 / W, 100 / H, 100 / W, 0, 100 / W, 100 / H, true },
        { "beyond right", 950 / W, 100 / H, 100 / W, 100 / H, 924 / W, 100 / H, 100 / W, 100 / H, true },
        { "beyond bottom", 100 / W, 450 / H, 100 / W, 100 / H, 100 / W, 412 / H, 100 / W, 100 / H, true },
        { "too narrow", 100 / W, 100 / H, 10 / W, 100 / H, 100 / W, 100 / H, 20 / W, 100 / H, true },
        { "too low", 100 / W, 100 / H, 100 / W, 10 / H, 100 / W, 100 / H, 100 / W, 20 / H, true },
        // 19.9 pixels truncate to 19, below the minimum.
        { "just under the minimum", 100 / W, 100 / H, 19.9 / W, 100 / H, 100 / W, 100 / H, 20 / W, 100 / H, true },
        { "exactly at the minimum", 100 / W, 100 / H, 20 / W, 20 / H, 100 / W, 100 / H, 20 / W, 20 / H, false },
        { "flush with right and bottom", 924 / W, 412 / H, 100 / W, 100 / H, 924 / W, 412 / H, 100 / W, 100 / H,
            false },
        // Moved first with its old width, grown afterwards.
        { "narrow at the right edge", 1019 / W, 100 / H, 10 / W, 100 / H, 1014 / W, 100 / H, 20 / W, 100 / H, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGraphicObject block;
        block.m_x = c.x;
        block.m_y = c.y;
        block.m_width = c.w;
        block.m_height = c.h;
        // The return value tells whether any of the four fields was rewritten.
        EXPECT_EQ(block.ClampToCanvas(int(W), int(H)), c.changed);
        EXPECT_DOUBLE_EQ(block.m_x, c.ex);
        EXPECT_DOUBLE_EQ(block.m_y, c.ey);
        EXPECT_DOUBLE_EQ(block.m_width, c.ew);
        EXPECT_DOUBLE_EQ(block.m_height, c.eh);
    }
}

TEST(GraphicObjectGeometry, ClampToCanvasLeavesAnUntouchedBlockExactlyAsItWas)
{
    // Rewriting fractions from whole pixels would shift a block that is
    // already inside by the lost part of a pixel on every check.
    CGraphicObject block;
    block.m_x = 0.123456789;
    block.m_y = 0.234567891;
    block.m_width = 0.0987654321;
    block.m_height = 0.0876543219;
    // At 1920 x 1080 the block lies well inside and is far above 20 pixels, so nothing is
    // rewritten.
    EXPECT_FALSE(block.ClampToCanvas(1920, 1080));
    EXPECT_EQ(block.m_x, 0.123456789);
    EXPECT_EQ(block.m_y, 0.234567891);
    EXPECT_EQ(block.m_width, 0.0987654321);
    EXPECT_EQ(block.m_height, 0.0876543219);
}

TEST(GraphicObjectGeometry, ClampToCanvasUsesTheBlocksMinimumSize)
{
    CGraphicObject block;
    // The block's own minimum replaces the default of 20: a width of 40 pixels grows to 50, and a
    // height of 60 pixels is already enough.
    block.m_minSize = 50;
    block.m_x = 0.1;
    block.m_y = 0.1;
    block.m_width = 40.0 / 1000;
    block.m_height = 60.0 / 500;
    EXPECT_TRUE(block.ClampToCanvas(1000, 500));
    EXPECT_DOUBLE_EQ(block.m_width, 50.0 / 1000);
    EXPECT_DOUBLE_EQ(block.m_height, 60.0 / 500);
}

TEST(GraphicObjectGeometry, ConnectorAnchorAndOuterPoint)
{
    struct Case {
        const char* name;
        CRect rect;
        double posX, posY;
        CPoint anchor, outer;
    };
    const CRect r { 100, 200, 300, 260 };
    // The anchor is the rect corner plus size times position, truncated; on an edge the outer
    // point sits 5 pixels further out, and inside the rect it equals the anchor.
    const Case cases[] = {
        { "right edge", r, 1.0, 0.5, { 300, 230 }, { 305, 230 } },
        { "left edge", r, 0.0, 0.5, { 100, 230 }, { 95, 230 } },
        { "top edge", r, 0.5, 0.0, { 200, 200 }, { 200, 195 } },
        { "bottom edge", r, 0.5, 1.0, { 200, 260 }, { 200, 265 } },
        // Corners: the horizontal rules are tested first.
        { "top right corner", r, 1.0, 0.0, { 300, 200 }, { 305, 200 } },
        { "bottom left corner", r, 0.0, 1.0, { 100, 260 }, { 95, 260 } },
        { "bottom right corner", r, 1.0, 1.0, { 300, 260 }, { 305, 260 } },
        { "inside", r, 0.25, 0.5, { 150, 230 }, { 150, 230 } },
        // 100 + 203 * 0.5 = 201.5 and 200 + 61 * 0.5 = 230.5.
        { "truncated", { 100, 200, 303, 261 }, 0.5, 0.5, { 201, 230 }, { 201, 230 } },
        { "truncated on an edge", { 100, 200, 303, 261 }, 0.5, 1.0, { 201, 261 }, { 201, 266 } },
        // -101 + 100 * 0.255 = -75.5 truncates toward zero.
        { "negative coordinates", { -101, -51, -1, -1 }, 0.255, 0.0, { -75, -51 }, { -75, -56 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGraphicObject block;
        block.AddConnector(ConnectorKind::Sel, c.posX, c.posY);
        ExpectPoints(block.ConnectorPoints(ConnectorKind::Sel, c.rect), c.anchor, c.outer);
    }
}

/// One SEL output on the right edge of a block at pixels (100, 200) to
/// (300, 260) of a 1000 x 1000 canvas: its anchor is (300, 230).
class GraphicObjectHit : public ::testing::Test {
protected:
    void SetUp() override
    {
        block.m_x = 0.1;
        block.m_y = 0.2;
        block.m_width = 0.2;
        block.m_height = 0.06;
        // Guards the pixel rect every hit case below assumes.
        ASSERT_EQ(block.PixelRect(1000, 1000, 0, 0), (CRect { 100, 200, 300, 260 }));
    }

    int At(int x, int y, int originX = 0, int originY = 0) const
    {
        // Always uses a 1000 x 1000 canvas, so fractions times 1000 give pixels.
        return block.ConnectorAt(x, y, 1000, 1000, originX, originY);
    }

    CGraphicObject block;
};

TEST_F(GraphicObjectHit, HitAreaReachesFiveBeforeTheAnchorAndStopsFiveAfter)
{
    block.AddConnector(ConnectorKind::Sel, 1.0, 0.5);
    struct Case {
        int x, y;
        int key;
    };
    // The hit box spans anchor - 5 up to but not including anchor + 5 on each axis: x from 295 to
    // 304 and y from 225 to 234.
    const Case cases[] = {
        { 300, 230, ConnectorKind::Sel },
        { 295, 230, ConnectorKind::Sel },
        { 300, 225, ConnectorKind::Sel },
        { 295, 225, ConnectorKind::Sel },
        { 304, 234, ConnectorKind::Sel },
        { 305, 230, 0 },
        { 300, 235, 0 },
        { 294, 230, 0 },
        { 300, 224, 0 },
        { 200, 230, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("point (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        EXPECT_EQ(At(c.x, c.y), c.key);
    }
}

TEST_F(GraphicObjectHit, OriginShiftsTheHitArea)
{
    block.AddConnector(ConnectorKind::Sel, 1.0, 0.5);
    // Origin (7, 20) moves the rect to (107, 220)-(307, 280), so the anchor is now (307, 250) and
    // the old point misses.
    EXPECT_EQ(At(307, 250, 7, 20), ConnectorKind::Sel);
    EXPECT_EQ(At(300, 230, 7, 20), 0);
}

TEST_F(GraphicObjectHit, InputsHitHiddenAndKindZeroNever)
{
    block.AddConnector(ConnectorKind::Sel, 1.0, 0.5).hidden = 1;
    block.AddConnector(ConnectorKind::None, 0.0, 0.5);
    block.AddConnector(ConnectorKind::Input, 0.5, 0.0);
    EXPECT_EQ(At(300, 230), 0) << "hidden output";
    EXPECT_EQ(At(100, 230), 0) << "kind 0";
    // The input's anchor at the middle of the top edge, (200, 200), is hit; outputs are not the
    // only connectors found.
    EXPECT_EQ(At(200, 200), ConnectorKind::Input);
}

TEST_F(GraphicObjectHit, FirstVisibleConnectorAtThePointWins)
{
    block.AddConnector(ConnectorKind::Next, 1.0, 0.5).hidden = 1;
    block.AddConnector(ConnectorKind::Back, 1.0, 0.5);
    block.AddConnector(ConnectorKind::Sel, 1.0, 0.5);
    // Connectors are tried in order: the hidden NEXT is skipped, and BACK comes before SEL.
    EXPECT_EQ(At(300, 230), ConnectorKind::Back);
}

TEST_F(GraphicObjectHit, ItemsAnswerTenPlusTheirIndexAfterTheBlocksOwnConnectors)
{
    block.AddConnector(ConnectorKind::Sel, 1.0, 0.5);
    block.AddMenuItem(); // new: kind 0, never hit
    // The initializer fills posX, posY, kind, target, hidden and label in that order.
    block.AddMenuItem().connector = CConnector { 1.0, 0.5, ConnectorKind::Sel, 0, 0, "SEL" };
    block.AddMenuItem().connector = CConnector { 1.0, 1.0, ConnectorKind::Sel, 0, 0, "SEL" };
    block.AddMenuItem().connector = CConnector { 0.0, 0.0, ConnectorKind::Sel, 0, 1, "SEL" };

    EXPECT_EQ(At(300, 230), ConnectorKind::Sel) << "the block's own SEL shares the point";
    // Item 2 sits at the bottom right corner (300, 260) and answers 10 + 2.
    EXPECT_EQ(At(300, 260), 12);
    EXPECT_EQ(At(100, 200), 0) << "item 0 is new and item 3 is hidden";

    block.m_connectors.clear();
    // With the block's own SEL gone, item 1 at the same point answers 11.
    EXPECT_EQ(At(300, 230), 11);
}

TEST(GraphicObjectConnectors, ConnectorPointsFindsConnectorsAndItemsByKey)
{
    CGraphicObject block;
    block.AddConnector(ConnectorKind::Next, 0.5, 1.0);
    block.AddConnector(ConnectorKind::Next, 1.0, 0.5);
    block.AddMenuItem().connector.posY = 0.25;
    // With rect (0, 0)-(100, 100): the first NEXT sits at (50, 100), item 1 at (100, 75), and item
    // 0 keeps kind 0 but is still found by its key at (0, 25).
    block.AddMenuItem().connector = CConnector { 1.0, 0.75, ConnectorKind::Sel, 0, 0, "SEL" };

    struct Case {
        const char* name;
        int key;
        CPoint anchor, outer;
    };
    // A key that matches nothing gives both points at (0, 0).
    const Case cases[] = {
        { "first of two NEXT outputs", ConnectorKind::Next, { 50, 100 }, { 50, 105 } },
        { "item 1", 11, { 100, 75 }, { 105, 75 } },
        { "item 0, still kind 0", 10, { 0, 25 }, { -5, 25 } },
        { "no item 2", 12, { 0, 0 }, { 0, 0 } },
        { "no BACK output", ConnectorKind::Back, { 0, 0 }, { 0, 0 } },
        { "no connector of key 0", 0, { 0, 0 }, { 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPoints(block.ConnectorPoints(c.key, CRect { 0, 0, 100, 100 }), c.anchor, c.outer);
    }
}

TEST(GraphicObjectConnectors, ConnectorPointsOfFlowIsTheBlocksOwnFlowOutput)
{
    // Key 100 also addresses item 90; a code block's Flow output must win.
    const std::unique_ptr<CGraphicObject> code = CDesignGraph::CreateBlock(BlockType::Code);
    ASSERT_NE(code, nullptr);
    // 91 items make index 90, and so key 100, exist.
    for (int i = 0; i < 91; ++i)
        code->AddMenuItem();
    code->m_items[90].connector = CConnector { 1.0, 0.2, ConnectorKind::Sel, 0, 0, "SEL" };

    // The code block's Flow output at the middle of the bottom edge gives (50, 50) and (50, 55),
    // so the block's own connectors are searched before the items.
    ExpectPoints(code->ConnectorPoints(ConnectorKind::Flow, CRect { 0, 0, 100, 50 }), { 50, 50 }, { 50, 55 });
}

TEST(GraphicObjectConnectors, NearestInput)
{
    const CRect rect { 0, 0, 100, 100 };
    struct Input {
        int32_t kind;
        double posX, posY;
        int32_t hidden;
    };
    struct Case {
        const char* name;
        std::vector<Input> connectors;
        CPoint point;
        CPoint anchor, outer;
    };
    constexpr int32_t In = ConnectorKind::Input;
    // Only Input connectors count. The first input is taken even when hidden, a later input
    // replaces it only if it is visible and strictly nearer, and so on a tie the earlier one
    // stays. For example, at (90, 50) the right input is 10 pixels away and beats the top one,
    // which is about 64 pixels away.
    const std::vector<Case> cases = {
        { "no input", { { ConnectorKind::Sel, 1.0, 0.5, 0 } }, { 100, 50 }, { 0, 0 }, { 0, 0 } },
        { "nearest of three", { { In, 0.0, 0.5, 0 }, { In, 0.5, 0.0, 0 }, { In, 1.0, 0.5, 0 } }, { 90, 50 },
            { 100, 50 }, { 105, 50 } },
        { "outputs are never chosen", { { ConnectorKind::Sel, 1.0, 0.5, 0 }, { In, 0.5, 0.0, 0 } }, { 100, 50 },
            { 50, 0 }, { 50, -5 } },
        { "first input taken even when hidden", { { In, 0.0, 0.5, 1 }, { In, 1.0, 0.5, 0 } }, { 0, 50 }, { 0, 50 },
            { -5, 50 } },
        { "hidden first is replaced by a nearer visible one", { { In, 0.0, 0.5, 1 }, { In, 1.0, 0.5, 0 } }, { 100, 50 },
            { 100, 50 }, { 105, 50 } },
        { "later hidden inputs are ignored", { { In, 0.0, 0.5, 0 }, { In, 1.0, 0.5, 1 } }, { 100, 50 }, { 0, 50 },
            { -5, 50 } },
        { "tie keeps the earlier (top first)", { { In, 0.5, 0.0, 0 }, { In, 0.5, 1.0, 0 } }, { 50, 50 }, { 50, 0 },
            { 50, -5 } },
        { "tie keeps the earlier (bottom first)", { { In, 0.5, 1.0, 0 }, { In, 0.5, 0.0, 0 } }, { 50, 50 }, { 50, 100 },
            { 50, 105 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGraphicObject block;
        for (const Input& input : c.connectors)
            block.AddConnector(input.kind, input.posX, input.posY).hidden = input.hidden;
        ExpectPoints(block.NearestInput(c.point.x, c.point.y, rect), c.anchor, c.outer);
    }
}

// --- Identifiers -------------------------------------------------------------

TEST(GraphicObjectIdentifiers, MakeIdentifier)
{
    struct Case {
        std::string text;
        bool upper;
        std::string expected;
    };
    // Spaces become underscores, the listed punctuation is dropped, and letters, digits,
    // underscores, tabs, backticks and bytes above 0x7F are kept. A leading digit stays, and empty
    // input gives empty output.
    const Case cases[] = {
        { "a b+c", false, "a_bc" },
        { "a b+c", true, "A_BC" },
        { "My Menu (2)!", true, "MY_MENU_2" },
        { "My Menu (2)!", false, "My_Menu_2" },
        { "", true, "" },
        { "  ", false, "__" },
        { "a-b", false, "ab" },
        { "already_ok_9", true, "ALREADY_OK_9" },
        { "tab\there", false, "tab\there" },
        { "9lives", true, "9LIVES" },
        { "`backtick`", false, "`backtick`" },
        { "+-*^&$%#~@", true, "" },
        // Windows-1252 bytes above 0x7F pass through.
        { "caf\xE9", false, "caf\xE9" },
        { "\x80\xA9\xB0", true, "\x80\xA9\xB0" },
        // Upper-casing follows the code page, accented letters included.
        { "caf\xE9", true, "CAF\xC9" },
        { "\xE0\xFE", true, "\xC0\xDE" },
        { "\xFF", true, "\x9F" },
        { "\x9A\x9C\x9E", true, "\x8A\x8C\x8E" },
        { "\xF7", true, "\xF7" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" upper " + (c.upper ? "true" : "false"));
        EXPECT_EQ(CGraphicObject::MakeIdentifier(c.text, c.upper), c.expected);
    }
}

TEST(GraphicObjectIdentifiers, MakeIdentifierRemovesEachPunctuationCharacter)
{
    const std::string removed = "+-*^&$%#~@:,;.\\/|!?()={}[]'\"><";
    for (char c : removed) {
        SCOPED_TRACE(std::string("character ") + c);
        // Each character is removed inside a word as well as around it, so three of them, an x and
        // one more leave only "X".
        EXPECT_EQ(CGraphicObject::MakeIdentifier(std::string("a") + c + "b", false), "ab");
        EXPECT_EQ(CGraphicObject::MakeIdentifier(std::string(3, c) + "x" + c, true), "X");
    }
}

TEST(GraphicObjectIdentifiers, MakeChildIdentifier)
{
    struct Case {
        std::string textId;
        std::string suffix;
        std::string expected;
    };
    // The text id is upper-cased and joined to the upper-cased, cleaned suffix with an underscore;
    // an empty text id still gets the underscore, as in "_X".
    const Case cases[] = {
        { "ID_MENU1", "INT_EXIT", "ID_MENU1_INT_EXIT" },
        { "id_menu1", "INT_EXIT", "ID_MENU1_INT_EXIT" },
        { "ID_MENU1", "item 2", "ID_MENU1_ITEM_2" },
        { "ID_MENU1", "a+b", "ID_MENU1_AB" },
        { "", "X", "_X" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textId + " + " + c.suffix);
        CGraphicObject block;
        block.m_textId = c.textId;
        EXPECT_EQ(block.MakeChildIdentifier(c.suffix), c.expected);
        // Only the result changes; the block's own text id is left as it was.
        EXPECT_EQ(block.m_textId, c.textId);
    }
}

// --- Copying -----------------------------------------------------------------

class GraphicObjectCopy : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The source sets every field the test reads, with linked and hidden item connectors, so
        // anything copied by mistake shows up.
        source.m_type = BlockType::Menu;
        source.m_x = 0.1;
        source.m_y = 0.2;
        source.m_width = 0.3;
        source.m_height = 0.4;
        source.m_textId = "ID_MENU1";
        source.m_functionName = "source_fn";
        source.m_name = "Menu";
        source.m_code = "x++;";
        source.m_lines[0] = "source line";
        source.m_options[0] = 2;
        source.m_params.AddEntry("source", 1, 0, 1, ParamKind::CheckBox);
        source.AddConnector(ConnectorKind::Sel, 1.0, 0.5).target = 9;
        for (int i = 0; i < 3; ++i) {
            CMenuItemEntry& item = source.AddMenuItem();
            item.text = "Choice " + std::to_string(i);
            item.itemId = "ID_CHOICE" + std::to_string(i);
            item.connector = CConnector { 1.0, 0.5, ConnectorKind::Sel, 20 + i, 1, "SEL" };
        }

        // The copy starts with its own values, two items and a BACK output, to show what CopyFrom
        // replaces and what it keeps.
        copy.m_type = BlockType::Menu;
        copy.m_x = 0.5;
        copy.m_y = 0.6;
        copy.m_width = 0.01;
        copy.m_height = 0.02;
        copy.m_textId = "ID_MENU2";
        copy.m_name = "Copy";
        copy.m_params.AddEntry("own", 0, 0, 1, ParamKind::Caption);
        copy.AddConnector(ConnectorKind::Back, 0.0, 0.5);
        copy.AddMenuItem();
        copy.AddMenuItem();
    }

    CGraphicObject source;
    CGraphicObject copy;
};

TEST_P(GraphicObjectCopy, CopyFromTakesTypeSizeAndItemTextsOnly)
{
    const bool withPosition = GetParam();
    source.m_type = BlockType::Screen;
    // The parameter decides whether position is copied along with type and size.
    copy.CopyFrom(source, withPosition);

    EXPECT_EQ(copy.m_type, BlockType::Screen);
    EXPECT_EQ(copy.m_width, 0.3);
    EXPECT_EQ(copy.m_height, 0.4);
    EXPECT_EQ(copy.m_x, withPosition ? 0.1 : 0.5);
    EXPECT_EQ(copy.m_y, withPosition ? 0.2 : 0.6);

    // The source's three items replace the copy's two.
    ASSERT_EQ(copy.m_items.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(copy.m_items[i].text, "Choice " + std::to_string(i));
        EXPECT_EQ(copy.m_items[i].itemId, "ID_CHOICE" + std::to_string(i));
        // A copied item must not lead where the original leads.
        ExpectUnlinkedNewConnector(copy.m_items[i].connector);
    }

    // The copy keeps its own text id, name, parameters and connectors, and the source's function
    // name, code, lines and options are not taken.
    EXPECT_EQ(copy.m_textId, "ID_MENU2");
    EXPECT_EQ(copy.m_functionName, "");
    EXPECT_EQ(copy.m_name, "Copy");
    EXPECT_EQ(copy.m_code, "");
    EXPECT_EQ(copy.m_lines[0], "");
    EXPECT_EQ(copy.m_options[0], 0);
    ASSERT_EQ(copy.m_params.GetCount(), 1);
    EXPECT_EQ(copy.m_params.GetText(0), "own");
    ASSERT_EQ(copy.m_connectors.size(), 1u);
    EXPECT_EQ(copy.m_connectors[0].kind, ConnectorKind::Back);
    EXPECT_EQ(copy.m_connectors[0].target, 0);

    // The source keeps its links.
    EXPECT_EQ(source.m_items[1].connector.target, 21);
}

// Names the two runs WithPosition and WithoutPosition in test output.
INSTANTIATE_TEST_SUITE_P(Position, GraphicObjectCopy, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "WithPosition" : "WithoutPosition"; });

} // namespace
