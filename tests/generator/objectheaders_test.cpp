/*
 * Tests the two header files the generator writes: objectDefs.h, which switches hardware lines on
 * or off by commenting them, and objectIDs.h, which defines every screen and menu ID plus each
 * menu's item IDs, label strings and table. Each test builds a design through the fixture's
 * helpers, runs GenerateObjectDefs or GenerateObjectIds, and compares the output file and any
 * messages. GenerateObjectIds also writes identifiers back into the design: text IDs, item IDs,
 * the strings-table name and the Exit ID. The tests check that those values are cleaned into plain
 * identifiers and renewed on every run.
 */
#include "generatortest.h"

#include "model/blocktypes.h"
#include "model/graphicobjectmenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One parameter of ObjectDefs: a design and the exact objectDefs.h it must produce.
struct DefsCase {
    const char* name;
    std::function<void(CDesignGraph&)> build;
    const char* expected;

    // Lets gtest print the case by its name.
    friend void PrintTo(const DefsCase& c, std::ostream* out) { *out << c.name; }
};

class ObjectDefs : public GeneratorTest, public testing::WithParamInterface<DefsCase> { };

TEST_P(ObjectDefs, SwitchesTheHardwareLines)
{
    GetParam().build(m_design);
    // RefreshBlocks runs before generating, so the blocks' derived fields match their parameters,
    // as the text-ID test below shows.
    m_design.RefreshBlocks();
    EXPECT_TRUE(Generator().GenerateObjectDefs());
    EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("objectDefs.h")), GetParam().expected);
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
}

// Comparing the cases: the display's two numbers pick 16×2 or 20×4 and 0x27 or 0x3F. The encoder's
// pick half step or full step, and whether the internal pull-ups are used. Block order does not
// matter.
const DefsCase kDefsCases[] = {
    // Without an encoder only its main line is switched; the template keeps
    // the two option lines inside #ifdef ML_ROTARY, where their placeholders
    // do no harm.
    { "NoDisplay", [](CDesignGraph&) {},
        R"(//#define ML_LCD_I2C
#define ML_LCD_COLUMNS 16
#define ML_LCD_LINES 2
#define ML_LCD_ADDRESS 0x27
//#define ML_ROTARY
#ifdef ML_ROTARY
#ROTARY_HALF_STEP_COMMENT##define ML_ROTARY_HALF_STEP
#ROTARY_ENABLE_PULLUPS_COMMENT##define ML_ROTARY_PULLUPS
#endif
//#define ML_PIN_SEL 4
//#define ML_PIN_NEXT 5
//#define ML_PIN_PREV 6
//#define ML_PIN_BACK 7
)" },
    { "Lcd1602WithEncoder",
        [](CDesignGraph& d) {
            // 0, 0 gives 16 columns, 2 lines and address 0x27. The encoder's 0 gives full step,
            // and false keeps the internal pull-ups.
            AddDisplay(d, 0, 0);
            AddEncoder(d, 0, false);
        },
        R"(#define ML_LCD_I2C
#define ML_LCD_COLUMNS 16
#define ML_LCD_LINES 2
#define ML_LCD_ADDRESS 0x27
#define ML_ROTARY
#ifdef ML_ROTARY
//#define ML_ROTARY_HALF_STEP
#define ML_ROTARY_PULLUPS
#endif
#define ML_PIN_SEL 4
//#define ML_PIN_NEXT 5
//#define ML_PIN_PREV 6
//#define ML_PIN_BACK 7
)" },
    // A module with its own pull-ups needs no internal ones.
    { "Lcd2004WithHalfStepEncoderOnOwnPullUps",
        [](CDesignGraph& d) {
            AddEncoder(d, 1, true);
            // The display is added after the encoder, which changes nothing in the output.
            AddDisplay(d, 1, 0);
        },
        R"(#define ML_LCD_I2C
#define ML_LCD_COLUMNS 20
#define ML_LCD_LINES 4
#define ML_LCD_ADDRESS 0x27
#define ML_ROTARY
#ifdef ML_ROTARY
#define ML_ROTARY_HALF_STEP
//#define ML_ROTARY_PULLUPS
#endif
#define ML_PIN_SEL 4
//#define ML_PIN_NEXT 5
//#define ML_PIN_PREV 6
//#define ML_PIN_BACK 7
)" },
    { "Address0x3F",
        [](CDesignGraph& d) {
            AddDisplay(d, 0, 1);
            // true turns off the internal pull-up line, and 0 leaves half step off, so both option
            // lines are commented out.
            AddEncoder(d, 0, true);
        },
        R"(#define ML_LCD_I2C
#define ML_LCD_COLUMNS 16
#define ML_LCD_LINES 2
#define ML_LCD_ADDRESS 0x3F
#define ML_ROTARY
#ifdef ML_ROTARY
//#define ML_ROTARY_HALF_STEP
//#define ML_ROTARY_PULLUPS
#endif
#define ML_PIN_SEL 4
//#define ML_PIN_NEXT 5
//#define ML_PIN_PREV 6
//#define ML_PIN_BACK 7
)" },
    // Buttons with the triggers User and None switch no line on.
    { "NextButtonOnPin9WithoutEncoder",
        [](CDesignGraph& d) {
            AddDisplay(d);
            // The lines left untouched keep their default pin numbers 4, 5, 6 and 7 behind the
            // comment sign.
            AddButton(d, 10, Trigger::User);
            AddButton(d, 9, Trigger::Next);
            AddButton(d, 11, Trigger::None);
        },
        R"(#define ML_LCD_I2C
#define ML_LCD_COLUMNS 16
#define ML_LCD_LINES 2
#define ML_LCD_ADDRESS 0x27
//#define ML_ROTARY
#ifdef ML_ROTARY
#ROTARY_HALF_STEP_COMMENT##define ML_ROTARY_HALF_STEP
#ROTARY_ENABLE_PULLUPS_COMMENT##define ML_ROTARY_PULLUPS
#endif
//#define ML_PIN_SEL 4
#define ML_PIN_NEXT 9
//#define ML_PIN_PREV 6
//#define ML_PIN_BACK 7
)" },
    { "SelButtonWithoutEncoder",
        [](CDesignGraph& d) {
            AddDisplay(d);
            // With no encoder, a SEL button sets ML_PIN_SEL to its own pin, 8.
            AddButton(d, 8, Trigger::Sel);
        },
        R"(#define ML_LCD_I2C
#define ML_LCD_COLUMNS 16
#define ML_LCD_LINES 2
#define ML_LCD_ADDRESS 0x27
//#define ML_ROTARY
#ifdef ML_ROTARY
#ROTARY_HALF_STEP_COMMENT##define ML_ROTARY_HALF_STEP
#ROTARY_ENABLE_PULLUPS_COMMENT##define ML_ROTARY_PULLUPS
#endif
#define ML_PIN_SEL 8
//#define ML_PIN_NEXT 5
//#define ML_PIN_PREV 6
//#define ML_PIN_BACK 7
)" },
    // The encoder's push switch is SEL, always on pin 4.
    { "SelButtonWithEncoder",
        [](CDesignGraph& d) {
            AddDisplay(d);
            AddButton(d, 8, Trigger::Sel);
            // With an encoder the SEL line stays at pin 4, and the button's pin 8 is ignored.
            AddEncoder(d);
        },
        R"(#define ML_LCD_I2C
#define ML_LCD_COLUMNS 16
#define ML_LCD_LINES 2
#define ML_LCD_ADDRESS 0x27
#define ML_ROTARY
#ifdef ML_ROTARY
//#define ML_ROTARY_HALF_STEP
#define ML_ROTARY_PULLUPS
#endif
#define ML_PIN_SEL 4
//#define ML_PIN_NEXT 5
//#define ML_PIN_PREV 6
//#define ML_PIN_BACK 7
)" },
    // The encoder turns NEXT and PREV, but only push buttons switch their
    // lines; of two buttons with one trigger the first in block order wins.
    { "PrevAndBackButtonsFirstNextWins",
        [](CDesignGraph& d) {
            // The encoder with no arguments gives the same option lines as 0, false above.
            AddEncoder(d);
            AddButton(d, 6, Trigger::Next);
            AddButton(d, 10, Trigger::Prev);
            AddButton(d, 11, Trigger::Back);
            // This second Next button is later in block order, so pin 6 stays.
            AddButton(d, 12, Trigger::Next);
            AddDisplay(d);
        },
        R"(#define ML_LCD_I2C
#define ML_LCD_COLUMNS 16
#define ML_LCD_LINES 2
#define ML_LCD_ADDRESS 0x27
#define ML_ROTARY
#ifdef ML_ROTARY
//#define ML_ROTARY_HALF_STEP
#define ML_ROTARY_PULLUPS
#endif
#define ML_PIN_SEL 4
#define ML_PIN_NEXT 6
#define ML_PIN_PREV 10
#define ML_PIN_BACK 11
)" },
};

// Names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(Hardware, ObjectDefs, testing::ValuesIn(kDefsCases),
    [](const testing::TestParamInfo<DefsCase>& info) { return std::string(info.param.name); });

// objectIDs.h: "#pragma once\n" + object list + "\n" + menu list + "\n".

struct MenuCase {
    // Used for both the printed value and the test name.
    const char* name;
    std::vector<std::string> labels;
    // Whether the menu gets the Exit item after its labels.
    bool exitItem;
    // The menu list section of objectIDs.h, the part between the object list and the closing "\n".
    std::string expectedMenuList;

    friend void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }
};

class ObjectIds : public GeneratorTest, public testing::WithParamInterface<MenuCase> { };

TEST_P(ObjectIds, ListsTheMenuItemsStringsAndTable)
{
    // The menu is the design's only block, so it is object 1, which the fixed object list line
    // assumes.
    const int menu = AddMenu(m_design, GetParam().labels, GetParam().exitItem);
    ASSERT_EQ(menu, 1);
    EXPECT_TRUE(Generator().GenerateObjectIds());
    EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("objectIDs.h")),
        "#pragma once\n#define ID_MENU1\t\t1\r\n\n" + GetParam().expectedMenuList + "\n");
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
}

// The Exit item takes the next index after the labels, gets the string "Exit" and counts in
// ITEMCOUNT. The last table entry has no comma, and with no entries the braces stay empty. The
// title is My Menu when AddMenu is given none.
const MenuCase kMenuCases[] = {
    { "StartStopAndExit", { "Start", "Stop" }, true,
        "// *******************************\r\n"
        "// ID_MENU1\r\n"
        "\r\n"
        "#define ID_MENU1_START\t\t0\r\n"
        "#define ID_MENU1_STOP\t\t1\r\n"
        "#define ID_MENU1_INT_EXIT\t\t2\r\n"
        "\r\n"
        "const char m_id_menu1_0[] PROGMEM =\"Start\";\r\n"
        "const char m_id_menu1_1[] PROGMEM =\"Stop\";\r\n"
        "const char m_id_menu1_2[] PROGMEM =\"Exit\";\r\n"
        "\r\n"
        "const char * const m_menuid_menu1[] PROGMEM = \r\n"
        "{\r\n"
        "\tm_id_menu1_0,\r\n"
        "\tm_id_menu1_1,\r\n"
        "\tm_id_menu1_2\r\n"
        "};\r\n"
        "\r\n"
        "#define ID_MENU1_ITEMCOUNT\t3\r\n"
        "#define ID_MENU1_TITLE\t\"My Menu\"\r\n"
        "\r\n"
        "\r\n" },
    { "StartStopWithoutExit", { "Start", "Stop" }, false,
        "// *******************************\r\n"
        "// ID_MENU1\r\n"
        "\r\n"
        "#define ID_MENU1_START\t\t0\r\n"
        "#define ID_MENU1_STOP\t\t1\r\n"
        "\r\n"
        "const char m_id_menu1_0[] PROGMEM =\"Start\";\r\n"
        "const char m_id_menu1_1[] PROGMEM =\"Stop\";\r\n"
        "\r\n"
        "const char * const m_menuid_menu1[] PROGMEM = \r\n"
        "{\r\n"
        "\tm_id_menu1_0,\r\n"
        "\tm_id_menu1_1\r\n"
        "};\r\n"
        "\r\n"
        "#define ID_MENU1_ITEMCOUNT\t2\r\n"
        "#define ID_MENU1_TITLE\t\"My Menu\"\r\n"
        "\r\n"
        "\r\n" },
    { "NoItemsWithoutExit", {}, false,
        "// *******************************\r\n"
        "// ID_MENU1\r\n"
        "\r\n"
        "\r\n"
        "\r\n"
        "const char * const m_menuid_menu1[] PROGMEM = \r\n"
        "{\r\n"
        "};\r\n"
        "\r\n"
        "#define ID_MENU1_ITEMCOUNT\t0\r\n"
        "#define ID_MENU1_TITLE\t\"My Menu\"\r\n"
        "\r\n"
        "\r\n" },
    { "NoItemsWithExit", {}, true,
        "// *******************************\r\n"
        "// ID_MENU1\r\n"
        "\r\n"
        "#define ID_MENU1_INT_EXIT\t\t0\r\n"
        "\r\n"
        "const char m_id_menu1_0[] PROGMEM =\"Exit\";\r\n"
        "\r\n"
        "const char * const m_menuid_menu1[] PROGMEM = \r\n"
        "{\r\n"
        "\tm_id_menu1_0\r\n"
        "};\r\n"
        "\r\n"
        "#define ID_MENU1_ITEMCOUNT\t1\r\n"
        "#define ID_MENU1_TITLE\t\"My Menu\"\r\n"
        "\r\n"
        "\r\n" },
};

INSTANTIATE_TEST_SUITE_P(Menus, ObjectIds, testing::ValuesIn(kMenuCases),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

using ObjectIdsTest = GeneratorTest;

TEST_F(ObjectIdsTest, TheIdsAreAsWideAsTheLargestNeeds)
{
    // Two bytes are much less code on the board; only a design that has
    // handed out more ids than they hold needs four.
    m_folder.WriteTemplate(QStringLiteral("objectDefs.h"), "#define ML_OBJECT_ID_TYPE #OBJECT_ID_TYPE#\n");
    const int screen = AddScreen(m_design);
    // The screen's id is 1 and the code block's is 2, both small, so the type is int.
    const int code = AddCode(m_design, "f");
    EXPECT_TRUE(Generator().GenerateObjectDefs());
    EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("objectDefs.h")), "#define ML_OBJECT_ID_TYPE int\n");

    // A code block's id is no object id.
    BlockOf(m_design, code).m_id = 40000;
    EXPECT_TRUE(Generator().GenerateObjectDefs());
    EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("objectDefs.h")), "#define ML_OBJECT_ID_TYPE int\n");

    // 32768 is one more than the largest signed two-byte value, so the type switches to long.
    BlockOf(m_design, screen).m_id = 32768;
    EXPECT_TRUE(Generator().GenerateObjectDefs());
    EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("objectDefs.h")), "#define ML_OBJECT_ID_TYPE long\n");
}

// The ID values are block numbers, with code and display blocks skipped. The names count each kind
// separately, so ID_MENU1 is 3 and ID_SCREEN2 is 4. Only menus get a list section, and it is
// headed by the menu's text ID.
TEST_F(ObjectIdsTest, ScreensAndMenusAreListedInBlockOrderButOnlyMenusGetTables)
{
    AddScreen(m_design); // 1
    AddCode(m_design, "f2"); // 2
    AddMenu(m_design, {}, false, "Main"); // 3
    AddScreen(m_design); // 4
    AddMenu(m_design, { "Go" }, false, "Second"); // 5
    AddCode(m_design, "f6", BlockType::EmptyFunction); // 6
    AddDisplay(m_design); // 7
    EXPECT_TRUE(Generator().GenerateObjectIds());
    EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("objectIDs.h")),
        "#pragma once\n"
        "#define ID_SCREEN1\t\t1\r\n"
        "#define ID_MENU1\t\t3\r\n"
        "#define ID_SCREEN2\t\t4\r\n"
        "#define ID_MENU2\t\t5\r\n"
        "\n"
        "// *******************************\r\n"
        "// ID_MENU1\r\n"
        "\r\n"
        "\r\n"
        "\r\n"
        "const char * const m_menuid_menu1[] PROGMEM = \r\n"
        "{\r\n"
        "};\r\n"
        "\r\n"
        "#define ID_MENU1_ITEMCOUNT\t0\r\n"
        "#define ID_MENU1_TITLE\t\"Main\"\r\n"
        "\r\n"
        "\r\n"
        "// *******************************\r\n"
        "// ID_MENU2\r\n"
        "\r\n"
        "#define ID_MENU2_GO\t\t0\r\n"
        "\r\n"
        "const char m_id_menu2_0[] PROGMEM =\"Go\";\r\n"
        "\r\n"
        "const char * const m_menuid_menu2[] PROGMEM = \r\n"
        "{\r\n"
        "\tm_id_menu2_0\r\n"
        "};\r\n"
        "\r\n"
        "#define ID_MENU2_ITEMCOUNT\t1\r\n"
        "#define ID_MENU2_TITLE\t\"Second\"\r\n"
        "\r\n"
        "\r\n"
        "\n");
}

TEST_F(ObjectIdsTest, ItemIdsAreIdentifiersWrittenBackIntoTheDesign)
{
    // Items 0 and 1 get IDs built from their labels, with the menu's text ID as a prefix. Items 2
    // to 5 get IDs the user typed.
    const int menu = AddMenu(m_design, { "Set time", "Volume +/-", "Light", "Caf\xE9", "Second", "Go" }, true);
    std::vector<CMenuItemEntry>& items = BlockOf(m_design, menu).m_items;
    // IDs the user typed are kept in identifier form, without the menu's prefix.
    items[2].itemId = "my light!";
    items[3].itemId = "Caf\xE9";
    items[4].itemId = "2nd item";
    items[5].itemId = "ID_MENU1_GO";

    // Spaces become underscores and other punctuation is dropped: "Volume +/-" gives
    // ID_MENU1_VOLUME_ and "my light!" gives MY_LIGHT. A leading digit gets an underscore before
    // it: "2nd item" gives _2ND_ITEM. An ID that already has the prefix is kept as it is.
    EXPECT_TRUE(Generator().GenerateObjectIds());
    // Names the compiler accepts: no accented letters, no leading digit.
    const std::vector<std::string> expected
        = { "ID_MENU1_SET_TIME", "ID_MENU1_VOLUME_", "MY_LIGHT", "CAFE", "_2ND_ITEM", "ID_MENU1_GO" };
    const std::string text = m_folder.ReadOutput(QStringLiteral("objectIDs.h"));
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(items[k].itemId, expected[k]);
        // Each item's define value is its index in the menu.
        const std::string line = "#define " + expected[k] + "\t\t" + std::to_string(k) + "\r\n";
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    // The display has no é: the label shows a blank there.
    EXPECT_NE(text.find("const char m_id_menu1_3[] PROGMEM =\"Caf \";\r\n"), std::string::npos) << text;

    // A second run finds the IDs in place and writes the same file.
    EXPECT_TRUE(Generator().GenerateObjectIds());
    EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("objectIDs.h")), text);
}

TEST_F(ObjectIdsTest, AccentedTextIdsBecomePlainIdentifiers)
{
    const int screen = AddScreen(m_design);
    // Both the label and the title contain non-ASCII bytes.
    const int menu = AddMenu(m_design, { "D\xE9marrer" }, false, "Men\xFC");
    BlockOf(m_design, screen).m_params.Entries()[1].text = "\xC9"
                                                           "cran 1";
    BlockOf(m_design, menu).m_params.Entries()[1].text = "men\xFC";
    // RefreshBlocks recomputes the text IDs from the edited entries. They come out upper-cased but
    // still non-ASCII, and GenerateObjectIds then makes them plain.
    m_design.RefreshBlocks();
    ASSERT_EQ(BlockOf(m_design, screen).m_textId,
        "\xC9"
        "CRAN_1");
    ASSERT_EQ(BlockOf(m_design, menu).m_textId, "MEN\xDC");

    EXPECT_TRUE(Generator().GenerateObjectIds());
    // The names follow from the text ID: m_menu plus the lower-cased text ID for the table, and m_
    // plus the lower-cased text ID, an underscore and the index for each label. So MENU gives
    // m_menumenu and m_menu_0.
    EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("objectIDs.h")),
        "#pragma once\n"
        "#define ECRAN_1\t\t1\r\n"
        "#define MENU\t\t2\r\n"
        "\n"
        "// *******************************\r\n"
        "// MENU\r\n"
        "\r\n"
        "#define MENU_DEMARRER\t\t0\r\n"
        "\r\n"
        "const char m_menu_0[] PROGMEM =\"D marrer\";\r\n"
        "\r\n"
        "const char * const m_menumenu[] PROGMEM = \r\n"
        "{\r\n"
        "\tm_menu_0\r\n"
        "};\r\n"
        "\r\n"
        "#define MENU_ITEMCOUNT\t1\r\n"
        "#define MENU_TITLE\t\"Men\\365\"\r\n"
        "\r\n"
        "\r\n"
        "\n");
    // The cleaned text ID is written back into the menu block.
    EXPECT_EQ(BlockOf(m_design, menu).m_textId, "MENU");
}

TEST_F(ObjectIdsTest, TheMenuNamesTheFlowCodeReadsAreRenewedEachRun)
{
    const int menu = AddMenu(m_design, { "Start" }, true);
    // A reference, so the checks below see what GenerateObjectIds writes back into the design.
    CGraphicObject& block = BlockOf(m_design, menu);
    // A text ID as a file may hold it, in lower case.
    block.m_textId = "main_menu";
    // The lower-case text ID is upper-cased for the IDs but lower-cased again in the string names,
    // giving m_menumain_menu and m_main_menu_1.
    EXPECT_TRUE(Generator().GenerateObjectIds());
    EXPECT_EQ(block.m_textId, "MAIN_MENU");
    EXPECT_EQ(block.m_items[0].itemId, "MAIN_MENU_START");
    EXPECT_EQ(block.m_menuStringsName, "m_menumain_menu");
    EXPECT_EQ(block.m_exitItemId, "MAIN_MENU_INT_EXIT");
    const std::string text = m_folder.ReadOutput(QStringLiteral("objectIDs.h"));
    EXPECT_NE(text.find("#define MAIN_MENU_INT_EXIT\t\t1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("const char m_main_menu_1[] PROGMEM =\"Exit\";\r\n"), std::string::npos) << text;

    // Without the Exit item the name from the previous run must not linger.
    block.m_params.Entries()[MenuParam::ExitItem].value = 0;
    EXPECT_TRUE(Generator().GenerateObjectIds());
    EXPECT_EQ(block.m_exitItemId, "");
    EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("objectIDs.h")).find("INT_EXIT"), std::string::npos);
}

TEST_F(ObjectIdsTest, LabelsAndTitlesAreEscapedInsideTheirLiterals)
{
    // Quotes, a non-ASCII byte, a line break and a non-ASCII title all pass through the label and
    // title literals.
    AddMenu(m_design, { "Say \"hi\"", "50% \xB0" "C", "Line\nbreak" }, false, "temp caf\xE9 \xBB");
    EXPECT_TRUE(Generator().GenerateObjectIds());
    const std::string text = m_folder.ReadOutput(QStringLiteral("objectIDs.h"));
    // As the display's ROM codes: ° at 0xDF, the arrow » stands for at
    // 0x7E; what it lacks (a line break, é) as blanks.
    const char* const lines[] = {
        "#define ID_MENU1_SAY_HI\t\t0\r\n",
        "const char m_id_menu1_0[] PROGMEM =\"Say \\\"hi\\\"\";\r\n",
        "const char m_id_menu1_1[] PROGMEM =\"50% \\337C\";\r\n",
        "const char m_id_menu1_2[] PROGMEM =\"Line break\";\r\n",
        "#define ID_MENU1_TITLE\t\"temp caf  ~\"\r\n",
    };
    // Quotes are kept in labels as \" but dropped from the item ID, which becomes ID_MENU1_SAY_HI.
    // A line break becomes a blank.
    for (const char* line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
}

} // namespace
