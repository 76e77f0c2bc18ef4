/*
 * Paints a caption strip itself: a fill chosen by the highlight level and a centred caption whose
 * colour follows the inactive flag. Each setter stores its value and schedules a repaint. sizeHint
 * measures the same caption that paintEvent draws, so the disabled mark widens the hint too.
 */
#include "darkkit/headstatic.h"

#include "darkkit/darkpalette.h"

#include <QPainter>

CHeadStatic::CHeadStatic(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
{
    setFont(CaptionFont());
}

QFont CHeadStatic::CaptionFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    font.setBold(true);
    return font;
}

void CHeadStatic::SetText(const QString& text)
{
    m_text = text;
    update();
}

QString CHeadStatic::Caption() const
{
    // The mark is added only when drawing and measuring, so Text() keeps returning the plain
    // caption.
    return m_disabledMark ? m_text + QStringLiteral(" (Disabled)") : m_text;
}

void CHeadStatic::SetHighlight(int highlight)
{
    m_highlight = highlight;
    update();
}

void CHeadStatic::SetInactive(bool inactive)
{
    m_inactive = inactive;
    update();
}

void CHeadStatic::SetDisabledMark(bool on)
{
    m_disabledMark = on;
    update();
}

QColor CHeadStatic::FillColor() const
{
    // Any highlight other than 1 or 2, negative ones included, falls back to the accent colour.
    switch (m_highlight) {
    case 1: return QColor(192, 128, 128);
    case 2: return QColor(128, 128, 192);
    default: return DarkPalette::Accent();
    }
}

QColor CHeadStatic::CaptionColor() const
{
    return m_inactive ? QColor(89, 95, 114) : QColor(255, 255, 255);
}

QSize CHeadStatic::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(Caption()) + 8, metrics.height() + 4);
}

void CHeadStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FillColor());
    painter.setFont(font());
    painter.setPen(CaptionColor());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, Caption());
}
