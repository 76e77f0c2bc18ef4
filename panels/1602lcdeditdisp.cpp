#include "panels/1602lcdeditdisp.h"

#include "model/cp1252.h"
#include "model/screenlinemarks.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>

namespace {

constexpr int kBlinkMilliseconds = 500;
/// Room kept around the image for the glass, the bezel and its shadow.
constexpr int kFitMargin = 34;
/// Two thirds of half a row height of the unscaled characters.
constexpr int kGlassMargin = 11;
constexpr int kBezelMargin = 12;
constexpr int kShadowOffset = 5;

const QColor kSurround(41, 86, 165);
const QColor kShadow(38, 79, 154);
const QColor kBezel(41, 73, 124);
const QColor kBezelLight(78, 102, 145);
const QColor kBezelDark(30, 50, 88);
/// The line-full mark: the amber of a warning, clear on the blue bezel.
const QColor kLineFull(255, 176, 40);

/// A one-pixel frame, light on the top and left and dark on the bottom and
/// right, as a raised edge is drawn.
void FrameEdges(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    const int right = rect.x() + rect.width() - 1;
    const int bottom = rect.y() + rect.height() - 1;
    painter.fillRect(rect.x(), rect.y(), rect.width() - 1, 1, topLeft);
    painter.fillRect(rect.x(), rect.y(), 1, rect.height() - 1, topLeft);
    painter.fillRect(rect.x(), bottom, rect.width(), 1, bottomRight);
    painter.fillRect(right, rect.y(), 1, rect.height(), bottomRight);
}

std::string FitToWidth(const std::string& text, int cols)
{
    std::string line = text.substr(0, size_t(std::max(cols, 0)));
    line.resize(size_t(std::max(cols, 0)), ' ');
    return line;
}

} // namespace

C1602lcdEditDisp::C1602lcdEditDisp(QWidget* parent)
    : QWidget(parent)
{
    // The first Render() clears it again; until then a row draw covers the
    // whole image.
    m_renderer.m_fillWhole = true;
    SetGridSize(m_rows, m_cols);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void C1602lcdEditDisp::SetGridSize(int rows, int cols)
{
    m_rows = std::max(rows, 0);
    m_cols = std::max(cols, 0);
    m_lines.assign(size_t(m_rows), std::string(size_t(m_cols), ' '));
    m_pastEnd = false;
}

void C1602lcdEditDisp::SetLine(int row, const std::string& text)
{
    if (row < 0 || row >= m_rows)
        return;
    m_lines[size_t(row)] = FitToWidth(text, m_cols);
}

std::string C1602lcdEditDisp::GetLine(int row) const
{
    if (row < 0 || row >= m_rows)
        return {};
    return m_lines[size_t(row)];
}

void C1602lcdEditDisp::PlaceCaretAtEnd()
{
    for (int row = 0; row < m_rows; ++row) {
        const std::string& line = m_lines[size_t(row)];
        const size_t last = line.find_last_not_of(" \t\r\n\v\f");
        if (last == std::string::npos)
            continue;
        m_caretRow = row;
        m_caretColumn = std::min(int(last) + 1, m_cols - 1);
        m_pastEnd = int(last) + 1 >= m_cols;
    }
}

void C1602lcdEditDisp::CreateOver(QWidget* dialog, QWidget* placeholder)
{
    setParent(dialog);
    if (placeholder) {
        setGeometry(placeholder->geometry());
        placeholder->hide();
    }
    raise();
    show();
}

void C1602lcdEditDisp::SetEditable(bool on)
{
    m_editable = on;
    if (on)
        m_blinkTimer.start(kBlinkMilliseconds, this);
    else
        m_blinkTimer.stop();
}

void C1602lcdEditDisp::Render()
{
    const QSize size = m_renderer.BitmapSize(m_cols, m_rows);
    CQuickBitmap bitmap;
    bitmap.Create(size.width(), size.height(), true);
    m_renderer.FillBackground(bitmap);
    m_renderer.m_fillWhole = false;
    for (int row = 0; row < m_rows; ++row) {
        const int caret = m_caretVisible && row == m_caretRow ? m_caretColumn : -1;
        const std::string line = FitToWidth(m_lines[size_t(row)], m_cols);
        m_renderer.DrawRow(bitmap, row, line, caret, m_markFields ? MarkTypedLine(line) : std::vector<LcdCellMark>());
    }

    if (bitmap.IsEmpty()) {
        m_rendered.Clear();
        repaint();
        return;
    }
    // Fill the width first (up to the cap); fall back to the height when the
    // display's proportions would not fit below.
    const int availableWidth = std::min(width() - kFitMargin, m_maxImageWidth);
    const int availableHeight = height() - kFitMargin;
    int targetWidth = availableWidth;
    int targetHeight = targetWidth * bitmap.Height() / bitmap.Width();
    if (targetHeight > availableHeight) {
        targetHeight = availableHeight;
        targetWidth = availableHeight * bitmap.Width() / bitmap.Height();
    }
    if (targetWidth >= 1 && targetHeight >= 1) {
        m_scale = double(targetWidth) / bitmap.Width();
        bitmap.Resample(targetWidth, targetHeight);
    }
    m_rendered = bitmap;
    repaint();
}

void C1602lcdEditDisp::TakeFocusAfter(int milliseconds)
{
    m_focusTimer.start(milliseconds, this);
}

void C1602lcdEditDisp::Blink()
{
    if (hasFocus()) {
        m_caretVisible = !m_caretVisible;
        Render();
    } else if (m_caretVisible) {
        m_caretVisible = false;
        Render();
    }
}

QRect C1602lcdEditDisp::ImageRect() const
{
    if (m_rendered.IsEmpty())
        return {};
    const int imageWidth = m_rendered.Width();
    const int imageHeight = m_rendered.Height();
    return QRect((width() - imageWidth) / 2, (height() - imageHeight) / 2, imageWidth, imageHeight);
}

bool C1602lcdEditDisp::event(QEvent* event)
{
    // The control wants every key while it has the focus: Tab must not move
    // the focus and no shortcut may take a plain typed key away from it.
    if (event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) {
            keyPressEvent(keyEvent);
            return true;
        }
    } else if (event->type() == QEvent::ShortcutOverride) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (!(keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void C1602lcdEditDisp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kSurround);
    if (m_rendered.IsEmpty())
        return;

    const QRect image = ImageRect();
    const QRect glass = image.adjusted(-kGlassMargin, -kGlassMargin, kGlassMargin, kGlassMargin);
    const QRect bezel = glass.adjusted(-kBezelMargin, -kBezelMargin, kBezelMargin, kBezelMargin);
    painter.fillRect(bezel.translated(kShadowOffset, kShadowOffset), kShadow);
    painter.fillRect(bezel, kBezel);
    FrameEdges(painter, bezel, kBezelLight, kBezelDark);
    // The glass is sunk into the bezel, so its edges are lit the other way.
    painter.fillRect(glass, QColor::fromRgb(m_renderer.m_background));
    FrameEdges(painter, glass, kBezelDark, kBezelLight);
    m_rendered.CopyTo(painter, image.x(), image.y());
    if (const QRect mark = LineFullMark(); !mark.isEmpty())
        painter.fillRect(mark, kLineFull);
}

QRect C1602lcdEditDisp::LineFullMark() const
{
    if (!m_pastEnd || !m_editable || m_rendered.IsEmpty() || m_rows <= 0)
        return {};
    // A bar on the bezel right beside the full line, where typing stopped.
    const QRect image = ImageRect();
    const int top = image.y() + image.height() * m_caretRow / m_rows;
    const int bottom = image.y() + image.height() * (m_caretRow + 1) / m_rows;
    return QRect(QPoint(image.right() + kGlassMargin + 3, top), QPoint(image.right() + kGlassMargin + kBezelMargin - 3, bottom - 1));
}

void C1602lcdEditDisp::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (m_rendered.IsEmpty() || !m_editable || m_cols <= 0 || m_rows <= 0)
        return;
    m_pastEnd = false;
    const QRect image = ImageRect();
    const QPoint pos = event->position().toPoint();
    // Whole-number cell sizes, as the caret must land on the cell the
    // pointer is over; a click beside the characters clamps to the grid.
    const int cellWidth = std::max(image.width() / m_cols, 1);
    const int cellHeight = std::max(image.height() / m_rows, 1);
    m_caretColumn = std::clamp((pos.x() - image.x()) / cellWidth, 0, m_cols - 1);
    m_caretRow = std::clamp((pos.y() - image.y()) / cellHeight, 0, m_rows - 1);
    AfterEdit();
}

void C1602lcdEditDisp::keyPressEvent(QKeyEvent* event)
{
    // Accepted whatever the key, so Enter and Escape never reach the dialog.
    event->accept();
    if (!m_editable)
        return;
    const int key = event->key();
    HandleKeyDown(key);
    if (key == Qt::Key_Backspace) {
        HandleCharacter(U'\b', QString());
    } else if (key != Qt::Key_Delete) {
        // Delete edits as a key only; some platforms also attach a DEL
        // character.
        const QString text = event->text();
        for (const char32_t code : text.toUcs4())
            HandleCharacter(code, QString::fromUcs4(&code, 1));
    }
    // One redraw for the whole key, however many characters it brought.
    AfterEdit();
}

void C1602lcdEditDisp::HandleKeyDown(int key)
{
    // Past the end of a full line the caret is drawn on the last cell: a
    // key that moves it or deletes leaves that state from there (Left stays
    // on the last cell); Backspace takes the last character back.
    const bool pastEnd = m_pastEnd;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_Delete: m_pastEnd = false; break;
    default: break;
    }
    switch (key) {
    case Qt::Key_Left:
        if (!pastEnd)
            m_caretColumn = std::max(m_caretColumn - 1, 0);
        break;
    case Qt::Key_Right: m_caretColumn = std::min(m_caretColumn + 1, m_cols - 1); break;
    case Qt::Key_Up: m_caretRow = std::max(m_caretRow - 1, 0); break;
    case Qt::Key_Down: m_caretRow = std::min(m_caretRow + 1, m_rows - 1); break;
    case Qt::Key_Home: m_caretColumn = 0; break;
    case Qt::Key_End:
        // After the line's last character, or past the end of a full line.
        if (m_caretRow >= 0 && m_caretRow < m_rows) {
            const std::string& line = m_lines[size_t(m_caretRow)];
            const size_t end = line.find_last_not_of(' ');
            const int length = end == std::string::npos ? 0 : int(end) + 1;
            m_pastEnd = length >= m_cols;
            m_caretColumn = std::min(length, m_cols - 1);
        }
        break;
    case Qt::Key_Delete:
        if (pastEnd)
            break;
        if (m_caretRow >= 0 && m_caretRow < m_rows && m_caretColumn >= 0 && m_caretColumn < m_cols) {
            std::string& line = m_lines[size_t(m_caretRow)];
            line.erase(size_t(m_caretColumn), 1);
            line.push_back(' ');
        }
        break;
    default: break;
    }
}

void C1602lcdEditDisp::HandleCharacter(char32_t code, const QString& text)
{
    if (m_caretRow < 0 || m_caretRow >= m_rows || m_caretColumn < 0 || m_caretColumn >= m_cols)
        return;
    std::string& line = m_lines[size_t(m_caretRow)];
    if (code == U'\b') {
        if (m_pastEnd) {
            // The last character typed goes; the caret stays on its cell.
            line[size_t(m_cols - 1)] = ' ';
            m_pastEnd = false;
            return;
        }
        if (m_caretColumn <= 0)
            return;
        line.erase(size_t(m_caretColumn - 1), 1);
        line.push_back(' ');
        --m_caretColumn;
        return;
    }
    if (code < 32)
        return;
    const std::string bytes = ToCp1252Lossy(text);
    if (bytes.empty())
        return;
    // Overwrite, never insert: the display has no room to push text into.
    // A full line takes no more; the mark beside it says why.
    if (m_pastEnd)
        return;
    line[size_t(m_caretColumn)] = bytes.front();
    if (m_caretColumn == m_cols - 1)
        m_pastEnd = true;
    else
        ++m_caretColumn;
}

void C1602lcdEditDisp::AfterEdit()
{
    m_caretVisible = true;
    Render();
    m_blinkTimer.start(kBlinkMilliseconds, this);
}

void C1602lcdEditDisp::focusOutEvent(QFocusEvent* event)
{
    m_caretVisible = false;
    Render();
    QWidget::focusOutEvent(event);
}

void C1602lcdEditDisp::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_blinkTimer.timerId()) {
        Blink();
    } else if (event->timerId() == m_focusTimer.timerId()) {
        m_focusTimer.stop();
        setFocus(Qt::OtherFocusReason);
    } else {
        QWidget::timerEvent(event);
    }
}
