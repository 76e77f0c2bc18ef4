/*
 * Defines the display block: rows for variant, wiring, I2C address and idle timeout, how those
 * rows map to the block record on file, and its painting. The six classic rows go into the record,
 * while CompleteParameters rebuilds the two idle rows after loading from m_idleReturnSeconds,
 * which UpdateFromParams keeps in step with the Seconds row. DrawBlock paints the module picture
 * for the chosen variant with pin and address pills, or a module drawn from shapes when no picture
 * loads, and copies the variant into m_displayType on every paint.
 */
#include "model/graphicobject1602.h"

#include "model/blockdrawing.h"
#include "model/blocktypes.h"
#include "model/hardwaredrawing.h"
#include "model/shapes.h"

#include <QPainter>

#include <algorithm>

CGraphicObject1602::CGraphicObject1602()
{
    m_iconName = "1602";
    m_name = "16x2 Display";
    SetDefaultSize(190, 85);
    m_category = BlockCategory::Hardware;
    m_flowKind = FlowKind::None;
}

void CGraphicObject1602::BuildParameters()
{
    m_params.Clear();
    // Rows 0 to 7 are added in the order of the DisplayParam indexes; each drop-down starts at 0,
    // meaning 16x2, UNO wiring and 0x27.
    m_params.AddEntry("LCD Configuration", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry("16x2 LCD with I2C backpack|20x4 LCD with I2C backpack", 0, 0, 2, ParamKind::DropDown);
    m_params.AddEntry("I2C Pin Wiring", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry("UNO (SDA: A4, SCL: A5)|Mega (SDA: 20, SCL: 21)", 0, 0, 2, ParamKind::DropDown);
    m_params.AddEntry("I2C Address", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry("0x27 (PCF8574T controller)|0x3F (PCF8574AT controller)", 0, 0, 2, ParamKind::DropDown);
    m_params.AddEntry("Idle: back to start-up after (s, 0 = off)", 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry("Seconds", m_idleReturnSeconds, 0, DisplayParam::MaxIdleSeconds, ParamKind::Integer);
    m_faceVariant = 0;
}

void CGraphicObject1602::UpdateFromParams()
{
    // Skipped when the idle rows are absent; the value is clamped, so 5000 becomes 3600 and -3
    // becomes 0.
    if (m_params.GetCount() > DisplayParam::IdleSeconds)
        m_idleReturnSeconds = std::clamp(
            TruncToInt(m_params.GetValue(DisplayParam::IdleSeconds)), 0, DisplayParam::MaxIdleSeconds);
}

int CGraphicObject1602::StoredParamCount() const
{
    const auto& entries = m_params.Entries();
    // The list counts as extended only with exactly eight rows whose last two are the idle caption
    // and the integer row; then just the six classic rows belong to the record, and a list of any
    // other shape is stored whole.
    const bool ours = int(entries.size()) == DisplayParam::IdleSeconds + 1
        && entries[DisplayParam::IdleCaption].kind == ParamKind::Caption
        && entries[DisplayParam::IdleSeconds].kind == ParamKind::Integer;
    return ours ? DisplayParam::ClassicCount : int(entries.size());
}

void CGraphicObject1602::CompleteParameters()
{
    auto& entries = m_params.Entries();
    // A record read with only the six classic rows gets the two idle rows appended first, so row 7
    // exists before its value is written.
    if (int(entries.size()) == DisplayParam::ClassicCount) {
        m_params.AddEntry("Idle: back to start-up after (s, 0 = off)", 0, 0, 1, ParamKind::Caption);
        m_params.AddEntry("Seconds", 0, 0, DisplayParam::MaxIdleSeconds, ParamKind::Integer);
    }
    // Once the list has the extended shape, the Seconds row shows the timeout read after the
    // trailer; any other shape is left untouched.
    if (StoredParamCount() == DisplayParam::ClassicCount)
        entries[DisplayParam::IdleSeconds].value = m_idleReturnSeconds;
}

void CGraphicObject1602::ReadDisplayType()
{
    m_displayType = TruncToInt(m_params.GetValue(DisplayParam::Variant));
}

namespace {

/// One side of a one-pixel frame in two colours, light on the top and left,
/// dark on the bottom and right, as a panel edge catches the light.
void DrawEdge(QPainter& painter, const CRect& r, QColor topLeft, QColor bottomRight)
{
    // The light lines stop one pixel short and the dark lines run full length at right - 1 and
    // bottom - 1, so the dark colour owns the top-right, bottom-right and bottom-left corner
    // pixels.
    painter.fillRect(QRect(r.left, r.top, r.Width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left, r.top, 1, r.Height() - 1), topLeft);
    painter.fillRect(QRect(r.right - 1, r.top, 1, r.Height()), bottomRight);
    painter.fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), bottomRight);
}

void DrawDisc(QPainter& painter, int x, int y, int radius, QColor colour)
{
    Shapes::DrawDot(painter, { x, y }, radius, colour, colour);
}

/// A display module drawn from shapes, for when its picture is missing.
void DrawSubstituteModule(QPainter& painter, const CRect& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(BlockDrawing::FillRect(rect), QColor(65, 131, 99));
    // Nested insets: the bezel sits 9 px in from the sides and 12 from top and bottom, the glass 8
    // and 11 px inside that; a 190x85 block gives a 172x61 bezel and 156x39 glass.
    const CRect bezel { rect.left + 9, rect.top + 12, rect.right - 9, rect.bottom - 12 };
    painter.fillRect(BlockDrawing::FillRect(bezel), QColor(15, 22, 32));
    DrawEdge(painter, bezel, QColor(80, 88, 97), Qt::black);
    const CRect glass { bezel.left + 8, bezel.top + 11, bezel.right - 8, bezel.bottom - 11 };
    painter.fillRect(BlockDrawing::FillRect(glass), QColor(161, 230, 54));
    DrawEdge(painter, glass, QColor(67, 96, 43), QColor(110, 131, 86));
    const CRect holes { rect.left + 6, rect.top + 6, rect.right - 6, rect.bottom - 6 };
    for (const CPoint corner : { CPoint { holes.left, holes.top }, CPoint { holes.right, holes.top },
             CPoint { holes.left, holes.bottom }, CPoint { holes.right, holes.bottom } }) {
        DrawDisc(painter, corner.x, corner.y, 5, QColor(164, 143, 123));
        DrawDisc(painter, corner.x, corner.y, 4, QColor(37, 37, 38));
    }
    const int middle = (rect.top + rect.bottom) / 2;
    painter.fillRect(QRect(rect.right - 8, middle - 12, 8, 24), QColor(225, 224, 226));
    painter.restore();
}

} // namespace

void CGraphicObject1602::DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY)
{
    using namespace BlockDrawing;
    const int variant = TruncToInt(m_params.GetValue(DisplayParam::Variant));
    m_sizeChanged = 0;
    m_displayType = variant;
    // The picture is reloaded when missing or loaded for another variant; only variant 1 picks the
    // 20x4 picture, and a picture that never loads is retried on every paint.
    if (m_face.IsEmpty() || m_faceVariant != variant) {
        m_faceVariant = variant;
        HardwareDrawing::ReloadFace(*this, m_face, variant == 1 ? "2004img" : "1602img");
    }
    // Without a picture the substitute fills the block's rectangle and no pills are drawn.
    if (m_face.IsEmpty()) {
        DrawSubstituteModule(painter, PixelRect(canvasW, canvasH, originX, originY));
        return;
    }
    const CRect rect = HardwareDrawing::DrawFace(painter, *this, m_face, canvasW, canvasH, originX, originY);
    const int centre = HardwareDrawing::CentreOf(rect);
    const int half = rect.Width() / 2;
    // Mega wiring labels the bus pins 20 and 21 in purple, UNO wiring A4 and A5 in blue; GND, VCC
    // and the two bus pins stack down the left side 20 px apart.
    const bool mega = TruncToInt(m_params.GetValue(DisplayParam::Wiring)) == 1;
    const QColor busFill = mega ? QColor(178, 103, 166) : QColor(103, 139, 178);
    // Any address value above 0 shows 0x3F, in a pill just below the face.
    DrawPillAt(painter, m_params.GetValue(DisplayParam::Address) > 0 ? "0x3F" : "0x27", centre + half - 12,
        rect.bottom + 2, QColor(204, 180, 38), QColor(64, 64, 64));
    DrawPillAt(painter, "GND", centre - half - 15, rect.top + 10, QColor(200, 200, 200), QColor(32, 32, 32));
    DrawPillAt(painter, "VCC", centre - half - 15, rect.top + 30, QColor(178, 103, 103), Qt::white);
    DrawPillAt(painter, mega ? "20" : "A4", centre - half - 12, rect.top + 50, busFill, Qt::white);
    DrawPillAt(painter, mega ? "21" : "A5", centre - half - 12, rect.top + 70, busFill, Qt::white);
}
