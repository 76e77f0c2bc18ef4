#pragma once

#include "model/linkcurve.h"
#include "model/linkroute.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

/// The pictures of the links one paint drew, kept for the next: routing and
/// sampling a curve costs far more than drawing it. Each is kept with the
/// ends it was routed between, so a link whose source or target block moved,
/// resized or changed its outputs, or whose target changed, is routed again
/// when next drawn; a zoom does not change them (they are in canvas pixels).
/// Links no paint drew since the one before are dropped, and a new graph
/// (undo, redo, a file read) starts with none.
class CLinkPictureCache {
public:
    /// The picture of the link leaving output `slot` of block `blockId`
    /// between those ends; null when keeping it would exceed the budget (the
    /// caller then draws it uncached).
    const CLinkPicture* Get(int32_t blockId, int slot, const CLinkEnds& ends);
    /// Ends one paint: drops what it did not ask for.
    void EndPaint();
    void Clear();

    size_t Links() const { return m_entries.size(); }
    size_t KeptPoints() const { return m_points; }

private:
    struct Entry {
        CLinkEnds ends;
        CLinkPicture picture;
        uint32_t paint = 0;
    };
    std::unordered_map<uint64_t, Entry> m_entries;
    size_t m_points = 0;
    uint32_t m_paint = 1;
};

/// The picture a link's ends give: its route sampled as the canvas draws it.
CLinkPicture MakeLinkPicture(const CLinkEnds& ends);
