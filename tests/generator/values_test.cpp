// What the generated code says about the menus' value items: the variables
// in the sketch, their flash descriptors, the menus' tables, the defines, and
// the EEPROM slots that keep a saved value's place across design edits.
#include "generatortest.h"

#include "generator/pregenerationchecks.h"
#include "model/graphicobject1602.h"
#include "model/graphicobjectmenu.h"
#include "model/projectfile.h"

#include <QDir>

#include <algorithm>
#include <functional>
#include <map>

namespace {

/// The real templates, so the text tested is what a maker gets.
class ValuesTest : public GeneratorTest {
protected:
    // Copies every file from the real template folder into the test folder, then builds one design
    // for every test: a display, an encoder and a menu of four items. Tests change item values
    // through Item, Number and Texts, and each call to Generate runs on that design in whatever
    // state the test has left it.
    void SetUp() override
    {
        // The base fixture's own setup runs first, so anything it provides is ready before
        // templates are written and blocks are added.
        GeneratorTest::SetUp();
        const QDir templates(Fixture(QStringLiteral("../../Templates")));
        for (const QString& name : templates.entryList(QDir::Files))
            m_folder.WriteTemplate(name, ReadBytes(templates.filePath(name)));
        AddDisplay(m_design);
        AddEncoder(m_design);
        // Items 0 to 3 are Setpoint, Heater, Mode and Back. Generated names such as
        // ID_SETUP_SETPOINT come from these texts, not from the variables given to them later.
        m_menu = AddMenu(m_design, { "Setpoint", "Heater", "Mode", "Back" }, true, "Setup");
        // This text id is the prefix of every generated name checked below, such as
        // ID_SETUP_Values, ID_SETUP_Position and ID_SETUP_TITLE.
        SetText(BlockOf(m_design, m_menu), MenuParam::TextId, "ID_SETUP");
    }

    // at() throws on an index past the menu's items instead of reaching past the list.
    CMenuItemEntry& Item(size_t index) { return BlockOf(m_design, m_menu).m_items.at(index); }

    // Returns the item's value so a caller can also set saved or changed on it. Calling it again
    // on the same index replaces the whole earlier value.
    CMenuValue& Number(size_t index, const std::string& variable, double minimum, double maximum, double step,
        double initial, int decimals = 0, const std::string& unit = {})
    {
        CMenuValue& v = Item(index).value;
        // Clearing the value first keeps texts, saved, changed or slot from an earlier call out of
        // this one.
        v = CMenuValue();
        v.kind = ValueKind::Number;
        v.variable = variable;
        v.minimum = minimum;
        v.maximum = maximum;
        v.step = step;
        v.initial = initial;
        v.decimals = decimals;
        v.unit = unit;
        return v;
    }
    CMenuValue& Texts(size_t index, int kind, const std::string& variable, std::vector<std::string> texts,
        double initial)
    {
        CMenuValue& v = Item(index).value;
        v = CMenuValue();
        v.kind = kind;
        v.variable = variable;
        v.texts = std::move(texts);
        // The limits run over text indexes, so three texts give a maximum of 2 and two texts give
        // 1.
        v.maximum = double(v.texts.size()) - 1;
        v.initial = initial;
        return v;
    }

    /// One whole run held in memory; the files by name.
    std::map<std::string, std::string> Generate()
    {
        // The generator writes its output into this map instead of to disk, keyed by file name
        // such as "Sketch.ino", "objectFlow.h" or "objectDefs.h".
        std::map<std::string, std::string> files;
        CGenerationSettings settings = Settings("Sketch", false);
        settings.m_filesInMemory = &files;
        settings.m_existingSketch = IUserInterface::ExistingSketch::Replace;
        settings.m_quiet = true;
        const CGenerationReport report = CCodeGenerator(m_design, settings, m_ui).GenerateCode();
        EXPECT_FALSE(report.problem.has_value()) << (report.problem ? report.problem->Message() : "");
        // The map is returned even when a problem was reported. A file that was not produced reads
        // back as an empty string through operator[], so the checks that follow fail too.
        return files;
    }

    // Block id of the fixture's menu, used to find it again and to match the block that a check
    // problem names.
    int m_menu = 0;
};

void ExpectHas(const std::string& text, const std::string& part)
{
    EXPECT_NE(text.find(part), std::string::npos) << "missing:\n" << part << "\nin:\n" << text;
}

void ExpectLacks(const std::string& text, const std::string& part)
{
    EXPECT_EQ(text.find(part), std::string::npos) << "unexpected:\n" << part << "\nin:\n" << text;
}

TEST_F(ValuesTest, EachKindIsDeclaredInItsNaturalTypeWithItsDescriptor)
{
    // The literal is split so that the C is not read into the \xB0 hex escape.
    Number(0, "setpoint", 5, 30, 0.5, 21.5, 1, "\xB0"
                                             "C")
        .saved = true;
    Texts(1, ValueKind::Toggle, "heater", { "Off", "On" }, 1).changed = "heaterChanged";
    Texts(2, ValueKind::Choice, "mode", { "Eco", "Comfort", "Away" }, 2);
    const std::string sketch = Generate()["Sketch.ino"];
    // Declarations follow item order and use CRLF line ends. A toggle with initial 1 becomes true,
    // and a choice's initial index is kept as is.
    ExpectHas(sketch, "float setpoint = 21.5f;\r\nbool heater = true;\r\nuint8_t mode = 2;\r\n");
    // The LCD shows the degree sign as its own code 0xDF.
    ExpectHas(sketch, "const char ML_Value_setpoint_Unit[] PROGMEM = \"\\337C\";");
    // Every number is scaled by ten to the power of the decimals: with 1 decimal, 5, 30, 0.5 and
    // 21.5 become 50, 300, 5 and 215. The last field is the setpoint's saved-value key, the same
    // 0x4B98 that SavedValueKey gives below.
    ExpectHas(sketch,
        "const ML_Value ML_Value_setpoint PROGMEM = { &setpoint, ML_VALUE_FLOAT, 1, 50L, 300L, 5L, 215L, "
        "ML_Value_setpoint_Unit, nullptr, nullptr, 0, 0x4B98 };");
    ExpectHas(sketch, "const char* const ML_Value_heater_Texts[] PROGMEM = { ML_Value_heater_0, ML_Value_heater_1 };");
    // The change handler is declared before the descriptor names it. Values that are not saved
    // carry ML_NOT_SAVED and key 0x0000.
    ExpectHas(sketch, "void heaterChanged();\r\n");
    ExpectHas(sketch,
        "const ML_Value ML_Value_heater PROGMEM = { &heater, ML_VALUE_BOOL, 0, 0L, 1L, 1L, 1L, nullptr, "
        "ML_Value_heater_Texts, heaterChanged, ML_NOT_SAVED, 0x0000 };");
    ExpectHas(sketch,
        "const ML_Value ML_Value_mode PROGMEM = { &mode, ML_VALUE_CHOICE, 0, 0L, 2L, 1L, 2L, nullptr, "
        "ML_Value_mode_Texts, nullptr, ML_NOT_SAVED, 0x0000 };");
    // Only saved values are listed here, so heater and mode are absent.
    ExpectHas(sketch, "const ML_Value* const ML_SavedValues[ML_SAVED_VALUE_COUNT] PROGMEM = { &ML_Value_setpoint };");
}

struct NumberTypeCase {
    double minimum;
    double maximum;
    int decimals;
    const char* declaration;
};

// Each pass rewrites item 0, so each Generate sees only one of the cases. Limits up to 32767 and
// down to -32768 stay int. One past either end needs long. Any decimals make the variable a float
// that is written with that many digits.
TEST_F(ValuesTest, WholeNumbersAreIntUntilTheirLimitsNeedLong)
{
    const NumberTypeCase cases[] = {
        { -32768, 32767, 0, "int n = 0;" },
        { 0, 32768, 0, "long n = 0L;" },
        { -40000, 0, 0, "long n = 0L;" },
        { -1, 1, 3, "float n = 0.000f;" },
    };
    for (const NumberTypeCase& c : cases) {
        Number(0, "n", c.minimum, c.maximum, 1, 0, c.decimals);
        ExpectHas(Generate()["Sketch.ino"], c.declaration);
    }
}

TEST_F(ValuesTest, MenusWithValuesPassTheirTableAndPositionOthersKeepTheirCall)
{
    Number(0, "level", 0, 10, 1, 3);
    const int plain = AddMenu(m_design, { "A" }, false, "Plain");
    SetText(BlockOf(m_design, plain), MenuParam::TextId, "ID_PLAIN");
    const std::string flow = Generate()["objectFlow.h"];
    // Four items give five entries: the value for item 0, nullptr for the three items without a
    // value, and one more nullptr.
    ExpectHas(flow,
        "extern const ML_Value ML_Value_level PROGMEM;\r\nconst ML_Value* const ID_SETUP_Values[] PROGMEM =\r\n{\r\n"
        "\t&ML_Value_level,\r\n\tnullptr,\r\n\tnullptr,\r\n\tnullptr,\r\n\tnullptr\r\n};\r\n"
        "static uint8_t ID_SETUP_Position = 0;\r\n");
    ExpectHas(flow, "ML_ShowMenu(F(ID_SETUP_TITLE), m_menuid_setup, ID_SETUP_Values, ID_SETUP_ITEMCOUNT, "
                    "_SELECTOR_TYPE1, &ID_SETUP_Position);");
    // A menu without values keeps the shorter call and passes 0 where a position pointer would go.
    ExpectHas(flow, "ML_ShowMenu(F(ID_PLAIN_TITLE), m_menuid_plain, ID_PLAIN_ITEMCOUNT, _SELECTOR_TYPE1, 0);");
    // Value items are edited where they are; action items keep their link.
    ExpectHas(flow, "case ID_SETUP_SETPOINT:\r\n\t\tML_MenuEditValue();\r\n\t\t\tbreak;");
    ExpectLacks(flow, "ID_PLAIN_Values");
}

TEST_F(ValuesTest, DefinesAppearOnlyWhenTheDesignNeedsThem)
{
    const std::string before = Generate()["objectDefs.h"];
    ExpectLacks(before, "ML_VALUE_FLOATS");
    ExpectLacks(before, "ML_SAVED");
    ExpectLacks(before, "ML_IDLE");

    // These values stay in the design for the later Generate call, so that call also counts two
    // saved values.
    Number(0, "whole", 0, 10, 1, 3).saved = true;
    Texts(1, ValueKind::Toggle, "flag", { "Off", "On" }, 0).saved = true;
    std::string defs = Generate()["objectDefs.h"];
    ExpectLacks(defs, "ML_VALUE_FLOATS");
    ExpectHas(defs, "#define ML_SAVED_VALUE_COUNT 2\n#define ML_SAVED_SLOT_COUNT 2\n");
    EXPECT_EQ(defs.find("\r\n"), std::string::npos) << "the template's own line ends";

    // One decimal makes this value a float, which is what brings in ML_VALUE_FLOATS.
    Number(2, "fine", 0, 1, 0.1, 0.5, 1);
    SetValue(BlockOf(m_design, m_design.FindBlockOfType(BlockType::Display)), DisplayParam::IdleSeconds, 45);
    defs = Generate()["objectDefs.h"];
    ExpectHas(defs, "#define ML_VALUE_FLOATS 1\n");
    // Seconds times 1000: 45 becomes 45000UL.
    ExpectHas(defs, "#define ML_IDLE_RETURN_MS 45000UL\n");
    // The added defines must land before the header's closing #endif. "\n#endif\n" is exactly 8
    // characters.
    EXPECT_EQ(defs.substr(defs.size() - 8), "\n#endif\n");
}

TEST(SavedValueKey, IsTheFoldedFnvOfNameAndKind)
{
    // Worked out by hand from the definition, for the runtime to agree with.
    EXPECT_EQ(SavedValueKey("setpoint", RuntimeValueKind::Int), 0x4EE2);
    // Only the kind differs from the line above, and it changes the key.
    EXPECT_EQ(SavedValueKey("setpoint", RuntimeValueKind::Float), 0x4B98);
    EXPECT_EQ(SavedValueKey("heater", RuntimeValueKind::Bool), 0x0E22);
}

/// A menu of saved values edited step by step: each row is an edit and the
/// slots every saved variable has after it.
struct LayoutEdit {
    const char* name;
    // Applied to the list left by the steps before it, so the edits add up.
    std::function<void(std::vector<CMenuItemEntry>&)> edit;
    // Expected slot for each variable that is still saved after the edit.
    std::map<std::string, int> slotOf;
};

// Builds a saved number item whose text and variable are both the given name. A later step changes
// decimals to turn one of these into another kind.
CMenuItemEntry SavedNumber(const std::string& variable, int decimals = 0)
{
    CMenuItemEntry item;
    item.text = variable;
    item.value.kind = ValueKind::Number;
    item.value.variable = variable;
    item.value.decimals = decimals;
    item.value.saved = true;
    return item;
}

TEST(SavedValueLayout, StaysWhereItWasThroughAddsRemovesReordersAndRenames)
{
    CDesignGraph design;
    const int id = design.AddBlock(BlockType::Menu, 0, 0);
    // Every edit below goes through this reference into the menu block, and no block is added
    // after this point.
    std::vector<CMenuItemEntry>& items = design.FindBlock(id)->m_items;
    items = { SavedNumber("a"), SavedNumber("b"), SavedNumber("c") };
    // The first assignment gives a, b and c slots 0, 1 and 2, as the first step's map assumes.
    AssignSavedSlots(design);

    const LayoutEdit edits[] = {
        { "added at the end takes the next slot", [](auto& list) { list.push_back(SavedNumber("d")); },
            { { "a", 0 }, { "b", 1 }, { "c", 2 }, { "d", 3 } } },
        { "removed frees its slot", [](auto& list) { list.erase(list.begin() + 1); },
            { { "a", 0 }, { "c", 2 }, { "d", 3 } } },
        { "added at the front takes the lowest free slot",
            [](auto& list) { list.insert(list.begin(), SavedNumber("e")); },
            { { "e", 1 }, { "a", 0 }, { "c", 2 }, { "d", 3 } } },
        { "reordered keeps every slot", [](auto& list) { std::reverse(list.begin(), list.end()); },
            { { "e", 1 }, { "a", 0 }, { "c", 2 }, { "d", 3 } } },
        { "a relabelled item keeps its slot", [](auto& list) { list[0].text = "Renamed"; },
            { { "e", 1 }, { "a", 0 }, { "c", 2 }, { "d", 3 } } },
        { "a renamed variable is another setting",
            [](auto& list) {
                // Only the variable changes here. The item text stays "c".
                for (CMenuItemEntry& item : list)
                    if (item.value.variable == "c")
                        item.value.variable = "f";
            },
            { { "e", 1 }, { "a", 0 }, { "f", 2 }, { "d", 3 } } },
        // Its own slot is free again, so it is the lowest: the key the
        // runtime finds there tells it the value is new.
        { "another kind is another setting",
            [](auto& list) {
                for (CMenuItemEntry& item : list)
                    if (item.value.variable == "a")
                        item.value.decimals = 1;
            },
            { { "e", 1 }, { "a", 0 }, { "f", 2 }, { "d", 3 } } },
        { "no longer saved frees the slot",
            [](auto& list) {
                for (CMenuItemEntry& item : list)
                    if (item.value.variable == "d")
                        item.value.saved = false;
            },
            { { "e", 1 }, { "a", 0 }, { "f", 2 } } },
    };
    for (const LayoutEdit& step : edits) {
        // Assigns slots on the live design and then checks them on a stored and reloaded copy.
        step.edit(items);
        AssignSavedSlots(design);
        // The file keeps the slotOf, as undo and a reopened project see them.
        CProjectSettings settings;
        const std::string bytes = StoreProject(settings, design);
        CDesignGraph reloaded;
        ASSERT_TRUE(LoadProject(bytes, settings, reloaded).Ok()) << step.name;
        std::map<std::string, int> slotOf;
        // Only saved items are collected, so a variable whose Saved is cleared drops out of the
        // map.
        for (const CMenuItemEntry& item : reloaded.FindBlock(id)->m_items)
            if (item.value.saved)
                slotOf[item.value.variable] = item.value.slot;
        EXPECT_EQ(slotOf, step.slotOf) << step.name;
        // A false result means the reloaded slots are already complete, so nothing is reassigned.
        EXPECT_FALSE(AssignSavedSlots(reloaded)) << step.name << ": the reloaded design needs no new slotOf";
    }
}

struct ValueCheckCase {
    const char* name;
    // Receives item 0, a number, and item 1, a choice, in that order.
    std::function<void(CMenuValue&, CMenuValue&)> edit;
    /// Part of the message; empty when the design passes.
    const char* message;
};

TEST_F(ValuesTest, ChecksRefuseValuesThatCannotWorkNamingMenuAndItem)
{
    const ValueCheckCase cases[] = {
        { "fine", [](CMenuValue&, CMenuValue&) {}, "" },
        { "empty variable", [](CMenuValue& a, CMenuValue&) { a.variable = ""; },
            "Menu \"ID_SETUP\"'s item \"Setpoint\" (its variable) has no name" },
        { "clashing variables", [](CMenuValue&, CMenuValue& b) { b.variable = "setpoint"; },
            "Menu \"ID_SETUP\"'s item \"Heater\" (its variable) and menu \"ID_SETUP\"'s item \"Setpoint\" (its "
            "variable) both become setpoint" },
        { "variable named as the runtime", [](CMenuValue& a, CMenuValue&) { a.variable = "ML_Begin"; },
            "becomes ML_Begin in the sketch" },
        { "limits the wrong way", [](CMenuValue& a, CMenuValue&) { std::swap(a.minimum, a.maximum); },
            "Menu ID_SETUP, item \"Setpoint\": its minimum 30 is above its maximum 5" },
        { "no step", [](CMenuValue& a, CMenuValue&) { a.step = 0; }, "item \"Setpoint\": its step is 0" },
        { "step below the decimals", [](CMenuValue& a, CMenuValue&) { a.step = 0.01; }, "its step is 0.01" },
        { "initial outside", [](CMenuValue& a, CMenuValue&) { a.initial = 31; },
            "its initial value 31 lies outside its limits 5 to 30" },
        { "choice starting past its texts", [](CMenuValue&, CMenuValue& b) { b.initial = 3; },
            "item \"Heater\": its initial choice 4 is not one of its 3 texts" },
    };
    for (const ValueCheckCase& c : cases) {
        // Number and Texts reset both values on each pass, so one case's edit never carries into
        // the next.
        CMenuValue& a = Number(0, "setpoint", 5, 30, 1, 21, 1);
        CMenuValue& b = Texts(1, ValueKind::Choice, "mode", { "x", "y", "z" }, 0);
        c.edit(a, b);
        // The design is refreshed after the edit and before the check is asked for a problem.
        m_design.RefreshBlocks();
        const std::optional<CCheckProblem> problem = FindGenerationProblem(m_design);
        // An empty message string marks a case that must pass.
        if (*c.message == 0) {
            EXPECT_FALSE(problem.has_value()) << c.name << ": " << (problem ? problem->Message() : "");
            continue;
        }
        ASSERT_TRUE(problem.has_value()) << c.name;
        // Problems with an item are reported against the menu block that holds it.
        EXPECT_EQ(problem->blockId, m_menu) << c.name;
        EXPECT_NE(problem->Message().find(c.message), std::string::npos) << c.name << ": " << problem->Message();
    }
}

TEST_F(ValuesTest, SavedValuesMustFitTheBoardsEeprom)
{
    // A header of 4 bytes and 8 bytes a slot: 127 slotOf fill 1020 of the
    // Uno's 1024 bytes, 128 need 1028; the Mega has 4096.
    CGraphicObject& menu = BlockOf(m_design, m_menu);
    // The fixture's four items are dropped so that only the values built below count.
    menu.m_items.clear();
    for (int i = 0; i < 128; ++i) {
        CMenuItemEntry& item = menu.AddMenuItem();
        item.value.kind = ValueKind::Toggle;
        item.value.texts = { "Off", "On" };
        // Maximum 1 is what Texts would set for two texts, so each toggle is valid by itself.
        item.value.maximum = 1;
        item.value.variable = "v" + std::to_string(i);
        // Only v0 to v126 are saved, which is 127 slots.
        item.value.saved = i < 127;
    }
    // Counted as a run will give the slots: mlgen and the designer check
    // before the run assigns them.
    EXPECT_FALSE(FindGenerationProblem(m_design).has_value());

    // The 128th saved value brings the total to 4 + 8 * 128 = 1028 bytes.
    menu.m_items.back().value.saved = true;
    std::optional<CCheckProblem> problem = FindGenerationProblem(m_design);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->Message(),
        "Saved values don't fit\nThe saved values need 1028 bytes of EEPROM, but the Uno has 1024. Untick Saved on "
        "some values.");

    // With the display's Wiring set to 1, the same 128 saved values pass the check.
    SetValue(BlockOf(m_design, m_design.FindBlockOfType(BlockType::Display)), DisplayParam::Wiring, 1);
    EXPECT_FALSE(FindGenerationProblem(m_design).has_value());
}

} // namespace
