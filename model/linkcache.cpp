/*
 * Keeps one rasterised link picture per block output from paint to paint, keyed by block id and
 * slot, and counts the points all kept pictures hold against a budget. Get rebuilds an entry whose
 * ends differ and stamps it with the current paint number. EndPaint then drops every entry with an
 * older stamp and advances the number, so a paint calls Get for each link it draws and EndPaint
 * once at its end.
 */
#include "model/linkcache.h"

#include "model/designlimits.h"
#include "model/paintcache.h"

namespace {

bool SameEnds(const CLinkEnds& a, const CLinkEnds& b)
{
    return a.from == b.from && a.fromHasOuter == b.fromHasOuter && a.sourceRect == b.sourceRect && a.to == b.to
        && a.toHasOuter == b.toHasOuter;
}

size_t PointsOf(const CLinkPicture& picture)
{
    return size_t(picture.line.size() + picture.head.size()) + picture.pixels.size();
}

CLinkPicture MakeKeptPicture(const CLinkEnds& ends)
{
    CLinkPicture picture = MakeLinkPicture(ends);
    picture.Rasterise();
    return picture;
}

} // namespace

CLinkPicture MakeLinkPicture(const CLinkEnds& ends)
{
    CLinkCurve curve;
    for (const CPoint point : LinkRoute(ends))
        curve.AddPoint(point.x, point.y);
    curve.Compute(100);
    return curve.Picture(true);
}

const CLinkPicture* CLinkPictureCache::Get(int32_t blockId, int slot, const CLinkEnds& ends)
{
    if (!PaintCache::Enabled())
        return nullptr;
    // The block id fills the high 32 bits and the slot the low 32 bits, so block 3, slot 1 gives
    // 0x0000000300000001.
    const uint64_t key = (uint64_t(uint32_t(blockId)) << 32) | uint32_t(slot);
    auto it = m_entries.find(key);
    if (it != m_entries.end()) {
        Entry& entry = it->second;
        if (!SameEnds(entry.ends, ends)) {
            m_points -= PointsOf(entry.picture);
            entry.ends = ends;
            entry.picture = MakeKeptPicture(ends);
            m_points += PointsOf(entry.picture);
        }
        // The stamp marks the link as drawn this paint, so the next EndPaint keeps it.
        entry.paint = m_paint;
        return &entry.picture;
    }
    // The budget is checked only before adding a link, so the total may pass it by one picture,
    // and links already kept are still rebuilt.
    if (m_points >= DesignLimits::kMaxKeptLinkPoints)
        return nullptr;
    Entry entry { ends, MakeKeptPicture(ends), m_paint };
    m_points += PointsOf(entry.picture);
    return &m_entries.emplace(key, std::move(entry)).first->second.picture;
}

void CLinkPictureCache::EndPaint()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.paint != m_paint) {
            m_points -= PointsOf(it->second.picture);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    ++m_paint;
}

void CLinkPictureCache::Clear()
{
    m_entries.clear();
    m_points = 0;
}
