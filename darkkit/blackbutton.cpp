/*
 * Paints and drives one owner-drawn QPushButton that acts as a push button, a default button, a
 * check box or a radio button according to its kind. The kind fixes the constructor's setup, the
 * sizes and caption rectangle, how a click advances the check state, and which painter runs. Hover
 * is tracked through enter and leave events and feeds both the caption colour and the indicator
 * edge. The three-state value is QAbstractButton's checked flag plus m_indeterminate, which the
 * toggled connection clears on every real change of the checked state. Colours come from
 * DarkPalette.
 */
#include "darkkit/blackbutton.h"

#include "darkkit/darkpalette.h"

#include <QPainter>
#include <QStyle>

namespace {

// Side of the square or circle indicator in pixels; with the 5-pixel gap, check captions start at
// x = 18.
constexpr int kIndicatorSize = 13;
constexpr int kIndicatorGap = 5;
// Horizontal margin that keeps push-button captions clear of the bevel and the focus frame.
constexpr int kPushCaptionInset = 4;

} // namespace

CBlackButton::CBlackButton(Kind kind, const QString& text, QWidget* parent)
    : QPushButton(text, parent)
    , m_kind(kind)
{
    setFocusPolicy(Qt::StrongFocus);
    switch (kind) {
    case PushButton: break;
    case DefaultPushButton: setDefault(true); break;
    case CheckBox:
        setCheckable(true);
        // Enter in a dialog belongs to its default button, not to a check box.
        setAutoDefault(false);
        break;
    case RadioButton:
        // Not Qt's auto-exclusivity: it reaches radios nested in child
        // widgets too, where a template's group is only the siblings.
        setCheckable(true);
        setAutoDefault(false);
        break;
    }
    // Any change of the checked state other than SetCheck leaves the
    // indeterminate state, as a click or a sibling radio would.
    connect(this, &QAbstractButton::toggled, this, [this] { m_indeterminate = false; });
}

void CBlackButton::SetCheck(int state)
{
    // setChecked comes first because a real change emits toggled, which clears m_indeterminate;
    // setting the flag afterwards keeps state 2. Any nonzero value checks the button.
    setChecked(state != 0);
    m_indeterminate = state == 2;
    update();
}

int CBlackButton::GetCheck() const
{
    // The indeterminate flag only counts while the button is checked.
    if (!isChecked())
        return 0;
    return m_indeterminate ? 2 : 1;
}

void CBlackButton::SetInBottomStrip(bool on)
{
    if (m_inBottomStrip == on)
        return;
    m_inBottomStrip = on;
    update();
}

QColor CBlackButton::CaptionColor() const
{
    if (!isEnabled())
        return DarkPalette::DisabledText();
    if (IsCheckKind()) {
        if (m_inBottomStrip)
            return m_hover ? QColor(255, 255, 255) : DarkPalette::StripTextRest();
        return DarkPalette::FieldText();
    }
    return (m_hover || isDown()) ? QColor(255, 255, 255) : DarkPalette::FieldText();
}

QSize CBlackButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    // For example, a check box whose caption is 60 px wide in a 15 px font asks for 13 + 5 + 60 +
    // 2 = 80 by max(13, 15) + 2 = 17. A push button is at least 75 by 23.
    if (IsCheckKind())
        return QSize(kIndicatorSize + kIndicatorGap + textWidth + 2, qMax(kIndicatorSize, metrics.height()) + 2);
    return QSize(qMax(75, textWidth + 16), qMax(23, metrics.height() + 8));
}

QRect CBlackButton::CaptionRect() const
{
    if (IsCheckKind())
        return rect().adjusted(kIndicatorSize + kIndicatorGap, 0, 0, 0);
    // Inside the bevel and the focus frame.
    return rect().adjusted(kPushCaptionInset, 0, -kPushCaptionInset, 0);
}

QSize CBlackButton::CaptionFitSize() const
{
    // Measures with TextShowMnemonic, so an ampersand marking a shortcut adds no width, unlike the
    // plain advance used by sizeHint.
    const QSize text = QFontMetrics(font()).size(Qt::TextShowMnemonic | Qt::TextSingleLine, this->text());
    if (IsCheckKind())
        return QSize(kIndicatorSize + kIndicatorGap + text.width() + 2, qMax(kIndicatorSize, text.height()) + 2);
    // Push buttons add the inset on both sides and 4 px of height.
    return QSize(text.width() + 2 * kPushCaptionInset, text.height() + 4);
}

void CBlackButton::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QPushButton::enterEvent(event);
}

void CBlackButton::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QPushButton::leaveEvent(event);
}

void CBlackButton::nextCheckState()
{
    switch (m_kind) {
    // From checked or indeterminate, a click clears the box; from clear, it checks it. A click
    // therefore never reaches state 2.
    case CheckBox: SetCheck(GetCheck() ? 0 : 1); break;
    case RadioButton:
        // A click checks the radio, never unchecks it, and clears the others.
        if (isChecked())
            break;
        SetCheck(1);
        if (QWidget* group = parentWidget()) {
            // Only direct children of the same parent are cleared, so radios inside a nested
            // widget form a group of their own.
            const auto siblings = group->findChildren<CBlackButton*>(Qt::FindDirectChildrenOnly);
            for (CBlackButton* sibling : siblings) {
                if (sibling != this && sibling->m_kind == RadioButton)
                    sibling->SetCheck(0);
            }
        }
        break;
    default: QPushButton::nextCheckState();
    }
}

bool CBlackButton::hitButton(const QPoint& pos) const
{
    // QPushButton narrows the hit area to the style's bevel; the whole
    // rectangle is drawn here, so the whole rectangle counts.
    return rect().contains(pos);
}

void CBlackButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    if (!IsCheckKind()) {
        PaintPushButton(painter);
        return;
    }
    // The indicator is centred vertically; in a button 23 px high it spans rows 5 to 17.
    const QRect box(0, (height() - kIndicatorSize) / 2, kIndicatorSize, kIndicatorSize);
    PaintIndicator(painter, box);

    const QRect textRect = CaptionRect();
    painter.setPen(CaptionColor());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, text());
    if (hasFocus()) {
        // The focus frame hugs the drawn caption rather than the whole widget. It is clipped so
        // that its right and bottom edges stay inside the widget.
        const QRect used
            = painter.boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
        QPen pen(DarkPalette::Accent());
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(used.adjusted(-1, 0, 0, -1).intersected(rect().adjusted(0, 0, -1, -1)));
    }
}

void CBlackButton::PaintPushButton(QPainter& painter)
{
    const QRect r = rect();
    // Checked counts as hot, so a checkable push button stays lit while on; a disabled button is
    // never hot.
    const bool hot = isEnabled() && (m_hover || isDown() || isChecked());
    QColor top = hot ? DarkPalette::AccentLight() : DarkPalette::Panel().lighter(115);
    QColor bottom = hot ? DarkPalette::Accent() : DarkPalette::Panel();
    // Swapping the gradient ends makes a pressed face look sunken.
    if (isDown())
        std::swap(top, bottom);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, top);
    face.setColorAt(1, bottom);
    painter.fillRect(r.adjusted(1, 1, -1, -1), face);

    // Bevel: light above and left, dark below and right, flipped when down.
    const QColor light = isDown() ? DarkPalette::FrameMiddle() : DarkPalette::Field();
    const QColor dark = isDown() ? DarkPalette::Field() : DarkPalette::FrameMiddle();
    painter.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, 1), light);
    painter.fillRect(QRect(r.left() + 1, r.top() + 1, 1, r.height() - 2), light);
    painter.fillRect(QRect(r.left() + 1, r.bottom() - 1, r.width() - 2, 1), dark);
    painter.fillRect(QRect(r.right() - 1, r.top() + 1, 1, r.height() - 2), dark);

    // The default button wears an accent frame instead of the black one.
    painter.setPen(isDefault() && isEnabled() ? DarkPalette::Accent() : DarkPalette::FrameOuter());
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));

    // The caption shifts one pixel right and down while pressed, moving with the flipped bevel.
    const QRect textRect = CaptionRect().translated(isDown() ? QPoint(1, 1) : QPoint());
    painter.setPen(CaptionColor());
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, text());

    if (hasFocus()) {
        QPen pen(hot ? QColor(255, 255, 255) : DarkPalette::FrameOuter());
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        // The dotted focus frame sits 3 px inside the edge, within the bevel. It is white on a lit
        // face and the outer-frame colour otherwise.
        painter.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

void CBlackButton::PaintIndicator(QPainter& painter, const QRect& box)
{
    const QColor fill = isEnabled() ? DarkPalette::Field() : DarkPalette::Panel();
    const QColor mark = isEnabled() ? DarkPalette::FieldText() : DarkPalette::DisabledText();
    const QColor edge = m_hover && isEnabled() ? DarkPalette::Accent() : DarkPalette::FrameOuter();
    if (m_kind == RadioButton) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(edge);
        painter.setBrush(fill);
        // Half-pixel insets put the antialiased outline on pixel centres. The 3.5 inset leaves a
        // dot 6 px across inside the 13 px circle.
        painter.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(mark);
            painter.drawEllipse(QRectF(box).adjusted(3.5, 3.5, -3.5, -3.5));
        }
        // Antialiasing is switched off again so the caption and frames that follow draw on whole
        // pixels.
        painter.setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    painter.fillRect(box, fill);
    painter.setPen(edge);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    // The indeterminate mark is a 7 px square in the middle frame tone; a checked box gets a
    // two-pixel tick through three points.
    if (GetCheck() == 2) {
        painter.fillRect(box.adjusted(3, 3, -3, -3), DarkPalette::FrameMiddle());
    } else if (GetCheck() == 1) {
        QPen pen(mark, 2);
        painter.setPen(pen);
        const QPointF tick[] = { QPointF(box.left() + 3, box.top() + 6.5), QPointF(box.left() + 5.5, box.top() + 9.5),
            QPointF(box.left() + 10, box.top() + 3.5) };
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawPolyline(tick, 3);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
}
