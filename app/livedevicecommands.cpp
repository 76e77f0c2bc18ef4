/*
 * Makes the Device dock, hidden and tabbed beside the Adjustment pane, connects the frame's run,
 * stop, reset, settings and upload commands, and relays CLiveDeviceRun's signals to the pane and
 * the canvas. RunDevice prepares the pane from the design and the settings before it starts the
 * run. Build errors become pane entries naming a block and a line in its code. Double-clicking one
 * opens that code inside an edit step. ShowObject marks on the canvas the block the device reports
 * and scrolls it into view.
 */
#include "app/livedevicecommands.h"

#include "app/designereditors.h"
#include "app/livedevicerun.h"
#include "app/mainframe.h"
#include "app/simulatorsettingsdlg.h"
#include "app/uploaddlg.h"
#include "canvas/menuloomview.h"
#include "darkkit/commandids.h"
#include "model/designgraph.h"
#include "model/blocktypes.h"
#include "model/cp1252.h"
#include "model/graphicobject.h"
#include "model/menuloomdoc.h"
#include "panels/devicepane.h"
#include "panels/lcdglass.h"
#include "platform/settings.h"

#include <QAction>
#include <QDockWidget>
#include <QScreen>

namespace {

/// Room left around a block the canvas scrolls into view.
const int kRevealMarginPx = 40;
/// The docked pane's width when a run shows it: a 16 x 2 display some 340
/// pixels wide and the controls beside each other.
const int kDockedWidth = 380;
// The detached window's size.
const QSize kDetachedSize(560, 640);

} // namespace

CLiveDeviceCommands::CLiveDeviceCommands(CMenuloomDoc& document, CMainFrame& frame)
    : QObject(&frame)
    , m_document(document)
    , m_frame(frame)
    , m_run(new CLiveDeviceRun(this))
{
    m_dock = new QDockWidget(QStringLiteral("Device"), &frame);
    m_dock->setObjectName(QStringLiteral("pane%1").arg(PaneId::Device));
    m_pane = new CDevicePane(m_dock);
    m_dock->setWidget(m_pane);
    // Floatable: the device may go beside the canvas, or to a second screen.
    m_dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable);
    frame.addDockWidget(Qt::RightDockWidgetArea, m_dock);
    // A tab beside the properties: the canvas keeps its width.
    if (QDockWidget* adjustment = frame.Pane(PaneId::Adjustment))
        frame.tabifyDockWidget(adjustment, m_dock);
    m_dock->hide();

    // Connects a handler only when the frame has an action for the id; a missing action is
    // skipped.
    const auto on = [this](int id, auto handler) {
        if (QAction* action = m_frame.Action(id))
            connect(action, &QAction::triggered, this, handler);
    };
    on(CommandId::RunSimulated, [this] { RunDevice(); });
    on(CommandId::StopSimulated, [this] { StopDevice(); });
    // Reset clears the pane, then CLiveDeviceRun::Reset restarts the simulator from the last built
    // ELF, doing nothing when there is none.
    on(CommandId::ResetSimulated, [this] {
        m_pane->ClearRun();
        m_run->Reset();
    });
    on(CommandId::GeneralSettings, [this] { OpenSettings(); });
    on(CommandId::UploadToBoard, [this] {
        CUploadDlg dialog(m_document, &m_frame);
        dialog.exec();
    });
    ConnectRun();
}

void CLiveDeviceCommands::ConnectRun()
{
    CLiveDeviceRun* run = m_run;
    CDevicePane* pane = m_pane;
    // Pane commands go straight to the run, which drops them unless the simulator is running.
    connect(pane, &CDevicePane::Command, run, &CLiveDeviceRun::Send);
    connect(pane, &CDevicePane::ErrorActivated, this, &CLiveDeviceCommands::OpenError);
    // Detach toggles from the current floating state; topLevelChanged keeps the pane in step
    // however the dock floats or docks, dragging included.
    connect(pane, &CDevicePane::DetachRequested, this, [this] { SetDetached(!m_dock->isFloating()); });
    connect(m_dock, &QDockWidget::topLevelChanged, pane, &CDevicePane::SetDetached);
    connect(run, &CLiveDeviceRun::Status, pane, [pane](const QString& text) { pane->SetStatus(text); });
    connect(run, &CLiveDeviceRun::Failed, this, [this](const QString& message) {
        m_pane->SetStatus(message, true);
        // A failure clears the canvas mark.
        ShowObject(0);
    });
    connect(run, &CLiveDeviceRun::BuildFailed, this, [this](const QList<CCompilerError>& errors, const QString& output) {
        QList<CDeviceError> shown;
        for (const CCompilerError& error : errors)
            shown << CDeviceError { ErrorText(error), error.blockId, error.codeLine };
        if (shown.isEmpty())
            shown << CDeviceError { output.trimmed().section(QLatin1Char('\n'), -8), -1, 0 };
        m_pane->SetStatus(QStringLiteral("The sketch did not build. Double-click an error in a code block to open its code."),
            true);
        m_pane->ShowErrors(shown);
    });
    connect(run, &CLiveDeviceRun::Ready, pane, &CDevicePane::Prepare);
    connect(run, &CLiveDeviceRun::UserCharacter, pane->Lcd(), &CLcdGlass::SetUserCharacter);
    connect(run, &CLiveDeviceRun::LcdRow, this, [this](int row, const QByteArray& codes) {
        m_pane->Lcd()->SetRow(row, codes);
        // The first row that is not blank and not made wholly of 0xFF codes counts as the first
        // frame. 2345 ms after Run shows "2.3 s".
        if (!m_firstFrameSeen && !codes.trimmed().isEmpty() && codes.count('\xFF') != codes.size()) {
            m_firstFrameSeen = true;
            m_pane->SetStatus(QStringLiteral("Running: first frame %1 s after Run").arg(m_sinceRun.elapsed() / 1000.0, 0, 'f', 1));
        }
    });
    connect(run, &CLiveDeviceRun::Backlight, pane->Lcd(), &CLcdGlass::SetBacklight);
    connect(run, &CLiveDeviceRun::DisplayOn, pane->Lcd(), &CLcdGlass::SetDisplayOn);
    connect(run, &CLiveDeviceRun::Pin, pane, &CDevicePane::SetPin);
    connect(run, &CLiveDeviceRun::AnalogRead, pane, &CDevicePane::AddAnalogInput);
    connect(run, &CLiveDeviceRun::SerialBytes, pane, &CDevicePane::AppendSerial);
    connect(run, &CLiveDeviceRun::Timing, pane, &CDevicePane::SetTiming);
    connect(run, &CLiveDeviceRun::ObjectShown, this, &CLiveDeviceCommands::ShowObject);
}

void CLiveDeviceCommands::RunDevice()
{
    // The timer and the flag restart so each run reports its own first frame.
    m_sinceRun.start();
    m_firstFrameSeen = false;
    m_dock->show();
    m_dock->raise();
    GiveTheDeviceRoom();
    m_pane->ClearRun();
    // The run takes the same setting as it starts.
    m_pane->SetBoard(Settings::SimulatedBoard() == QStringLiteral("mega") ? BoardKind::Mega : BoardKind::Uno);
    QList<int> userPins;
    for (const int32_t pin : m_document.Design().UserButtonPins())
        userPins << pin;
    m_pane->SetUserButtons(userPins);
    // The encoder is shown only when the design has a Rotary block.
    m_pane->SetEncoder(m_document.Design().FindBlockOfType(BlockType::Rotary) != 0);
    ShowObject(0);
    // Start stops any earlier run first.
    m_run->Start(m_document);
}

void CLiveDeviceCommands::StopDevice()
{
    m_run->Stop();
    m_pane->SetStatus(QStringLiteral("Stopped."));
    ShowObject(0);
}

void CLiveDeviceCommands::GiveTheDeviceRoom()
{
    // Made wide enough for a readable display once, as the pane shows; the
    // run itself never changes the layout.
    if (m_dock->isFloating() || m_dock->width() >= kDockedWidth)
        return;
    // The width is capped at two fifths of the frame: a frame 800 wide gives min(380, 320) = 320.
    const int most = m_frame.width() * 2 / 5;
    m_frame.resizeDocks({ m_dock }, { qMin(kDockedWidth, most) }, Qt::Horizontal);
}

void CLiveDeviceCommands::SetDetached(bool detached)
{
    // Nothing happens when the dock is already in the state asked for.
    if (detached == m_dock->isFloating())
        return;
    if (!detached) {
        m_dock->setFloating(false);
        return;
    }
    // A window of its own beside the main window's right edge, as large as
    // a display is comfortable to read.
    const QRect frame = m_frame.frameGeometry();
    m_dock->setFloating(true);
    m_dock->resize(kDetachedSize);
    // The window's right edge lines up with the frame's right edge, 80 pixels below its top: right
    // 1200 and top 100 give the top left (640, 180).
    QRect placed(frame.topRight() - QPoint(kDetachedSize.width(), -80), kDetachedSize);
    if (QScreen* screen = m_frame.screen())
        placed.moveLeft(qMax(screen->availableGeometry().left(), qMin(placed.left(), screen->availableGeometry().right() - kDetachedSize.width())));
    m_dock->move(placed.topLeft());
    m_dock->show();
    m_dock->raise();
}

// Stops the run, clears the pane and removes the canvas mark.
void CLiveDeviceCommands::ForgetDevice()
{
    m_run->Stop();
    m_pane->Forget();
    ShowObject(0);
}

QString CLiveDeviceCommands::ErrorText(const CCompilerError& error) const
{
    // The maker wrote the block's code, not the scratch sketch: the error
    // is told by the block's name and the line in its own code.
    if (error.blockId == 0)
        return QStringLiteral("Sketch declarations, line %1: %2").arg(error.codeLine).arg(error.message);
    // Block id 0 means the sketch declarations and a positive id is looked up. A negative or
    // unknown id falls back to the raw error text.
    if (error.blockId > 0) {
        if (const CGraphicObject* block = m_document.Design().FindBlock(error.blockId)) {
            return QStringLiteral("%1 \"%2\", line %3: %4")
                .arg(FromCp1252(block->m_name), FromCp1252(block->m_functionName))
                .arg(error.codeLine)
                .arg(error.message);
        }
    }
    return error.text;
}

void CLiveDeviceCommands::OpenSettings()
{
    CSimulatorSettingsDlg dialog(&m_frame);
    if (dialog.exec() == QDialog::Accepted)
        dialog.Apply();
}

void CLiveDeviceCommands::ShowObject(int id)
{
    CMenuloomView* view = m_frame.View();
    // Returns early when the block is already marked.
    if (view->LiveBlock() == id)
        return;
    view->SetLiveBlock(id);
    const CDesignGraph& design = m_document.Design();
    // The maker watches the device, not the canvas: the block it shows
    // comes into view when it lies outside.
    if (const CGraphicObject* block = id != 0 ? design.FindBlock(id) : nullptr) {
        // The block's rectangle in canvas pixels, with zero offsets, turned from left, top, right
        // and bottom into a QRect through two corners.
        const CRect rect = block->PixelRect(design.m_canvasWidth, design.m_canvasHeight, 0, 0);
        view->RevealCanvasRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom)),
            kRevealMarginPx);
    }
}

void CLiveDeviceCommands::OpenError(int blockId, int codeLine)
{
    // Id 0 opens the sketch declarations instead of a block.
    if (blockId == 0) {
        EditSketchDeclarations(m_document, &m_frame);
        return;
    }
    CGraphicObject* block = m_document.Design().FindBlock(blockId);
    if (!block)
        return;
    m_document.SelectBlock(blockId);
    // The editor runs between BeginEditStep and EndEditStep, so its change is recorded as one step
    // named "Edit Code".
    m_document.BeginEditStep();
    CDesignerEditors(m_document.Design(), &m_frame).EditCodeAtLine(*block, codeLine);
    m_document.EndEditStep(QStringLiteral("Edit Code"));
    // Redraws the views after the edit.
    emit m_document.ViewsNeedRedraw();
}
