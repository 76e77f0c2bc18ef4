#include "model/designgraph.h"

#include "model/blockdrawing.h"
#include "model/designlimits.h"
#include "model/linkcurve.h"
#include "model/linkroute.h"

#include <QPainter>

using namespace BlockDrawing;

namespace {

/// How far beyond its rectangle a block draws: connector labels, the halo,
/// the error labels.
constexpr int kDrawingReach = 64;

/// The part of the device the painter can reach, in the painter's own
/// coordinates (the canvas view scrolls and zooms through its transform).
QRect VisibleArea(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    const QRect deviceArea(0, 0, device ? device->width() : 0, device ? device->height() : 0);
    QRect area = painter.combinedTransform().inverted().mapRect(deviceArea);
    if (painter.hasClipping())
        area &= painter.clipBoundingRect().toAlignedRect();
    return area;
}

size_t KeptPictureBytes(const std::vector<std::unique_ptr<CGraphicObject>>& blocks)
{
    size_t bytes = 0;
    for (const auto& block : blocks)
        bytes += block->CachedPictureBytes();
    return bytes;
}

} // namespace

void CDesignGraph::FillBackground(QPainter& painter, int width, int height, int x, int y) const
{
    // The colour is stored as the file keeps it: 0x00BBGGRR.
    const QColor colour(int(m_background & 0xFF), int((m_background >> 8) & 0xFF), int((m_background >> 16) & 0xFF));
    painter.fillRect(QRect(x, y, width, height), colour);
}

bool CDesignGraph::Draw(QPainter& painter, int canvasW, int canvasH, int originX, int originY,
    CPictureRendering* rendering, const CViewMarks& marks)
{
    const QColor liveHalo(40, 200, 90);
    const bool liveSelected = m_selection.size() == 1 && m_selection.front() == marks.liveId;
    if (const CGraphicObject* live = marks.liveId != 0 ? FindBlock(marks.liveId) : nullptr; live && !liveSelected)
        live->DrawHalo(painter, canvasW, canvasH, originX, originY, liveHalo);
    if (m_selection.size() == 1) {
        if (const CGraphicObject* selected = FindBlock(m_selection.front())) {
            QColor halo;
            if (selected->m_id == marks.problemId) {
                halo = QColor(255, 0, 0);
            } else if (liveSelected) {
                halo = liveHalo;
            }
            selected->DrawHalo(painter, canvasW, canvasH, originX, originY, halo);
        }
    }

    // A block out of view is not drawn: a design may hold thousands, and a
    // preview costs far more to render than to skip. Its size and outputs are
    // those stored, and the paint that brings it into view draws it.
    const QRect view = VisibleArea(painter).adjusted(-kDrawingReach, -kDrawingReach, kDrawingReach, kDrawingReach);
    auto inView = [&](const CGraphicObject& block) {
        return view.intersects(OutlineRect(block.PixelRect(canvasW, canvasH, originX, originY)));
    };
    // Over the budget, blocks out of view give up their pictures first; what
    // still does not fit is rendered, painted and dropped again.
    if (KeptPictureBytes(m_blocks) > DesignLimits::kMaxKeptPictureBytes)
        for (const auto& block : m_blocks)
            if (!inView(*block))
                block->ReleaseCachedPicture();
    size_t keptBytes = 0;
    bool sizeChanged = false;
    for (const auto& block : m_blocks) {
        if (!inView(*block))
            continue;
        const bool renders = block->PictureNeedsRendering();
        if (rendering && rendering->limitBytes > 0 && renders && rendering->renderedBytes >= rendering->limitBytes) {
            block->DrawPlaceholder(painter, canvasW, canvasH, originX, originY);
            // Another paint renders more only while they can be kept.
            rendering->pending = rendering->pending || keptBytes < DesignLimits::kMaxKeptPictureBytes;
        } else {
            block->DrawBlock(painter, canvasW, canvasH, originX, originY);
            if (rendering && renders)
                rendering->renderedBytes += block->CachedPictureBytes();
        }
        const size_t bytes = block->CachedPictureBytes();
        if (keptBytes + bytes > DesignLimits::kMaxKeptPictureBytes)
            block->ReleaseCachedPicture();
        else
            keptBytes += bytes;
        if (block->m_sizeChanged) {
            block->m_sizeChanged = 0;
            sizeChanged = true;
        }
        const CRect rect = block->PixelRect(canvasW, canvasH, originX, originY);
        if (block->m_errorMark == 1)
            DrawLabel(painter, "Error: Identical ID", rect, QColor(255, 0, 0), Qt::white);
        else if (block->m_errorMark == 2)
            DrawLabel(painter, "Error: Identical Function Name",
                { rect.left, rect.top + 10, rect.right, rect.bottom + 10 }, QColor(255, 0, 0), Qt::white);
    }

    // Links are kept routed between paints; the ends each was routed between
    // are worked out anew (cheap) and a link whose ends moved is routed again.
    for (const auto& block : m_blocks) {
        const CRect rect = block->PixelRect(canvasW, canvasH, originX, originY);
        int slot = 0;
        auto drawLink = [&](const CConnector& connector) {
            const int thisSlot = slot++;
            if (connector.hidden || connector.kind < ConnectorKind::Input || connector.target == 0)
                return;
            const CGraphicObject* target = FindBlock(connector.target);
            if (!target || !target->HasInput())
                return;
            const CLinkEnds ends = LinkEndsOf(connector, rect, *target, canvasW, canvasH, originX, originY);
            if (const CLinkPicture* kept = m_linkPictures.Get(block->m_id, thisSlot, ends))
                kept->DrawRasterised(painter, LinkColour(connector.kind));
            else
                MakeLinkPicture(ends).Draw(painter, LinkColour(connector.kind));
        };
        for (const CConnector& connector : block->m_connectors)
            drawLink(connector);
        for (const CMenuItemEntry& item : block->m_items)
            drawLink(item.connector);
    }
    m_linkPictures.EndPaint();

    if (m_selection.size() >= 2) {
        int position = 0;
        for (int32_t id : m_selection) {
            const CGraphicObject* block = FindBlock(id);
            if (!block)
                continue;
            ++position;
            const CRect rect = block->PixelRect(canvasW, canvasH, originX, originY);
            painter.setPen(SelectionOutlineColour());
            painter.drawText(QRect(rect.left - 10, rect.top, rect.Width(), rect.Height()),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, QString::number(position));
            painter.setPen(Qt::white);
            block->DrawSelectionFrame(painter, canvasW, canvasH, originX, originY, SelectionOutlineColour());
        }
    }
    return sizeChanged;
}

CLinkEnds CDesignGraph::LinkEndsOf(const CConnector& connector, const CRect& sourceRect, const CGraphicObject& target,
    int canvasW, int canvasH, int originX, int originY) const
{
    const CConnectorPoints source = CGraphicObject::PointsOf(connector, sourceRect);
    const CConnectorPoints input
        = target.NearestInput(source.anchor.x, source.anchor.y, target.PixelRect(canvasW, canvasH, originX, originY));
    // A point with a zero coordinate is the "no such point" answer.
    auto present = [](CPoint p) { return p.x != 0 && p.y != 0; };
    return { source, present(source.outer), sourceRect, input, present(input.outer) };
}

void CDesignGraph::DrawLink(QPainter& painter, const CConnector& connector, const CRect& sourceRect, int canvasW,
    int canvasH, int originX, int originY) const
{
    if (connector.hidden || connector.kind < ConnectorKind::Input || connector.target == 0)
        return;
    const CGraphicObject* target = FindBlock(connector.target);
    if (!target || !target->HasInput())
        return;
    MakeLinkPicture(LinkEndsOf(connector, sourceRect, *target, canvasW, canvasH, originX, originY))
        .Draw(painter, LinkColour(connector.kind));
}
