/*
 * Checks the button rules of CDesignGraph: which pins and triggers count as used, what a new
 * button is proposed, which buttons clash, and a few lookups (a button by trigger, the display
 * settings, duplicate menu item IDs). The helpers reach a block by id and write its parameter
 * entries directly, so a test builds a design, edits values as the properties pane would, and then
 * asks the graph. Most tests are tables run in a loop under SCOPED_TRACE, building a fresh graph
 * for each row so rows cannot affect one another. A rotary encoder block is added where a row asks
 * for one, because the expected results show that it holds pin 4 and the SEL trigger.
 */
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/graphicobject1602.h"
#include "model/graphicobjectbutton.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Throws std::runtime_error instead of returning null, so a wrong id ends the test with a readable
// message instead of a null dereference in the caller.
CGraphicObject& Block(CDesignGraph& graph, int id)
{
    CGraphicObject* block = graph.FindBlock(id);
    if (!block)
        throw std::runtime_error("no block with id " + std::to_string(id));
    return *block;
}

void SetValue(CDesignGraph& graph, int id, int index, double value)
{
    // Writes the raw value straight into the entry, overwriting whatever AddBlock proposed; at()
    // makes an index past the block's entries fail instead of writing out of bounds.
    Block(graph, id).m_params.Entries().at(index).value = value;
}

/// A push button set by hand, as the properties pane would leave it.
int AddButton(CDesignGraph& graph, double pin, double trigger)
{
    // AddBlock already proposes a pin and a trigger for a new button (see
    // NewButtonsStartOnAFreePinAndTrigger), so both are overwritten to give each case exact
    // settings.
    const int id = graph.AddBlock(BlockType::Button, 0, 0);
    SetValue(graph, id, ButtonParam::Pin, pin);
    SetValue(graph, id, ButtonParam::Trigger, trigger);
    return id;
}

int PinOf(CDesignGraph& graph, int id)
{
    // The cast truncates, so a pin stored as 7.6 reads back as 7, the same way the usage queries
    // compare it.
    return static_cast<int>(Block(graph, id).m_params.GetValue(ButtonParam::Pin));
}

int TriggerOf(CDesignGraph& graph, int id)
{
    return static_cast<int>(Block(graph, id).m_params.GetValue(ButtonParam::Trigger));
}

// ----------------------------------------------------------- usage queries

/// Button A on pin 5 with NEXT, button B on pin 7.6 with None, a display
/// wired for the Mega and, when asked for, a rotary encoder. The display's
/// drop-downs sit at the same indexes as a button's pin and trigger.
struct UsageDesign {
    // Blocks are added as A, B, the display, then the optional encoder, and their ids are kept so
    // Except can name them; the display is in every design so each row also checks that its
    // drop-downs are not taken for a button's.
    explicit UsageDesign(bool withRotary)
    {
        buttonA = AddButton(graph, 5, Trigger::Next);
        buttonB = AddButton(graph, 7.6, Trigger::None);
        const int display = graph.AddBlock(BlockType::Display, 0, 0);
        SetValue(graph, display, DisplayParam::Wiring, 1);
        if (withRotary)
            rotary = graph.AddBlock(BlockType::Rotary, 0, 0);
    }

    // Turns a table letter into the id to leave out; '-' and any other letter give 0, which the
    // rows show leaves no block out.
    int Except(char who) const
    {
        switch (who) {
        case 'A': return buttonA;
        case 'B': return buttonB;
        case 'R': return rotary;
        default: return 0;
        }
    }

    CDesignGraph graph;
    int buttonA = 0;
    int buttonB = 0;
    // Stays 0 when no encoder was added, so 'R' would then leave nothing out.
    int rotary = 0;
};

struct UsageCase {
    const char* what;
    bool rotary;
    int value;
    char except; // 'A', 'B', 'R' (the encoder) or '-' for none
    // The expected answer of the query for this row.
    bool used;
};

// Rows show pins are compared after truncation (B's 7.6 counts as 7), the asking button's own pin
// is ignored, and an encoder reports pin 4 as used even when its own id is the one left out; it
// reports no other pin.
TEST(ButtonRules, IsPinUsed)
{
    const UsageCase cases[] = {
        { "another button's pin", false, 5, '-', true },
        { "own pin does not count", false, 5, 'A', false },
        { "pin is truncated", false, 7, '-', true },
        { "pin of a button without trigger", false, 7, 'A', true },
        { "own truncated pin", false, 7, 'B', false },
        { "free pin", false, 6, '-', false },
        { "pin 4 without encoder", false, 4, '-', false },
        { "encoder holds pin 4", true, 4, '-', true },
        { "encoder holds pin 4 whoever asks", true, 4, 'A', true },
        { "the encoder is no button to leave out", true, 4, 'R', true },
        { "only pin 4 is reported for the encoder", true, 3, '-', false },
        { "encoder leaves other pins alone", true, 5, 'A', false },
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.what);
        const UsageDesign design(c.rotary);
        // A new design per row, since the encoder is only present in some rows.
        EXPECT_EQ(design.graph.IsPinUsed(c.value, design.Except(c.except)), c.used);
    }
}

// None counts as a taken trigger, the asking button's own trigger is ignored, the display's
// drop-down at the trigger's index is not counted, and an encoder holds SEL whoever asks,
// including the encoder itself.
TEST(ButtonRules, IsTriggerUsed)
{
    const UsageCase cases[] = {
        { "another button's trigger", false, Trigger::Next, '-', true },
        { "own trigger does not count", false, Trigger::Next, 'A', false },
        { "None counts as a trigger", false, Trigger::None, '-', true },
        { "own None does not count", false, Trigger::None, 'B', false },
        { "display wiring is no trigger", false, Trigger::User, '-', false },
        { "free trigger", false, Trigger::Prev, '-', false },
        { "SEL without encoder", false, Trigger::Sel, '-', false },
        { "encoder holds SEL", true, Trigger::Sel, '-', true },
        { "encoder holds SEL whoever asks", true, Trigger::Sel, 'A', true },
        { "the encoder is no button to leave out", true, Trigger::Sel, 'R', true },
        { "encoder leaves other triggers alone", true, Trigger::Back, '-', false },
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.what);
        const UsageDesign design(c.rotary);
        EXPECT_EQ(design.graph.IsTriggerUsed(c.value, design.Except(c.except)), c.used);
    }
}

// User is reported as used when another button holds it, although ButtonConflicts lets several
// User buttons share it.
TEST(ButtonRules, IsTriggerUsedCountsUser)
{
    CDesignGraph graph;
    const int user = AddButton(graph, 5, Trigger::User);
    EXPECT_TRUE(graph.IsTriggerUsed(Trigger::User, 0));
    EXPECT_FALSE(graph.IsTriggerUsed(Trigger::User, user));
}

// --------------------------------------------------------------- proposals

TEST(ButtonRules, NextFreePin)
{
    struct Case {
        const char* what;
        bool rotary;
        std::vector<int> pins;
        int expected;
    };
    // The expected values show the search starts at pin 4 and returns the lowest pin nothing
    // holds, with the encoder holding pin 4; for example pins 4, 5 and 7 leave 6, and 5 and 6
    // leave 4 free.
    const Case cases[] = {
        { "empty design", false, {}, 4 },
        { "encoder", true, {}, 5 },
        { "pin 4 taken", false, { 4 }, 5 },
        { "gap after two pins", false, { 4, 5, 7 }, 6 },
        { "pin 4 still free", false, { 5, 6 }, 4 },
        { "encoder and pin 5", true, { 5 }, 6 },
        { "every pin up to 12", false, { 4, 5, 6, 7, 8, 9, 10, 11, 12 }, 13 },
        { "encoder and pins 5 to 14", true, { 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 }, 15 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDesignGraph graph;
        if (c.rotary)
            graph.AddBlock(BlockType::Rotary, 0, 0);
        for (int pin : c.pins)
            AddButton(graph, pin, Trigger::None);
        EXPECT_EQ(graph.NextFreePin(), c.expected);
    }
}

TEST(ButtonRules, NextFreeTrigger)
{
    struct Case {
        const char* what;
        bool rotary;
        std::vector<int> triggers;
        int expected;
    };
    // The proposal order is SEL, NEXT, PREV, BACK, then User once all four are taken and from then
    // on; None and User never block SEL, and an encoder takes SEL so NEXT comes first.
    const Case cases[] = {
        { "empty design", false, {}, Trigger::Sel },
        { "None and User do not take SEL", false, { Trigger::None, Trigger::User }, Trigger::Sel },
        { "SEL before NEXT", false, { Trigger::Next }, Trigger::Sel },
        { "SEL taken", false, { Trigger::Sel }, Trigger::Next },
        { "encoder takes SEL", true, {}, Trigger::Next },
        { "SEL and NEXT taken", false, { Trigger::Sel, Trigger::Next }, Trigger::Prev },
        { "NEXT free between", false, { Trigger::Sel, Trigger::Prev }, Trigger::Next },
        { "only BACK left", false, { Trigger::Sel, Trigger::Next, Trigger::Prev }, Trigger::Back },
        { "all four taken", false, { Trigger::Next, Trigger::Prev, Trigger::Back, Trigger::Sel }, Trigger::User },
        { "encoder and three buttons", true, { Trigger::Next, Trigger::Prev, Trigger::Back }, Trigger::User },
        { "User stays the answer", false, { Trigger::Sel, Trigger::Next, Trigger::Prev, Trigger::Back, Trigger::User },
            Trigger::User },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDesignGraph graph;
        if (c.rotary)
            graph.AddBlock(BlockType::Rotary, 0, 0);
        // Pins start at 5 and rise by one, so no two buttons share a pin and none sits on pin 4,
        // which an encoder would hold.
        int pin = 5;
        for (int trigger : c.triggers)
            AddButton(graph, pin++, trigger);
        EXPECT_EQ(graph.NextFreeTrigger(), c.expected);
    }
}

TEST(ButtonRules, NewButtonsStartOnAFreePinAndTrigger)
{
    struct Proposal {
        int pin;
        int trigger;
    };
    struct Case {
        const char* what;
        bool rotary;
        std::vector<Proposal> proposals;
    };
    // Each new button gets the pin and trigger that the earlier buttons leave free; without an
    // encoder the sixth button is again given User, since User stays the answer once the four
    // named triggers are gone.
    const Case cases[] = {
        { "without encoder", false,
            { { 4, Trigger::Sel }, { 5, Trigger::Next }, { 6, Trigger::Prev }, { 7, Trigger::Back },
                { 8, Trigger::User }, { 9, Trigger::User } } },
        { "with encoder", true,
            { { 5, Trigger::Next }, { 6, Trigger::Prev }, { 7, Trigger::Back }, { 8, Trigger::User } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDesignGraph graph;
        if (c.rotary)
            graph.AddBlock(BlockType::Rotary, 0, 0);
        for (size_t i = 0; i < c.proposals.size(); ++i) {
            // Names the index of the button in the sequence, inside the trace of its case.
            SCOPED_TRACE(i);
            const int id = graph.AddBlock(BlockType::Button, 0, 0);
            EXPECT_EQ(PinOf(graph, id), c.proposals[i].pin);
            EXPECT_EQ(TriggerOf(graph, id), c.proposals[i].trigger);
        }
    }
}

// After the first button is moved to pin 6 and BACK, the second is proposed pin 4 and SEL again,
// showing the proposal is worked out from the buttons' current values rather than from a running
// counter.
TEST(ButtonRules, ProposalFollowsTheCurrentSettingsOfExistingButtons)
{
    CDesignGraph graph;
    const int first = graph.AddBlock(BlockType::Button, 0, 0);
    ASSERT_EQ(PinOf(graph, first), 4);
    SetValue(graph, first, ButtonParam::Pin, 6);
    SetValue(graph, first, ButtonParam::Trigger, Trigger::Back);

    const int second = graph.AddBlock(BlockType::Button, 0, 0);

    EXPECT_EQ(PinOf(graph, second), 4);
    EXPECT_EQ(TriggerOf(graph, second), Trigger::Sel);
}

// ------------------------------------------------------------------ checks

TEST(ButtonRules, ButtonConflicts)
{
    // One button of a case and the conflict expected for it.
    struct Button {
        int pin;
        int trigger;
        /// '-' no clash, 'T' on the trigger, 'P' on the pin.
        char clash;
    };
    struct Case {
        const char* what;
        bool rotary;
        std::vector<Button> buttons;
    };
    // A lone pin 4 with SEL is accepted with or without an encoder, and two such buttons are both
    // accepted; when a button shares both pin and trigger only the pin clash is reported, and User
    // buttons may share a trigger but not a pin.
    const Case cases[] = {
        { "encoder's push switch", true, { { 4, Trigger::Sel, '-' } } },
        { "pin 4 with NEXT next to an encoder", true, { { 4, Trigger::Next, 'P' } } },
        { "SEL on another pin next to an encoder", true, { { 5, Trigger::Sel, 'T' } } },
        { "pin 4 with SEL without encoder", false, { { 4, Trigger::Sel, '-' } } },
        { "two push switches are both accepted", false, { { 4, Trigger::Sel, '-' }, { 4, Trigger::Sel, '-' } } },
        { "free pins and triggers", false, { { 5, Trigger::Next, '-' }, { 6, Trigger::Prev, '-' } } },
        { "shared trigger", false, { { 5, Trigger::Next, 'T' }, { 6, Trigger::Next, 'T' } } },
        { "shared pin", false, { { 5, Trigger::Next, 'P' }, { 5, Trigger::Prev, 'P' } } },
        { "both shared are told by the pin", false, { { 5, Trigger::Next, 'P' }, { 5, Trigger::Next, 'P' } } },
        { "None counts", false, { { 5, Trigger::None, 'T' }, { 6, Trigger::None, 'T' } } },
        // Presses of User buttons reach the sketch with their pin, so any
        // number of them may share the trigger; their pins still count.
        { "User buttons share the trigger", false, { { 5, Trigger::User, '-' }, { 6, Trigger::User, '-' } } },
        { "User buttons on one pin", false, { { 5, Trigger::User, 'P' }, { 5, Trigger::User, 'P' } } },
        { "SEL beside the push switch", false, { { 4, Trigger::Sel, '-' }, { 5, Trigger::Sel, 'T' } } },
        { "pin 4 beside the push switch", false, { { 4, Trigger::Sel, '-' }, { 4, Trigger::Next, 'P' } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDesignGraph graph;
        if (c.rotary)
            graph.AddBlock(BlockType::Rotary, 0, 0);
        // Built in the order buttons are added and holding only buttons with a clash, which is the
        // order and content the comparison expects from ButtonConflicts.
        std::vector<CButtonConflict> expected;
        for (const Button& button : c.buttons) {
            const int id = AddButton(graph, button.pin, button.trigger);
            if (button.clash != '-')
                expected.push_back({ id, button.clash == 'P' ? ButtonConflict::Pin : ButtonConflict::Trigger });
        }

        // Comparing whole vectors checks order and that buttons without a clash are left out, not
        // just the entries present.
        EXPECT_EQ(graph.ButtonConflicts(), expected);
    }
}

// Each call works from the buttons' current values, so editing a parameter between calls changes
// the answer without any refresh.
TEST(ButtonRules, ConflictsFollowTheButtonsAsTheyAreNow)
{
    CDesignGraph graph;
    const int first = AddButton(graph, 5, Trigger::Next);
    const int second = AddButton(graph, 6, Trigger::Next);
    EXPECT_EQ(graph.ButtonConflicts(),
        (std::vector<CButtonConflict> { { first, ButtonConflict::Trigger }, { second, ButtonConflict::Trigger } }));

    // With PREV the second button no longer shares a trigger, so the list becomes empty.
    SetValue(graph, second, ButtonParam::Trigger, Trigger::Prev);
    EXPECT_EQ(graph.ButtonConflicts(), std::vector<CButtonConflict> {});

    // In block order, whichever clash each has.
    SetValue(graph, first, ButtonParam::Pin, 6);
    // Now first (pin 6, BACK) shares its pin with second (pin 6, PREV) and, once third is added,
    // its trigger with third (pin 7, BACK); first is listed once, as a pin clash, second as a pin
    // clash and third as a trigger clash.
    SetValue(graph, first, ButtonParam::Trigger, Trigger::Back);
    const int third = AddButton(graph, 7, Trigger::Back);
    EXPECT_EQ(graph.ButtonConflicts(),
        (std::vector<CButtonConflict> {
            { first, ButtonConflict::Pin }, { second, ButtonConflict::Pin }, { third, ButtonConflict::Trigger } }));
}

TEST(ButtonRules, FindButtonByTrigger)
{
    // One graph serves all rows; the encoder and the display are there to show they are never
    // returned.
    CDesignGraph graph;
    graph.AddBlock(BlockType::Rotary, 0, 0);
    graph.AddBlock(BlockType::Display, 0, 0);
    const int firstNext = AddButton(graph, 5, Trigger::Next);
    const int prev = AddButton(graph, 7, Trigger::Prev);
    AddButton(graph, 9, Trigger::Next);

    struct Case {
        const char* what;
        int trigger;
        int id;
        int pin;
    };
    // When two buttons hold the trigger the first in block order wins; no match gives id 0 and pin
    // 0.
    const Case cases[] = {
        { "first of two", Trigger::Next, firstNext, 5 },
        { "single", Trigger::Prev, prev, 7 },
        { "none with BACK", Trigger::Back, 0, 0 },
        // The encoder's SEL is no push button; neither are the display's
        // drop-downs at the trigger's index.
        { "encoder's SEL", Trigger::Sel, 0, 0 },
        { "None", Trigger::None, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CButtonAtTrigger found = graph.FindButtonByTrigger(c.trigger);
        EXPECT_EQ(found.id, c.id);
        EXPECT_EQ(found.pin, c.pin);
    }
}

// A graph with no Display block gives variant -1; the screen block shows other blocks are not
// read.
TEST(ButtonRules, GetDisplaySettingsWithoutDisplay)
{
    CDesignGraph graph;
    graph.AddBlock(BlockType::Screen, 0, 0);
    EXPECT_EQ(graph.GetDisplaySettings().variant, -1);
}

TEST(ButtonRules, GetDisplaySettingsReadsTheFirstDisplay)
{
    struct Case {
        int firstVariant;
        int firstAddress;
        int lastVariant;
        int lastAddress;
    };
    // In every row the first and last displays differ in both fields, so reading the wrong display
    // or the wrong field fails at least one row.
    const Case cases[] = { { 1, 1, 0, 0 }, { 0, 0, 1, 1 }, { 1, 0, 0, 1 } };
    for (const Case& c : cases) {
        // The trace shows the first display's two values run together, such as 11.
        SCOPED_TRACE(testing::Message() << c.firstVariant << c.firstAddress);
        CDesignGraph graph;
        // The menu comes first so the display read is the first Display block, not simply the
        // first block.
        graph.AddBlock(BlockType::Menu, 0, 0);
        const int first = graph.AddBlock(BlockType::Display, 0, 0);
        const int last = graph.AddBlock(BlockType::Display, 0, 0);
        // Changed after the last refresh: the variant must be read afresh.
        SetValue(graph, first, DisplayParam::Variant, c.firstVariant);
        SetValue(graph, first, DisplayParam::Address, c.firstAddress);
        SetValue(graph, last, DisplayParam::Variant, c.lastVariant);
        SetValue(graph, last, DisplayParam::Address, c.lastAddress);

        const CDisplaySettings settings = graph.GetDisplaySettings();

        EXPECT_EQ(settings.variant, c.firstVariant);
        EXPECT_EQ(settings.address, c.firstAddress);
    }
}

TEST(ButtonRules, FindDuplicateMenuItemId)
{
    struct Case {
        const char* what;
        std::vector<std::vector<const char*>> menus;
        const char* expected;
    };
    // Rows show IDs are compared without regard to case across all menus, the later spelling is
    // returned (ID_START, GO), the first repeat in walking order wins, and empty IDs never count
    // as duplicates nor stop a later one being found.
    const Case cases[] = {
        { "no menus", {}, "" },
        { "all distinct", { { "A", "B" }, { "C" } }, "" },
        { "across menus in another case", { { "Id_Start", "B" }, { "ID_START" } }, "ID_START" },
        { "within one menu", { { "go", "GO" } }, "GO" },
        { "first repetition in walking order", { { "A", "B" }, { "B", "A" } }, "B" },
        { "items without an ID", { { "", "" }, { "" } }, "" },
        { "items without an ID hide no later duplicate", { { "", "", "x" }, { "X" } }, "X" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDesignGraph graph;
        for (const auto& itemIds : c.menus) {
            CGraphicObject& menu = Block(graph, graph.AddBlock(BlockType::Menu, 0, 0));
            // A new menu comes with default items; clearing them leaves only the IDs of the row.
            menu.m_items.clear();
            for (const char* itemId : itemIds)
                menu.AddMenuItem().itemId = itemId;
        }
        EXPECT_EQ(graph.FindDuplicateMenuItemId(), c.expected);
    }
}

} // namespace
