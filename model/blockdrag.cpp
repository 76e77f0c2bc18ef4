/*
 * Carries a block drag from the press to each pointer move. The constructor records, for each
 * selected block, the pointer's pixel offset from that block's top-left corner. MoveTo then places
 * each block at the pointer minus that offset. Block positions are stored as fractions of the
 * canvas and converted with m_canvasWidth and m_canvasHeight.
 */
#include "model/blockdrag.h"

#include <cstdlib>

CBlockDrag::CBlockDrag(const CDesignGraph& graph, const CPressResult& press, int x, int y)
    : m_threshold(press.freshSelection)
    , m_pressX(x)
    , m_pressY(y)
{
    if (press.blockId == 0)
        return;
    for (const int32_t id : graph.Selection()) {
        if (const CGraphicObject* block = graph.FindBlock(id))
            m_grips.push_back({ id, TruncToInt(x - block->m_x * graph.m_canvasWidth),
                TruncToInt(y - block->m_y * graph.m_canvasHeight) });
    }
}

bool CBlockDrag::MoveTo(CDesignGraph& graph, int x, int y, bool shift) const
{
    if (shift || m_grips.empty())
        return false;
    // The dead zone applies only when a single block is grabbed; a drag of several blocks moves
    // them at once.
    if (m_grips.size() == 1) {
        // A fresh press must leave a small dead zone first, so a click that
        // trembles does not move the block it selects.
        if (m_threshold && (std::abs(int64_t(x) - m_pressX) < 2 || std::abs(int64_t(y) - m_pressY) < 2))
            return false;
        const CGrip& grip = m_grips.front();
        return graph.MoveBlockTo(grip.id, int64_t(x) - grip.dx, int64_t(y) - grip.dy);
    }
    bool moved = false;
    for (const CGrip& grip : m_grips)
        moved = graph.MoveBlockTo(grip.id, int64_t(x) - grip.dx, int64_t(y) - grip.dy) || moved;
    return moved;
}
