// Value items in the model: the row a menu shows for them, and the project
// file that keeps them after its trailer.
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/graphicobject1602.h"
#include "model/menuvalue.h"
#include "model/projectfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A number value item with variable "n". The fields not set here keep CMenuValue's defaults.
CMenuValue Number(double minimum, double maximum, double initial, int decimals, const std::string& unit)
{
    CMenuValue v;
    v.kind = ValueKind::Number;
    v.variable = "n";
    v.minimum = minimum;
    v.maximum = maximum;
    v.initial = initial;
    v.decimals = decimals;
    v.unit = unit;
    return v;
}

// A toggle or choice value. initial is an index into texts, so { "Off", "On" } with 1 shows "On".
CMenuValue Texts(int kind, std::vector<std::string> texts, double initial)
{
    CMenuValue v;
    v.kind = kind;
    v.variable = "t";
    v.texts = std::move(texts);
    v.initial = initial;
    return v;
}

// One row expectation. open and close are the marker strings, current marks the label, editing
// moves the markers onto the value, and row is the exact text of width columns.
struct RowCase {
    const char* name;
    std::string label;
    CMenuValue value;
    int columns;
    const char* open;
    const char* close;
    bool current;
    bool editing;
    std::string row;
};

// The label always takes its leading marker room, and the value is right-aligned in the field
// after the label plus the widths of open and close. "Temp" with "[" and "]" leaves 16-6=10
// columns for "21.5\xB0C" (6 bytes), so 4 blanks precede it. A value that doesn't fit, markers
// included, becomes "###", and a label with no room left is cut at the width.
TEST(MenuRowText, DrawsLabelAndValueAsTheDeviceDoes)
{
    const CMenuValue action;
    const RowCase cases[] = {
        { "action", "Start", action, 16, "[", "]", false, false, " Start          " },
        { "current action", "Start", action, 16, "[", "]", true, false, "[Start]         " },
        { "number right-aligned", "Temp", Number(0, 40, 21.5, 1, "\xB0"
                                                              "C"),
            16, "[", "]", false, false, " Temp     21.5\xB0"
                                        "C" },
        // The field starts after the label's marker room either way.
        { "current number", "Temp", Number(0, 40, 21.5, 1, "C"), 16, "[", "]", true, false, "[Temp]     21.5C" },
        { "editing marks the value, not the label", "Temp", Number(0, 40, 21.5, 1, "C"), 16, "[", "]", true, true,
            " Temp    [21.5C]" },
        { "editing with arrow markers", "Temp", Number(0, 40, 21.5, 1, "C"), 16, ">", "", true, true,
            " Temp     >21.5C" },
        { "negative and rounded", "Offset", Number(-10, 10, -0.126, 2, ""), 16, "[", "]", false, false,
            " Offset    -0.13" },
        { "three decimals", "Gain", Number(0, 2, 1, 3, ""), 16, "<", ">", false, false, " Gain      1.000" },
        { "toggle", "Heater", Texts(ValueKind::Toggle, { "Off", "On" }, 1), 16, "[", "]", false, false,
            " Heater       On" },
        { "choice", "Mode", Texts(ValueKind::Choice, { "Eco", "Comfort" }, 1), 20, "[", "]", false, false,
            " Mode        Comfort" },
        { "too long for the field", "Temperature", Number(0, 100000, 12345, 0, " C"), 16, "[", "]", false, false,
            " Temperature ###" },
        { "value fits, marked it does not", "Temperature", Number(0, 99, 10, 0, ""), 16, "[", "]", true, true,
            " Temperature ###" },
        { "marked value just fits", "Temperature", Number(0, 9, 5, 0, ""), 16, "[", "]", true, true,
            " Temperature [5]" },
        { "no room for a value", "A very long label", Number(0, 9, 5, 0, ""), 16, "[", "]", false, false,
            " A very long lab" },
    };
    for (const RowCase& c : cases) {
        // Every row must come out exactly columns long, whatever is truncated or replaced.
        const std::string row = MenuRowText(c.label, c.value, c.columns, c.open, c.close, c.current, c.editing);
        EXPECT_EQ(row, c.row) << c.name;
        EXPECT_EQ(int(row.size()), c.columns) << c.name;
    }
}

/// A display, and a menu whose second item is a saved number.
class ValueFileTest : public testing::Test {
protected:
    // m_plain is the file of the design before any value or idle time is set, the baseline the
    // tests compare against.
    void SetUp() override
    {
        m_display = m_design.AddBlock(BlockType::Display, 0, 0);
        m_menu = m_design.AddBlock(BlockType::Menu, 200, 0);
        m_plain = Store();
    }

    std::string Store() { return StoreProject(m_settings, m_design); }

    // at(1) throws if the menu has fewer than two items, so a menu with too few items fails the
    // test instead of reading past the end.
    CMenuValue& Value() { return m_design.FindBlock(m_menu)->m_items.at(1).value; }

    CProjectSettings m_settings;
    CDesignGraph m_design;
    int m_display = 0;
    int m_menu = 0;
    std::string m_plain;
};

TEST_F(ValueFileTest, ValuesAndIdleFollowTheTrailerAndComeBack)
{
    Value() = Number(5, 30, 21.5, 1, "\xB0"
                                     "C");
    Value().variable = "setpoint";
    Value().changed = "onSet";
    Value().step = 0.5;
    Value().saved = true;
    AssignSavedSlots(m_design);
    m_design.FindBlock(m_display)->m_idleReturnSeconds = 30;

    const std::string bytes = Store();
    // The classic file is untouched; what is new comes after it.
    ASSERT_GT(bytes.size(), m_plain.size());
    // The file as it was without values must be an exact prefix, and the value data may only be
    // appended after it.
    EXPECT_EQ(bytes.substr(0, m_plain.size()), m_plain);

    CDesignGraph loaded;
    CProjectSettings settings;
    ASSERT_TRUE(LoadProject(bytes, settings, loaded).Ok());
    // The whole value compares equal, including variable, changed, step and saved, while the first
    // item stays a plain item.
    EXPECT_EQ(loaded.FindBlock(m_menu)->m_items.at(1).value, Value());
    EXPECT_FALSE(loaded.FindBlock(m_menu)->m_items.at(0).value.IsValue());
    const CGraphicObject& display = *loaded.FindBlock(m_display);
    EXPECT_EQ(display.m_idleReturnSeconds, 30);
    // The properties pane shows it, and a refresh reads it back unchanged.
    EXPECT_EQ(display.m_params.GetValue(DisplayParam::IdleSeconds), 30);
    loaded.RefreshBlocks();
    EXPECT_EQ(loaded.FindBlock(m_display)->m_idleReturnSeconds, 30);
    // Storing the loaded and refreshed design must reproduce the file byte for byte.
    EXPECT_EQ(StoreProject(settings, loaded), bytes);

    // As stored, for tools: the same bytes again.
    CDesignGraph asStored;
    // Loading with AsStored fidelity must round-trip the same bytes as well.
    ASSERT_TRUE(LoadProject(bytes, settings, asStored, LoadFidelity::AsStored).Ok());
    EXPECT_EQ(StoreProject(settings, asStored), bytes);
}

TEST_F(ValueFileTest, ADesignWithoutValuesSavesAsItAlwaysDid)
{
    // Either a value item or a nonzero idle time is enough to change the file. Clearing both must
    // give back exactly the plain bytes.
    Value() = Texts(ValueKind::Toggle, { "Off", "On" }, 0);
    m_design.FindBlock(m_display)->m_idleReturnSeconds = 10;
    ASSERT_NE(Store(), m_plain);
    Value() = CMenuValue();
    m_design.FindBlock(m_display)->m_idleReturnSeconds = 0;
    EXPECT_EQ(Store(), m_plain);
}

TEST_F(ValueFileTest, AValueNamingAnItemTheDesignLacksIsDamage)
{
    // A choice on item 1 is stored. The damaged file joins the classic part of a menu that has
    // lost item 1 with the tail of the full file, so the tail names an item the design lacks.
    Value() = Texts(ValueKind::Choice, { "A", "B" }, 0);
    const std::string bytes = Store();
    // The same file with the menu's second item gone from its record.
    m_design.FindBlock(m_menu)->m_items.pop_back();
    const std::string shorter = Store();
    CDesignGraph loaded;
    CProjectSettings settings;
    // The part of bytes beyond m_plain's length, that is what the value data appended.
    const std::string damaged = shorter + bytes.substr(m_plain.size());
    const ProjectLoadResult result = LoadProject(damaged, settings, loaded);
    // The load must fail as a read error whose message mentions value items.
    EXPECT_EQ(result.status, ProjectLoadStatus::ReadError);
    EXPECT_NE(result.message.find("value items"), std::string::npos) << result.message;
}

} // namespace
