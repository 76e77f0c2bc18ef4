#include "model/designgraph.h"

#include <cmath>
#include <cstdlib>

namespace {

/// The block rectangle test of BlockAtPoint, in canvas fractions.
bool Contains(const CGraphicObject& block, double fx, double fy)
{
    return fx >= block.m_x && fx <= block.m_x + block.m_width && fy >= block.m_y && fy <= block.m_y + block.m_height;
}

} // namespace

bool CDesignGraph::SelectAt(int x, int y, bool shift)
{
    m_dragThreshold = false;
    const int previousFirst = FirstSelected();

    bool keep = false;
    bool result = false;
    if (!shift && m_selection.size() < 2) {
        m_selection.clear();
        result = true;
    } else if (!shift) {
        keep = true;
    }

    const double fx = double(x) / m_canvasWidth;
    const double fy = double(y) / m_canvasHeight;
    for (auto it = m_blocks.rbegin(); it != m_blocks.rend(); ++it) {
        CGraphicObject& block = **it;
        if (!Contains(block, fx, fy))
            continue;
        m_dragging = true;
        if (keep) {
            if (IsSelected(block.m_id)) {
                // The whole group moves; each block keeps its own offset.
                for (int32_t id : m_selection) {
                    if (CGraphicObject* selected = FindBlock(id)) {
                        selected->m_dragDx = TruncToInt(x - selected->m_x * m_canvasWidth);
                        selected->m_dragDy = TruncToInt(y - selected->m_y * m_canvasHeight);
                    }
                }
                return true;
            }
            m_selection.clear();
        }
        ToggleSelection(block.m_id);
        m_pressX = x;
        m_pressY = y;
        if (FirstSelected() != previousFirst && !shift)
            m_dragThreshold = true;
        m_grabDx = TruncToInt(x - block.m_x * m_canvasWidth);
        m_grabDy = TruncToInt(y - block.m_y * m_canvasHeight);
        return true;
    }
    if (keep) {
        m_selection.clear();
        return true;
    }
    return result;
}

bool CDesignGraph::DragTo(int x, int y, bool shift)
{
    if (!m_dragging || shift)
        return false;
    if (m_selection.size() == 1) {
        CGraphicObject* block = FindBlock(m_selection.front());
        if (!block)
            return false;
        // A fresh press must leave a small dead zone first, so a click that
        // trembles does not move the block it selects.
        if (m_dragThreshold && (std::abs(int64_t(x) - m_pressX) < 2 || std::abs(int64_t(y) - m_pressY) < 2))
            return false;
        const int64_t oldX = TruncToInt(block->m_x * m_canvasWidth);
        const int64_t oldY = TruncToInt(block->m_y * m_canvasHeight);
        const int64_t newX = int64_t(x) - m_grabDx;
        const int64_t newY = int64_t(y) - m_grabDy;
        block->m_x = double(newX) / m_canvasWidth;
        block->m_y = double(newY) / m_canvasHeight;
        block->ClampToCanvas(m_canvasWidth, m_canvasHeight);
        return newX != oldX || newY != oldY;
    }
    if (m_selection.size() >= 2) {
        for (int32_t id : m_selection) {
            if (CGraphicObject* block = FindBlock(id)) {
                block->m_x = double(int64_t(x) - block->m_dragDx) / m_canvasWidth;
                block->m_y = double(int64_t(y) - block->m_dragDy) / m_canvasHeight;
                block->ClampToCanvas(m_canvasWidth, m_canvasHeight);
            }
        }
        return true;
    }
    return false;
}

bool CDesignGraph::OpenAt(int x, int y, bool shift)
{
    const bool changed = SelectAt(x, y, shift);
    if (changed && m_selection.size() == 1)
        if (CGraphicObject* block = FindBlock(m_selection.front()))
            block->OpenEditor();
    m_dragging = false;
    return changed;
}

namespace {

/// Moves a canvas fraction by whole pixels. Adding pixels / size alone can
/// land a hair below the next pixel boundary (5/1920 + 1/1920 draws at 5),
/// so the block would not move at all; settle on the nearest fraction that
/// draws where the step says.
double StepByPixels(double fraction, int pixels, int size)
{
    const double stepped = fraction + double(pixels) / size;
    const int64_t target = int64_t(TruncToInt(size * fraction)) + pixels;
    if (TruncToInt(size * stepped) == target)
        return stepped;
    double settled = double(target) / size;
    for (int i = 0; i < 4 && TruncToInt(size * settled) < target; ++i)
        settled = std::nextafter(settled, 2.0);
    return settled;
}

} // namespace

void CDesignGraph::NudgeSelection(NudgeKey key, bool shift)
{
    const int pixels = shift ? 10 : 1;
    for (int32_t id : m_selection) {
        CGraphicObject* block = FindBlock(id);
        if (!block)
            continue;
        switch (key) {
        case NudgeKey::Left: block->m_x = StepByPixels(block->m_x, -pixels, m_canvasWidth); break;
        case NudgeKey::Right: block->m_x = StepByPixels(block->m_x, pixels, m_canvasWidth); break;
        case NudgeKey::Up: block->m_y = StepByPixels(block->m_y, -pixels, m_canvasHeight); break;
        case NudgeKey::Down: block->m_y = StepByPixels(block->m_y, pixels, m_canvasHeight); break;
        case NudgeKey::Other: break;
        }
        block->ClampToCanvas(m_canvasWidth, m_canvasHeight);
    }
}
