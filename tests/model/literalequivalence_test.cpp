// Refreshing and loading use indexes and a single refresh instead of the
// straightforward algorithms, which are quadratic and cubic. These tests
// run the straightforward versions on many random designs, damaged ones
// included (duplicate ids, odd parameter values), and require the same
// observable state.
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/graphicobject1602.h"
#include "model/graphicobjectbutton.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectmenu.h"
#include "model/projectfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

/// RefreshBlocks as a plain reading of its rules: a scan of the whole
/// design for every block.
void LiteralRefresh(CDesignGraph& graph)
{
    // -1 means no display block has been seen yet. If there are several display blocks, the last
    // one in the list decides.
    int display = -1;
    // All marks are reset before any duplicate is searched for. The second pass also marks the
    // other block of a pair, which may come earlier in the list, and a single pass that reset
    // marks as it went would wipe those marks.
    for (const auto& block : graph.Blocks()) {
        block->m_errorMark = 0;
        block->UpdateFromParams();
        if (block->m_type == BlockType::Display) {
            block->ReadDisplayType();
            display = block->m_displayType;
        }
    }
    for (const auto& block : graph.Blocks()) {
        if (block->m_type == BlockType::Display)
            continue;
        if (block->m_category == BlockCategory::ScreenOrMenu) {
            // A nonzero result is the id of another block with the same text id, and both blocks
            // get mark 1.
            if (const int other = graph.FindIdenticalTextId(block->m_textId, block->m_id)) {
                block->m_errorMark = 1;
                graph.FindBlock(other)->m_errorMark = 1;
            }
        }
        // Function-name clashes are marked 2 instead of 1, so ExpectSameState can tell the two
        // kinds of duplicate apart.
        if (block->m_category == BlockCategory::CodeOrFunction) {
            if (const int other = graph.FindIdenticalFunctionName(block->m_functionName, block->m_id)) {
                block->m_errorMark = 2;
                graph.FindBlock(other)->m_errorMark = 2;
            }
        }
        // The display type is copied only when a display exists, and m_dirty is set only when the
        // type actually changes.
        if (display >= 0 && display != block->m_displayType) {
            block->m_displayType = display;
            block->m_dirty = true;
        }
    }
}

// Linear search upward from pin 4 for the first pin IsPinUsed reports free. If pins 4 and 5 are
// taken, the result is 6.
int LiteralNextFreePin(const CDesignGraph& graph)
{
    int pin = 4;
    while (graph.IsPinUsed(pin, 0))
        ++pin;
    return pin;
}

// Sel is preferred. Otherwise the search runs upward from Next, and a result beyond Back becomes
// User, so with Sel and every trigger from Next to Back in use the answer is User.
int LiteralNextFreeTrigger(const CDesignGraph& graph)
{
    if (!graph.IsTriggerUsed(Trigger::Sel, 0))
        return Trigger::Sel;
    int trigger = Trigger::Next;
    while (graph.IsTriggerUsed(trigger, 0))
        ++trigger;
    return trigger > Trigger::Back ? Trigger::User : trigger;
}

/// Random designs whose identifiers, ids and parameter values collide
/// often, as in damaged or hand-edited files.
class DesignMaker {
public:
    // Two makers built with the same seed fill two graphs identically, which both tests rely on to
    // compare two algorithms on one design.
    explicit DesignMaker(unsigned seed)
        : m_random(seed)
    {
    }

    void Fill(CDesignGraph& graph, int blocks)
    {
        static const int kTypes[] = { BlockType::Display, BlockType::Rotary, BlockType::Button, BlockType::Screen,
            BlockType::Menu, BlockType::EmptyFunction, BlockType::Code, BlockType::StartUp };
        for (int i = 0; i < blocks; ++i) {
            // Pick(8) matches the eight entries of kTypes.
            const int type = kTypes[Pick(8)];
            graph.AddBlock(type, Pick(1800), Pick(1000));
            Scramble(*graph.Blocks().back(), graph);
        }
    }

private:
    // Uniform over 0..count-1, so count must be at least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    void Scramble(CGraphicObject& block, const CDesignGraph& graph)
    {
        // The pool is small and contains near-duplicates, so text ids and function names collide
        // often.
        static const char* const kTexts[] = { "A", "a", "B", "", "ID_MENU1", "ID_MENU3", "ID_SCREEN7", "x y" };
        // Includes a negative value, NaN and a huge value. 1 appears twice so that it is drawn
        // more often.
        static const double kVariants[] = { 0, 1, 1, -1, 2.5, NAN, 1e12 };
        // One block in six gets a forced id. A quarter of those get 0, and the rest get
        // 1..m_nextId+3, which can duplicate another block's id or lie above m_nextId.
        if (Pick(6) == 0)
            block.m_id = Pick(4) == 0 ? 0 : 1 + Pick(graph.m_nextId + 3);
        switch (block.m_type) {
        case BlockType::Display: block.m_params.Entries()[DisplayParam::Variant].value = kVariants[Pick(7)]; break;
        case BlockType::Button:
            block.m_params.Entries()[ButtonParam::Pin].value = 3 + Pick(5);
            block.m_params.Entries()[ButtonParam::Trigger].value = Pick(6);
            break;
        case BlockType::Screen:
        case BlockType::Menu:
            block.m_params.Entries()[1].text = kTexts[Pick(8)];
            // In a third of cases m_textId is set directly as well, so it can disagree with the
            // parameter text.
            if (Pick(3) == 0)
                block.m_textId = kTexts[Pick(8)];
            break;
        case BlockType::Code:
        case BlockType::EmptyFunction: block.m_params.Entries()[CodeParam::FunctionName].text = kTexts[Pick(8)]; break;
        default: break;
        }
    }

    std::mt19937 m_random;
};

void ExpectSameState(const CDesignGraph& expected, const CDesignGraph& actual)
{
    // Asserted rather than expected, because the loop below indexes both block lists by the same
    // position.
    ASSERT_EQ(expected.BlockCount(), actual.BlockCount());
    EXPECT_EQ(expected.m_nextId, actual.m_nextId);
    EXPECT_EQ(expected.m_nextMenuNumber, actual.m_nextMenuNumber);
    EXPECT_EQ(expected.m_nextScreenNumber, actual.m_nextScreenNumber);
    for (int i = 0; i < expected.BlockCount(); ++i) {
        SCOPED_TRACE("block " + std::to_string(i));
        const CGraphicObject& e = *expected.Blocks()[i];
        const CGraphicObject& a = *actual.Blocks()[i];
        EXPECT_EQ(e.m_id, a.m_id);
        EXPECT_EQ(e.m_textId, a.m_textId);
        EXPECT_EQ(e.m_functionName, a.m_functionName);
        EXPECT_EQ(e.m_errorMark, a.m_errorMark);
        EXPECT_EQ(e.m_displayType, a.m_displayType);
        EXPECT_EQ(e.m_dirty, a.m_dirty);
        EXPECT_EQ(e.m_pinDefault, a.m_pinDefault);
        EXPECT_EQ(e.m_triggerDefault, a.m_triggerDefault);
    }
}

/// Copies what a block record holds, as reading it over a new block does.
void CopyRecord(const CGraphicObject& from, CGraphicObject& to)
{
    to.m_type = from.m_type;
    to.m_id = from.m_id;
    to.m_textId = from.m_textId;
    to.m_functionName = from.m_functionName;
    to.m_name = from.m_name;
    to.m_x = from.m_x;
    to.m_y = from.m_y;
    to.m_width = from.m_width;
    to.m_height = from.m_height;
    to.m_lines = from.m_lines;
    to.m_options = from.m_options;
    to.m_code = from.m_code;
    to.m_connectors = from.m_connectors;
    to.m_params.Entries() = from.m_params.Entries();
    to.m_items = from.m_items;
}

} // namespace

TEST(LiteralEquivalence, RefreshMarksAndVariantsMatchTheFullScan)
{
    // 300 seeds with 1..25 blocks each (seed % 25 + 1). The test returns at the first failing seed
    // to avoid hundreds of repeated reports.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const int blocks = 1 + int(seed % 25);
        CDesignGraph literal;
        CDesignGraph indexed;
        DesignMaker(seed).Fill(literal, blocks);
        DesignMaker(seed).Fill(indexed, blocks);
        LiteralRefresh(literal);
        indexed.RefreshBlocks();
        ExpectSameState(literal, indexed);
        if (HasFailure())
            return;
    }
}

TEST(LiteralEquivalence, LoadingMatchesAddingAndRefreshingEveryBlock)
{
    // The expected graph is built literally: for each saved block, the free pin and trigger are
    // computed, the block is added, its defaults are checked, the whole design is refreshed and
    // then the record is copied over it. That makes the cost cubic in the number of blocks.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CDesignGraph saved;
        DesignMaker(seed).Fill(saved, 1 + int(seed % 25));
        // Lowers m_nextId by 0, 1 or 2, so forced ids above it reach the file.
        saved.m_nextId -= int(seed % 3); // some files hold ids above their next id
        const std::string bytes = StoreProject(CProjectSettings {}, saved);

        // The design open before: its counters decide the text IDs new blocks
        // get while the file is read.
        auto makePrevious = [] {
            CDesignGraph previous;
            previous.m_nextMenuNumber = 3;
            previous.m_nextScreenNumber = 7;
            return previous;
        };

        CDesignGraph expected = makePrevious();
        expected.Clear();
        expected.m_nextId = saved.m_nextId;
        for (const auto& block : saved.Blocks()) {
            // Both values are taken before AddBlock, so they reflect only the blocks read so far.
            const int freePin = LiteralNextFreePin(expected);
            const int freeTrigger = LiteralNextFreeTrigger(expected);
            expected.AddBlock(block->m_type, 0, 0);
            if (block->m_type == BlockType::Button) {
                EXPECT_EQ(expected.Blocks().back()->m_pinDefault, freePin);
                EXPECT_EQ(expected.Blocks().back()->m_triggerDefault, freeTrigger);
            }
            LiteralRefresh(expected);
            CopyRecord(*block, *expected.Blocks().back());
        }
        // Once every block is read, the counters come from the file, overriding whatever adding
        // the blocks left.
        expected.m_nextId = saved.m_nextId;
        expected.m_nextMenuNumber = saved.m_nextMenuNumber;
        expected.m_nextScreenNumber = saved.m_nextScreenNumber;

        // Loading starts from the same previous design, so any counter-dependent text ID must
        // match the literal path.
        CDesignGraph loaded = makePrevious();
        CProjectSettings settings;
        ASSERT_TRUE(LoadProject(bytes, settings, loaded).Ok());
        ExpectSameState(expected, loaded);
        if (HasFailure())
            return;
    }
}
