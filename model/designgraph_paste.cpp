#include "model/designgraph.h"

#include "model/blocktypes.h"
#include "model/cp1252.h"
#include "model/designlimits.h"
#include "model/graphicobjectbutton.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectmenu.h"
#include "model/graphicobjectscreen.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <unordered_map>

namespace {

/// How far each paste lies from the one before, right and down.
constexpr int kPasteStep = 20;
/// A corner of the canvas full of copies ends the search for a free spot.
constexpr int kMaxPasteSteps = 50;

/// The first variant of name that is not taken: a trailing number counts on
/// ("ID_SCREEN1" gives "ID_SCREEN2"), any other name gets one ("pump_on"
/// gives "pump_on_2"), so copies of copies stay readable.
std::string FreeVariant(const std::string& name, const std::function<bool(const std::string&)>& taken)
{
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
        --digits;
    std::string stem = name;
    long long number = 2;
    if (digits < name.size() && name.size() - digits <= 9) {
        stem = name.substr(0, digits);
        number = std::stoll(name.substr(digits)) + 1;
    } else {
        stem += '_';
    }
    for (;; ++number) {
        std::string candidate = stem + std::to_string(number);
        if (!taken(candidate))
            return candidate;
    }
}

/// Sets the text of a parameter row when the block has that row.
void SetRowText(CGraphicObject& block, int row, const std::string& text)
{
    std::vector<CParamEntry>& entries = block.m_params.Entries();
    if (row >= 0 && row < int(entries.size()))
        entries[size_t(row)].text = text;
}

/// The row a fresh block has, put back over what the source's rows said.
void KeepFreshRow(CGraphicObject& block, const CGraphParameter& fresh, int row)
{
    std::vector<CParamEntry>& entries = block.m_params.Entries();
    const std::vector<CParamEntry>& freshEntries = fresh.Entries();
    if (row >= 0 && row < int(entries.size()) && row < int(freshEntries.size()))
        entries[size_t(row)] = freshEntries[size_t(row)];
}

} // namespace

size_t CDesignGraph::MenuItemCount() const
{
    size_t items = 0;
    for (const auto& block : m_blocks)
        items += block->m_items.size();
    return items;
}

bool CDesignGraph::PasteFits(const std::vector<int32_t>& copied) const
{
    size_t blocks = m_blocks.size();
    size_t items = MenuItemCount();
    for (int32_t id : copied)
        if (const CGraphicObject* source = FindBlock(id)) {
            ++blocks;
            items += source->m_items.size();
        }
    return blocks <= size_t(DesignLimits::kMaxBlocks) && items <= size_t(DesignLimits::kMaxDesignItems);
}

std::vector<int32_t> CDesignGraph::Paste(const std::vector<int32_t>& copied)
{
    // A design past the limits would be saved and then refused when opened.
    if (!PasteFits(copied))
        return {};
    std::vector<const CGraphicObject*> sources;
    for (int32_t id : copied)
        if (const CGraphicObject* source = FindBlock(id))
            sources.push_back(source);
    if (sources.empty())
        return {};

    // The first step at which no copied block would land exactly on a block
    // already there, after being kept on the canvas as DuplicateBlock does.
    const auto pixelCorner = [this](const CGraphicObject& block) {
        const CRect rect = block.PixelRect(m_canvasWidth, m_canvasHeight, 0, 0);
        return std::make_pair(rect.left, rect.top);
    };
    const auto landing = [this](const CGraphicObject& source, int offset) {
        const CRect rect = source.PixelRect(m_canvasWidth, m_canvasHeight, 0, 0);
        const int x = std::max(0, std::min(rect.left + offset, m_canvasWidth - rect.Width()));
        const int y = std::max(0, std::min(rect.top + offset, m_canvasHeight - rect.Height()));
        return std::make_pair(x, y);
    };
    int step = 1;
    for (; step < kMaxPasteSteps; ++step) {
        const bool occupied = std::any_of(sources.begin(), sources.end(), [&](const CGraphicObject* source) {
            const auto spot = landing(*source, step * kPasteStep);
            return std::any_of(
                m_blocks.begin(), m_blocks.end(), [&](const auto& block) { return pixelCorner(*block) == spot; });
        });
        if (!occupied)
            break;
    }

    std::unordered_map<int32_t, int32_t> copyOf;
    std::vector<int32_t> copies;
    for (const CGraphicObject* source : sources) {
        const int id = DuplicateBlock(*source, step * kPasteStep, step * kPasteStep);
        if (id <= 0)
            continue;
        copyOf[source->m_id] = id;
        copies.push_back(id);
    }
    // Links between the copied blocks join the copies, as a copied group of
    // screens and menus should work on its own.
    for (int32_t id : copies) {
        CGraphicObject* copy = FindBlock(id);
        for (CConnector& connector : copy->m_connectors)
            if (auto it = copyOf.find(connector.target); it != copyOf.end())
                connector.target = it->second;
        for (CMenuItemEntry& item : copy->m_items)
            if (auto it = copyOf.find(item.connector.target); it != copyOf.end())
                item.connector.target = it->second;
    }
    m_selection = copies;
    RefreshBlocks();
    return copies;
}

int CDesignGraph::DuplicateBlock(const CGraphicObject& source, int dx, int dy)
{
    const CRect rect = source.PixelRect(m_canvasWidth, m_canvasHeight, 0, 0);
    const int copyId = AddBlock(source.m_type, rect.left + dx, rect.top + dy, rect.Width(), rect.Height());
    if (copyId <= 0)
        return copyId;
    // The new block is the last one; looking it up by id could find an older
    // block of a damaged file that carries the same id.
    CGraphicObject& copy = *m_blocks.back();
    copy.CopyFrom(source, false);
    copy.ClampToCanvas(m_canvasWidth, m_canvasHeight);

    const CGraphParameter fresh = copy.m_params;
    copy.m_params = source.m_params;
    copy.m_lines = source.m_lines;
    copy.m_options = source.m_options;
    copy.m_code = source.m_code;
    copy.m_connectors = source.m_connectors;
    for (size_t i = 0; i < copy.m_items.size(); ++i)
        copy.m_items[i].connector = source.m_items[i].connector;

    switch (copy.m_category) {
    case BlockCategory::ScreenOrMenu: {
        static_assert(MenuParam::TextId == ScreenParam::TextId);
        const std::string textId = FreeVariant(
            source.m_textId, [&](const std::string& name) { return FindIdenticalTextId(name, copyId) != 0; });
        SetRowText(copy, MenuParam::TextId, textId);
        copy.m_textId = textId;
        // A numbered ID the counters have not reached yet would be handed out
        // again to the next new block.
        const auto claim = [&](const char* prefix, int32_t& counter) {
            const std::string stem(prefix);
            if (textId.compare(0, stem.size(), stem) != 0 || textId.size() == stem.size()
                || textId.size() > stem.size() + 9)
                return;
            const std::string digits = textId.substr(stem.size());
            if (!std::all_of(
                    digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
                return;
            const long long number = std::stoll(digits);
            if (number >= counter && number < INT32_MAX)
                counter = int32_t(number + 1);
        };
        claim(copy.m_type == BlockType::Menu ? "ID_MENU" : "ID_SCREEN",
            copy.m_type == BlockType::Menu ? m_nextMenuNumber : m_nextScreenNumber);
        break;
    }
    case BlockCategory::CodeOrFunction:
        KeepFreshRow(copy, fresh, CodeParam::TextId);
        if (!source.m_functionName.empty()) {
            const std::string name = FreeVariant(source.m_functionName,
                [&](const std::string& text) { return FindIdenticalFunctionName(text, copyId) != 0; });
            SetRowText(copy, CodeParam::FunctionName, name);
            copy.m_functionName = name;
        }
        break;
    default:
        if (copy.m_type == BlockType::Button) {
            KeepFreshRow(copy, fresh, ButtonParam::Pin);
            KeepFreshRow(copy, fresh, ButtonParam::Trigger);
        }
        break;
    }

    // Item IDs named after the menu follow the copy's own ID; any other
    // stored ID takes the next free variant. Empty IDs are derived from the
    // menu's ID when the code is generated, so they are unique already.
    const std::string oldPrefix = UpperCp1252(source.m_textId) + "_";
    const std::string newPrefix = UpperCp1252(copy.m_textId) + "_";
    const auto itemIdTaken = [this](const std::string& candidate, const CMenuItemEntry* except) {
        const std::string wanted = UpperCp1252(candidate);
        for (const auto& block : m_blocks)
            for (const CMenuItemEntry& item : block->m_items)
                if (&item != except && !item.itemId.empty() && UpperCp1252(item.itemId) == wanted)
                    return true;
        return false;
    };
    for (CMenuItemEntry& item : copy.m_items) {
        if (item.itemId.empty())
            continue;
        std::string itemId = item.itemId;
        if (UpperCp1252(itemId).compare(0, oldPrefix.size(), oldPrefix) == 0)
            itemId = newPrefix + itemId.substr(oldPrefix.size());
        if (itemIdTaken(itemId, &item))
            itemId = FreeVariant(itemId, [&](const std::string& candidate) { return itemIdTaken(candidate, &item); });
        item.itemId = itemId;
    }
    copy.m_dirty = true;
    return copyId;
}
