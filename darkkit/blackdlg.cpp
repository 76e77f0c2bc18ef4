#include "darkkit/blackdlg.h"

#include "darkkit/blackbutton.h"
#include "darkkit/darkpalette.h"
#include "darkkit/headstatic.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

constexpr int kTitleBandHeight = 20;
constexpr int kShadeHeight = 7;
constexpr int kPanelSideInset = 8;
constexpr int kPanelBottomInset = 8;
constexpr int kCloseBoxSize = 15;
constexpr int kCloseBoxRightGap = 5;
/// The cross keeps this far inside the close box, which leaves it 7 px wide.
constexpr int kCrossInset = 4;

QColor Blend(const QColor& from, const QColor& to, int step, int steps)
{
    auto mix = [&](int a, int b) { return a + (b - a) * step / steps; };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

/// The size a control needs to show its text whole; empty for controls
/// whose text wraps or scrolls, or that show no text.
QSize TextFitSize(const QWidget* control)
{
    if (const auto* button = qobject_cast<const CBlackButton*>(control))
        return button->CaptionFitSize();
    if (const auto* heading = qobject_cast<const CHeadStatic*>(control))
        return heading->sizeHint();
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->wordWrap() || label->text().isEmpty())
            return QSize();
        return label->sizeHint();
    }
    return QSize();
}

/// How far a control may grow to the right: to the nearest control beside
/// it, else to the inner edge of the panel.
int RightLimit(const QWidget* control, int panelRight)
{
    const QRect own = control->geometry();
    int limit = panelRight;
    const auto siblings = control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* other : siblings) {
        const QRect rect = other->geometry();
        if (other == control || other->isWindow() || other->isHidden())
            continue;
        const bool beside = rect.top() < own.bottom() && rect.bottom() > own.top();
        if (beside && rect.left() >= own.right())
            limit = qMin(limit, rect.left() - 2);
    }
    return limit;
}

} // namespace

CBlackDlg::CBlackDlg(QWidget* parent, bool child)
    : QDialog(parent)
    , m_child(child)
{
    // QDialog forces a window type on construction, so the flags are set
    // afterwards: a pane's content must be an ordinary child widget.
    if (child)
        setWindowFlags(Qt::Widget);
    else
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(DialogFont());
    // The close box lights up under the pointer without a button held.
    setMouseTracking(!child);
}

QFont CBlackDlg::DialogFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setWeight(QFont::Normal);
    return font;
}

QRect CBlackDlg::CloseBoxRect() const
{
    return QRect(width() - kCloseBoxRightGap - kCloseBoxSize, (kTitleBandHeight - kCloseBoxSize) / 2, kCloseBoxSize,
        kCloseBoxSize);
}

void CBlackDlg::FitTextsToFont()
{
    // Template rectangles were measured for one font; the system's may run
    // wider or taller.
    const int panelRight = width() - kPanelSideInset - 4;
    const auto controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        if (control->isWindow())
            continue;
        const QSize needed = TextFitSize(control);
        if (needed.isEmpty())
            continue;
        QRect geometry = control->geometry();
        if (geometry.width() < needed.width())
            geometry.setWidth(qMax(geometry.width(), qMin(needed.width(), RightLimit(control, panelRight) - geometry.x())));
        if (geometry.height() < needed.height()) {
            // Grown about its middle, so it stays in line with its row.
            const int grow = needed.height() - geometry.height();
            geometry.adjust(0, -grow / 2, 0, grow - grow / 2);
        }
        control->setGeometry(geometry);
    }
}

void CBlackDlg::InitDarkDialog()
{
    if (m_child || !m_autoLayout)
        return;
    FitTextsToFont();
    // Measured against the current height: derived dialogs set their size
    // (title area included) before calling this.
    const int clientHeight = height();
    const int stripCentre = clientHeight - kBottomStripHeight / 2;
    const auto controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        if (control->isWindow())
            continue;
        const QRect geometry = control->geometry();
        const int bottomGap = clientHeight - (geometry.y() + geometry.height());
        if (HasBottomStrip() && bottomGap <= kBottomStripReach) {
            control->move(geometry.x(), stripCentre - geometry.height() / 2);
            if (auto* button = qobject_cast<CBlackButton*>(control)) {
                if (button->GetKind() != CBlackButton::RadioButton)
                    button->SetInBottomStrip(true);
            }
        } else {
            control->move(geometry.x(), geometry.y() + kTitleAreaHeight);
        }
    }
}

void CBlackDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect client = rect();

    if (m_child) {
        painter.fillRect(client, DarkPalette::Panel());
        return;
    }

    painter.fillRect(client, DarkPalette::Surround());

    // The panel, its corner pixels left out so the frame looks rounded.
    const int panelBottom = client.height() - (HasBottomStrip() ? kBottomStripHeight : kPanelBottomInset);
    const QRect panel(
        kPanelSideInset, kTitleAreaHeight, client.width() - 2 * kPanelSideInset, panelBottom - kTitleAreaHeight);
    if (panel.width() > 6 && panel.height() > 6) {
        painter.fillRect(panel.adjusted(1, 0, -1, 0), DarkPalette::Panel());
        painter.fillRect(QRect(panel.left(), panel.top() + 1, 1, panel.height() - 2), DarkPalette::Panel());
        painter.fillRect(QRect(panel.right(), panel.top() + 1, 1, panel.height() - 2), DarkPalette::Panel());
        const QColor frame[] = { DarkPalette::FrameOuter(), DarkPalette::FrameMiddle(), DarkPalette::FrameInner() };
        for (int ring = 0; ring < 3; ++ring) {
            const QRect r = panel.adjusted(ring, ring, -ring, -ring);
            // The outer ring skips the corners; the inner rings meet there.
            const int skip = ring == 0 ? 1 : 0;
            painter.fillRect(QRect(r.left() + skip, r.top(), r.width() - 2 * skip, 1), frame[ring]);
            painter.fillRect(QRect(r.left() + skip, r.bottom(), r.width() - 2 * skip, 1), frame[ring]);
            painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), frame[ring]);
            painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), frame[ring]);
        }
    }

    // Title band with a shade fading into the surround below it.
    const QRect band(0, 0, client.width(), kTitleBandHeight);
    painter.fillRect(band, DarkPalette::FrameMiddle());
    for (int line = 0; line < kShadeHeight; ++line) {
        painter.fillRect(QRect(0, kTitleBandHeight + line, client.width(), 1),
            Blend(DarkPalette::FrameOuter(), DarkPalette::Surround(), line + 1, kShadeHeight + 1));
    }
    painter.setFont(font());
    painter.setPen(DarkPalette::TitleText());
    const QRect titleRect
        = band.adjusted(kCloseBoxSize + kCloseBoxRightGap, 0, -(kCloseBoxSize + kCloseBoxRightGap), 0);
    painter.drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine, windowTitle());

    painter.setPen(DarkPalette::FrameOuter());
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(band.adjusted(0, 0, -1, -1));
    painter.drawRect(client.adjusted(0, 0, -1, -1));

    // Close box: a cross of 2-px strokes.
    const QRect box = CloseBoxRect();
    const QColor crossColor = m_closeBoxHover ? QColor(255, 255, 255) : DarkPalette::CloseBoxRest();
    const QRect cross = box.adjusted(kCrossInset, kCrossInset, -kCrossInset, -kCrossInset);
    for (int i = 0; i < cross.width(); ++i) {
        painter.fillRect(QRect(cross.left() + i, cross.top() + i, 2, 1), crossColor);
        painter.fillRect(QRect(cross.right() - i - 1, cross.top() + i, 2, 1), crossColor);
    }
}

void CBlackDlg::mousePressEvent(QMouseEvent* event)
{
    if (m_child || event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (m_closeBoxCloses && CloseBoxRect().contains(pos)) {
        reject();
        return;
    }
    if (pos.y() < kTitleAreaHeight) {
        if (QWindow* handle = windowHandle(); handle && handle->startSystemMove())
            return;
        m_moving = true;
        m_moveOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CBlackDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (m_moving && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_moveOffset);
        return;
    }
    if (!m_child) {
        const bool over = CloseBoxRect().contains(event->position().toPoint());
        if (over != m_closeBoxHover) {
            m_closeBoxHover = over;
            update(CloseBoxRect());
        }
    }
    QDialog::mouseMoveEvent(event);
}

void CBlackDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_moving && event->button() == Qt::LeftButton) {
        m_moving = false;
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

void CBlackDlg::leaveEvent(QEvent* event)
{
    if (m_closeBoxHover) {
        m_closeBoxHover = false;
        update(CloseBoxRect());
    }
    QDialog::leaveEvent(event);
}
