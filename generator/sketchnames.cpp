/*
 * Collects the names each design block puts into the generated sketch, each with a description of
 * the block and a remedy for messages, so that clashes can be reported in the maker's terms. Every
 * identifier passes through TemplateText::CodeIdentifier. Describe supplies the wording used as
 * each name's source. NamesOf builds the list by category: a code block or empty function gives
 * one function name, a screen gives a family of suffixed names, and a menu adds member, item, Exit
 * and value names.
 */
#include "generator/sketchnames.h"

#include "generator/templatetext.h"
#include "model/blocktypes.h"
#include "model/cp1252.h"
#include "model/graphicobject.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectmenu.h"
#include "model/graphicobjectscreen.h"

namespace SketchNames {

namespace {

// Wraps the text as it stands; quotes inside it are not escaped.
std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

std::string ObjectIdentifier(const CGraphicObject& block)
{
    // The Text ID is upper-cased in Windows-1252 before it becomes an identifier, so "Main" and
    // "main" give the same name, MAIN.
    return TemplateText::CodeIdentifier(UpperCp1252(block.m_textId));
}

std::string ItemIdentifier(const CGraphicObject& menu, const CMenuItemEntry& item)
{
    return TemplateText::CodeIdentifier(menu.ItemIdentifier(item));
}

std::string ExitIdentifier(const CGraphicObject& menu)
{
    return TemplateText::CodeIdentifier(menu.MakeChildIdentifier("INT_EXIT"));
}

std::string FunctionIdentifier(const CGraphicObject& block)
{
    return TemplateText::CodeIdentifier(block.m_functionName);
}

std::string Describe(const CGraphicObject& block)
{
    switch (block.m_type) {
    case BlockType::Screen:
    case BlockType::Menu: {
        const char* kind = block.m_type == BlockType::Screen ? "screen" : "menu";
        // Reads the parameter as the maker typed it, not m_textId, so the description shows the
        // maker's own spelling.
        const std::string typed = block.m_params.GetText(ScreenParam::TextId);
        return typed.empty() ? std::string("a ") + kind + " without a Text ID" : std::string(kind) + " " + Quoted(typed);
    }
    case BlockType::Code:
    case BlockType::EmptyFunction: {
        const char* kind = block.m_type == BlockType::Code ? "code block" : "empty function";
        const std::string typed = block.m_params.GetText(CodeParam::FunctionName);
        return typed.empty() ? std::string("a ") + kind + " without a function name"
                             : std::string(kind) + " " + Quoted(typed);
    }
    default:
        // Blocks of any other type are described by their m_name.
        return block.m_name;
    }
}

std::vector<CBlockName> NamesOf(const CGraphicObject& block)
{
    std::vector<CBlockName> names;
    const std::string source = Describe(block);
    // A code block or empty function puts only its function name into the sketch.
    if (block.m_category == BlockCategory::CodeOrFunction) {
        names.push_back({ FunctionIdentifier(block), source, "Give it another function name." });
        return names;
    }
    // Blocks of any other category put no names.
    if (block.m_category != BlockCategory::ScreenOrMenu)
        return names;

    const std::string remedy = std::string("Give the ") + (block.m_type == BlockType::Menu ? "menu" : "screen")
        + " another Text ID.";
    const std::string id = ObjectIdentifier(block);
    names.push_back({ id, source, remedy });
    // With an empty identifier only that empty name is returned, and no suffixed names are made
    // from it.
    if (id.empty())
        return names;
    // The template's functions for every screen and menu.
    for (const char* suffix : { "_Display", "_Trigger" })
        names.push_back({ id + suffix, source, remedy });
    if (block.m_type == BlockType::Screen) {
        names.push_back({ id + "_Fields", source, remedy });
        return names;
    }

    // Menu member names use the lower-case id: a menu MAIN gives m_menumain, m_main_0 and so on.
    const std::string low = TemplateText::LowerAscii(id);
    const size_t count = block.m_items.size();
    const bool hasExit = block.m_params.IsChecked(MenuParam::ExitItem);
    for (const char* suffix : { "_ITEMCOUNT", "_TITLE" })
        names.push_back({ id + suffix, source, remedy });
    names.push_back({ "m_menu" + low, source, remedy });
    // One name per item, plus one for the Exit item when it is checked: three items and an Exit
    // give m_main_0 to m_main_3.
    for (size_t j = 0; j < count + (hasExit ? 1 : 0); ++j)
        names.push_back({ "m_" + low + "_" + std::to_string(j), source, remedy });
    for (const CMenuItemEntry& item : block.m_items)
        names.push_back({ ItemIdentifier(block, item), source + "'s item " + Quoted(item.text),
            "Give the item an ID that nothing else in the design uses, in the menu editor." });
    if (hasExit)
        names.push_back({ ExitIdentifier(block), source + "'s Exit item", remedy });
    bool hasValues = false;
    for (const CMenuItemEntry& item : block.m_items) {
        // Items that hold no value add no variable name.
        if (!item.value.IsValue())
            continue;
        hasValues = true;
        const std::string variable = TemplateText::CodeIdentifier(item.value.variable);
        const std::string itemSource = source + "'s item " + Quoted(item.text) + " (its variable)";
        const std::string valueRemedy = "Give the value another variable name in the menu editor.";
        // Its descriptor, ML_Value_<variable>, is as unique as the variable.
        names.push_back({ variable, itemSource, valueRemedy });
    }
    // The _Values and _Position names exist only when at least one item holds a value.
    if (hasValues)
        for (const char* suffix : { "_Values", "_Position" })
            names.push_back({ id + suffix, source, remedy });
    return names;
}

} // namespace SketchNames
