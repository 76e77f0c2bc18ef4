#include "randomdesign.h"

#include "model/blocktypes.h"
#include "model/connector.h"
#include "model/designgraph.h"
#include "model/graphicobject.h"
#include "model/graphicobject1602.h"
#include "model/graphicobjectbutton.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectmenu.h"
#include "model/graphicobjectscreen.h"

#include <array>

namespace {

/// Characters a maker types into labels and names, in Windows-1252:
/// accents, quotes, a backslash, digits, spaces and punctuation. Braces stay
/// out: in a screen line they start a field, whose expression is the maker's
/// own code.
const std::string kAlphabet = "abcXYZ019 _\"\\'?%&-/.:\xE9\xC4\xDF\xF1\xB0\xE0\xC9";

/// Names that are already taken in every sketch, in the case makers write
/// them.
const std::array<const char*, 22> kReserved = { "LOW", "High", "Input", "OUTPUT", "A0", "setup", "loop", "init",
    "main", "Default", "delay", "int", "switch", "ML_Update", "Serial", "byte", "F", "PORTB", "new", "_Hidden",
    "a__b", "ID_MENU1_Display" };

const std::array<const char*, 8> kWords = { "Main", "Temp", "Set", "Run", "Pump", "Info", "Lamp", "Fan" };

/// A block's parameter, set as the properties pane sets it.
void SetText(CDesignGraph& design, int id, int index, const std::string& text)
{
    design.FindBlock(id)->m_params.Entries().at(size_t(index)).text = text;
}

void SetValue(CDesignGraph& design, int id, int index, double value)
{
    design.FindBlock(id)->m_params.Entries().at(size_t(index)).value = value;
}

} // namespace

CRandomDesigner::CRandomDesigner(uint32_t seed)
    : m_random(seed)
{
}

int CRandomDesigner::Pick(int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(m_random);
}

bool CRandomDesigner::Chance(double probability)
{
    return std::bernoulli_distribution(probability)(m_random);
}

std::string CRandomDesigner::Text(int maxLength)
{
    std::string text;
    for (int length = Pick(maxLength + 1); length > 0; --length)
        text += kAlphabet[size_t(Pick(int(kAlphabet.size())))];
    return text;
}

std::string CRandomDesigner::Name()
{
    std::string name;
    if (!Chance(m_nastiness))
        name = std::string(kWords[size_t(Pick(int(kWords.size())))]) + std::to_string(Pick(1000));
    else if (const int kind = Pick(3); kind == 0)
        name = Text(10);
    else if (kind == 1 || m_names.empty())
        name = kReserved[size_t(Pick(int(kReserved.size())))];
    else
        name = m_names[size_t(Pick(int(m_names.size())))];
    m_names.push_back(name);
    return name;
}

void CRandomDesigner::LinkAtRandom(CDesignGraph& design, int from, int key, const std::vector<int>& targets)
{
    if (!targets.empty() && Chance(0.6))
        design.SetLink(from, targets[size_t(Pick(int(targets.size())))], key);
}

void CRandomDesigner::Build(CDesignGraph& design)
{
    int x = 0;
    // The step comes first: the order in which arguments are evaluated is the
    // compiler's choice, and a seed must make the same design everywhere.
    auto add = [&design, &x](int type) {
        x += 220;
        return design.AddBlock(type, x % 2200, 100 + (x / 2200) * 200);
    };

    // Half the designs name everything well, so that the sketches of many
    // get as far as the compiler; the rest take a bad name now and then.
    static const double kNastiness[] = { 0, 0, 0.05, 0.15 };
    m_nastiness = kNastiness[Pick(4)];
    m_names.clear();

    const int startUp = Chance(0.6) ? add(BlockType::StartUp) : 0;
    const int display = add(BlockType::Display);
    const bool wide = Chance(0.3);
    SetValue(design, display, DisplayParam::Variant, wide ? 1 : 0);
    const bool encoder = Chance(0.5);
    if (encoder)
        add(BlockType::Rotary);
    // Mostly buttons a maker would wire (their own pins, the encoder's
    // triggers left alone), now and then whatever was clicked.
    const bool anyButtons = Chance(0.15);
    for (int button = 0, count = Pick(encoder ? 3 : 5) + (encoder ? 0 : 1); button < count; ++button) {
        const int id = add(BlockType::Button);
        SetValue(design, id, ButtonParam::Pin, anyButtons ? 4 + Pick(9) : 5 + button);
        SetValue(design, id, ButtonParam::Trigger,
            anyButtons ? Pick(6) : (encoder ? Trigger::User : (button < 4 ? Trigger::Sel + button : Trigger::User)));
    }

    std::vector<int> shown;
    std::vector<int> functions;
    for (int screens = 1 + Pick(4); screens > 0; --screens) {
        const int screen = add(BlockType::Screen);
        SetText(design, screen, ScreenParam::TextId, Name());
        SetValue(design, screen, ScreenParam::Refresh, Pick(3));
        for (std::string& line : design.FindBlock(screen)->m_lines)
            line = Text(wide ? 20 : 16);
        shown.push_back(screen);
    }
    for (int menus = Pick(4); menus > 0; --menus) {
        const int menu = add(BlockType::Menu);
        SetText(design, menu, MenuParam::TextId, Name());
        SetText(design, menu, MenuParam::Title, Text(14));
        SetValue(design, menu, MenuParam::ExitItem, Chance(0.5) ? 1 : 0);
        CGraphicObject& block = *design.FindBlock(menu);
        block.m_items.clear();
        for (int items = Pick(6); items > 0; --items) {
            CMenuItemEntry& item = block.AddMenuItem();
            item.text = Text(12);
            if (Chance(0.4))
                item.itemId = Name();
        }
        shown.push_back(menu);
    }
    static const std::array<const char*, 3> kBodies = { "", "// says \"hi\" \\ not at the end\r\n",
        "static int count = 0;\r\n++count;\r\n" };
    for (int codes = Pick(6); codes > 0; --codes) {
        const int code = add(Chance(0.7) ? BlockType::Code : BlockType::EmptyFunction);
        SetText(design, code, CodeParam::FunctionName, Name());
        design.FindBlock(code)->m_code = kBodies[size_t(Pick(int(kBodies.size())))];
        functions.push_back(code);
    }
    design.RefreshBlocks();

    std::vector<int> targets = shown;
    targets.insert(targets.end(), functions.begin(), functions.end());
    if (startUp)
        LinkAtRandom(design, startUp, ConnectorKind::Flow, targets);
    for (int id : shown) {
        const CGraphicObject& block = *design.FindBlock(id);
        for (int key : { ConnectorKind::Sel, ConnectorKind::Next, ConnectorKind::Prev, ConnectorKind::Back })
            LinkAtRandom(design, id, key, targets);
        for (size_t item = 0; item < block.m_items.size(); ++item)
            LinkAtRandom(design, id, ConnectorKind::FirstItemKey + int(item), targets);
    }
    for (int id : functions)
        LinkAtRandom(design, id, ConnectorKind::Flow, targets);
}
