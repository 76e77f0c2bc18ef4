#pragma once

#include "model/designgraph.h"

#include <cstdint>
#include <vector>

/// A press-and-drag that moves blocks: where the pointer grabbed each of
/// them, and the small dead zone a fresh press waits for. It is the state of
/// a gesture, so it lives with the view that owns the gesture; the design
/// only sees its blocks move.
class CBlockDrag {
public:
    CBlockDrag() = default;
    /// Starts where a press landed (CDesignGraph::SelectAt at x, y): grabs
    /// every selected block when the press hit a block, none otherwise.
    CBlockDrag(const CDesignGraph& graph, const CPressResult& press, int x, int y);

    /// Whether the press grabbed anything to move.
    bool Active() const { return !m_grips.empty(); }
    /// Moves the grabbed blocks so the pointer at (x, y) keeps its grip on
    /// each; with Shift nothing moves. Returns whether anything moved.
    bool MoveTo(CDesignGraph& graph, int x, int y, bool shift) const;

private:
    /// A block and where the pointer holds it, from its top-left corner.
    struct CGrip {
        int32_t id = 0;
        int32_t dx = 0;
        int32_t dy = 0;
    };

    std::vector<CGrip> m_grips;
    /// A fresh press on a single block waits for the pointer to leave a
    /// 2-pixel dead zone around it.
    bool m_threshold = false;
    int32_t m_pressX = 0;
    int32_t m_pressY = 0;
};
