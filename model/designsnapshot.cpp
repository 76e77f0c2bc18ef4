#include "model/designsnapshot.h"

#include "model/archive.h"
#include "model/designgraph.h"

#include <utility>

CDesignSnapshot CDesignSnapshot::Take(CDesignGraph& design)
{
    CArchive archive = CArchive::ForStoring();
    design.Serialize(archive);
    return { std::make_shared<const std::string>(archive.TakeBytes()), design.Selection() };
}

bool CDesignSnapshot::SameDesign(const CDesignSnapshot& other) const
{
    if (bytes == other.bytes)
        return true;
    return bytes && other.bytes && *bytes == *other.bytes;
}

void CDesignSnapshot::ShareBytesWith(const CDesignSnapshot& other)
{
    if (bytes != other.bytes && SameDesign(other))
        bytes = other.bytes;
}

bool CDesignSnapshot::RestoreInto(CDesignGraph& design) const
{
    // Read into a fresh graph first: the snapshot came from our own writer,
    // but should it ever fail to read, the design on screen stays whole.
    CDesignGraph restored;
    restored.CopySettingsFrom(design);
    if (!bytes)
        return false;
    try {
        CArchive archive = CArchive::ForLoading(*bytes);
        restored.Serialize(archive);
    } catch (const CArchiveError&) {
        return false;
    }
    restored.RestoreSelection(selection);
    design = std::move(restored);
    return true;
}
