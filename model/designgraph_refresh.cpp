#include "model/designgraph.h"

#include "model/blocktypes.h"
#include "model/cp1252.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

/// Answers "the first block of a category, other than exceptId, with this
/// identifier" in constant time. The answer is the first holder of the
/// identifier, unless that block is the excepted one, in which case it is
/// the first holder with a different id.
class CIdentifierIndex {
public:
    explicit CIdentifierIndex(size_t blocks) { m_holders.reserve(blocks); }

    /// The identifier must outlive the index; it is not copied.
    void Add(std::string_view identifier, int32_t id)
    {
        if (identifier.empty())
            return;
        auto [it, inserted] = m_holders.try_emplace(identifier, Holders { id, 0, false });
        Holders& holders = it->second;
        if (!inserted && !holders.hasOther && id != holders.first) {
            holders.other = id;
            holders.hasOther = true;
        }
    }

    /// 0 when no other block holds the identifier.
    int32_t FindOther(std::string_view identifier, int32_t exceptId) const
    {
        if (identifier.empty())
            return 0;
        const auto it = m_holders.find(identifier);
        if (it == m_holders.end())
            return 0;
        if (it->second.first != exceptId)
            return it->second.first;
        return it->second.hasOther ? it->second.other : 0;
    }

private:
    struct Holders {
        int32_t first;
        int32_t other;
        bool hasOther;
    };
    std::unordered_map<std::string_view, Holders> m_holders;
};

} // namespace

void CDesignGraph::RefreshBlocks()
{
    int32_t display = -1;
    for (const auto& block : m_blocks) {
        block->m_errorMark = 0;
        block->UpdateFromParams();
        if (block->m_type == BlockType::Display) {
            block->ReadDisplayType();
            display = block->m_displayType;
        }
    }

    // Indexes instead of a scan of the whole design per block: loading calls
    // this once per block, and designs may hold thousands of them.
    CIdentifierIndex textIds(m_blocks.size());
    CIdentifierIndex functionNames(m_blocks.size());
    std::unordered_map<int32_t, CGraphicObject*> firstWithId;
    firstWithId.reserve(m_blocks.size());
    for (const auto& block : m_blocks) {
        firstWithId.try_emplace(block->m_id, block.get());
        if (block->m_category == BlockCategory::ScreenOrMenu)
            textIds.Add(block->m_textId, block->m_id);
        else if (block->m_category == BlockCategory::CodeOrFunction)
            functionNames.Add(block->m_functionName, block->m_id);
    }

    for (const auto& block : m_blocks) {
        if (block->m_type == BlockType::Display)
            continue;
        if (block->m_category == BlockCategory::ScreenOrMenu) {
            if (const int32_t other = textIds.FindOther(block->m_textId, block->m_id)) {
                block->m_errorMark = 1;
                firstWithId.at(other)->m_errorMark = 1;
            }
        }
        if (block->m_category == BlockCategory::CodeOrFunction) {
            if (const int32_t other = functionNames.FindOther(block->m_functionName, block->m_id)) {
                block->m_errorMark = 2;
                firstWithId.at(other)->m_errorMark = 2;
            }
        }
        if (display >= 0 && display != block->m_displayType) {
            block->m_displayType = display;
            block->m_dirty = true;
        }
    }
}

int CDesignGraph::FindIdenticalTextId(const std::string& text, int exceptId) const
{
    if (text.empty())
        return 0;
    for (const auto& block : m_blocks)
        if (block->m_category == BlockCategory::ScreenOrMenu && block->m_id != exceptId && block->m_textId == text)
            return block->m_id;
    return 0;
}

int CDesignGraph::FindIdenticalFunctionName(const std::string& text, int exceptId) const
{
    if (text.empty())
        return 0;
    for (const auto& block : m_blocks)
        if (block->m_category == BlockCategory::CodeOrFunction && block->m_id != exceptId
            && block->m_functionName == text)
            return block->m_id;
    return 0;
}

bool CDesignGraph::IsMenuItemIdTaken(const std::string& id, const CMenuItemEntry& except) const
{
    for (const auto& block : m_blocks) {
        if (block->m_type != BlockType::Menu)
            continue;
        for (const CMenuItemEntry& item : block->m_items)
            if (&item != &except && block->ItemIdentifier(item) == id)
                return true;
    }
    return false;
}

std::string CDesignGraph::FindDuplicateMenuItemId() const
{
    std::unordered_set<std::string> seen;
    for (const auto& block : m_blocks) {
        if (block->m_type != BlockType::Menu)
            continue;
        for (const CMenuItemEntry& item : block->m_items) {
            // Items without an ID yet are not duplicates of each other, and
            // must not hide a real duplicate further on.
            if (item.itemId.empty())
                continue;
            std::string id = UpperCp1252(item.itemId);
            if (!seen.insert(id).second)
                return id;
        }
    }
    return {};
}
