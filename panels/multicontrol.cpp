/*
 * Draws and handles a scrollable column of parameter rows, such as check boxes, option groups,
 * buttons, text, integer and drop-down fields, notes and captions, all held in the fixed array
 * m_rows. Layout places every row from m_scrollOffset and records its hit rectangle; mouse
 * handling, the thumb and the editors all work from those rectangles. Clicks change check boxes,
 * options and buttons at once, while text, integer and drop-down rows open an in-place editor
 * whose end signals write the value back. Each change is reported through Notified, posted through
 * the event queue.
 */
#include "panels/multicontrol.h"

#include "model/cp1252.h"
#include "model/geometry.h"
#include "panels/inplacecombobox.h"
#include "panels/inplaceedit.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

QFont RowFont()
{
    // The row font uses a fixed pixel size, so the hard-coded row heights in Layout stay valid
    // whatever the screen's DPI is.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

CMultiControl::CMultiControl(QWidget* parent)
    : QWidget(parent)
    , m_identifierLabel(QStringLiteral("Object ID"))
{
    setObjectName(QStringLiteral("multiControl"));
    setFont(RowFont());
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Row 0 starts out as a caption, so the control has content before any row is set.
    AddRow(0, "Default", 0, 0, 1, ParamKind::Caption);
}

void CMultiControl::SetRowCount(int count)
{
    // A count of kMaxRows or more is ignored, and a negative count becomes 0.
    if (count >= kMaxRows)
        return;
    m_rowCount = std::max(count, 0);
    update();
}

void CMultiControl::SetRow(int index, const CParamEntry& entry)
{
    AddRow(index, entry.text, entry.value, entry.minimum, entry.maximum, entry.kind, entry.extra);
}

void CMultiControl::AddRow(
    int index, const std::string& text, double value, double minimum, double maximum, int kind, double extra)
{
    if (!InRange(index))
        return;
    Row& row = m_rows[index];
    // Equal bounds are spread by 0.1 so clamping has a range to work in: bounds 5 and 5 become 4.9
    // and 5.
    row.minimum = minimum == maximum ? maximum - 0.1 : minimum;
    row.maximum = maximum;
    row.extra = extra;
    row.text = text.substr(0, kMaxTextLength);
    row.kind = kind;
    // Every row set this way starts enabled.
    row.enabled = 1;
    SetRowValue(index, value);
}

int32_t CMultiControl::RowKind(int index) const
{
    return InRange(index) ? m_rows[index].kind : 0;
}

double CMultiControl::RowValue(int index) const
{
    return InRange(index) ? m_rows[index].value : 0.0;
}

void CMultiControl::SetRowValue(int index, double value)
{
    if (!InRange(index))
        return;
    Row& row = m_rows[index];
    // A button row always holds 0 until it is pressed; every other kind is clamped into its
    // bounds.
    row.value = RealKind(row.kind) == ParamKind::Button ? 0.0 : std::clamp(value, row.minimum, row.maximum);
    update();
}

std::string CMultiControl::RowText(int index) const
{
    return InRange(index) ? m_rows[index].text : std::string();
}

int CMultiControl::CurrentRowKind() const
{
    return InRange(m_currentRow) ? m_rows[m_currentRow].kind : -1;
}

double CMultiControl::CurrentValue() const
{
    return InRange(m_currentRow) ? m_rows[m_currentRow].value : 0.0;
}

bool CMultiControl::IsRowEnabled(int index) const
{
    // A row counts as enabled only while the widget is enabled, its flag is 1 and its kind is
    // below kDisabledKinds.
    return InRange(index) && isEnabled() && m_rows[index].enabled == 1 && m_rows[index].kind < kDisabledKinds;
}

QRect CMultiControl::RowRect(int index) const
{
    return InRange(index) && index < m_rowCount ? m_rows[index].hit : QRect();
}

QRect CMultiControl::OptionRect(int index, int choice) const
{
    // Returns an empty rectangle for rows that are out of range, not shown or not option groups.
    if (!InRange(index) || index >= m_rowCount || RealKind(m_rows[index].kind) != ParamKind::Options)
        return QRect();
    const Row& row = m_rows[index];
    // Each choice takes 17 pixels below the row's y.
    const int y = row.y + 17 * choice;
    return Edges(0, y - 5, width() - kRightMargin, y + 12);
}

int CMultiControl::NoteHeight(const Row& row) const
{
    QString text = FromCp1252(row.text);
    // The bars in a note's text are line breaks, and the tall rectangle lets the word-wrapped text
    // take its full height.
    text.replace(QLatin1Char('|'), QLatin1Char('\n'));
    const QFontMetrics metrics(font());
    return metrics.boundingRect(QRect(0, 0, std::max(width(), 1), 100000), Qt::TextWordWrap, text).height();
}

void CMultiControl::Layout()
{
    const int w = width() - kRightMargin;
    // Rows start 7 pixels below the scroll offset, so a negative offset moves them all up.
    int y = m_scrollOffset + 7;
    int total = 0;
    // Rows past m_rowCount keep a position but get an empty hit rectangle, so RowAt and RowRect
    // never find them.
    for (int i = 0; i < kMaxRows; ++i) {
        Row& row = m_rows[i];
        row.y = y;
        row.hit = QRect();
        if (i >= m_rowCount)
            continue;
        int advance = 0;
        switch (RealKind(row.kind)) {
        case ParamKind::CheckBox: {
            row.hit = Edges(0, y - 5, w, y + 15);
            const bool nextIsCheckBox = i + 1 < m_rowCount && RealKind(m_rows[i + 1].kind) == ParamKind::CheckBox;
            // A check box directly followed by another one packs 5 pixels tighter.
            advance = nextIsCheckBox ? 20 : 25;
            break;
        }
        case ParamKind::Caption:
            row.hit = Edges(0, y - 5, w, y + 10);
            advance = 25;
            break;
        case ParamKind::Options: {
            // maximum is the last choice's index: maximum 2 gives 3 choices, 61 pixels of advance.
            const int choices = std::max(TruncToInt(row.maximum) + 1, 1);
            row.hit = Edges(0, y - 5, w, y + 17 * (choices - 1) + 12);
            advance = 17 * choices + 10;
            break;
        }
        case ParamKind::Text:
            // A text row with extra 10 is hit across the full width; any other text row starts 60
            // pixels in.
            row.hit = Edges(row.extra == 10 ? 0 : 60, y - 5, w, y + 10);
            advance = 25;
            break;
        case ParamKind::DropDown:
            row.hit = Edges(0, y - 5, w, y + 15);
            advance = 26;
            break;
        case ParamKind::Note: {
            const int h = NoteHeight(row);
            row.hit = Edges(0, y - 5, w, y + 10 + h);
            advance = 25 + h;
            break;
        }
        case ParamKind::Button:
            row.hit = Edges(0, y - 5, w, y + 15);
            advance = 30;
            break;
        case ParamKind::Integer:
            row.hit = Edges(100, y - 5, w, y + 10);
            advance = 25;
            break;
        default: break;
        }
        y += advance;
        total += advance;
    }
    // The offset can go only as far negative as the rows overflow the height. 300 pixels of rows
    // in a 200 pixel control give -100.
    m_minScrollOffset = std::min(height() - total, 0);
    if (m_scrollOffset < m_minScrollOffset || m_scrollOffset > 0) {
        // The rows grew shorter or the control taller: keep no gap below.
        m_scrollOffset = std::clamp(m_scrollOffset, m_minScrollOffset, 0);
        // The second pass starts from an offset inside the range, and the range does not depend on
        // the offset, so it does not recurse again.
        Layout();
    }
}

QRect CMultiControl::ThumbRect() const
{
    if (!HasScrollBar())
        return QRect();
    const int h = height();
    // The thumb's length is the visible share of the track, at least 16. With height 200 and
    // minimum -100 it is 100 long, and an offset of -50 puts it at 50.
    const int length = std::max(h + m_minScrollOffset, 16);
    const int position = TruncToInt(double(m_scrollOffset) / m_minScrollOffset * (h - length));
    return QRect(width() - kScrollBarWidth + 3, position + 2, kScrollBarWidth - 6, length - 4);
}

void CMultiControl::ScrollThumbTo(int thumbTop)
{
    const int h = height();
    const int length = std::max(h + m_minScrollOffset, 16);
    const int range = h - length;
    // Maps the thumb's top back to an offset in the same proportion; a track with no free range
    // leaves the offset at 0.
    const double share = range > 0 ? double(thumbTop) / range : 0.0;
    m_scrollOffset = std::clamp(TruncToInt(share * m_minScrollOffset), m_minScrollOffset, 0);
    Layout();
    update();
}

void CMultiControl::WheelTurn(bool forward)
{
    // Laid out first so m_minScrollOffset matches the current rows and height.
    Layout();
    if (!HasScrollBar())
        return;
    setFocus(Qt::MouseFocusReason);
    m_scrollOffset = std::clamp(m_scrollOffset + (forward ? kWheelStep : -kWheelStep), m_minScrollOffset, 0);
    Layout();
    update();
}

QWidget* CMultiControl::InplaceEditor() const
{
    // A closed editor waits for its deferred deletion but is already gone
    // for the user.
    if (m_edit && m_edit->isVisible())
        return m_edit.data();
    if (m_combo && m_combo->isVisible())
        return m_combo.data();
    return nullptr;
}

void CMultiControl::CancelEdit()
{
    if (m_edit)
        m_edit->Cancel();
    if (m_combo)
        m_combo->Cancel();
    // Both editors are cancelled, because either one may still exist.
    m_editRow = -1;
}

int CMultiControl::RowAt(const QPoint& point) const
{
    // The first row whose hit rectangle holds the point wins; -1 means no row.
    for (int i = 0; i < m_rowCount; ++i)
        if (m_rows[i].hit.contains(point))
            return i;
    return -1;
}

void CMultiControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CMultiControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Taking the focus ends an open editor first; its result arrives now.
    setFocus(Qt::MouseFocusReason);
    m_pressedRow = -1;
    m_editRow = -1;
    Layout();
    const QPoint point = event->position().toPoint();
    if (HasScrollBar() && point.x() >= width() - kScrollBarWidth) {
        const QRect thumb = ThumbRect();
        // A press on the thumb, with a margin of two pixels above and three below, starts a drag
        // and remembers where the thumb was grabbed. A press elsewhere on the track centres the
        // thumb on the point.
        if (thumb.top() - 2 <= point.y() && point.y() < thumb.bottom() + 3) {
            m_scrollDrag = true;
            m_dragGrab = point.y() - (thumb.top() - 2);
        } else {
            ScrollThumbTo(point.y() - (thumb.height() + 4) / 2);
        }
        update();
        return;
    }
    const int index = RowAt(point);
    // The current row is set even when the click hits no row or a disabled one, and then becomes
    // -1 or that row.
    m_currentRow = index;
    if (!IsRowEnabled(index))
        return;
    m_pressedRow = index;
    Press(index, point);
}

void CMultiControl::Press(int index, const QPoint& point)
{
    Row& row = m_rows[index];
    switch (RealKind(row.kind)) {
    // A check box holding its maximum goes to its minimum; any other value goes to the maximum.
    case ParamKind::CheckBox: row.value = row.value == row.maximum ? row.minimum : row.maximum; break;
    case ParamKind::Options: {
        const int h = std::max(row.hit.height(), 1);
        const int last = TruncToInt(row.maximum);
        // The choice is the press's share of the hit height: with 3 choices and a height of 51, a
        // press 20 pixels down gives 1.
        int choice = TruncToInt(double(point.y() - row.hit.top()) / h * (last + 1));
        choice = std::max(choice, 0);
        if (choice >= row.maximum)
            choice = last;
        row.value = choice;
        break;
    }
    case ParamKind::Button: {
        // The width is split into equal parts numbered from 1. With a width of 300 and 3 buttons,
        // x 150 gives 2, and 0 stays when no part holds the point.
        const int buttons = std::max(TruncToInt(row.maximum), 1);
        const int w = row.hit.width();
        for (int k = 0; k < buttons; ++k) {
            if (point.x() >= w * k / buttons && point.x() < w * (k + 1) / buttons)
                row.value = k + 1;
        }
        break;
    }
    case ParamKind::Text:
    case ParamKind::Integer:
    case ParamKind::DropDown:
        // Editor rows report when their editor ends, not on release, so they do not count as
        // pressed.
        m_pressedRow = -1;
        OpenEditor(index);
        break;
    default: break;
    }
    update();
}

void CMultiControl::OpenEditor(int index)
{
    const Row& row = m_rows[index];
    m_editRow = index;
    // The editor sits two pixels above and below the row's hit rectangle.
    const QRect area = row.hit.adjusted(0, -2, 0, 2);
    switch (RealKind(row.kind)) {
    case ParamKind::Text: m_edit = new CInplaceEdit(this, area, FromCp1252(row.text), index); break;
    case ParamKind::Integer:
        m_edit = new CInplaceEdit(this, area, QString::number(TruncToInt(row.value)), index, true, 0, 0);
        break;
    case ParamKind::DropDown: {
        QStringList entries;
        QString rest = FromCp1252(row.text);
        // At most maximum bars split the text, and what remains becomes the last entry: "A|B|C"
        // with maximum 2 gives A, B and C.
        for (int cuts = 0; cuts < TruncToInt(row.maximum); ++cuts) {
            const int bar = rest.indexOf(QLatin1Char('|'));
            if (bar < 0)
                break;
            entries << rest.left(bar);
            rest = rest.mid(bar + 1);
        }
        if (!rest.isEmpty())
            entries << rest;
        m_combo = new CInPlaceComboBox(this, row.hit, entries, TruncToInt(row.value));
        // The drop-down returns before the edit connections below, which apply only to the line
        // editors.
        connect(m_combo, &CInPlaceComboBox::ListEnded, this, &CMultiControl::OnListEnded);
        return;
    }
    default: return;
    }
    connect(m_edit, &CInplaceEdit::EditEnded, this, &CMultiControl::OnEditEnded);
    connect(m_edit, &CInplaceEdit::EditChanged, this, &CMultiControl::OnEditChanged);
}

void CMultiControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_scrollDrag) {
        ScrollThumbTo(point.y() - m_dragGrab);
        return;
    }
    // The hover state is redrawn only when it changes.
    const bool hover = HasScrollBar() && rect().contains(point) && point.x() >= width() - kScrollBarWidth;
    if (hover != m_scrollHover) {
        m_scrollHover = hover;
        update();
    }
}

void CMultiControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Only a row changed on press, such as a check box, an option or a button, reports on release.
    if (m_pressedRow >= 0)
        Post(kNotifyDone);
    m_scrollDrag = false;
    m_pressedRow = -1;
    update();
}

void CMultiControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second quick click is a click of its own: a check box toggles back.
    mousePressEvent(event);
}

void CMultiControl::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta != 0)
        WheelTurn(delta > 0);
    event->accept();
}

void CMultiControl::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_scrollHover) {
        m_scrollHover = false;
        update();
    }
}

void CMultiControl::Post(int code)
{
    // The value is taken now, and the queued call emits it after the current event has been
    // handled.
    const int value = InRange(m_pressedRow) ? TruncToInt(m_rows[m_pressedRow].value) : 0;
    QMetaObject::invokeMethod(
        this, [this, code, value] { emit Notified(code, value); }, Qt::QueuedConnection);
}

void CMultiControl::OnEditEnded(int index, const QString& text)
{
    if (!InRange(index))
        return;
    Row& row = m_rows[index];
    if (RealKind(row.kind) == ParamKind::Text) {
        // Text is stored in Windows-1252 and cut to kMaxTextLength, as it is on every keystroke.
        row.text = ToCp1252Lossy(text).substr(0, kMaxTextLength);
    } else if (RealKind(row.kind) == ParamKind::Integer) {
        // Integer input is clamped to the row's bounds after both are truncated; text that does
        // not parse gives 0 before clamping.
        row.value
            = std::clamp(text.toLongLong(), qlonglong(TruncToInt(row.minimum)), qlonglong(TruncToInt(row.maximum)));
    }
    // A newer editor on another row keeps its own m_editRow.
    if (m_editRow == index)
        m_editRow = -1;
    update();
    Post(kNotifyDone);
}

void CMultiControl::OnEditChanged(int index, const QString& text)
{
    if (!InRange(index))
        return;
    Row& row = m_rows[index];
    bool changed = false;
    if (RealKind(row.kind) == ParamKind::Text) {
        const std::string bytes = ToCp1252Lossy(text).substr(0, kMaxTextLength);
        changed = bytes != row.text;
        row.text = bytes;
    } else if (RealKind(row.kind) == ParamKind::Integer) {
        const double value = double(
            std::clamp(text.toLongLong(), qlonglong(TruncToInt(row.minimum)), qlonglong(TruncToInt(row.maximum))));
        changed = value != row.value;
        row.value = value;
    }
    // Nothing is posted when a keystroke leaves the stored value as it was, and changes are posted
    // while typing only with m_liveNotify.
    if (changed) {
        update();
        if (m_liveNotify)
            Post(kNotifyChanging);
    }
}

void CMultiControl::OnListEnded(int index)
{
    // The row comes from m_editRow, so a list that ends after CancelEdit changes nothing.
    if (!InRange(m_editRow))
        return;
    Row& row = m_rows[m_editRow];
    // The index is raised to the first whole number at or above the minimum and, for a drop-down,
    // capped at the maximum.
    if (index < row.minimum)
        index = TruncToInt(std::ceil(row.minimum));
    if (RealKind(row.kind) == ParamKind::DropDown && index > TruncToInt(row.maximum))
        index = TruncToInt(row.maximum);
    row.value = index;
    m_editRow = -1;
    update();
    Post(kNotifyDone);
}
