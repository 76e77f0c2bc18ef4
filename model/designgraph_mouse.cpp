/*
 * Turns canvas presses, double-clicks, drags and arrow keys into selection changes and block
 * moves. Block positions are stored as fractions of the canvas size, so every entry point converts
 * canvas pixels to fractions and compares results in truncated pixels. OpenAt reuses SelectAt, and
 * both MoveBlockTo and NudgeSelection end by keeping each block on the canvas.
 */
#include "model/designgraph.h"

#include <cmath>
#include <cstdlib>

namespace {

/// The block rectangle test of BlockAtPoint, in canvas fractions.
bool Contains(const CGraphicObject& block, double fx, double fy)
{
    // Edges are inclusive, so a point on a block's border hits it.
    return fx >= block.m_x && fx <= block.m_x + block.m_width && fy >= block.m_y && fy <= block.m_y + block.m_height;
}

} // namespace

CPressResult CDesignGraph::SelectAt(int x, int y, bool shift)
{
    const int previousFirst = FirstSelected();

    bool keep = false;
    CPressResult result;
    // Without Shift and with at most one block selected, the press starts from an empty selection.
    // With several selected, the selection is kept until it is known whether the press lands on
    // one of them.
    if (!shift && m_selection.size() < 2) {
        m_selection.clear();
        result.repaint = true;
    } else if (!shift) {
        keep = true;
    }

    const double fx = double(x) / m_canvasWidth;
    const double fy = double(y) / m_canvasHeight;
    // The list runs in reverse because later blocks are drawn on top, so the topmost block under
    // the pointer wins.
    for (auto it = m_blocks.rbegin(); it != m_blocks.rend(); ++it) {
        CGraphicObject& block = **it;
        if (!Contains(block, fx, fy))
            continue;
        result.repaint = true;
        result.blockId = block.m_id;
        // A press on one of several selected blocks grabs them all.
        if (keep && IsSelected(block.m_id))
            return result;
        if (keep)
            m_selection.clear();
        // With Shift, pressing an already selected block removes it. Otherwise the selection was
        // emptied, so the block is added.
        ToggleSelection(block.m_id);
        // With block 3 selected, a plain press on block 7 gives true; pressing block 3 again gives
        // false.
        result.freshSelection = FirstSelected() != previousFirst && !shift;
        return result;
    }
    // With Shift held, a press on empty canvas leaves the selection alone and asks for no repaint.
    if (keep) {
        m_selection.clear();
        result.repaint = true;
    }
    return result;
}

bool CDesignGraph::MoveBlockTo(int id, int64_t x, int64_t y)
{
    CGraphicObject* block = FindBlock(id);
    if (!block)
        return false;
    const int64_t oldX = TruncToInt(block->m_x * m_canvasWidth);
    const int64_t oldY = TruncToInt(block->m_y * m_canvasHeight);
    block->m_x = double(x) / m_canvasWidth;
    block->m_y = double(y) / m_canvasHeight;
    block->ClampToCanvas(m_canvasWidth, m_canvasHeight);
    // Pixels are compared, not fractions, so a move that stays within the same drawn pixel reports
    // false.
    return TruncToInt(block->m_x * m_canvasWidth) != oldX || TruncToInt(block->m_y * m_canvasHeight) != oldY;
}

COpenResult CDesignGraph::OpenAt(int x, int y, bool shift)
{
    COpenResult result;
    result.selectionChanged = SelectAt(x, y, shift).repaint;
    if (result.selectionChanged && m_selection.size() == 1)
        if (const CGraphicObject* block = FindBlock(m_selection.front()))
            result.editor = { block->m_id, block->Editor() };
    return result;
}

namespace {

/// Moves a canvas fraction by whole pixels. Adding pixels / size alone can
/// land a hair below the next pixel boundary (5/1920 + 1/1920 draws at 5),
/// so the block would not move at all; settle on the nearest fraction that
/// draws where the step says.
double StepByPixels(double fraction, int pixels, int size)
{
    // For 5/1920 plus one pixel, 1920 times the sum may truncate to 5. The target is 6, so 6/1920
    // is taken and raised by up to four representable steps until it truncates to 6.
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
        // Each block is clamped on its own, so a group pushed against an edge can lose its
        // spacing.
        block->ClampToCanvas(m_canvasWidth, m_canvasHeight);
    }
}
