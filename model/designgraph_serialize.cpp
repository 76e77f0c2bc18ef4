#include "model/designgraph.h"

#include "model/archive.h"
#include "model/buttonusage.h"
#include "model/designlimits.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kTrailer = 255;

/// What the design holds beyond the classic file follows the trailer as
/// tagged strings, and only when there is something to hold: a design
/// without it stays byte for byte what it always was, and readers that stop
/// at the trailer still read the rest. The tag spells "DECL" on disk.
constexpr int32_t kDeclarationsTag = 0x4C434544;
/// The menus' value items ("VALU") and the displays' idle return ("IDLE"),
/// each a string that holds a record of its own, so that a reader can step
/// over one it does not know in full.
constexpr int32_t kValuesTag = 0x554C4156;
constexpr int32_t kIdleTag = 0x454C4449;
constexpr int32_t kValuesVersion = 1;
/// Smallest value record: three int32, an empty variable, four doubles,
/// decimals, an empty unit, no texts, an empty function, saved, slot, key.
constexpr size_t kMinValueBytes = 3 * 4 + 1 + 4 * 8 + 4 + 1 + 4 + 1 + 3 * 4;
constexpr int32_t kMaxValueTexts = 255;

std::string StoreValues(const std::vector<std::unique_ptr<CGraphicObject>>& blocks)
{
    CArchive ar = CArchive::ForStoring();
    int32_t count = 0;
    for (const auto& block : blocks)
        for (const CMenuItemEntry& item : block->m_items)
            count += item.value.IsValue() ? 1 : 0;
    if (count == 0)
        return {};
    ar.WriteInt32(kValuesVersion);
    ar.WriteInt32(count);
    for (const auto& block : blocks)
        for (size_t i = 0; i < block->m_items.size(); ++i) {
            const CMenuValue& v = block->m_items[i].value;
            if (!v.IsValue())
                continue;
            ar.WriteInt32(block->m_id);
            ar.WriteInt32(int32_t(i));
            ar.WriteInt32(v.kind);
            ar.WriteString(v.variable);
            ar.WriteDouble(v.minimum);
            ar.WriteDouble(v.maximum);
            ar.WriteDouble(v.step);
            ar.WriteDouble(v.initial);
            ar.WriteInt32(v.decimals);
            ar.WriteString(v.unit);
            ar.WriteInt32(int32_t(v.texts.size()));
            for (const std::string& text : v.texts)
                ar.WriteString(text);
            ar.WriteString(v.changed);
            ar.WriteInt32(v.saved ? 1 : 0);
            ar.WriteInt32(v.slot);
            ar.WriteInt32(v.slotKey);
        }
    return ar.TakeBytes();
}

/// Reads the value records onto the items they name; a record naming an
/// item the design lacks is damage.
void LoadValues(std::string_view bytes, const std::vector<std::unique_ptr<CGraphicObject>>& blocks, CArchive& outer)
{
    CArchive ar = CArchive::ForLoading(bytes);
    try {
        if (ar.ReadInt32() != kValuesVersion)
            return;
        const int32_t count = ar.ReadCount(kMinValueBytes, DesignLimits::kMaxDesignItems, "value items");
        for (int32_t n = 0; n < count; ++n) {
            const int32_t blockId = ar.ReadInt32();
            const int32_t index = ar.ReadInt32();
            CGraphicObject* owner = nullptr;
            for (const auto& block : blocks)
                if (block->m_id == blockId)
                    owner = block.get();
            if (!owner || index < 0 || size_t(index) >= owner->m_items.size())
                ar.Fail("a value item names item " + std::to_string(index) + " of block " + std::to_string(blockId)
                    + ", which the design lacks");
            CMenuValue v;
            ar.Int32(v.kind);
            if (v.kind < ValueKind::Number || v.kind > ValueKind::Choice)
                ar.Fail("a value item of unknown kind " + std::to_string(v.kind));
            ar.String(v.variable);
            ar.Double(v.minimum);
            ar.Double(v.maximum);
            ar.Double(v.step);
            ar.Double(v.initial);
            ar.Int32(v.decimals);
            ar.String(v.unit);
            v.texts.resize(size_t(ar.ReadCount(1, kMaxValueTexts, "value texts")));
            for (std::string& text : v.texts)
                ar.String(text);
            ar.String(v.changed);
            v.saved = ar.ReadInt32() != 0;
            ar.Int32(v.slot);
            v.slotKey = uint16_t(ar.ReadInt32());
            owner->m_items[size_t(index)].value = std::move(v);
        }
    } catch (const CArchiveError& error) {
        outer.Fail(std::string("value items: ") + error.what());
    }
}

/// Whether a block's placement is one a canvas can hold: finite, within the
/// largest canvas in pixels, connectors on or near its edges. Drawing works
/// in int pixels and walks along links; absurd values would overflow or
/// make it walk for ever.
bool PlacementFits(const CGraphicObject& block, int32_t canvasW, int32_t canvasH)
{
    auto inExtent = [](double fraction, int32_t side) {
        return std::isfinite(fraction) && std::fabs(fraction * side) <= DesignLimits::kMaxBlockExtent;
    };
    if (!inExtent(block.m_x, canvasW) || !inExtent(block.m_y, canvasH) || !inExtent(block.m_width, canvasW)
        || !inExtent(block.m_height, canvasH))
        return false;
    auto onEdge = [](double position) {
        return position >= DesignLimits::kMinConnectorPosition && position <= DesignLimits::kMaxConnectorPosition;
    };
    auto connectorFits = [&](const CConnector& c) { return onEdge(c.posX) && onEdge(c.posY); };
    for (const CConnector& connector : block.m_connectors)
        if (!connectorFits(connector))
            return false;
    for (const CMenuItemEntry& item : block.m_items)
        if (!connectorFits(item.connector))
            return false;
    return true;
}

} // namespace

void CDesignGraph::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar, true);
}

void CDesignGraph::LoadAsStored(CArchive& ar)
{
    Load(ar, false);
}

void CDesignGraph::Store(CArchive& ar)
{
    // A block record takes a few hundred bytes besides its code.
    size_t estimate = 64 + m_sketchDeclarations.size();
    for (const auto& block : m_blocks)
        estimate += 640 + block->m_code.size() + 48 * block->m_items.size();
    ar.Reserve(estimate);
    ar.WriteInt32(m_reserved);
    ar.WriteString(m_layerName);
    ar.WriteInt32(m_canvasWidth);
    ar.WriteInt32(m_canvasHeight);
    ar.WriteInt32(static_cast<int32_t>(m_background));
    ar.WriteInt32(m_nextId);
    ar.WriteInt32(BlockCount());
    for (const auto& block : m_blocks) {
        ar.WriteInt32(block->m_type);
        block->Serialize(ar);
    }
    ar.WriteInt32(m_nextMenuNumber);
    ar.WriteInt32(m_nextScreenNumber);
    ar.WriteInt32(kTrailer);
    if (!m_sketchDeclarations.empty()) {
        ar.WriteInt32(kDeclarationsTag);
        ar.WriteString(m_sketchDeclarations);
    }
    if (const std::string values = StoreValues(m_blocks); !values.empty()) {
        ar.WriteInt32(kValuesTag);
        ar.WriteString(values);
    }
    for (const auto& block : m_blocks) {
        if (block->m_idleReturnSeconds <= 0)
            continue;
        CArchive idle = CArchive::ForStoring();
        idle.WriteInt32(block->m_id);
        idle.WriteInt32(block->m_idleReturnSeconds);
        ar.WriteInt32(kIdleTag);
        ar.WriteString(idle.TakeBytes());
    }
}

void CDesignGraph::LoadExtensions(CArchive& ar)
{
    // A tag this version does not know may be a later version's, or bytes
    // some tool appended; either way what follows cannot be read in step,
    // so reading ends there.
    while (ar.Remaining() >= 4) {
        const int32_t tag = ar.ReadInt32();
        if (tag == kDeclarationsTag) {
            ar.String(m_sketchDeclarations);
        } else if (tag == kValuesTag) {
            LoadValues(ar.ReadString(), m_blocks, ar);
        } else if (tag == kIdleTag) {
            const std::string bytes = ar.ReadString();
            CArchive idle = CArchive::ForLoading(bytes);
            try {
                const int32_t id = idle.ReadInt32();
                const int32_t seconds = idle.ReadInt32();
                if (CGraphicObject* block = FindBlock(id))
                    block->m_idleReturnSeconds = std::clamp(seconds, 0, 3600);
            } catch (const CArchiveError& error) {
                ar.Fail(std::string("idle return: ") + error.what());
            }
        } else {
            return;
        }
    }
}

// Each block is made as AddBlock makes it (so every field the file does not
// hold has its class default) and then read over. AddBlock would refresh the
// whole design after every block, which makes loading cubic; of all those
// refreshes only the one made when the last block was added leaves a trace
// (each one recomputes every mark, identifier and display variant from
// scratch), so that one alone is run, at the same moment.
void CDesignGraph::Load(CArchive& ar, bool refresh)
{
    Clear();

    ar.Int32(m_reserved);
    ar.String(m_layerName);
    ar.Int32(m_canvasWidth);
    ar.Int32(m_canvasHeight);
    if (m_canvasWidth <= 0 || m_canvasHeight <= 0)
        ar.Fail("a canvas of " + std::to_string(m_canvasWidth) + " x " + std::to_string(m_canvasHeight)
            + " pixels is impossible");
    if (m_canvasWidth > DesignLimits::kMaxCanvasSide || m_canvasHeight > DesignLimits::kMaxCanvasSide)
        ar.Fail("a canvas of " + std::to_string(m_canvasWidth) + " x " + std::to_string(m_canvasHeight)
            + " pixels is larger than the allowed " + std::to_string(DesignLimits::kMaxCanvasSide) + " x "
            + std::to_string(DesignLimits::kMaxCanvasSide));
    m_background = static_cast<uint32_t>(ar.ReadInt32());
    const int32_t savedNextId = ar.ReadInt32();
    if (savedNextId > DesignLimits::kMaxNextId)
        ar.Fail("the next block id " + std::to_string(savedNextId) + " is above the allowed "
            + std::to_string(DesignLimits::kMaxNextId));
    m_nextId = savedNextId;

    const int32_t count = ar.ReadCount(kMinBlockBytes, DesignLimits::kMaxBlocks, "blocks");
    m_blocks.reserve(size_t(count));
    int32_t designItems = 0;
    // Pins and triggers of the buttons read so far, for the defaults a new
    // push button is given before its record replaces them.
    CButtonUsage usage;
    for (int32_t index = 0; index < count; ++index) {
        const int32_t type = ar.ReadInt32();
        const int id = AllocateId();
        std::unique_ptr<CGraphicObject> created = CreateBlock(type);
        if (!created)
            ar.Fail("unknown block type " + std::to_string(type));
        InitNewBlock(*created, type, id, 0, 0, usage);
        m_blocks.push_back(std::move(created));
        if (refresh && index == count - 1)
            RefreshBlocks();
        CGraphicObject& block = *m_blocks.back();
        block.Serialize(ar);
        if (!PlacementFits(block, m_canvasWidth, m_canvasHeight))
            ar.Fail("block " + std::to_string(block.m_id) + " lies outside what the canvas can hold");
        designItems += int32_t(block.m_items.size());
        if (designItems > DesignLimits::kMaxDesignItems)
            ar.Fail("the menus hold more than the allowed " + std::to_string(DesignLimits::kMaxDesignItems) + " items");
        usage.Add(block, 0);
    }
    m_nextId = savedNextId;

    ar.Int32(m_nextMenuNumber);
    ar.Int32(m_nextScreenNumber);
    ar.ReadInt32(); // trailer
    LoadExtensions(ar);
    if (refresh)
        for (const auto& block : m_blocks)
            block->CompleteParameters();
}
