/*
 * Draws a QScrollBar and handles its mouse input itself. ThumbSpan turns the range, page step and
 * slider position into pixels, PartRect and PartAt map those pixels to arrows, page areas and
 * thumb, and the mouse handlers turn presses into QAbstractSlider actions or thumb drags.
 * m_pressed holds the part pressed until release, and m_hover the part under a free pointer. Held
 * arrows and page areas repeat through QAbstractSlider's repeat action, which both release and
 * hide stop.
 */
#include "darkkit/blackscrollbar.h"

#include "darkkit/darkpalette.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Floor for the thumb's length in pixels; ThumbSpan lowers it to the track's length when the track
// is shorter.
constexpr int kMinThumbLength = 8;
/// How long a held arrow or page area waits before it repeats, and then how often.
constexpr int kRepeatDelayMs = 300;
constexpr int kRepeatIntervalMs = 50;

} // namespace

CBlackScrollBar::CBlackScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    setMouseTracking(true);
}

int CBlackScrollBar::Length() const
{
    return orientation() == Qt::Horizontal ? width() : height();
}

int CBlackScrollBar::Thickness() const
{
    return orientation() == Qt::Horizontal ? height() : width();
}

int CBlackScrollBar::ArrowLength() const
{
    // Arrows are as long as the bar is thick, but each gets at most half the length. A bar 16
    // thick and 20 long gets two 10-pixel arrows and no track.
    return qMin(Thickness(), Length() / 2);
}

std::pair<int, int> CBlackScrollBar::ThumbSpan() const
{
    // Thumb length is the track times the visible share pageStep/(range+pageStep). Example: a
    // vertical bar 200 tall and 16 wide with range 0..100 and page step 50 gives arrow 16, track
    // 168, total 150 and length 56. Travel is then 112, so at value 50 the thumb starts at
    // 16+56=72.
    const int arrow = ArrowLength();
    const int track = Length() - 2 * arrow;
    // Length 0 means no thumb, and PartRect then gives no thumb and no page areas either.
    if (track <= 0 || maximum() <= minimum())
        return { arrow, 0 };
    // The products are formed in 64 bits so a large range times a pixel count cannot overflow int.
    const qint64 range = qint64(maximum()) - minimum();
    const qint64 total = range + pageStep();
    int length = total > 0 ? int(qint64(track) * pageStep() / total) : track;
    length = qBound(qMin(kMinThumbLength, track), length, track);
    const int travel = track - length;
    const int offset = int(qint64(travel) * (sliderPosition() - minimum()) / range);
    return { arrow + offset, length };
}

QRect CBlackScrollBar::SpanRect(int start, int length) const
{
    if (orientation() == Qt::Horizontal)
        return QRect(start, 0, length, height());
    return QRect(0, start, width(), length);
}

QRect CBlackScrollBar::PartRect(Part part) const
{
    const int arrow = ArrowLength();
    const auto [thumbStart, thumbLength] = ThumbSpan();
    switch (part) {
    case SubArrow: return SpanRect(0, arrow);
    case AddArrow: return SpanRect(Length() - arrow, arrow);
    case Thumb: return thumbLength > 0 ? SpanRect(thumbStart, thumbLength) : QRect();
    // Page areas are the parts of the track on either side of the thumb.
    case SubPage: return thumbLength > 0 ? SpanRect(arrow, thumbStart - arrow) : QRect();
    case AddPage:
        return thumbLength > 0 ? SpanRect(thumbStart + thumbLength, Length() - arrow - thumbStart - thumbLength)
                               : QRect();
    case NoPart: break;
    }
    return QRect();
}

CBlackScrollBar::Part CBlackScrollBar::PartAt(const QPoint& pos) const
{
    for (Part part : { SubArrow, AddArrow, Thumb, SubPage, AddPage }) {
        if (PartRect(part).contains(pos))
            return part;
    }
    // Covers the track when there is no thumb, and the middle pixel left between the arrows of an
    // odd-length bar with no track.
    return NoPart;
}

int CBlackScrollBar::ValueAt(int thumbStart) const
{
    // Maps a thumb start in pixels back to a value, clamped to the travel and rounded to nearest.
    // In the ThumbSpan example, start 72 gives offset 56 and (100*56+56)/112 = 50.
    const int arrow = ArrowLength();
    const int thumbLength = ThumbSpan().second;
    const int travel = Length() - 2 * arrow - thumbLength;
    // The thumb fills the track, so there is no position to choose.
    if (travel <= 0)
        return minimum();
    const qint64 range = qint64(maximum()) - minimum();
    const int offset = qBound(0, thumbStart - arrow, travel);
    return minimum() + int((range * offset + travel / 2) / travel);
}

QAbstractSlider::SliderAction CBlackScrollBar::ActionOf(Part part)
{
    switch (part) {
    case SubArrow: return SliderSingleStepSub;
    case AddArrow: return SliderSingleStepAdd;
    case SubPage: return SliderPageStepSub;
    case AddPage: return SliderPageStepAdd;
    case Thumb:
    case NoPart: break;
    }
    // The thumb moves by dragging, so it has no slider action.
    return SliderNoAction;
}

void CBlackScrollBar::SetHover(Part part)
{
    // Repaints only on a change, so mouse tracking does not repaint on every move.
    if (m_hover == part)
        return;
    m_hover = part;
    update();
}

void CBlackScrollBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect(), DarkPalette::ScrollTrack());

    // The part held down stays lit even when the pointer wanders off it.
    const Part lit = m_pressed != NoPart ? m_pressed : m_hover;
    auto colorOf = [&](Part part) {
        if (!isEnabled())
            return DarkPalette::Panel();
        return part == lit ? DarkPalette::ScrollHover() : DarkPalette::ScrollRest();
    };
    // A lit page area is shown by a lighter track behind it.
    if (lit == SubPage || lit == AddPage)
        painter.fillRect(PartRect(lit), DarkPalette::ScrollTrack().lighter(110));

    PaintArrow(painter, PartRect(SubArrow), true);
    PaintArrow(painter, PartRect(AddArrow), false);
    const QRect thumb = PartRect(Thumb);
    // A disabled bar draws no thumb; the thumb is inset one pixel on each side.
    if (!thumb.isEmpty() && isEnabled())
        painter.fillRect(thumb.adjusted(1, 1, -1, -1), colorOf(Thumb));
}

void CBlackScrollBar::PaintArrow(QPainter& painter, const QRect& rect, bool towardsStart)
{
    if (rect.isEmpty())
        return;
    const Part part = towardsStart ? SubArrow : AddArrow;
    const Part lit = m_pressed != NoPart ? m_pressed : m_hover;
    const QColor face = !isEnabled() ? DarkPalette::Panel()
        : part == lit                ? DarkPalette::ScrollHover()
                                     : DarkPalette::ScrollRest();
    painter.fillRect(rect.adjusted(1, 1, -1, -1), face);

    // A flat triangle pointing along the bar.
    const QPointF c = QRectF(rect).center();
    // s is a fifth of the arrow's shorter side, at least 2, and the triangle is 3s across and 1.5s
    // deep. A 16x16 arrow gives s=3.2.
    const qreal s = qMax<qreal>(2, qMin(rect.width(), rect.height()) / 5.0);
    QPolygonF triangle;
    if (orientation() == Qt::Vertical) {
        // dir -1 puts the apex towards the start (up), and the base below the centre.
        const qreal dir = towardsStart ? -1 : 1;
        triangle << QPointF(c.x() - 1.5 * s, c.y() - dir * s * 0.75) << QPointF(c.x() + 1.5 * s, c.y() - dir * s * 0.75)
                 << QPointF(c.x(), c.y() + dir * s * 0.75);
    } else {
        const qreal dir = towardsStart ? -1 : 1;
        triangle << QPointF(c.x() - dir * s * 0.75, c.y() - 1.5 * s) << QPointF(c.x() - dir * s * 0.75, c.y() + 1.5 * s)
                 << QPointF(c.x() + dir * s * 0.75, c.y());
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? DarkPalette::FrameOuter() : DarkPalette::DisabledText());
    painter.drawPolygon(triangle);
}

void CBlackScrollBar::mousePressEvent(QMouseEvent* event)
{
    // Other buttons, and a bar with no range, go to QScrollBar's own handling.
    if (event->button() != Qt::LeftButton || maximum() <= minimum()) {
        QScrollBar::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    m_pressed = PartAt(pos);
    if (m_pressed == Thumb) {
        const QRect thumb = PartRect(Thumb);
        // Where the thumb was grabbed, so that dragging keeps that point under the pointer.
        m_dragOffset = orientation() == Qt::Horizontal ? pos.x() - thumb.left() : pos.y() - thumb.top();
        // Marks the slider pressed, so QAbstractSlider treats the setSliderPosition calls that
        // follow as a drag.
        setSliderDown(true);
    }
    const SliderAction action = ActionOf(m_pressed);
    if (action != SliderNoAction) {
        // The first step is taken at once; the repeat follows after 300 ms and then every 50 ms.
        triggerAction(action);
        setRepeatAction(action, kRepeatDelayMs, kRepeatIntervalMs);
    }
    update();
    event->accept();
}

void CBlackScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_pressed == Thumb && (event->buttons() & Qt::LeftButton)) {
        const int along = orientation() == Qt::Horizontal ? pos.x() : pos.y();
        // The new value comes from where the thumb's start would be: the pointer minus the grab
        // offset.
        setSliderPosition(ValueAt(along - m_dragOffset));
        return;
    }
    if (m_pressed != NoPart) {
        // A held arrow or page area pauses while the pointer is off it.
        const bool inside = PartAt(pos) == m_pressed;
        // The repeat changes only when the pointer crosses the part's edge; re-entering sets it
        // again with the full delay.
        if (inside != (repeatAction() != SliderNoAction))
            setRepeatAction(inside ? ActionOf(m_pressed) : SliderNoAction, kRepeatDelayMs, kRepeatIntervalMs);
        return;
    }
    // Hover follows the pointer only while nothing is held.
    SetHover(PartAt(pos));
}

void CBlackScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_pressed == NoPart) {
        QScrollBar::mouseReleaseEvent(event);
        return;
    }
    if (m_pressed == Thumb)
        setSliderDown(false);
    setRepeatAction(SliderNoAction);
    m_pressed = NoPart;
    // Hover was frozen during the hold, so it is recomputed at the release point.
    m_hover = PartAt(event->position().toPoint());
    update();
}

void CBlackScrollBar::leaveEvent(QEvent* event)
{
    SetHover(NoPart);
    QScrollBar::leaveEvent(event);
}

void CBlackScrollBar::hideEvent(QHideEvent* event)
{
    // A bar hidden mid-press may never see the release, so the press state is dropped here.
    if (m_pressed == Thumb)
        setSliderDown(false);
    setRepeatAction(SliderNoAction);
    m_pressed = NoPart;
    m_hover = NoPart;
    QScrollBar::hideEvent(event);
}
