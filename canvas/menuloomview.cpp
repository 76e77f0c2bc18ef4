#include "canvas/menuloomview.h"

#include "darkkit/blackmessagebox.h"
#include "darkkit/blackscrollbar.h"
#include "darkkit/commandids.h"
#include "model/designlimits.h"
#include "model/designrender.h"
#include "model/linkcurve.h"
#include "model/linkroute.h"
#include "model/menuloomdoc.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

/// The dark surround around the canvas.
const QColor kSurround(16, 16, 16);
/// How long after a drop the canvas repaints once more: the palette's drag
/// image may still cover it when the first repaint runs.
constexpr int kDropRedrawMs = 50;
/// A dropped block's top-left corner lies this far left of and above the
/// pointer, so the block appears under the pointer rather than beside it.
constexpr int kDropOffsetX = 80;
constexpr int kDropOffsetY = 50;
/// A scroll-bar arrow click, and one of the lines a wheel notch scrolls:
/// a 1920 x 1080 canvas is crossed in a few dozen clicks, not hundreds.
constexpr int kLineStep = 40;
/// A zoom to fit leaves this much room between the canvas and the bars.
constexpr int kFitMargin = 8;
/// What one notch of a mouse wheel reports.
constexpr int kWheelNotch = 120;
/// A wheel turned this recently means the maker is scrolling.
constexpr int kWheelQuietMs = 1500;
/// The zoom levels, in percent, that Zoom In, Zoom Out and Ctrl+wheel step
/// through; a level set by Zoom to Fit steps to its neighbours.
constexpr int kZoomLevels[] = { 10, 15, 20, 25, 33, 50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400 };
/// A negative origin is pushed this much further out, so the canvas edge
/// scrolled to stays clear of the window edge.
constexpr int kNegativeOriginShift = 6;

NudgeKey NudgeKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Left: return NudgeKey::Left;
    case Qt::Key_Up: return NudgeKey::Up;
    case Qt::Key_Right: return NudgeKey::Right;
    case Qt::Key_Down: return NudgeKey::Down;
    default: return NudgeKey::Other;
    }
}

bool ShiftHeld(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::ShiftModifier);
}

} // namespace

int CMenuloomView::NextZoomLevel(int percent, int direction)
{
    if (direction > 0) {
        for (int level : kZoomLevels)
            if (level > percent)
                return level;
        return std::max(percent, kZoomLevels[std::size(kZoomLevels) - 1]);
    }
    for (auto it = std::rbegin(kZoomLevels); it != std::rend(kZoomLevels); ++it)
        if (*it < percent)
            return *it;
    return std::min(percent, kZoomLevels[0]);
}

CMenuloomView::CMenuloomView(CMenuloomDoc& document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
{
    // Painting covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);

    m_horizontalBar = new CBlackScrollBar(Qt::Horizontal, this);
    m_verticalBar = new CBlackScrollBar(Qt::Vertical, this);
    for (CBlackScrollBar* bar : { m_horizontalBar, m_verticalBar }) {
        bar->setSingleStep(kLineStep);
        bar->setRange(0, 0);
    }
    connect(m_horizontalBar, &QScrollBar::valueChanged, this,
        [this](int value) { ApplyScroll(value, m_verticalPosition); });
    connect(m_verticalBar, &QScrollBar::valueChanged, this,
        [this](int value) { ApplyScroll(m_horizontalPosition, value); });
    // The maker's own scrolling ends the start view's hold.
    for (CBlackScrollBar* bar : { m_horizontalBar, m_verticalBar })
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { m_keepDesignStart = false; });

    m_dropRedraw.setSingleShot(true);
    m_dropRedraw.setInterval(kDropRedrawMs);
    connect(&m_dropRedraw, &QTimer::timeout, this, qOverload<>(&QWidget::update));

    connect(&m_document, &CMenuloomDoc::ViewsNeedRedraw, this, qOverload<>(&QWidget::update));
    connect(&m_document, &CMenuloomDoc::ViewsNeedLayout, this, &CMenuloomView::UpdateScrollLayout);
    // Copy, Delete and Paste follow the selection and the copy buffer,
    // wherever they change (object list, a drop, a new project).
    for (const auto change : { &CMenuloomDoc::SelectionChanged, &CMenuloomDoc::BlockListChanged,
             &CMenuloomDoc::CopiesChanged })
        connect(&m_document, change, this, &CMenuloomView::CommandStateChanged);
    connect(&m_document, &CMenuloomDoc::ProblemShown, this, [this](int id) {
        m_marks.problemId = id;
        update();
    });
    UpdateScrollLayout();
}

CMenuloomView::~CMenuloomView() = default;

double CMenuloomView::ViewScale() const
{
    return m_document.m_zoomPercent / 100.0;
}

QSize CMenuloomView::ScaledSize() const
{
    const double scale = ViewScale();
    return { TruncToInt(m_document.m_displayWidth * scale), TruncToInt(m_document.m_displayHeight * scale) };
}

QPoint CMenuloomView::ClientToCanvas(QPoint client) const
{
    const CDesignGraph& graph = m_document.Design();
    const QSize scaled = ScaledSize();
    if (scaled.isEmpty())
        return {};
    // Multiplied before dividing, so at 100 % the conversion is an exact
    // offset; dividing first loses a pixel to rounding now and then.
    return { TruncToInt(double(client.x() - m_origin.x()) * graph.m_canvasWidth / scaled.width()),
        TruncToInt(double(client.y() - m_origin.y()) * graph.m_canvasHeight / scaled.height()) };
}

QPoint CMenuloomView::CanvasToClient(QPoint canvas) const
{
    const CDesignGraph& graph = m_document.Design();
    const QSize scaled = ScaledSize();
    // Rounded up, so that converting back lands on the same canvas pixel.
    return { m_origin.x() + qCeil(double(canvas.x()) * scaled.width() / graph.m_canvasWidth),
        m_origin.y() + qCeil(double(canvas.y()) * scaled.height() / graph.m_canvasHeight) };
}

void CMenuloomView::ComputeOrigin(QSize clientSize)
{
    int x = (clientSize.width() - m_scaledWidth) / 2 - m_horizontalPosition;
    int y = (clientSize.height() - m_scaledHeight) / 2 - m_verticalPosition;
    if (x < 0)
        x -= kNegativeOriginShift;
    if (y < 0)
        y -= kNegativeOriginShift;
    m_origin = { x, y };
}

void CMenuloomView::UpdateScrollLayout()
{
    const double scale = ViewScale();
    if (scale != m_laidOutScale) {
        // Keep the canvas point in the middle of the window where it was.
        m_horizontalPosition = TruncToInt(m_horizontalPosition * scale / m_laidOutScale);
        m_verticalPosition = TruncToInt(m_verticalPosition * scale / m_laidOutScale);
        m_laidOutScale = scale;
    }
    const QSize scaled = ScaledSize();
    m_scaledWidth = scaled.width();
    m_scaledHeight = scaled.height();
    const int clientWidth = width() - kBarAllowance;
    const int clientHeight = height() - kBarAllowance;
    const int g = std::max(0, (m_scaledWidth - clientWidth) / 2);
    const int h = std::max(0, (m_scaledHeight - clientHeight) / 2);
    const int horizontal = std::clamp(m_horizontalPosition, -g, g);
    const int vertical = std::clamp(m_verticalPosition, -h, h);

    // The bars report their clamped values back through valueChanged; block
    // that so the positions are applied once, below.
    for (CBlackScrollBar* bar : { m_horizontalBar, m_verticalBar })
        bar->blockSignals(true);
    m_horizontalBar->setRange(-g, g);
    m_horizontalBar->setValue(horizontal);
    m_verticalBar->setRange(-h, h);
    m_verticalBar->setValue(vertical);
    // A page is what the window shows, so the thumb shows how much of the
    // canvas is in view.
    m_horizontalBar->setPageStep(std::max(kLineStep, clientWidth));
    m_verticalBar->setPageStep(std::max(kLineStep, clientHeight));
    for (CBlackScrollBar* bar : { m_horizontalBar, m_verticalBar }) {
        bar->blockSignals(false);
        bar->setEnabled(true);
    }
    ApplyScroll(horizontal, vertical);
}

void CMenuloomView::ApplyScroll(int horizontal, int vertical)
{
    m_horizontalPosition = horizontal;
    m_verticalPosition = vertical;
    // Input between paints converts with the origin the next paint will use.
    ComputeOrigin(size());
    update();
}

void CMenuloomView::resizeEvent(QResizeEvent*)
{
    m_verticalBar->setGeometry(width() - kBarSize, 0, kBarSize, std::max(0, height() - kBarSize));
    m_horizontalBar->setGeometry(0, height() - kBarSize, width(), kBarSize);
    UpdateScrollLayout();
    if (m_keepDesignStart)
        PlaceDesignStart();
}

void CMenuloomView::PaintView(QPainter& painter, QSize clientSize)
{
    painter.fillRect(QRect(QPoint(0, 0), clientSize), kSurround);
    PrepareCanvasPainter(painter);
    ComputeOrigin(clientSize);

    CDesignGraph& graph = m_document.Design();
    painter.save();
    // The design is drawn in canvas pixels; the painter carries the zoom, so
    // the model's drawing and hit tests share one coordinate system.
    painter.translate(m_origin);
    if (m_scaledWidth != graph.m_canvasWidth || m_scaledHeight != graph.m_canvasHeight)
        painter.scale(double(m_scaledWidth) / graph.m_canvasWidth, double(m_scaledHeight) / graph.m_canvasHeight);
    CPictureRendering rendering { kViewPictureBytes };
    PaintDesign(painter, graph, 0, 0, &rendering, &m_marks);
    // A refused block is pointed at while its message is up: one paint.
    m_marks.problemId = 0;
    if (rendering.pending)
        QTimer::singleShot(0, this, [this] { update(); });
    // Blocks take their drawn size when first painted, and a project that
    // was written without a paint (by mlgen) may hold other sizes. While the
    // opened view still shows the design's start, it is placed again on the
    // sizes just drawn.
    if (m_keepDesignStart && DesignBounds() != m_placedDesign) {
        QTimer::singleShot(0, this, [this] {
            if (m_keepDesignStart)
                PlaceDesignStart();
        });
    }
    if (m_gesture == CanvasGesture::DrawLink)
        DrawRubberLink(painter);
    painter.restore();
}

void CMenuloomView::DrawRubberLink(QPainter& painter) const
{
    const CDesignGraph& graph = m_document.Design();
    const CGraphicObject* source = graph.FindBlock(m_linkSource);
    if (!source)
        return;
    const int canvasW = graph.m_canvasWidth;
    const int canvasH = graph.m_canvasHeight;
    const CConnectorPoints from = source->ConnectorPoints(m_linkOutput, source->PixelRect(canvasW, canvasH, 0, 0));
    const auto present = [](CPoint point) { return point.x != 0 || point.y != 0; };

    CLinkCurve curve;
    const CGraphicObject* target = graph.FindBlock(m_linkTarget);
    if (target && target->HasInput()) {
        // Routed as the link will be drawn once made.
        const CConnectorPoints to
            = target->NearestInput(from.anchor.x, from.anchor.y, target->PixelRect(canvasW, canvasH, 0, 0));
        for (const CPoint point :
            LinkRoute({ from, present(from.outer), source->PixelRect(canvasW, canvasH, 0, 0), to, present(to.outer) }))
            curve.AddPoint(point.x, point.y);
    } else {
        curve.AddPoint(from.anchor.x, from.anchor.y);
        if (present(from.outer))
            curve.AddPoint(from.outer.x, from.outer.y);
        const QPoint pointer = ClientToCanvas(m_lastPointer);
        curve.AddPoint(pointer.x(), pointer.y());
    }
    curve.Compute(100);
    curve.DrawPolyline(painter, QColor(255, 0, 0), true);
}

void CMenuloomView::paintEvent(QPaintEvent*)
{
    // Painted into a kept image rather than straight onto the widget: the
    // model's fast paths for links and block outlines work on raster images
    // only, which keeps a drag across a large design smooth.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (m_frame.size() != pixels) {
        m_frame = QImage(pixels, QImage::Format_RGB32);
        m_frame.setDevicePixelRatio(ratio);
    }
    {
        QPainter framePainter(&m_frame);
        PaintView(framePainter, size());
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_frame);
}

void CMenuloomView::SetLiveBlock(int id)
{
    if (m_marks.liveId == id)
        return;
    m_marks.liveId = id;
    update();
}

void CMenuloomView::mousePressEvent(QMouseEvent* event)
{
    m_keepDesignStart = false;
    // Only the left button edits; a right click leaves the selection alone.
    if (event->button() != Qt::LeftButton)
        return;
    // A release that never came (the pointer grabbed away) still closes
    // the step of the gesture before.
    if (m_buttonDown)
        EndGesture();
    const QPoint client = event->position().toPoint();
    const QPoint canvas = ClientToCanvas(client);
    const bool shift = ShiftHeld(event->modifiers());
    CDesignGraph& graph = m_document.Design();
    const CConnectorHit hit
        = graph.ConnectorAtPoint(canvas.x(), canvas.y(), graph.m_canvasWidth, graph.m_canvasHeight, 0, 0);

    m_gesture = CanvasGesture::None;
    m_drag = {};
    m_linkSource = 0;
    m_linkOutput = 0;
    m_linkTarget = 0;
    m_lastPointer = client;
    if (hit.key <= ConnectorKind::Input) {
        const CPressResult press = m_document.PressAt(canvas.x(), canvas.y(), shift);
        if (press.repaint) {
            m_gesture = CanvasGesture::MoveBlocks;
            m_drag = CBlockDrag(graph, press, canvas.x(), canvas.y());
            // The whole drag, however many moves, undoes as one step.
            m_document.BeginEditStep();
            update();
        }
    } else {
        m_document.SelectLinkSource(hit.blockId);
        m_linkSource = hit.blockId;
        m_linkOutput = hit.key;
        m_linkTargetBefore = LinkedTarget();
        m_document.BeginEditStep();
        // The old link goes at once: releasing anywhere but on a valid target
        // is how the user removes a link.
        m_document.LinkOutput(m_linkSource, 0, m_linkOutput);
        m_gesture = CanvasGesture::DrawLink;
        update();
    }
    m_buttonDown = true;
}

void CMenuloomView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint client = event->position().toPoint();
    const QPoint canvas = ClientToCanvas(client);
    CDesignGraph& graph = m_document.Design();
    if (m_buttonDown) {
        if (m_gesture == CanvasGesture::MoveBlocks) {
            if (m_document.DragBlocks(m_drag, canvas.x(), canvas.y(), ShiftHeld(event->modifiers())))
                update();
        } else if (m_gesture == CanvasGesture::DrawLink) {
            m_lastPointer = client;
            const int id = graph.BlockAtPoint(canvas.x(), canvas.y());
            m_linkTarget = id != m_linkSource ? id : 0;
            update();
        }
        return;
    }
    const CConnectorHit hit
        = graph.ConnectorAtPoint(canvas.x(), canvas.y(), graph.m_canvasWidth, graph.m_canvasHeight, 0, 0);
    const CanvasCursor cursor = hit.key > 0 ? CanvasCursor::Connector : CanvasCursor::Arrow;
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    if (cursor == CanvasCursor::Connector)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

void CMenuloomView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_buttonDown)
        return;
    if (m_gesture == CanvasGesture::DrawLink && m_linkTarget != 0)
        m_document.LinkOutput(m_linkSource, m_linkTarget, m_linkOutput);
    EndGesture();
}

void CMenuloomView::EndGesture()
{
    if (m_gesture == CanvasGesture::MoveBlocks) {
        m_drag = {};
        m_document.EndEditStep(QStringLiteral("Move"));
        update();
    } else if (m_gesture == CanvasGesture::DrawLink) {
        m_document.EndEditStep(CMenuloomDoc::LinkStepName(m_linkTargetBefore, LinkedTarget()));
        update();
    }
    m_buttonDown = false;
    m_gesture = CanvasGesture::None;
}

int32_t CMenuloomView::LinkedTarget() const
{
    const CGraphicObject* source = m_document.Design().FindBlock(m_linkSource);
    return source ? source->OutputTarget(m_linkOutput) : 0;
}

void CMenuloomView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Not passed on: Qt would treat it as another press.
    if (event->button() != Qt::LeftButton)
        return;
    OpenBlockEditor(ClientToCanvas(event->position().toPoint()), ShiftHeld(event->modifiers()));
}

void CMenuloomView::OpenBlockEditor(QPoint canvasPoint, bool shift)
{
    if (m_document.OpenBlockAt(canvasPoint.x(), canvasPoint.y(), shift))
        update();
}

void CMenuloomView::keyPressEvent(QKeyEvent* event)
{
    const NudgeKey nudge = NudgeKeyOf(event->key());
    if (nudge != NudgeKey::Other) {
        m_document.NudgeBlocks(nudge, ShiftHeld(event->modifiers()));
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        DeleteSelection();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CMenuloomView::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(5, 5)) : event->globalPos();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("canvasContextMenu"));
    QAction* remove = menu.addAction(QStringLiteral("Delete"));
    remove->setData(kDeleteCommand);
    remove->setEnabled(m_document.Design().HasSelection());
    if (menu.exec(at) == remove)
        DeleteSelection();
}

void CMenuloomView::DeleteSelection()
{
    if (!m_document.Design().HasSelection())
        return;
    m_document.DeleteSelection();
    update();
}

void CMenuloomView::Copy()
{
    if (!m_document.Design().HasSelection())
        return;
    m_document.CopySelection();
}

void CMenuloomView::Paste()
{
    if (!m_document.HasCopies())
        return;
    if (!m_document.PasteFits()) {
        DarkMessageBox(QStringLiteral("The copies would take the design past %1 blocks or %2 menu items, "
                                      "more than a project file may hold. Nothing was pasted.")
                           .arg(DesignLimits::kMaxBlocks)
                           .arg(DesignLimits::kMaxDesignItems),
            MessageBox::Ok | MessageBox::IconWarning);
        return;
    }
    m_document.PasteBlocks();
    update();
}

void CMenuloomView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kBlockMimeType)))
        event->acceptProposedAction();
}

void CMenuloomView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kBlockMimeType)))
        event->acceptProposedAction();
}

void CMenuloomView::dropEvent(QDropEvent* event)
{
    bool ok = false;
    const int type = event->mimeData()->data(QLatin1String(kBlockMimeType)).trimmed().toInt(&ok);
    if (!ok)
        return;
    event->acceptProposedAction();
    AddDroppedBlock(type, event->position().toPoint());
}

void CMenuloomView::AddDroppedBlock(int type, QPoint client)
{
    const QPoint canvas = ClientToCanvas(client);
    m_document.AddBlockAt(type, canvas.x() - kDropOffsetX, canvas.y() - kDropOffsetY);
    // The keys act on the new block at once, as they would after a click.
    setFocus(Qt::OtherFocusReason);
    repaint();
    m_dropRedraw.start();
}

void CMenuloomView::SetZoom(int percent)
{
    m_document.SetZoomPercent(percent);
}

void CMenuloomView::ScrollTo(int horizontal, int vertical)
{
    m_horizontalBar->setValue(std::clamp(horizontal, m_horizontalBar->minimum(), m_horizontalBar->maximum()));
    m_verticalBar->setValue(std::clamp(vertical, m_verticalBar->minimum(), m_verticalBar->maximum()));
}

bool CMenuloomView::RevealCanvasRect(const QRect& canvasRect, int margin)
{
    const bool handOnIt = m_buttonDown || m_horizontalBar->isSliderDown() || m_verticalBar->isSliderDown()
        || (m_sinceWheel.isValid() && m_sinceWheel.elapsed() < kWheelQuietMs);
    if (handOnIt || canvasRect.isEmpty())
        return false;
    const QRect shown(CanvasToClient(canvasRect.topLeft()), CanvasToClient(canvasRect.bottomRight()));
    const QRect visible(0, 0, width() - kBarSize, height() - kBarSize);
    // How far the view moves along one axis: nothing when the span is in
    // view, else the least that shows it, its start first.
    const auto step = [margin](int start, int end, int viewEnd) {
        if (start - margin >= 0 && end + margin <= viewEnd)
            return 0;
        if (start - margin < 0 || end - start + 2 * margin > viewEnd)
            return start - margin;
        return end + margin - viewEnd;
    };
    const int dx = step(shown.left(), shown.right(), visible.right());
    const int dy = step(shown.top(), shown.bottom(), visible.bottom());
    if (dx == 0 && dy == 0)
        return false;
    const QPoint before(m_horizontalBar->value(), m_verticalBar->value());
    ScrollTo(before.x() + dx, before.y() + dy);
    return QPoint(m_horizontalBar->value(), m_verticalBar->value()) != before;
}

void CMenuloomView::ZoomAt(int percent, QPoint client)
{
    const QSize before = ScaledSize();
    const CDesignGraph& graph = m_document.Design();
    if (before.isEmpty())
        return;
    // The canvas point under the pointer, unrounded.
    const double canvasX = double(client.x() - m_origin.x()) * graph.m_canvasWidth / before.width();
    const double canvasY = double(client.y() - m_origin.y()) * graph.m_canvasHeight / before.height();
    m_document.SetZoomPercent(percent);
    const QSize after = ScaledSize();
    // The origin that puts that point back under the pointer, and the scroll
    // position that gives that origin (ComputeOrigin backwards).
    const auto position = &CMenuloomView::ScrollForOrigin;
    ScrollTo(position(width(), after.width(), client.x() - canvasX * after.width() / graph.m_canvasWidth),
        position(height(), after.height(), client.y() - canvasY * after.height() / graph.m_canvasHeight));
}

int CMenuloomView::ScrollForOrigin(int clientExtent, int scaledExtent, double origin)
{
    const int centred = (clientExtent - scaledExtent) / 2;
    const int wanted = qRound(origin);
    return wanted < 0 ? centred - wanted - kNegativeOriginShift : centred - wanted;
}

void CMenuloomView::ShowDesignStart()
{
    m_keepDesignStart = true;
    PlaceDesignStart();
}

QRect CMenuloomView::DesignBounds() const
{
    const CDesignGraph& graph = m_document.Design();
    QRect design;
    for (const auto& block : graph.Blocks()) {
        const CRect rect = block->PixelRect(graph.m_canvasWidth, graph.m_canvasHeight, 0, 0);
        design |= QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom));
    }
    // What lies off the canvas cannot be scrolled to.
    return design & QRect(0, 0, graph.m_canvasWidth, graph.m_canvasHeight);
}

void CMenuloomView::PlaceDesignStart()
{
    const CDesignGraph& graph = m_document.Design();
    const QRect design = DesignBounds();
    m_placedDesign = design;
    if (design.isEmpty() || width() <= 0 || height() <= 0)
        return;
    // The start-up block and what follows it sit at the design's top left;
    // a design larger than the window is shown whole.
    const int room = kBarSize + kFitMargin;
    const double across = double(width() - 2 * room) / design.width();
    const double down = double(height() - 2 * room) / design.height();
    int zoom = std::clamp(int(std::floor(std::min(across, down) * 100)), 1, 100);
    QSize scaled;
    double sx = 1;
    double sy = 1;
    // A zoom step is not exactly a percent of the canvas (the scaled size is
    // rounded to whole steps), so the first guess is checked against what
    // it really shows and taken down until the design fits.
    for (;;) {
        SetZoom(zoom);
        // The bars' ranges for the new zoom, before scrolling within them.
        UpdateScrollLayout();
        scaled = ScaledSize();
        sx = double(scaled.width()) / std::max(1, graph.m_canvasWidth);
        sy = double(scaled.height()) / std::max(1, graph.m_canvasHeight);
        const bool fits = design.width() * sx <= width() - 2 * room && design.height() * sy <= height() - 2 * room;
        if (fits || zoom <= 1 || zoom == 100 && across >= 1 && down >= 1)
            break;
        --zoom;
    }
    ScrollTo(ScrollForOrigin(width(), scaled.width(), kFitMargin - design.left() * sx),
        ScrollForOrigin(height(), scaled.height(), kFitMargin - design.top() * sy));
}

void CMenuloomView::ZoomToFit()
{
    const int room = kBarSize + kFitMargin;
    const double across = double(width() - 2 * room) / std::max(1, m_document.m_displayWidth);
    const double down = double(height() - 2 * room) / std::max(1, m_document.m_displayHeight);
    SetZoom(std::max(1, int(std::floor(std::min(across, down) * 100))));
    ScrollTo(0, 0);
}

void CMenuloomView::wheelEvent(QWheelEvent* event)
{
    m_keepDesignStart = false;
    m_sinceWheel.start();
    const QPoint angle = event->angleDelta();
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // A fine-grained wheel sends parts of a notch; they add up to a step.
        m_wheelZoom += angle.y() != 0 ? angle.y() : angle.x();
        int percent = m_document.m_zoomPercent;
        for (; m_wheelZoom >= kWheelNotch; m_wheelZoom -= kWheelNotch)
            percent = NextZoomLevel(percent, 1);
        for (; m_wheelZoom <= -kWheelNotch; m_wheelZoom += kWheelNotch)
            percent = NextZoomLevel(percent, -1);
        if (percent != m_document.m_zoomPercent)
            ZoomAt(percent, event->position().toPoint());
        event->accept();
        return;
    }
    // Touchpads report pixels; wheels report notches, scrolled by the
    // system's lines per notch.
    QPoint step = event->pixelDelta();
    if (step.isNull())
        step = angle * QApplication::wheelScrollLines() * kLineStep / kWheelNotch;
    if (event->modifiers().testFlag(Qt::ShiftModifier)) {
        // Shift turns the wheel sideways; some systems turn it already.
        if (step.x() == 0)
            step = QPoint(step.y(), 0);
        step.setY(0);
    }
    ScrollTo(m_horizontalBar->value() - step.x(), m_verticalBar->value() - step.y());
    event->accept();
}

void CMenuloomView::PrintCanvas(QPrinter& printer)
{
    CDesignGraph& graph = m_document.Design();
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // The canvas is far wider than a page at printer resolution; fit it.
    const QRect page = painter.viewport();
    const double scale
        = std::min(double(page.width()) / graph.m_canvasWidth, double(page.height()) / graph.m_canvasHeight);
    painter.scale(scale, scale);
    PrepareCanvasPainter(painter);
    PaintDesign(painter, graph, 0, 0);
}

void CMenuloomView::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintCanvas(printer);
}

void CMenuloomView::PrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) { PrintCanvas(*target); });
    preview.exec();
}

void CMenuloomView::ConnectCommands(const std::function<QAction*(int)>& action)
{
    const auto on = [&](int id, auto handler) {
        QAction* command = action(id);
        if (!command)
            return static_cast<QAction*>(nullptr);
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, handler);
        return command;
    };
    on(CommandId::Print, [this] { Print(); });
    on(CommandId::PrintPreview, [this] { PrintPreview(); });
    on(CommandId::ZoomIn, [this] {
        m_keepDesignStart = false;
        SetZoom(NextZoomLevel(m_document.m_zoomPercent, 1));
    });
    on(CommandId::ZoomOut, [this] {
        m_keepDesignStart = false;
        SetZoom(NextZoomLevel(m_document.m_zoomPercent, -1));
    });
    on(CommandId::ZoomFit, [this] {
        m_keepDesignStart = false;
        ZoomToFit();
    });
    on(CommandId::ZoomNormal, [this] {
        m_keepDesignStart = false;
        SetZoom(100);
    });
    QAction* copy = on(CommandId::Copy, [this] { Copy(); });
    QAction* paste = on(CommandId::Paste, [this] { Paste(); });
    on(CommandId::SelectAll, [this] { m_document.SelectAllBlocks(); });
    QAction* remove = on(CommandId::Delete, [this] { DeleteSelection(); });
    if (remove) {
        // The Delete key deletes blocks only while the canvas has the keys;
        // in a text field it deletes text.
        remove->setShortcut(QKeySequence::Delete);
        remove->setShortcutContext(Qt::WidgetShortcut);
        addAction(remove);
    }
    QAction* normalMode = on(CommandId::NormalMode, [this] {
        m_normalMode = true;
        m_normalModeAction->setChecked(true);
    });
    if (normalMode) {
        m_normalModeAction = normalMode;
        normalMode->setCheckable(true);
        normalMode->setChecked(m_normalMode);
    }

    const auto updateStates = [this, copy, paste, remove] {
        if (copy)
            copy->setEnabled(m_document.Design().HasSelection());
        if (remove)
            remove->setEnabled(m_document.Design().HasSelection());
        if (paste)
            paste->setEnabled(m_document.HasCopies());
    };
    connect(this, &CMenuloomView::CommandStateChanged, this, updateStates);
    updateStates();
}
