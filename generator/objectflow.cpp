// objectFlow.h: what every trigger and menu item leads to.
#include "generator/codegenerator.h"
#include "generator/templatetext.h"
#include "generator/valuecode.h"
#include "generator/userinterface.h"

#include "model/blocktypes.h"
#include "model/designgraph.h"

#include <unordered_set>

using TemplateText::CodeIdentifier;
using TemplateText::RepeatSection;
using TemplateText::ReplaceAll;

namespace {

// BuildDisplayChain returns this in place of a chain. A real chain is empty or ends in CRLF, so it
// can never equal this text.
constexpr const char* kRecursive = "RECURSIVE";
/// Every link's chain is indented as the template's trigger handlers are.
constexpr const char* kChainIndent = "\t\t";

} // namespace

// Follows Flow links from the target. Each code block adds a call to its function, and a screen or
// menu ends the chain with its display call. For code blocks A then B leading to screen S, the
// result is A();, B(); and ML_DisplayObject with S's id, one line each. Any other block kind, a
// missing block or a Flow target of zero or less ends the chain as it stands, without a display.
std::string CCodeGenerator::BuildDisplayChain(int target, const std::string& indent)
{
    // A chain visits each code block once; meeting one again is a cycle.
    // Chains that merely run long are expanded in full, however many code
    // blocks they pass.
    std::unordered_set<int> visited;
    std::string chain;
    for (const CGraphicObject* block = m_design.FindBlock(target); block;) {
        if (block->m_flowKind == FlowKind::Shown)
            return chain + indent + "ML_DisplayObject(" + CodeIdentifier(block->m_textId) + ");\r\n";
        if (block->m_flowKind != FlowKind::Function)
            return chain;
        // Screens and menus are never recorded, because they end the chain before this point. A
        // cycle throws away the calls gathered so far.
        if (!visited.insert(block->m_id).second)
            return kRecursive;
        chain += indent + CodeIdentifier(block->m_functionName) + "();\r\n";
        const int next = block->GetLinkTarget(ConnectorKind::Flow);
        block = next > 0 ? m_design.FindBlock(next) : nullptr;
    }
    return chain;
}

// An unlinked output (target 0) yields no code. Each link that meets a cycle is counted and told
// on its own, and its code is left empty, so its trigger does nothing.
std::string CCodeGenerator::ExpandLink(int target, const CGraphicObject& owner)
{
    if (target == 0)
        return {};
    const std::string chain = BuildDisplayChain(target, kChainIndent);
    if (chain != kRecursive)
        return chain;
    ReportCycle(owner);
    return {};
}

void CCodeGenerator::ReportCycle(const CGraphicObject& owner)
{
    // GenerateCode turns any nonzero count into GenerationResult::Incomplete.
    ++m_report.droppedLinks;
    m_ui.ShowMessage(IUserInterface::MessageKind::Problem,
        "Recursive Error\nIt seems you are going in a cycle that starts from " + owner.m_textId
            + " and then loops back ....");
}

// An unknown id or an unreadable template gives "", which GenerateObjectFlow still follows with a
// line break.
std::string CCodeGenerator::BuildCodeTemplate(int id)
{
    const CGraphicObject* block = m_design.FindBlock(id);
    if (!block)
        return {};
    std::optional<std::string> text = ReadTemplate("codeTemplate.h");
    if (!text)
        return {};
    ReplaceAll(*text, "#CODE_FUNCTION_NAME#", CodeIdentifier(block->m_functionName));
    return *text;
}

std::string CCodeGenerator::BuildMenuTemplate(int id)
{
    const CGraphicObject* menu = m_design.FindBlock(id);
    if (!menu)
        return {};
    std::optional<std::string> text = ReadTemplate("menuTemplate.h");
    if (!text)
        return {};
    // A menu with value items passes them and the byte that remembers its
    // item; the others keep the call they always had.
    const bool hasValues = ValueCode::MenuHasValues(*menu);
    std::string valueTables;
    if (hasValues) {
        // These two replacements match the placeholders followed by ", " and ")". They must run
        // before the general replacements below, which would otherwise use up the placeholders. A
        // menu without values then gets default item 0.
        ReplaceAll(*text, "#MENU_STRINGS#, ", "#MENU_STRINGS#, " + ValueCode::ValuesTableName(*menu) + ", ");
        ReplaceAll(*text, "#MENU_DEFAULT_ITEM#)", "&" + ValueCode::PositionName(*menu) + ")");
        for (const CMenuItemEntry& item : menu->m_items)
            if (item.value.IsValue())
                valueTables += "extern const ML_Value " + ValueCode::DescriptorName(item.value) + " PROGMEM;\r\n";
        valueTables += "const ML_Value* const " + ValueCode::ValuesTableName(*menu) + "[] PROGMEM =\r\n{\r\n";
        // There is one row per item plus one for the Exit line, so the rows match the item numbers
        // objectIDs.h gives. With three items, the second a value, and an exit, the rows are
        // nullptr, &descriptor, nullptr, nullptr, with no comma after the last.
        const size_t rows = menu->m_items.size() + (menu->m_exitItemId.empty() ? 0 : 1);
        for (size_t i = 0; i < rows; ++i) {
            const bool value = i < menu->m_items.size() && menu->m_items[i].value.IsValue();
            valueTables += "\t" + (value ? "&" + ValueCode::DescriptorName(menu->m_items[i].value) : std::string("nullptr"))
                + (i + 1 < rows ? ",\r\n" : "\r\n");
        }
        valueTables += "};\r\nstatic uint8_t " + ValueCode::PositionName(*menu) + " = 0;\r\n\r\n";
    }
    ReplaceAll(*text, "#OBJECTID#", CodeIdentifier(menu->m_textId));
    ReplaceAll(*text, "#MENU_STRINGS#", menu->m_menuStringsName);
    ReplaceAll(*text, "#MENU_DEFAULT_ITEM#", "0");
    // Values 0 and 1 pick their own selector types; any other value, negative included, gives type
    // 2.
    const int32_t selector = menu->m_options[0];
    ReplaceAll(*text, "#MENU_SELECTOR_TYPE#",
        selector == 0       ? "_SELECTOR_TYPE0"
            : selector == 1 ? "_SELECTOR_TYPE1"
                            : "_SELECTOR_TYPE2");
    ReplaceAll(*text, "#TRIGGER_BACK_LINK#", ExpandLink(menu->GetLinkTarget(ConnectorKind::Back), *menu));

    struct Element {
        std::string itemId;
        int target;
        bool value;
    };
    std::vector<Element> elements;
    for (const CMenuItemEntry& item : menu->m_items)
        elements.push_back({ item.itemId, item.connector.target, item.value.IsValue() });
    // The Exit line leaves through the menu's own SEL output.
    if (!menu->m_exitItemId.empty())
        elements.push_back({ menu->m_exitItemId, menu->GetLinkTarget(ConnectorKind::Sel), false });
    // The item ids and the exit id come from GenerateObjectIds, which writes them into the menu,
    // so this step needs that one to have run first. A menu whose exit id is empty gets no Exit
    // line.
    RepeatSection(*text, "#TEMPLATEMENUITEMSELECT_START#", "#TEMPLATEMENUITEMSELECT_END#", "#LOOP#", elements,
        [this, menu](std::string& copy, const Element& element) {
            ReplaceAll(copy, "#MENU_ITEM_ID#", CodeIdentifier(element.itemId));
            // A value item is edited where it is; it leads nowhere.
            ReplaceAll(copy, "#MENU_ITEM_LINK#",
                element.value ? std::string(kChainIndent) + "ML_MenuEditValue();\r\n" : ExpandLink(element.target, *menu));
        });
    // The tables come first, so that the menu code naming the table and the position byte follows
    // their declarations.
    return valueTables + *text;
}

std::string CCodeGenerator::BuildScreenTemplate(int id)
{
    const CGraphicObject* screen = m_design.FindBlock(id);
    if (!screen)
        return {};
    std::optional<std::string> text = ReadTemplate("screenTemplate.h");
    if (!text)
        return {};
    ReplaceAll(*text, "#OBJECTID#", CodeIdentifier(screen->m_textId));
    // Each of the four outputs is expanded on its own, so a screen whose NEXT and SEL both loop
    // back adds two to the dropped links.
    ReplaceAll(*text, "#TRIGGER_NEXT_LINK#", ExpandLink(screen->GetLinkTarget(ConnectorKind::Next), *screen));
    ReplaceAll(*text, "#TRIGGER_PREV_LINK#", ExpandLink(screen->GetLinkTarget(ConnectorKind::Prev), *screen));
    ReplaceAll(*text, "#TRIGGER_SEL_LINK#", ExpandLink(screen->GetLinkTarget(ConnectorKind::Sel), *screen));
    ReplaceAll(*text, "#TRIGGER_BACK_LINK#", ExpandLink(screen->GetLinkTarget(ConnectorKind::Back), *screen));
    return *text;
}

bool CCodeGenerator::GenerateObjectFlow()
{
    std::optional<std::string> text = ReadTemplate("objectFlow.h");
    if (!text)
        return false;

    std::string codes;
    std::string menus;
    std::string screens;
    std::vector<const CGraphicObject*> shown;
    // Fragments are grouped by kind (code blocks, then menus, then screens), each group in block
    // order.
    for (const auto& block : m_design.Blocks())
        if (block->m_category == BlockCategory::CodeOrFunction)
            codes += BuildCodeTemplate(block->m_id) + "\r\n";
    ReplaceAll(*text, "#CODETEMPLATE_LIST#", codes);
    for (const auto& block : m_design.Blocks())
        if (block->m_type == BlockType::Menu)
            menus += BuildMenuTemplate(block->m_id) + "\r\n";
    ReplaceAll(*text, "#MENUTEMPLATE_LIST#", menus);
    for (const auto& block : m_design.Blocks())
        if (block->m_type == BlockType::Screen)
            screens += BuildScreenTemplate(block->m_id) + "\r\n";
    ReplaceAll(*text, "#SCREENTEMPLATE_LIST#", screens);

    // Every block that ends a chain gets one copy in the trigger section and one in the display
    // section, in block order and filled the same way.
    for (const auto& block : m_design.Blocks())
        if (block->m_flowKind == FlowKind::Shown)
            shown.push_back(block.get());
    auto fillObject = [](std::string& copy, const CGraphicObject* block) {
        ReplaceAll(copy, "#OBJECTID#", CodeIdentifier(block->m_textId));
    };
    RepeatSection(*text, "#TEMPLATE_ITEM_TRIGGER_START#", "#TEMPLATE_ITEM_TRIGGER_END#", "#LOOP#", shown, fillObject);

    // The start-up block may lead through code blocks (setting up the
    // device) before the first screen or menu; the sketch runs those at
    // setup and the first screen or menu reached is the initial object.
    const int startUpId = m_design.FindBlockOfType(BlockType::StartUp);
    const CGraphicObject* startUp = m_design.FindBlock(startUpId);
    const int linked = startUp ? startUp->GetLinkTarget(ConnectorKind::Flow) : 0;
    std::string startUpCalls;
    int initial = 0;
    std::unordered_set<int> visited;
    // This walks like BuildDisplayChain, but with a single tab and no display call. The calls run
    // at setup, and the first screen or menu reached becomes the initial object. Any other block
    // kind or a missing link ends the walk without an initial object.
    for (const CGraphicObject* block = m_design.FindBlock(linked); block;) {
        if (block->m_flowKind == FlowKind::Shown) {
            initial = block->m_id;
            break;
        }
        if (block->m_flowKind != FlowKind::Function)
            break;
        // A cycle drops every start-up call and is counted against the start-up block, and no
        // initial object comes from this walk.
        if (!visited.insert(block->m_id).second) {
            ReportCycle(*startUp);
            startUpCalls.clear();
            break;
        }
        startUpCalls += "\t" + CodeIdentifier(block->m_functionName) + "();\r\n";
        const int next = block->GetLinkTarget(ConnectorKind::Flow);
        block = next > 0 ? m_design.FindBlock(next) : nullptr;
    }
    // If the walk reached no screen or menu, the design's first one is used. If the design has
    // none, the identifier is empty and 0 is written.
    if (initial == 0)
        initial = m_design.FindFirstScreenOrMenu();
    const std::string initialId = CodeIdentifier(m_design.GetTextId(initial));
    ReplaceAll(*text, "#INITIAL_OBJECT_ID#", initialId.empty() ? std::string("0") : initialId);
    ReplaceAll(*text, "#STARTUP_CODE#", startUpCalls);

    RepeatSection(*text, "#TEMPLATE_ITEM_DISPLAY_START#", "#TEMPLATE_ITEM_DISPLAY_END#", "#LOOP#", shown, fillObject);
    return WriteOutput(*text, "objectFlow.h");
}
