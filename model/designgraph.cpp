/*
 * Owns the design's blocks in an ordered list, along with the selection as a list of block ids,
 * the id and name counters, and the canvas settings. New blocks are made by type, given the next
 * id and a text ID, placed in fractions of the canvas size, and appended. Hit tests walk the list
 * from its end, so a later block wins where blocks overlap. Links are stored on the source block's
 * exits as target ids, and incoming-link text is built by scanning every block's exits.
 */
#include "model/designgraph.h"

#include "model/blocktypes.h"
#include "model/buttonusage.h"
#include "model/graphicobject1602.h"
#include "model/graphicobjectbutton.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectcodesm.h"
#include "model/graphicobjectmenu.h"
#include "model/graphicobjectrotary.h"
#include "model/graphicobjectscreen.h"
#include "model/graphicobjectstart.h"
#include "platform/programfolder.h"

#include <algorithm>

namespace {

/// Counters come from files and may sit at the top of the range; they wrap
/// as the original 32-bit counters did instead of overflowing.
int32_t Incremented(int32_t value)
{
    // Adding in unsigned arithmetic avoids signed overflow: 2147483647 becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(value) + 1u);
}

} // namespace

CDesignGraph::CDesignGraph() = default;
CDesignGraph::~CDesignGraph() = default;
CDesignGraph::CDesignGraph(CDesignGraph&&) noexcept = default;
CDesignGraph& CDesignGraph::operator=(CDesignGraph&&) noexcept = default;

// Returns null for any value outside these cases, including the unused 2; callers treat null as an
// unknown type.
std::unique_ptr<CGraphicObject> CDesignGraph::CreateBlock(int type)
{
    switch (type) {
    case BlockType::Display: return std::make_unique<CGraphicObject1602>();
    case BlockType::Rotary: return std::make_unique<CGraphicObjectRotary>();
    case BlockType::Button: return std::make_unique<CGraphicObjectButton>();
    case BlockType::Screen: return std::make_unique<CGraphicObjectScreen>();
    case BlockType::Menu: return std::make_unique<CGraphicObjectMenu>();
    case BlockType::EmptyFunction: return std::make_unique<CGraphicObjectCodeSm>();
    case BlockType::Code: return std::make_unique<CGraphicObjectCode>();
    case BlockType::StartUp: return std::make_unique<CGraphicObjectStart>();
    default: return nullptr;
    }
}

// The counter is pre-incremented, so after Clear sets it to 0 the first block gets id 1, and 0
// stays free as the no-block value unless the counter wraps through it.
int CDesignGraph::AllocateId()
{
    m_nextId = Incremented(m_nextId);
    return m_nextId;
}

// Pixel coordinates are divided by the canvas size: x = 200 on an 800-pixel-wide canvas is stored
// as 0.25, and the width comes from the block's default width in pixels the same way.
void CDesignGraph::InitNewBlock(CGraphicObject& block, int type, int id, int x, int y, const CButtonUsage& usage)
{
    if (type == BlockType::Button) {
        block.m_triggerDefault = usage.NextFreeTrigger();
        block.m_pinDefault = usage.NextFreePin();
    }
    block.m_id = id;
    block.m_type = type;
    block.m_textId = MakeTextId(type, id);
    block.m_x = double(x) / m_canvasWidth;
    block.m_y = double(y) / m_canvasHeight;
    block.m_width = double(block.m_defaultWidth) / m_canvasWidth;
    block.m_height = double(block.m_defaultHeight) / m_canvasHeight;
    block.BuildParameters();
}

// The last two parameters are ignored. An id is allocated before the type is checked, so an
// unknown type still uses up an id and returns -1.
int CDesignGraph::AddBlock(int type, int x, int y, int, int)
{
    const int id = AllocateId();
    std::unique_ptr<CGraphicObject> block = CreateBlock(type);
    if (!block)
        return -1;
    // Only a new button needs the existing pins and triggers; exceptId 0 leaves no block out.
    CButtonUsage usage;
    if (type == BlockType::Button)
        for (const auto& existing : m_blocks)
            usage.Add(*existing, 0);
    InitNewBlock(*block, type, id, x, y, usage);
    m_blocks.push_back(std::move(block));
    RefreshBlocks();
    return id;
}

// Menus and screens take a number from their own counter, read before it advances; every other
// type reuses the block id, so block 7 of another type becomes ID_OBJECT7.
std::string CDesignGraph::MakeTextId(int type, int id)
{
    if (type == BlockType::Menu) {
        const int32_t number = m_nextMenuNumber;
        m_nextMenuNumber = Incremented(m_nextMenuNumber);
        return "ID_MENU" + std::to_string(number);
    }
    if (type == BlockType::Screen) {
        const int32_t number = m_nextScreenNumber;
        m_nextScreenNumber = Incremented(m_nextScreenNumber);
        return "ID_SCREEN" + std::to_string(number);
    }
    return "ID_OBJECT" + std::to_string(id);
}

CGraphicObject* CDesignGraph::FindBlock(int id)
{
    for (const auto& block : m_blocks)
        if (block->m_id == id)
            return block.get();
    return nullptr;
}

const CGraphicObject* CDesignGraph::FindBlock(int id) const
{
    // Shares the search with the non-const overload; the cast only lets that overload run, and
    // nothing is changed.
    return const_cast<CDesignGraph*>(this)->FindBlock(id);
}

// Returns the first match in list order, or 0 when there is none.
int CDesignGraph::FindBlockOfType(int type) const
{
    for (const auto& block : m_blocks)
        if (block->m_type == type)
            return block->m_id;
    return 0;
}

// The choice rests on flow kind, not on type, so any block whose m_flowKind is Shown qualifies.
int CDesignGraph::FindFirstScreenOrMenu() const
{
    for (const auto& block : m_blocks)
        if (block->m_flowKind == FlowKind::Shown)
            return block->m_id;
    return 0;
}

std::string CDesignGraph::GetTextId(int id) const
{
    const CGraphicObject* block = FindBlock(id);
    return block ? block->m_textId : std::string();
}

CBlockNameAt CDesignGraph::GetBlockNameAt(int index) const
{
    if (index < 0 || index >= BlockCount())
        return {};
    return { m_blocks[index]->m_name, m_blocks[index]->m_id };
}

QString CDesignGraph::IconPath(int type)
{
    const std::unique_ptr<CGraphicObject> block = CreateBlock(type);
    if (!block)
        return {};
    return DataFolder() + QStringLiteral("/Modules/") + QString::fromLatin1(block->m_iconName)
        + QStringLiteral(".png");
}

// Edges count as inside. x and y are canvas pixels, turned into the same fractions the blocks
// store.
int CDesignGraph::BlockAtPoint(int x, int y) const
{
    const double fx = double(x) / m_canvasWidth;
    const double fy = double(y) / m_canvasHeight;
    for (auto it = m_blocks.rbegin(); it != m_blocks.rend(); ++it) {
        const CGraphicObject& block = **it;
        if (fx >= block.m_x && fx <= block.m_x + block.m_width && fy >= block.m_y && fy <= block.m_y + block.m_height)
            return block.m_id;
    }
    return 0;
}

// Asks each block, topmost first, for a connector key at the point; the first positive key wins,
// and a default-constructed hit means none was found.
CConnectorHit CDesignGraph::ConnectorAtPoint(int x, int y, int canvasW, int canvasH, int originX, int originY) const
{
    for (auto it = m_blocks.rbegin(); it != m_blocks.rend(); ++it) {
        const int key = (*it)->ConnectorAt(x, y, canvasW, canvasH, originX, originY);
        if (key > 0)
            return { key, (*it)->m_id };
    }
    return {};
}

// An unknown source does nothing. A target id that names no block, 0 included, is still written,
// while an existing target must have an input or the link is refused.
void CDesignGraph::SetLink(int sourceId, int targetId, int key)
{
    CGraphicObject* source = FindBlock(sourceId);
    if (!source)
        return;
    const CGraphicObject* target = FindBlock(targetId);
    if (!target || target->HasInput())
        source->SetLinkTarget(key, targetId);
}

void CDesignGraph::DeleteBlock(int id)
{
    const auto it
        = std::find_if(m_blocks.begin(), m_blocks.end(), [id](const auto& block) { return block->m_id == id; });
    if (it != m_blocks.end())
        m_blocks.erase(it);
}

void CDesignGraph::DeleteSelection()
{
    for (int32_t id : m_selection)
        DeleteBlock(id);
}

// Only the id counter restarts; the menu and screen counters are kept, so their names carry on
// after clearing.
void CDesignGraph::Clear()
{
    m_selection.clear();
    m_blocks.clear();
    m_linkPictures.Clear();
    m_sketchDeclarations.clear();
    m_nextId = 0;
}

void CDesignGraph::SelectOnly(int id)
{
    m_selection.clear();
    if (FindBlock(id))
        m_selection.push_back(id);
}

void CDesignGraph::SelectAll()
{
    m_selection.clear();
    for (const auto& block : m_blocks)
        m_selection.push_back(block->m_id);
}

// Id 0 leaves the current selection as it is instead of clearing it, and unlike SelectOnly the id
// is not checked against the blocks.
void CDesignGraph::SetSelection(int id)
{
    if (id == 0)
        return;
    m_selection.clear();
    m_selection.push_back(id);
}

void CDesignGraph::RestoreSelection(const std::vector<int32_t>& ids)
{
    m_selection = ids;
}

// An id not yet selected is appended, so the list keeps the order in which ids were added.
void CDesignGraph::ToggleSelection(int id)
{
    const auto it = std::find(m_selection.begin(), m_selection.end(), id);
    if (it != m_selection.end())
        m_selection.erase(it);
    else
        m_selection.push_back(id);
}

bool CDesignGraph::IsSelected(int id) const
{
    return std::find(m_selection.begin(), m_selection.end(), id) != m_selection.end();
}

// Acts on the first selected block only, as do the next two methods; the result is null when
// nothing is selected or that id names no block.
CGraphParameter* CDesignGraph::SelectedParameters()
{
    CGraphicObject* block = HasSelection() ? FindBlock(FirstSelected()) : nullptr;
    return block ? &block->m_params : nullptr;
}

void CDesignGraph::MarkSelectedDirty()
{
    if (CGraphicObject* block = HasSelection() ? FindBlock(FirstSelected()) : nullptr)
        block->m_dirty = true;
}

CEditorRequest CDesignGraph::PressSelectedButton(int index, double value)
{
    CGraphicObject* block = HasSelection() ? FindBlock(FirstSelected()) : nullptr;
    if (!block)
        return {};
    // The block's answer names the editor, and the request carries the block's id so the caller
    // knows which block to open it on.
    const CEditorRequest result { block->m_id, block->OnParamButton(index, value) };
    // The press has reached the block and is no value of the design: an
    // editor closed without a change must leave the design as it was.
    std::vector<CParamEntry>& entries = block->m_params.Entries();
    if (index >= 0 && index < int(entries.size()) && entries[size_t(index)].kind == ParamKind::Button)
        entries[size_t(index)].value = 0;
    return result;
}

// Copies layout and naming settings only: no blocks, no selection and no id counter.
void CDesignGraph::CopySettingsFrom(const CDesignGraph& other)
{
    m_layerName = other.m_layerName;
    m_reserved = other.m_reserved;
    m_canvasWidth = other.m_canvasWidth;
    m_canvasHeight = other.m_canvasHeight;
    m_background = other.m_background;
    m_nextMenuNumber = other.m_nextMenuNumber;
    m_nextScreenNumber = other.m_nextScreenNumber;
}

namespace {

/// Calls describe(target, text) for every link of the block, in the order
/// the description lists them.
template <typename Describe>
void ForEachIncomingText(const CGraphicObject& block, Describe describe)
{
    // Each part ends in ", " except menu item lines, which carry no separator.
    const std::string& name = block.m_textId;
    if (block.m_type == BlockType::Menu) {
        describe(block.GetLinkTarget(ConnectorKind::Back), name + " (BACK), ");
        // The menu's own SEL output belongs to its Exit line.
        describe(block.GetLinkTarget(ConnectorKind::Sel), name + " (Exit), ");
        for (const CMenuItemEntry& item : block.m_items)
            describe(item.connector.target, name + " (" + item.text + " = " + item.itemId + ")");
        return;
    }
    // Blocks other than menus report their NEXT, PREV, BACK and SEL exits in that order; an
    // unlinked exit gives target 0.
    static const std::pair<int, const char*> kOutputs[] = {
        { ConnectorKind::Next, " (NEXT), " },
        { ConnectorKind::Prev, " (PREV), " },
        { ConnectorKind::Back, " (BACK), " },
        { ConnectorKind::Sel, " (SEL), " },
    };
    for (const auto& [key, label] : kOutputs)
        describe(block.GetLinkTarget(key), name + label);
}

} // namespace

// Concatenates, over all blocks in list order, the part for every exit that points at id. For
// example, a screen ID_SCREEN1 whose NEXT leads here adds "ID_SCREEN1 (NEXT), ".
std::string CDesignGraph::DescribeIncomingLinks(int id) const
{
    std::string text;
    for (const auto& block : m_blocks)
        ForEachIncomingText(*block, [&](int target, const std::string& part) {
            if (target == id)
                text += part;
        });
    return text;
}

// Builds the text for every block in one pass instead of calling DescribeIncomingLinks for each
// one. Target 0 is skipped, and an id with no incoming links gets no entry.
std::unordered_map<int, std::string> CDesignGraph::DescribeAllIncomingLinks() const
{
    std::unordered_map<int, std::string> texts;
    for (const auto& block : m_blocks)
        ForEachIncomingText(*block, [&](int target, const std::string& part) {
            if (target != 0)
                texts[target] += part;
        });
    return texts;
}
