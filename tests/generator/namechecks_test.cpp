/*
 * Table-driven tests of the name checks in FindGenerationProblem. Each NameCase builds its blocks
 * on top of a display and an encoder, refreshes the design so identifiers come from the parameters
 * just set, and compares the message and block id of the problem with the expected ones. The cases
 * cover names that collide after conversion to the sketch's form (case, dropped accents, names
 * made from screens and menus), names already taken by the platform, C++ or the runtime, and names
 * with no letter or digit.
 */
#include "generatortest.h"

#include "generator/pregenerationchecks.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectmenu.h"
#include "model/graphicobjectscreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

/// A design the other checks accept, so that only names can fail it.
void Hardware(CDesignGraph& design)
{
    AddDisplay(design);
    AddEncoder(design);
}

int Screen(CDesignGraph& design, const std::string& textId)
{
    // Only the Text ID parameter is set here; the identifier itself appears after RefreshBlocks.
    const int id = AddScreen(design);
    SetText(BlockOf(design, id), ScreenParam::TextId, textId);
    return id;
}

/// A menu whose items carry these IDs as the maker typed them.
int MenuWithIds(CDesignGraph& design, const std::string& textId, const std::vector<std::string>& ids)
{
    std::vector<std::string> labels;
    for (const std::string& id : ids)
        labels.push_back("Item " + id);
    // Without an exit item, the menu holds only the given items.
    const int menu = AddMenu(design, labels, false);
    CGraphicObject& block = BlockOf(design, menu);
    SetText(block, MenuParam::TextId, textId);
    // Item IDs go straight into the items, as typed in the menu editor, not through the
    // parameters.
    for (size_t i = 0; i < ids.size(); ++i)
        block.m_items[i].itemId = ids[i];
    return menu;
}

struct NameCase {
    const char* name;
    /// Builds the design and returns the block the problem must name.
    std::function<int(CDesignGraph&)> build;
    /// The message; null when the names pass.
    const char* message;

    friend void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }
};

class NameChecks : public testing::TestWithParam<NameCase> { };

TEST_P(NameChecks, RefuseNamesTheSketchCannotTakeAndNameTheBlock)
{
    const NameCase& c = GetParam();
    CDesignGraph design;
    Hardware(design);
    const int culprit = c.build(design);
    // The names come from the parameters just set, as after an edit.
    design.RefreshBlocks();

    const std::optional<CCheckProblem> problem = FindGenerationProblem(design);
    // An empty string on each side stands for "no problem", so a problem that should not exist
    // fails with its own message shown.
    EXPECT_EQ(problem ? problem->Message() : std::string(), c.message ? c.message : "");
    if (problem)
        EXPECT_EQ(problem->blockId, culprit);
}

const NameCase kNameCases[] = {
    { "DistinctNamesPass",
        [](CDesignGraph& d) {
            Screen(d, "Main");
            MenuWithIds(d, "Setup", { "ON", "OFF" });
            AddCode(d, "pump_on");
            // Accented letters are fine once they differ as plain letters.
            Screen(d, "\xC9" "cran");
            // Nothing should fail, so the culprit is never compared.
            return 0;
        },
        nullptr },
    { "ItemIdsSharedBetweenMenus",
        [](CDesignGraph& d) {
            MenuWithIds(d, "Lamp", { "ON", "OFF" });
            // The later menu is the culprit, and the message names it first.
            return MenuWithIds(d, "Fan", { "ON", "OFF" });
        },
        "Name collision\nMenu \"Fan\"'s item \"Item ON\" and menu \"Lamp\"'s item \"Item ON\" both become ON in the "
        "sketch. Give the item an ID that nothing else in the design uses, in the menu editor." },
    { "TypedItemIdMeetsAnotherMenusOwnId",
        [](CDesignGraph& d) {
            AddMenu(d, { "Start" }, false);
            // The first menu keeps its default Text ID, ID_MENU1, and its item "Start" becomes
            // ID_MENU1_START, which the typed ID then meets.
            return MenuWithIds(d, "Other", { "ID_MENU1_START" });
        },
        "Name collision\nMenu \"Other\"'s item \"Item ID_MENU1_START\" and menu \"ID_MENU1\"'s item \"Start\" both "
        "become ID_MENU1_START in the sketch. Give the item an ID that nothing else in the design uses, in the menu "
        "editor." },
    { "ItemIdMeetsAScreen",
        [](CDesignGraph& d) {
            Screen(d, "Idle");
            // "IDLE" meets the screen "Idle" once that name is uppercased.
            return MenuWithIds(d, "Modes", { "IDLE" });
        },
        "Name collision\nMenu \"Modes\"'s item \"Item IDLE\" and screen \"Idle\" both become IDLE in the sketch. "
        "Give the item an ID that nothing else in the design uses, in the menu editor." },
    { "ScreenNamedLikeArduinosLow",
        [](CDesignGraph& d) { return Screen(d, "Low"); },
        "Reserved name\nScreen \"Low\" becomes LOW in the sketch, which is already one of Arduino's names. Give the "
        "screen another Text ID." },
    { "ScreenNamedLikeInput",
        [](CDesignGraph& d) { return Screen(d, "Input"); },
        "Reserved name\nScreen \"Input\" becomes INPUT in the sketch, which is already one of Arduino's names. Give "
        "the screen another Text ID." },
    { "MenuNamedLikeDefault",
        [](CDesignGraph& d) { return MenuWithIds(d, "Default", {}); },
        "Reserved name\nMenu \"Default\" becomes DEFAULT in the sketch, which is already one of Arduino's names. "
        "Give the menu another Text ID." },
    { "ItemNamedLikeAnAnalogPin",
        [](CDesignGraph& d) { return MenuWithIds(d, "Inputs", { "A0" }); },
        "Reserved name\nMenu \"Inputs\"'s item \"Item A0\" becomes A0 in the sketch, which is already one of "
        "Arduino's names. Give the item an ID that nothing else in the design uses, in the menu editor." },
    { "ScreenInTheRuntimesNames",
        [](CDesignGraph& d) { return Screen(d, "ML_Update"); },
        "Reserved name\nScreen \"ML_Update\" becomes ML_UPDATE in the sketch, which is one of the Menuloom "
        "runtime's own names. Give the screen another Text ID." },
    { "DuplicateScreenIds",
        [](CDesignGraph& d) {
            Screen(d, "Main");
            // Case does not tell Text IDs apart: both names become MAIN.
            return Screen(d, "main");
        },
        "Name collision\nScreen \"main\" and screen \"Main\" both become MAIN in the sketch. Give the screen another "
        "Text ID." },
    { "AccentsDroppedMakeTwoScreensOne",
        [](CDesignGraph& d) {
            Screen(d, "Ecran");
            // Once the accent is dropped, the second name becomes ECRAN, like the first.
            return Screen(d, "\xC9" "cran");
        },
        "Name collision\nScreen \"\xC9" "cran\" and screen \"Ecran\" both become ECRAN in the sketch. Give the screen "
        "another Text ID." },
    { "EmptyTextId",
        [](CDesignGraph& d) { return Screen(d, ""); },
        "Missing name\nA screen without a Text ID has no name the sketch can use: it needs at least one letter or "
        "digit. Give the screen another Text ID." },
    { "TextIdOfPunctuationOnly",
        [](CDesignGraph& d) { return MenuWithIds(d, "?!", {}); },
        "Missing name\nMenu \"?!\" has no name the sketch can use: it needs at least one letter or digit. Give the "
        "menu another Text ID." },
    { "EmptyFunctionName",
        [](CDesignGraph& d) { return AddCode(d, ""); },
        "Missing name\nA code block without a function name has no name the sketch can use: it needs at least one "
        "letter or digit. Give it another function name." },
    { "DuplicateFunctionNames",
        [](CDesignGraph& d) {
            AddCode(d, "pump");
            // Function names keep their case, and code blocks and empty functions share one set of
            // names.
            return AddCode(d, "pump", BlockType::EmptyFunction);
        },
        "Name collision\nEmpty function \"pump\" and code block \"pump\" both become pump in the sketch. Give it "
        "another function name." },
    { "FunctionNamedSetup",
        [](CDesignGraph& d) { return AddCode(d, "setup"); },
        "Reserved name\nCode block \"setup\" becomes setup in the sketch, which is a function every sketch has "
        "already. Give it another function name." },
    { "FunctionNamedMain",
        [](CDesignGraph& d) { return AddCode(d, "main"); },
        "Reserved name\nCode block \"main\" becomes main in the sketch, which is a function every sketch has "
        "already. Give it another function name." },
    { "FunctionNamedInit",
        [](CDesignGraph& d) { return AddCode(d, "init"); },
        "Reserved name\nCode block \"init\" becomes init in the sketch, which is already one of Arduino's names. Give "
        "it another function name." },
    { "FunctionNamedLikeACoreFunction",
        [](CDesignGraph& d) { return AddCode(d, "digitalWrite"); },
        "Reserved name\nCode block \"digitalWrite\" becomes digitalWrite in the sketch, which is already one of "
        "Arduino's names. Give it another function name." },
    { "FunctionNamedLikeAKeyword",
        [](CDesignGraph& d) { return AddCode(d, "switch"); },
        "Reserved name\nCode block \"switch\" becomes switch in the sketch, which is a C++ keyword. Give it another "
        "function name." },
    { "FunctionNamedLikeTheCompilersOwn",
        [](CDesignGraph& d) { return AddCode(d, "_Pump"); },
        "Reserved name\nCode block \"_Pump\" becomes _Pump in the sketch, which starts like the names the compiler "
        "keeps for itself. Give it another function name." },
    { "FunctionMeetsAScreensTemplateFunction",
        [](CDesignGraph& d) {
            Screen(d, "Main");
            // The screen "Main" gives the sketch a function MAIN_Display, which this code block's
            // name would repeat.
            return AddCode(d, "MAIN_Display");
        },
        "Name collision\nCode block \"MAIN_Display\" and screen \"Main\" both become MAIN_Display in the sketch. Give "
        "it another function name." },
    { "FunctionMeetsAMenusStrings",
        [](CDesignGraph& d) {
            MenuWithIds(d, "Setup", { "GO" });
            // As the expected message shows, the menu "Setup" takes the name m_setup_0 in the
            // sketch, which the function name meets.
            return AddCode(d, "m_setup_0");
        },
        "Name collision\nCode block \"m_setup_0\" and menu \"Setup\" both become m_setup_0 in the sketch. Give it "
        "another function name." },
};

// Each test is named after its case, so a failure points to the table entry.
INSTANTIATE_TEST_SUITE_P(Designs, NameChecks, testing::ValuesIn(kNameCases),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

} // namespace
