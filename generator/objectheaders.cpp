// objectDefs.h (the hardware) and objectIDs.h (the names of screens, menus
// and menu items).
#include "generator/codegenerator.h"
#include "generator/sketchnames.h"
#include "generator/templatetext.h"
#include "generator/valuecode.h"

#include "model/cp1252.h"

#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/graphicobjectmenu.h"
#include "model/graphicobjectrotary.h"

#include <algorithm>

using TemplateText::ReplaceAll;

namespace {

/// "" switches a configuration line on, "//" comments it out.
const char* LineSwitch(bool on)
{
    return on ? "" : "//";
}

} // namespace

bool CCodeGenerator::GenerateObjectDefs()
{
    std::optional<std::string> text = ReadTemplate("objectDefs.h");
    if (!text)
        return false;

    const bool hasDisplay = m_design.FindBlockOfType(BlockType::Display) > 0;
    const CDisplaySettings display = m_design.GetDisplaySettings();
    // Variant 1 gives 20 columns by 4 lines, and any other variant gives 16 by 2. Address 0 keeps
    // 0x27 and any nonzero value gives 0x3F. Without a display block these lines still get 16, 2
    // and 0x27.
    const bool wide = hasDisplay && display.variant == 1;
    const bool otherAddress = hasDisplay && display.address != 0;
    ReplaceAll(*text, "#HAS_LCD_I2C_COMMENT#", LineSwitch(hasDisplay));
    ReplaceAll(*text, "#DISPLAY_COLUMNS#", wide ? "20" : "16");
    ReplaceAll(*text, "#DISPLAY_LINES#", wide ? "4" : "2");
    ReplaceAll(*text, "#DISPLAY_ADDRESS#", otherAddress ? "0x3F" : "0x27");

    // The ids of screens and menus are what the navigation compares and
    // keeps; on an 8-bit board two bytes are much less code than four, and
    // only a design that has handed out 32767 ids needs more.
    int32_t largestId = 0;
    for (const auto& block : m_design.Blocks())
        if (block->m_category == BlockCategory::ScreenOrMenu)
            largestId = std::max(largestId, block->m_id);
    // Only screens and menus count here; a largest id of 40000 gives long.
    ReplaceAll(*text, "#OBJECT_ID_TYPE#", largestId <= 32767 ? "int" : "long");

    const CGraphicObject* encoder = m_design.FindBlock(m_design.FindBlockOfType(BlockType::Rotary));
    ReplaceAll(*text, "#HAS_ROTTARY_COMMENT#", LineSwitch(encoder));
    if (encoder) {
        // The parameter is truncated, so 1.5 still counts as 1 and switches half-step on. The
        // pull-ups line is switched on when the pull-up box is unchecked.
        const bool halfStep = TruncToInt(encoder->m_params.GetValue(RotaryParam::ClicksPerPulse)) == 1;
        ReplaceAll(*text, "#ROTARY_HALF_STEP_COMMENT#", LineSwitch(halfStep));
        // A module with its own pull-up resistors needs no internal ones.
        ReplaceAll(
            *text, "#ROTARY_ENABLE_PULLUPS_COMMENT#", LineSwitch(!encoder->m_params.IsChecked(RotaryParam::PullUps)));
    }

    const CButtonAtTrigger sel = m_design.FindButtonByTrigger(Trigger::Sel);
    // An encoder always takes pin 4, whatever pin a Sel button has. With neither, the line stays
    // commented out with pin 4. A lone Sel button at pin 9 gives 9.
    ReplaceAll(*text, "#HAS_SEL_BUTTON_COMMENT#", LineSwitch(sel.id > 0 || encoder));
    // The encoder's push switch is SEL on pin 4.
    ReplaceAll(*text, "#PIN_SEL#", encoder || sel.id == 0 ? std::string("4") : std::to_string(sel.pin));

    struct ButtonLine {
        int32_t trigger;
        const char* comment;
        const char* pin;
        const char* defaultPin;
    };
    // A button the design lacks still gets its default pin, with its line commented out.
    static const ButtonLine kButtons[] = {
        { Trigger::Next, "#HAS_NEXT_BUTTON_COMMENT#", "#PIN_NEXT#", "5" },
        { Trigger::Prev, "#HAS_PREV_BUTTON_COMMENT#", "#PIN_PREV#", "6" },
        { Trigger::Back, "#HAS_BACK_BUTTON_COMMENT#", "#PIN_BACK#", "7" },
    };
    std::string userButtons;
    // Pins 2 and 3 give "ML_USER_BUTTON(2) ML_USER_BUTTON(3)", and the line is switched on only
    // when there is at least one.
    for (const int32_t pin : m_design.UserButtonPins())
        userButtons += (userButtons.empty() ? "" : " ") + std::string("ML_USER_BUTTON(") + std::to_string(pin) + ")";
    ReplaceAll(*text, "#HAS_USER_BUTTONS_COMMENT#", LineSwitch(!userButtons.empty()));
    ReplaceAll(*text, "#USER_BUTTONS#", userButtons);

    for (const ButtonLine& line : kButtons) {
        const CButtonAtTrigger button = m_design.FindButtonByTrigger(line.trigger);
        ReplaceAll(*text, line.comment, LineSwitch(button.id > 0));
        ReplaceAll(*text, line.pin, button.id > 0 ? std::to_string(button.pin) : std::string(line.defaultPin));
    }
    // Only a design that has them gets these lines, so others stay as they were.
    if (const std::string values = ValueCode::Defines(m_design); !values.empty()) {
        // Above the blank line before the template's last line.
        size_t end = text->rfind("#endif");
        // Backs up over the line end before the last #endif. For "A\r\n\r\n#endif", end moves from
        // 5 to 3, giving "A\r\n" + defines + "\r\n#endif". Without an #endif the defines are
        // appended, and WithLineEnds converts their line ends to suit the template.
        if (end == std::string::npos)
            end = text->size();
        else if (end > 0 && (*text)[end - 1] == '\n')
            end -= end > 1 && (*text)[end - 2] == '\r' ? 2 : 1;
        text->insert(end, TemplateText::WithLineEnds(values, TemplateText::MostlyCrLf(*text)));
    }
    return WriteOutput(*text, "objectDefs.h");
}

bool CCodeGenerator::GenerateObjectIds()
{
    std::optional<std::string> text = ReadTemplate("objectIDs.h");
    if (!text)
        return false;

    // Each screen and menu is defined as its identifier with its block id as the value, in block
    // order.
    std::string objects;
    for (const auto& block : m_design.Blocks())
        if (block->m_category == BlockCategory::ScreenOrMenu)
            objects += "#define " + TemplateText::CodeIdentifier(block->m_textId) + "\t\t" + std::to_string(block->m_id)
                + "\r\n";
    ReplaceAll(*text, "#OBJECTID_LIST#", objects);

    std::string menus;
    for (const auto& block : m_design.Blocks()) {
        if (block->m_type != BlockType::Menu)
            continue;
        CGraphicObject& menu = *block;
        // This step writes into the design: the menu's identifier, its exit id (cleared, then set
        // only when the exit box is checked), each item's id and, below, the strings array name.
        // BuildMenuTemplate reads all of these, so objectFlow.h must be generated after this step.
        menu.m_textId = SketchNames::ObjectIdentifier(menu);
        menu.m_exitItemId.clear();
        const std::string& id = menu.m_textId;
        const std::string title = menu.m_params.GetText(MenuParam::Title);
        menus += "// *******************************\r\n// " + id + "\r\n\r\n";

        const int count = int(menu.m_items.size());
        const bool hasExit = menu.m_params.IsChecked(MenuParam::ExitItem);
        // Items are numbered by position from 0 and the exit takes the next number. Three items
        // and an exit give 0, 1, 2 and 3, and an item count of 4.
        for (int k = 0; k < count; ++k) {
            CMenuItemEntry& item = menu.m_items[size_t(k)];
            item.itemId = SketchNames::ItemIdentifier(menu, item);
            menus += "#define " + item.itemId + "\t\t" + std::to_string(k) + "\r\n";
        }
        if (hasExit) {
            menu.m_exitItemId = SketchNames::ExitIdentifier(menu);
            menus += "#define " + menu.m_exitItemId + "\t\t" + std::to_string(count) + "\r\n";
        }

        menus += "\r\n";
        const std::string low = TemplateText::LowerAscii(id);
        // Labels go into C string literals: a quote in a label must not end
        // the literal and break the sketch.
        const std::string owner = "Menu " + id;
        // Each label becomes a PROGMEM string named m_, then the lowered id, an underscore and the
        // label's index, which matches its define. DisplayLiteral records any characters the
        // display lacks under "Menu " plus the id.
        auto stringLine = [&low, &owner, this](int index, const std::string& label) {
            return "const char m_" + low + "_" + std::to_string(index) + "[] PROGMEM =\"" + DisplayLiteral(label, owner)
                + "\";\r\n";
        };
        for (int j = 0; j < count; ++j)
            menus += stringLine(j, menu.m_items[size_t(j)].text);
        if (hasExit)
            menus += stringLine(count, "Exit");

        menus += "\r\n";
        menu.m_menuStringsName = "m_menu" + low;
        menus += "const char * const " + menu.m_menuStringsName + "[] PROGMEM = \r\n{\r\n";
        for (int j = 0; j < count; ++j) {
            // Every row but the last gets a comma; with an exit, all item rows get one and the
            // exit row ends the list.
            const bool last = !hasExit && j == count - 1;
            menus += "\tm_" + low + "_" + std::to_string(j) + (last ? "" : ",") + "\r\n";
        }
        if (hasExit)
            menus += "\tm_" + low + "_" + std::to_string(count) + "\r\n";
        menus += "};\r\n\r\n";
        menus += "#define " + id + "_ITEMCOUNT\t" + std::to_string(hasExit ? count + 1 : count) + "\r\n";
        // The title goes through DisplayLiteral like the labels, so its missing characters are
        // noted under the same owner.
        menus += "#define " + id + "_TITLE\t\"" + DisplayLiteral(title, owner) + "\"\r\n\r\n\r\n";
    }
    ReplaceAll(*text, "#MENU_LIST#", menus);
    return WriteOutput(*text, "objectIDs.h");
}
