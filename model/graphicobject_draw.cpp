/*
 * Base painting shared by the block classes: a white body, connector dots with labels placed by
 * side, an icon fitted into the block, the selection halo and the selection frame. Subclasses call
 * these helpers from their own DrawBlock.
 */
#include "model/graphicobject.h"

#include "model/blockdrawing.h"
#include "model/cp1252.h"
#include "model/shapes.h"

#include <QPainter>

using namespace BlockDrawing;

void CGraphicObject::DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY)
{
    painter.fillRect(FillRect(PixelRect(canvasW, canvasH, originX, originY)), Qt::white);
}

void CGraphicObject::DrawConnectors(QPainter& painter, const CRect& rect)
{
    for (const CConnector& connector : m_connectors)
        DrawConnector(painter, connector, rect);
}

void CGraphicObject::DrawConnector(QPainter& painter, const CConnector& connector, const CRect& rect) const
{
    // Hidden connectors and every kind up to Input are skipped, so inputs never get a dot or
    // label.
    if (connector.hidden || connector.kind <= ConnectorKind::Input)
        return;
    const CPoint anchor = PointsOf(connector, rect).anchor;
    Shapes::DrawDot(painter, anchor, 5, LinkColour(connector.kind), QColor(32, 32, 32));

    if (!connector.label.empty()) {
        const QFont& font = SmallFont();
        const int boxWidth = TextWidth(connector.label, font) + 10;
        CRect box { anchor.x - boxWidth / 2, anchor.y - 6, 0, anchor.y + 6 };
        box.right = box.left + boxWidth;
        int dx = 0;
        int dy = 0;
        // Exact comparisons pick the side: right-edge labels move right past the halo margin,
        // left-edge ones end at the margin, bottom and top ones shift 16 right and 8 down or up; a
        // connector anywhere else keeps its label centred on the dot.
        if (connector.posX == 1.0) {
            dx = m_margin + 13;
            dy = -11;
        } else if (connector.posX == 0.0) {
            dx = -(m_margin + boxWidth / 2);
            dy = -11;
        } else if (connector.posY == 1.0) {
            dx = 16;
            dy = 8;
        } else if (connector.posY == 0.0) {
            dx = 16;
            dy = -8;
        }
        box = { box.left + dx, box.top + dy, box.right + dx, box.bottom + dy };
        DrawCentred(painter, connector.label, box, font, QColor(128, 128, 128));
    }
}

void CGraphicObject::DrawIcon(QPainter& painter, const CRect& rect)
{
    // A failed load clears m_iconName, so later paints skip the lookup and draw no icon.
    if (m_icon.IsEmpty() && !m_iconName.empty()) {
        if (!m_icon.LoadFile(ModulePicturePath(m_iconName)))
            m_iconName.clear();
    }
    if (m_icon.IsEmpty())
        return;
    const CRect inner { rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4 };
    int height = inner.Height();
    // Height first, keeping the aspect ratio; if the result is wider than the inner width less 3,
    // the width is fitted instead and the icon centred vertically. An 80x50 block with a 100x50
    // picture has a 72x42 inner box, 84 exceeds 69, so the icon is drawn 69x34 with 4 px above it.
    int width = height * m_icon.Width() / m_icon.Height();
    int top = inner.top;
    if (width > inner.Width() - 3) {
        width = inner.Width() - 3;
        height = width * m_icon.Height() / m_icon.Width();
        top = inner.top + (inner.Height() - height) / 2;
    }
    const int left = inner.left + (inner.Width() - width) / 2;
    m_icon.Draw(painter, left, top, width, height);
}

void CGraphicObject::DrawHalo(
    QPainter& painter, int canvasW, int canvasH, int originX, int originY, QColor colour) const
{
    const CRect rect = PixelRect(canvasW, canvasH, originX, originY);
    // The halo grows by m_margin on every side, so a block with margin 0 gets a halo the size of
    // its own rectangle.
    const CRect halo { rect.left - m_margin, rect.top - m_margin, rect.right + m_margin, rect.bottom + m_margin };
    Shapes::DrawRoundedBox(painter, halo, colour.isValid() ? colour : BlockDrawing::SelectionColour(),
        colour.isValid() ? colour : BlockDrawing::SelectionOutlineColour());
}

void CGraphicObject::DrawSelectionFrame(
    QPainter& painter, int canvasW, int canvasH, int originX, int originY, QColor colour) const
{
    const CRect rect = PixelRect(canvasW, canvasH, originX, originY);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    // Two pixels wide, so the frame reads at a glance and when zoomed out.
    painter.drawRect(OutlineRect({ rect.left - 2, rect.top - 2, rect.right + 2, rect.bottom + 2 }));
    painter.drawRect(OutlineRect({ rect.left - 3, rect.top - 3, rect.right + 3, rect.bottom + 3 }));
    painter.restore();
}
