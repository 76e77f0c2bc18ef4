#pragma once

#include "darkkit/commandids.h"
#include "model/blockdrag.h"
#include "model/designgraph.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <functional>

class CBlackScrollBar;
class CMenuloomDoc;
class QAction;
class QPainter;
class QPrinter;

/// What a press with the left button is doing until its release.
enum class CanvasGesture {
    None,
    /// The press landed on a block or empty canvas: the blocks it grabbed
    /// follow the pointer.
    MoveBlocks,
    /// The press landed on an output: a link follows the pointer to its
    /// target.
    DrawLink,
};

/// The pointer the canvas shows while no button is down.
enum class CanvasCursor {
    Arrow,
    /// Over a connector: a press there starts a link.
    Connector,
};

/// The design canvas in the middle of the main window: a fixed-size canvas
/// centred in a dark surround with two dark scroll bars. It paints the
/// document's design graph and turns mouse and keyboard input into edits
/// through the document's and the graph's operations; it keeps no design
/// data, only what belongs to the view: the state of a press, a drag or a
/// link drag, and the marks it draws (a block a check refused, the block
/// the simulated device shows).
class CMenuloomView : public QWidget {
    Q_OBJECT
public:
    /// The MIME type of a palette item dragged onto the canvas; the data is
    /// the block type as decimal ASCII.
    static constexpr const char* kBlockMimeType = "application/x-menuloom-block";
    /// Command id of the context menu's only item.
    static constexpr int kDeleteCommand = CommandId::Delete;
    /// Width of the scroll bars, and the room the re-layout leaves for them.
    static constexpr int kBarSize = 13;
    static constexpr int kBarAllowance = 12;

    explicit CMenuloomView(CMenuloomDoc& document, QWidget* parent = nullptr);
    ~CMenuloomView() override;

    CMenuloomDoc& Document() { return m_document; }

    /// Enables and connects the frame's actions that the canvas handles:
    /// Copy, Paste, Delete, Select All, Print, the four zoom commands and
    /// Normal Mode. `action` returns the frame's action for a command id, or
    /// null; absent ones are skipped. Copy, Paste and Delete follow the
    /// selection and the copy buffer; Delete takes its key only while the
    /// canvas has the focus.
    void ConnectCommands(const std::function<QAction*(int)>& action);

    /// Recomputes the scroll ranges and clamps the scroll positions; runs
    /// on resize and whenever the document changes the display size or zoom.
    void UpdateScrollLayout();

    /// The zoom level after percent in a direction (+1 in, -1 out), from a
    /// fixed ladder of levels; the ends of the ladder stay where they are.
    static int NextZoomLevel(int percent, int direction);
    /// Zooms to percent keeping the canvas point under a client point where
    /// it is (Ctrl+wheel).
    void ZoomAt(int percent, QPoint client);
    /// Zooms so the whole canvas fits the window, and centres it.
    void ZoomToFit();
    /// Scrolls to the positions, clamped into the bars' ranges.
    void ScrollTo(int horizontal, int vertical);
    /// A project was opened: the view starts at the design's top-left
    /// corner at actual size, or fitted when the design is larger than the
    /// window. Done again as the window settles its size, until the maker
    /// scrolls or zooms.
    void ShowDesignStart();

    /// Scrolls as little as brings a rectangle of canvas pixels, with a
    /// margin of screen pixels around it, into the visible part of the
    /// window (its top-left corner first when it does not fit). Leaves the
    /// view alone while it is in view already, and while the maker drags
    /// on the canvas, holds a scroll bar or has just turned the wheel: a
    /// follower must not fight the hand. Returns whether it scrolled.
    bool RevealCanvasRect(const QRect& canvasRect, int margin);

    /// Client coordinates of the canvas's top-left corner at the last paint;
    /// pointer positions are converted with it.
    QPoint CanvasOrigin() const { return m_origin; }
    /// A client point in canvas pixels, truncated toward zero.
    QPoint ClientToCanvas(QPoint client) const;
    /// A canvas point in client pixels (the inverse of ClientToCanvas).
    QPoint CanvasToClient(QPoint canvas) const;
    /// Screen pixels per canvas pixel: the document's zoom.
    double ViewScale() const;

    CBlackScrollBar* HorizontalBar() const { return m_horizontalBar; }
    CBlackScrollBar* VerticalBar() const { return m_verticalBar; }
    /// Whether Normal Mode, the canvas's only tool, was chosen.
    bool NormalMode() const { return m_normalMode; }
    CanvasGesture Gesture() const { return m_gesture; }
    int LinkTarget() const { return m_linkTarget; }
    CanvasCursor Cursor() const { return m_cursor; }

    /// The screen or menu the simulated device shows, drawn with a green
    /// halo; 0 for none.
    void SetLiveBlock(int id);
    int LiveBlock() const { return m_marks.liveId; }
    /// The block whose halo the next paint draws red; 0 for none.
    int ProblemBlock() const { return m_marks.problemId; }

    /// Paints the whole client area as the screen shows it: surround, canvas,
    /// design and a rubber link in progress. Used by paintEvent on the
    /// off-screen frame and by the benchmark.
    void PaintView(QPainter& painter, QSize clientSize);
    /// The last painted frame.
    const QImage& Frame() const { return m_frame; }

    /// Prints the canvas without the surround, fitted to the page.
    void PrintCanvas(QPrinter& printer);

public slots:
    /// Asks for a printer and prints the canvas.
    void Print();
    void PrintPreview();
    /// Copy: the graph's copy buffer takes the selection.
    void Copy();
    /// Paste: duplicates the copied blocks that still exist.
    void Paste();
    void DeleteSelection();
    /// Opens the editor of the block at a canvas point, as a double-click
    /// does (CDesignGraph::OpenAt).
    void OpenBlockEditor(QPoint canvasPoint, bool shift);

signals:
    /// The selection or the copy buffer changed: Copy and Paste re-check
    /// whether they are enabled.
    void CommandStateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// The wheel scrolls, sideways with Shift, and zooms around the pointer
    /// with Ctrl.
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// Scaled canvas size in screen pixels.
    QSize ScaledSize() const;
    void ComputeOrigin(QSize clientSize);
    void DrawRubberLink(QPainter& painter) const;
    void ApplyScroll(int horizontal, int vertical);
    /// The scroll position that puts the canvas's origin at `origin` along
    /// one axis (ComputeOrigin backwards).
    static int ScrollForOrigin(int clientExtent, int scaledExtent, double origin);
    void PlaceDesignStart();
    /// Where the blocks lie on the canvas, as last drawn.
    QRect DesignBounds() const;
    void AddDroppedBlock(int type, QPoint client);
    void SetZoom(int percent);
    /// Ends the drag or link gesture of a press: its edits become one step.
    void EndGesture();
    int32_t LinkedTarget() const;

    CMenuloomDoc& m_document;
    bool m_buttonDown = false;
    QPoint m_lastPointer;
    bool m_normalMode = false;
    QPoint m_origin;
    CanvasGesture m_gesture = CanvasGesture::None;
    CBlockDrag m_drag;
    CViewMarks m_marks;
    int m_linkSource = 0;
    int m_linkOutput = 0;
    int m_linkTarget = 0;
    /// The output's target when the link gesture began.
    int32_t m_linkTargetBefore = 0;
    /// The scale the scroll positions were last laid out for; a zoom keeps
    /// the same canvas point in the middle by scaling them with it.
    double m_laidOutScale = 1.0;
    int m_scaledWidth = 0;
    int m_scaledHeight = 0;
    int m_verticalPosition = 0;
    int m_horizontalPosition = 0;
    CanvasCursor m_cursor = CanvasCursor::Arrow;
    /// Since the wheel last scrolled or zoomed.
    QElapsedTimer m_sinceWheel;
    /// Ctrl+wheel turns not yet amounting to a zoom step.
    int m_wheelZoom = 0;
    CBlackScrollBar* m_horizontalBar = nullptr;
    CBlackScrollBar* m_verticalBar = nullptr;
    QImage m_frame;
    QTimer m_dropRedraw;
    QAction* m_normalModeAction = nullptr;
    /// Set by ShowDesignStart until the maker moves the view.
    bool m_keepDesignStart = false;
    /// The design's bounds when it was last placed at its start.
    QRect m_placedDesign;
};
