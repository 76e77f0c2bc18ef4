#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDesignGraph;

/// A design frozen for the edit history: what the project file would hold,
/// written by the file's own writer, plus the selection, which the file
/// does not hold. Restoring reads the bytes back as opening a file does,
/// so ids, text IDs, links, item IDs and the menu and screen counters come
/// back exactly. The bytes are shared, so consecutive steps of a history
/// can hold one copy of the design they meet at.
struct CDesignSnapshot {
    std::shared_ptr<const std::string> bytes;
    std::vector<int32_t> selection;

    static CDesignSnapshot Take(CDesignGraph& design);
    /// Takes over the other's copy of the bytes when they are equal.
    void ShareBytesWith(const CDesignSnapshot& other);
    /// Replaces the design's blocks, counters and selection. What belongs
    /// to the editing session rather than to the design (the copy buffer,
    /// the canvas settings not in the file) stays. Returns false, leaving
    /// the design untouched, if the bytes do not read back.
    bool RestoreInto(CDesignGraph& design) const;

    /// The same design, ignoring the selection.
    bool SameDesign(const CDesignSnapshot& other) const;
};
