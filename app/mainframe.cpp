/*
 * Builds the designer's main window and wires every command to the code that carries it out.
 * CreateActions makes one QAction per command id into m_actions, and the menus, toolbars, panes,
 * the canvas and the history actions all look their actions up there, so the constructor's order
 * matters. The three dock panes get their contents only when they first show, and each change in
 * their visibility refreshes the checked state of the View commands. Window placement, bar
 * visibility and dock layout go through Settings: they are saved in closeEvent and read back in
 * the constructor and ShowAsPlaced. Coming back to the window queues a check of the project file
 * on disk.
 */
#include "app/mainframe.h"

#include "app/aboutdlg.h"
#include "app/autosave.h"
#include "app/blocksearch.h"
#include "app/commandicons.h"
#include "app/commandtexts.h"
#include "app/designereditors.h"
#include "app/documentcommands.h"
#include "app/generatecodecommand.h"
#include "app/historyactions.h"
#include "app/livedevicecommands.h"
#include "app/manual.h"
#include "canvas/menuloomview.h"
#include "darkkit/blackdlg.h"
#include "darkkit/blackdoublepanel.h"
#include "darkkit/blackswitchpanel.h"
#include "darkkit/commandids.h"
#include "darkkit/dialogunits.h"
#include "model/blockhelp.h"
#include "model/cp1252.h"
#include "model/menuloomdoc.h"
#include "panels/helppanedlg.h"
#include "panels/pane2dlg.h"
#include "panels/panedlg.h"
#include "panels/rightpanelapply.h"
#include "platform/settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <utility>

namespace {

// A stable object name lets QMainWindow's saveState and restoreState recognise each dock; an id of
// 2, for example, gives "pane2".
QString PaneObjectName(int paneId)
{
    return QStringLiteral("pane%1").arg(paneId);
}

/// The commands this window or its parts act on; every other command is
/// listed but disabled.
bool IsHandled(int id)
{
    // AddAction enables an action only if its id is listed here, so a command wired in
    // ConnectCommands but missing from this list starts out greyed.
    switch (id) {
    case CommandId::NewProject:
    case CommandId::OpenProject:
    case CommandId::SaveProject:
    case CommandId::SaveProjectAs:
    case CommandId::Exit:
    case CommandId::About:
    case CommandId::ToggleToolbar:
    case CommandId::ToggleStatusBar:
    case CommandId::QuickHelp:
    case CommandId::ShowObjectsPanel:
    case CommandId::ShowAdjustmentPanel:
    case CommandId::LockLayout:
    case CommandId::ResetLayout:
    case CommandId::NextPane:
    case CommandId::PreviousPane:
    case CommandId::GenerateCode:
    case CommandId::SketchDeclarations:
    case CommandId::RunSimulated:
    case CommandId::StopSimulated:
    case CommandId::ResetSimulated:
    case CommandId::UploadToBoard:
    case CommandId::GeneralSettings:
    case CommandId::Undo:
    case CommandId::Redo:
    case CommandId::Find:
    case CommandId::FindNext:
    case CommandId::ObjectSearch:
    case CommandId::ClearSearch:
    case CommandId::ExportOutputImage:
    case CommandId::ManualCommand:
        return true;
    default:
        return false;
    }
}

} // namespace

// The order is needed: actions exist before the view, menus and toolbars look them up, the toolbar
// creates m_search, and CreatePanes runs before ConnectCommands and UpdateChecks use the panes.
CMainFrame::CMainFrame(CMenuloomDoc& document, IFileDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent)
    , m_document(document)
{
    setObjectName(QStringLiteral("mainFrame"));
    // Created first because UpdateRecentFiles and the command handlers call into it.
    m_commands = new CDocumentCommands(document, dialogs, this);
    m_view = new CMenuloomView(document, this);
    m_view->setObjectName(QStringLiteral("canvasView"));
    setCentralWidget(m_view);

    CreateActions();
    m_view->ConnectCommands([this](int id) { return Action(id); });
    CreateStatusBar();
    CreateMenus();
    CreateToolBars();
    MeasureDialogUnits();
    CreatePanes();
    // Before the first layout is made, so that it has the Device pane too.
    m_liveDevice = new CLiveDeviceCommands(document, *this);
    ConnectCommands();

    // The stored bar visibility is applied before UpdateChecks so that the Toolbar and Status Bar
    // checks match it from the start.
    const Settings::CommandBarState bars = Settings::CommandBars();
    m_standardBar->setVisible(bars.toolbarsVisible);
    m_toolsBar->setVisible(bars.toolbarsVisible);
    statusBar()->setVisible(bars.statusBarVisible);
    UpdateTitle();
    UpdateRecentFiles();
    UpdateChecks();
}

CMainFrame::~CMainFrame()
{
    // Destroying a shown window hides the panes from within QWidget's
    // destructor, when this frame's members are gone: their visibility
    // notices must not reach it any more.
    for (QDockWidget* pane : std::as_const(m_panes))
        disconnect(pane, nullptr, this, nullptr);
}

// The action's data carries its id, and the action is added to the window itself, so its shortcuts
// work even when it sits in no menu or toolbar.
QAction* CMainFrame::AddAction(int id, const QString& text, bool handled)
{
    auto* action = new QAction(text, this);
    action->setData(id);
    const CommandTexts texts = TextsOfCommand(id);
    action->setStatusTip(texts.prompt);
    action->setToolTip(texts.tooltip.isEmpty() ? QString() : texts.tooltip);
    action->setIcon(CommandIcon(id));
    action->setEnabled(handled);
    // Shortcuts of actions that sit in no menu still need a home to fire.
    addAction(action);
    // Every later lookup by id goes through this table; an id that never passed through here
    // yields a null action.
    m_actions.insert(id, action);
    return action;
}

void CMainFrame::CreateActions()
{
    struct Command {
        int id;
        const char* text;
    };
    // Each id in this table becomes one action, in this order. RecentFile1 is the placeholder that
    // UpdateRecentFiles shows only while the recent list is empty. The texts are read as Latin-1,
    // so they stay plain ASCII.
    static constexpr Command kCommands[] = {
        { CommandId::ShowBrowser, "Show Browser" },
        { CommandId::NewProject, "&New Project" },
        { CommandId::OpenProject, "&Open Project..." },
        { CommandId::SaveProject, "&Save Project" },
        { CommandId::SaveProjectAs, "Save Project &As..." },
        { CommandId::RecentFile1, "Recent File" },
        { CommandId::Exit, "E&xit" },
        { CommandId::Undo, "&Undo" },
        { CommandId::Redo, "Redo" },
        { CommandId::Copy, "&Copy" },
        { CommandId::Paste, "&Paste" },
        { CommandId::Delete, "&Delete" },
        { CommandId::SelectAll, "Select &All" },
        { CommandId::AddObjectsWithDoubleClick, "Add Objects with Double-Click" },
        { CommandId::FindNext, "Find Next" },
        { CommandId::FindFirstError, "Find First Error" },
        { CommandId::FindSelectedObject, "Find Selected Object" },
        { CommandId::ToggleToolbar, "&Toolbar" },
        { CommandId::ToggleStatusBar, "&Status Bar" },
        { CommandId::QuickHelp, "Quick help" },
        { CommandId::QuickAccess, "Quick Access" },
        { CommandId::ShowObjectsPanel, "Show Objects Panel" },
        { CommandId::ShowAdjustmentPanel, "Show Adjustment Panel" },
        { CommandId::ShowTutorial, "Show Tutorial" },
        { CommandId::LockLayout, "Lock Layout" },
        { CommandId::ResetLayout, "Reset Layout" },
        { CommandId::ObjectMenu, "Object" },
        { CommandId::GenerateCode, "Generate Code" },
        { CommandId::SketchDeclarations, "Sketch &Declarations..." },
        { CommandId::RunSimulated, "&Run on Simulated Board" },
        { CommandId::UploadToBoard, "&Upload to Board..." },
        { CommandId::StopSimulated, "S&top" },
        { CommandId::ResetSimulated, "R&eset" },
        { CommandId::GeneralSettings, "General Settings" },
        { CommandId::ManualCommand, "User &Manual" },
        { CommandId::About, "&About" },
        { CommandId::ResourcesOnTheWeb, "Resources on the Web" },
        // Toolbar and keyboard only.
        { CommandId::ExportOutputImage, "Export Output Image" },
        { CommandId::ObjectSearch, "Object Search" },
        { CommandId::ClearSearch, "Clear Search" },
        { CommandId::NormalMode, "Normal Mode" },
        { CommandId::TearReconnectMode, "Tear and Re-Connect Mode" },
        { CommandId::HandTool, "Hand Tool" },
        { CommandId::Print, "&Print..." },
        { CommandId::PrintPreview, "Print Pre&view" },
        { CommandId::Cut, "Cut" },
        { CommandId::Find, "&Find Block..." },
        { CommandId::NextPane, "Next Pane" },
        { CommandId::PreviousPane, "Previous Pane" },
        { CommandId::ZoomIn, "Zoom &In" },
        { CommandId::ZoomOut, "Zoom &Out" },
        { CommandId::ZoomNormal, "&Actual Size" },
        { CommandId::ZoomFit, "Zoom to &Fit" },
    };
    // Ids missing from IsHandled are still created, so they still appear in menus, but disabled.
    for (const Command& command : kCommands)
        AddAction(command.id, QString::fromLatin1(command.text), IsHandled(command.id));

    // The id must be in kCommands: for any other id, value returns null and setShortcuts would
    // dereference it.
    const auto keys = [this](int id, std::initializer_list<QKeySequence> sequences) {
        m_actions.value(id)->setShortcuts(QList<QKeySequence>(sequences));
    };
    keys(CommandId::NewProject, { QKeySequence(Qt::CTRL | Qt::Key_N) });
    keys(CommandId::OpenProject, { QKeySequence(Qt::CTRL | Qt::Key_O) });
    keys(CommandId::SaveProject, { QKeySequence(Qt::CTRL | Qt::Key_S) });
    keys(CommandId::Print, { QKeySequence(Qt::CTRL | Qt::Key_P) });
    keys(CommandId::Copy, { QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert) });
    keys(CommandId::Paste, { QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert) });
    keys(CommandId::Cut, { QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete) });
    keys(CommandId::Undo, { QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace) });
    // Both keys makers know from other programs.
    keys(CommandId::Redo, { QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) });
    keys(CommandId::Find, { QKeySequence(Qt::CTRL | Qt::Key_F) });
    keys(CommandId::FindNext, { QKeySequence(Qt::Key_F3) });
    keys(CommandId::NextPane, { QKeySequence(Qt::Key_F6) });
    keys(CommandId::RunSimulated, { QKeySequence(Qt::Key_F5) });
    keys(CommandId::UploadToBoard, { QKeySequence(Qt::CTRL | Qt::Key_U) });
    keys(CommandId::PreviousPane, { QKeySequence(Qt::SHIFT | Qt::Key_F6) });
    // The first key of each is the one the menu shows. Ctrl+= is Ctrl++
    // without Shift on most keyboards.
    const auto ctrlPad = [](Qt::Key key) {
        // The keypad modifier makes the sequence match only the number pad's key, which is a
        // separate sequence from the main keyboard's.
        return QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key));
    };
    // The plain = key and keypad plus zoom without Ctrl as well; the first entry, Ctrl++, is the
    // one the menu shows.
    keys(CommandId::ZoomIn,
        { QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal), ctrlPad(Qt::Key_Plus),
            QKeySequence(Qt::Key_Equal), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus) });
    keys(CommandId::ZoomOut,
        { QKeySequence(Qt::CTRL | Qt::Key_Minus), ctrlPad(Qt::Key_Minus), QKeySequence(Qt::Key_Minus) });
    keys(CommandId::ZoomNormal,
        { QKeySequence(Qt::CTRL | Qt::Key_0), ctrlPad(Qt::Key_0), QKeySequence(Qt::CTRL | Qt::Key_1),
            QKeySequence(Qt::KeypadModifier | Qt::Key_1) });
    keys(CommandId::ZoomFit,
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), QKeySequence(Qt::KeypadModifier | Qt::Key_0) });
    keys(CommandId::SelectAll, { QKeySequence(Qt::CTRL | Qt::Key_A) });

    // These are checkable, so triggered passes the new checked state, which the ToggleToolbar and
    // ToggleStatusBar handlers use as the new visibility.
    for (int id : { CommandId::ToggleToolbar, CommandId::ToggleStatusBar, CommandId::QuickHelp,
             CommandId::ShowObjectsPanel, CommandId::ShowAdjustmentPanel, CommandId::LockLayout })
        m_actions.value(id)->setCheckable(true);
}

// Menus hold the shared actions rather than copies, so enabling or checking an action changes it
// in the menu and the toolbar alike.
void CMainFrame::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("Menu Bar"));
    const auto add = [this](QMenu* menu, int id) { menu->addAction(m_actions.value(id)); };

    m_fileMenu = bar->addMenu(QStringLiteral("&File"));
    add(m_fileMenu, CommandId::ShowBrowser);
    m_fileMenu->addSeparator();
    for (int id : { CommandId::NewProject, CommandId::OpenProject, CommandId::SaveProject, CommandId::SaveProjectAs })
        add(m_fileMenu, id);
    m_fileMenu->addSeparator();
    add(m_fileMenu, CommandId::Print);
    add(m_fileMenu, CommandId::PrintPreview);
    m_fileMenu->addSeparator();
    add(m_fileMenu, CommandId::RecentFile1);
    // Kept as the anchor: UpdateRecentFiles inserts the numbered file entries just above this
    // separator.
    m_recentSeparator = m_fileMenu->addSeparator();
    add(m_fileMenu, CommandId::Exit);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    add(edit, CommandId::Undo);
    add(edit, CommandId::Redo);
    edit->addSeparator();
    for (int id : { CommandId::Copy, CommandId::Paste, CommandId::Delete, CommandId::SelectAll })
        add(edit, id);
    edit->addSeparator();
    add(edit, CommandId::AddObjectsWithDoubleClick);
    edit->addSeparator();
    for (int id : { CommandId::Find, CommandId::FindNext, CommandId::FindFirstError, CommandId::FindSelectedObject })
        add(edit, id);

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    QMenu* bars = view->addMenu(QStringLiteral("Menu Bars"));
    add(bars, CommandId::ToggleToolbar);
    add(bars, CommandId::ToggleStatusBar);
    QMenu* panels = view->addMenu(QStringLiteral("Panels"));
    for (int id : { CommandId::QuickHelp, CommandId::QuickAccess, CommandId::ShowObjectsPanel,
             CommandId::ShowAdjustmentPanel })
        add(panels, id);
    QMenu* layout = view->addMenu(QStringLiteral("Layout"));
    add(layout, CommandId::LockLayout);
    layout->addSeparator();
    add(layout, CommandId::ResetLayout);
    view->addSeparator();
    for (int id : { CommandId::ZoomIn, CommandId::ZoomOut, CommandId::ZoomNormal, CommandId::ZoomFit })
        add(view, id);
    view->addSeparator();
    add(view, CommandId::ShowTutorial);

    // Added to the bar as an action of its own rather than as a menu.
    bar->addAction(m_actions.value(CommandId::ObjectMenu));

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    add(tools, CommandId::GenerateCode);
    add(tools, CommandId::SketchDeclarations);
    tools->addSeparator();
    for (int id : { CommandId::RunSimulated, CommandId::StopSimulated, CommandId::ResetSimulated })
        add(tools, id);
    tools->addSeparator();
    add(tools, CommandId::UploadToBoard);
    tools->addSeparator();
    add(tools, CommandId::GeneralSettings);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    add(help, CommandId::ManualCommand);
    help->addSeparator();
    add(help, CommandId::About);
    add(help, CommandId::ResourcesOnTheWeb);

    // Status prompts of menu items show while they are highlighted.
    for (QMenu* menu : bar->findChildren<QMenu*>())
        menu->setToolTipsVisible(false);
}

void CMainFrame::CreateToolBars()
{
    // A 0 in the id list stands for a separator, so no command meant to show here may have id 0.
    const auto fill = [this](QToolBar* bar, std::initializer_list<int> ids) {
        for (int id : ids) {
            if (id == 0)
                bar->addSeparator();
            else
                bar->addAction(m_actions.value(id));
        }
    };
    m_standardBar = new QToolBar(QStringLiteral("Standard"), this);
    m_standardBar->setObjectName(QStringLiteral("Standard"));
    fill(m_standardBar,
        { CommandId::NewProject, CommandId::OpenProject, CommandId::SaveProject, 0, CommandId::ExportOutputImage, 0,
            CommandId::Copy, CommandId::Paste, 0, CommandId::Undo, CommandId::Redo, 0, CommandId::GenerateCode, 0,
            CommandId::ObjectSearch, CommandId::FindNext, CommandId::ClearSearch });
    addToolBar(Qt::TopToolBarArea, m_standardBar);
    // Made after the bar is filled, so the search can place itself relative to the ObjectSearch
    // action already on it.
    m_search = new CBlockSearch(m_document, *m_view, *m_standardBar, m_actions.value(CommandId::ObjectSearch), this);

    m_toolsBar = new QToolBar(QStringLiteral("Tools"), this);
    m_toolsBar->setObjectName(QStringLiteral("Tools"));
    fill(m_toolsBar, { CommandId::NormalMode, CommandId::TearReconnectMode, 0, CommandId::HandTool });
    addToolBar(Qt::LeftToolBarArea, m_toolsBar);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    // Stretches over the free width; ConnectCommands hides it while a temporary status message
    // shows.
    m_readyLabel = new QLabel(QStringLiteral("Ready"), bar);
    m_readyLabel->setMinimumWidth(100);
    bar->addWidget(m_readyLabel, 1);
    // The second pane shows the canvas's zoom.
    m_zoomLabel = new QLabel(bar);
    m_zoomLabel->setObjectName(QStringLiteral("zoomIndicator"));
    // A fixed width keeps the lock indicators from shifting as the zoom text changes length.
    m_zoomLabel->setFixedWidth(200);
    bar->addWidget(m_zoomLabel);
    UpdateZoomIndicator();
    // Qt offers no portable way to read the lock keys; the indicators show
    // their names greyed, where a user expects to find them.
    for (const char* indicator : { "CAP", "NUM", "SCRL" }) {
        auto* label = new QLabel(QString::fromLatin1(indicator), bar);
        label->setObjectName(QString::fromLatin1(indicator));
        label->setEnabled(false);
        bar->addPermanentWidget(label);
    }
}

void CMainFrame::MeasureDialogUnits()
{
    // The design widths are in dialog units of the dialog font and are turned into pixels, but
    // never below the minimum widths; ApplyDefaultLayout starts from these.
    const CDialogUnits units(CBlackDlg::DialogFont());
    m_rightPaneWidth = qMax(units.Across(133), kMinRightPaneWidth);
    m_leftPaneWidth = qMax(units.Across(159), kMinLeftPaneWidth);
}

void CMainFrame::CreatePanes()
{
    // Nesting lets the adjustment and help panes share the right dock area, one above the other.
    setDockNestingEnabled(true);
    const auto makePane = [this](int id, const QString& title) {
        auto* pane = new QDockWidget(title, this);
        pane->setObjectName(PaneObjectName(id));
        m_panes.insert(id, pane);
        // Contents are built the first time the pane shows.
        connect(pane, &QDockWidget::visibilityChanged, this, [this, id](bool visible) {
            if (visible)
                CreatePaneContent(id);
            // Runs on every show and hide so that the Panels checks follow the panes, whatever the
            // way they were closed or opened.
            UpdateChecks();
        });
        return pane;
    };
    QDockWidget* images = makePane(PaneId::Images, QStringLiteral("Images"));
    QDockWidget* adjustment = makePane(PaneId::Adjustment, QStringLiteral("Adjustment"));
    QDockWidget* help = makePane(PaneId::QuickHelp, QStringLiteral("Quick Help"));
    PlacePanes();
    // The window starts locked: Images and Adjustment can be neither moved nor closed, and Quick
    // Help can only be closed until the lock command is first used.
    m_layoutLocked = true;
    images->setFeatures(QDockWidget::NoDockWidgetFeatures);
    adjustment->setFeatures(QDockWidget::NoDockWidgetFeatures);
    help->setFeatures(QDockWidget::DockWidgetClosable);
    // With the filter, eventFilter sees each pane's Show and Hide events and refreshes the checks.
    for (QDockWidget* pane : { images, adjustment, help })
        pane->installEventFilter(this);
}

// Docks the panes afresh whatever the user did: Images on the left, Adjustment on the right, and
// Quick Help split below Adjustment.
void CMainFrame::PlacePanes()
{
    QDockWidget* images = m_panes.value(PaneId::Images);
    QDockWidget* adjustment = m_panes.value(PaneId::Adjustment);
    QDockWidget* help = m_panes.value(PaneId::QuickHelp);
    for (QDockWidget* pane : { images, adjustment, help })
        pane->setFloating(false);
    addDockWidget(Qt::LeftDockWidgetArea, images);
    addDockWidget(Qt::RightDockWidgetArea, adjustment);
    splitDockWidget(adjustment, help, Qt::Vertical);
}

// Used both for the first start and for Reset Layout; it also shows any pane the user had closed.
void CMainFrame::ApplyDefaultLayout()
{
    PlacePanes();
    QDockWidget* images = m_panes.value(PaneId::Images);
    QDockWidget* adjustment = m_panes.value(PaneId::Adjustment);
    QDockWidget* help = m_panes.value(PaneId::QuickHelp);
    for (QDockWidget* pane : { images, adjustment, help })
        pane->show();
    // The panes' design widths, but together at most a third of the
    // window, so that on a laptop screen the canvas keeps most of it.
    int left = m_leftPaneWidth;
    int right = m_rightPaneWidth;
    // Worked example: widths of 300 and 250 in a window 1200 wide give most = 400 and wanted =
    // 550, so left becomes 300*400/550 = 218 and right 250*400/550 = 181, unless a minimum width
    // is larger.
    const int most = width() / 3;
    if (const int wanted = left + right; wanted > most) {
        left = qMax(kMinLeftPaneWidth, left * most / wanted);
        right = qMax(kMinRightPaneWidth, right * most / wanted);
    }
    resizeDocks({ images, adjustment }, { left, right }, Qt::Horizontal);
    // Asks for 250 and 80 pixels for the stacked Adjustment and Quick Help panes, so Adjustment
    // gets most of the height.
    resizeDocks({ adjustment, help }, { 250, 80 }, Qt::Vertical);
    UpdateChecks();
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The flag makes the default layout apply only at the first show, not each time the window is
    // shown again after being minimized.
    if (m_defaultLayoutApplied)
        return;
    m_defaultLayoutApplied = true;
    // Dock sizes only take once the window has its size: the first start's
    // layout is made after the window is on screen, and stored as it is.
    QTimer::singleShot(0, this, [this] {
        ApplyDefaultLayout();
        StoreDefaultLayoutOnce();
    });
}

void CMainFrame::CreatePaneContent(int paneId)
{
    QDockWidget* pane = m_panes.value(paneId);
    // Contents exist once per pane: once the widget is set, later visibility changes return here,
    // and so does any unknown id.
    if (!pane || pane->widget())
        return;
    switch (paneId) {
    case PaneId::Images: {
        m_leftPanel = new CBlackDoublePanel(pane);
        m_palettePanel = new CBlackSwitchPanel(m_leftPanel);
        m_palettePage = new CPaneDlg(m_palettePanel);
        m_palettePanel->AddPage(m_palettePage);
        m_objectList = new CRightPanelApply(m_document, m_leftPanel);
        // After a block is picked in the list, focus returns to the canvas, so keyboard commands
        // act there.
        connect(m_objectList, &CRightPanelApply::BlockPicked, m_view,
            [this] { m_view->setFocus(Qt::OtherFocusReason); });
        m_leftPanel->SetOverflow(false);
        // The palette shows every block without scrolling; the object list
        // takes the rest of the pane.
        m_leftPanel->Attach(
            m_palettePanel, m_objectList, m_palettePanel->PageContentHeight(0), CBlackDoublePanel::FixedUpper);
        pane->setWidget(m_leftPanel);
        break;
    }
    case PaneId::Adjustment:
        m_propertiesPane = new CPane2Dlg(m_document, pane);
        pane->setWidget(m_propertiesPane);
        // The pane may be built after a block was already picked, so it is filled with the current
        // selection at once.
        m_propertiesPane->ShowSelectedBlock();
        break;
    case PaneId::QuickHelp:
        m_helpPane = new CHelpPaneDlg(pane);
        pane->setWidget(m_helpPane);
        connect(m_helpPane, &CHelpPaneDlg::ManualRequested, this, [] { OpenManual(); });
        // Help pages can run commands by id; an id with no action is ignored.
        connect(m_helpPane, &CHelpPaneDlg::CommandRequested, this, [this](int id) {
            if (QAction* action = m_actions.value(id))
                action->trigger();
        });
        break;
    default:
        break;
    }
}

void CMainFrame::StoreDefaultLayoutOnce()
{
    // Only the first start's layout is ever stored as "Default"; later starts leave it alone.
    if (Settings::LayoutSaved())
        return;
    Settings::SetPaneLayout(QStringLiteral("Default"), saveState());
    Settings::SetLayoutSaved();
}

void CMainFrame::ConnectCommands()
{
    // Qt lets a lambda take fewer arguments than the signal, so a handler may take the checked
    // state or nothing.
    const auto on = [this](int id, auto handler) {
        connect(m_actions.value(id), &QAction::triggered, this, handler);
    };
    on(CommandId::NewProject, [this] { m_commands->NewProject(); });
    on(CommandId::OpenProject, [this] { m_commands->OpenProject(); });
    on(CommandId::SaveProject, [this] { m_commands->Save(); });
    on(CommandId::SaveProjectAs, [this] { m_commands->SaveAs(); });
    on(CommandId::Exit, [this] { close(); });
    on(CommandId::About, [this] {
        CAboutDlg about(this);
        about.exec();
    });
    on(CommandId::ToggleToolbar, [this](bool shown) {
        m_standardBar->setVisible(shown);
        m_toolsBar->setVisible(shown);
    });
    on(CommandId::ToggleStatusBar, [this](bool shown) { statusBar()->setVisible(shown); });
    on(CommandId::QuickHelp, [this] { ToggleQuickHelp(); });
    on(CommandId::ShowObjectsPanel, [this] { ShowPane(PaneId::Images); });
    on(CommandId::ShowAdjustmentPanel, [this] { ShowPane(PaneId::Adjustment); });
    // Flips the lock from the frame's own state rather than the action's check, and then
    // UpdateChecks sets the check to match.
    on(CommandId::LockLayout, [this] { LockLayout(!m_layoutLocked); });
    on(CommandId::ResetLayout, [this] { ResetLayout(); });
    on(CommandId::NextPane, [this] { FocusNextPane(1); });
    on(CommandId::PreviousPane, [this] { FocusNextPane(-1); });
    // A fresh command object for each run, destroyed when Run returns.
    on(CommandId::GenerateCode, [this] { CGenerateCodeCommand(m_document, this).Run(); });
    on(CommandId::ExportOutputImage, [this] { m_commands->ExportImage(); });
    on(CommandId::Find, [this] { m_search->Focus(); });
    // The toolbar's search button and F3 both go to the next match.
    on(CommandId::ObjectSearch, [this] { m_search->FindNext(); });
    on(CommandId::FindNext, [this] { m_search->FindNext(); });
    on(CommandId::ClearSearch, [this] { m_search->Clear(); });
    on(CommandId::ManualCommand, [] { OpenManual(); });
    // An empty message clears the status line, which brings back the Ready label.
    connect(m_search, &CBlockSearch::Message, this, [this](const QString& text) {
        if (text.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(text);
    });
    on(CommandId::SketchDeclarations, [this] { EditSketchDeclarations(m_document, this); });
    ConnectHistoryActions(m_document, m_actions.value(CommandId::Undo), m_actions.value(CommandId::Redo));

    connect(m_commands, &CDocumentCommands::RecentFilesChanged, this, &CMainFrame::UpdateRecentFiles);
    // A new or opened project replaces the old one: the simulated device of the old project is
    // dropped and the canvas goes to the design's start.
    connect(m_commands, &CDocumentCommands::ProjectReplaced, m_liveDevice, &CLiveDeviceCommands::ForgetDevice);
    connect(m_commands, &CDocumentCommands::ProjectReplaced, m_view, &CMenuloomView::ShowDesignStart);
    connect(&m_document, &CMenuloomDoc::PathNameChanged, this, &CMainFrame::UpdateTitle);
    connect(&m_document, &CMenuloomDoc::ModifiedChanged, this, &CMainFrame::UpdateTitle);
    connect(&m_document, &CMenuloomDoc::HelpPageRequested, this, &CMainFrame::ShowHelpPage);
    // Quick Help explains the kind of block the maker picked.
    connect(&m_document, &CMenuloomDoc::SelectionChanged, this, [this] {
        const CDesignGraph& design = m_document.Design();
        // A selection whose first block is not found leaves the help page as it was.
        if (const CGraphicObject* block = design.HasSelection() ? design.FindBlock(design.FirstSelected()) : nullptr)
            m_document.ShowHelp(FromCp1252(HelpPageOf(*block)));
    });
    connect(&m_document, &CMenuloomDoc::ViewsNeedLayout, this, &CMainFrame::UpdateZoomIndicator);
    // The Ready label shows only while no temporary message is displayed.
    connect(statusBar(), &QStatusBar::messageChanged, this,
        [this](const QString& message) { m_readyLabel->setVisible(message.isEmpty()); });
}

int CMainFrame::ObjectListHeight() const
{
    // Zero until the Images pane has been shown and its contents built.
    return m_leftPanel ? m_leftPanel->LowerHeight() : 0;
}

QDockWidget* CMainFrame::Pane(int paneId) const
{
    return m_panes.value(paneId);
}

void CMainFrame::ShowHelpPage(const QString& page)
{
    QDockWidget* pane = Pane(PaneId::QuickHelp);
    // A request while Quick Help is hidden or not built yet is dropped, not kept; the next
    // selection after it shows fills it again.
    if (!pane || pane->isHidden() || !m_helpPane)
        return;
    m_helpPane->ShowPage(page);
}

void CMainFrame::ApplyLockToPanes()
{
    // Unlocked panes can be moved and floated but not closed by their title bar; locked, they can
    // do neither.
    const QDockWidget::DockWidgetFeatures features
        = m_layoutLocked ? QDockWidget::NoDockWidgetFeatures
                         : QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable;
    for (int id : { PaneId::Images, PaneId::Adjustment })
        m_panes.value(id)->setFeatures(features);
    // Once the lock was used, the help pane follows it like the others and
    // can only be closed through its menu command.
    if (m_quickHelpFollowsLock)
        m_panes.value(PaneId::QuickHelp)->setFeatures(features);
}

void CMainFrame::LockLayout(bool locked)
{
    m_layoutLocked = locked;
    // Stays set for the rest of the session, so from the first lock or unlock on, Quick Help loses
    // its own close button.
    m_quickHelpFollowsLock = true;
    ApplyLockToPanes();
    UpdateChecks();
}

void CMainFrame::ResetLayout()
{
    // The built-in layout itself rather than the stored one: that was taken
    // at whatever size the window had at its first start.
    ApplyDefaultLayout();
}

void CMainFrame::ToggleQuickHelp()
{
    QDockWidget* pane = Pane(PaneId::QuickHelp);
    // Showing the pane for the first time builds its contents through the visibilityChanged
    // handler.
    pane->setVisible(pane->isHidden());
    UpdateChecks();
}

void CMainFrame::ShowPane(int paneId)
{
    QDockWidget* pane = Pane(paneId);
    // Only shows, never hides; raise brings a pane to the front when it is tabbed behind another.
    pane->show();
    pane->raise();
    UpdateChecks();
}

void CMainFrame::UpdateChecks()
{
    const auto check = [this](int id, bool on) {
        if (QAction* action = m_actions.value(id))
            action->setChecked(on);
    };
    // Does nothing while no panes exist; the toolbar check is skipped while m_standardBar is not
    // yet set.
    if (m_panes.isEmpty())
        return;
    // isHidden rather than isVisible: isVisible is false for every pane while the window itself is
    // hidden or minimized, which would clear the checks.
    check(CommandId::QuickHelp, !m_panes.value(PaneId::QuickHelp)->isHidden());
    check(CommandId::ShowObjectsPanel, !m_panes.value(PaneId::Images)->isHidden());
    check(CommandId::ShowAdjustmentPanel, !m_panes.value(PaneId::Adjustment)->isHidden());
    check(CommandId::LockLayout, m_layoutLocked);
    if (m_standardBar)
        check(CommandId::ToggleToolbar, !m_standardBar->isHidden());
    check(CommandId::ToggleStatusBar, !statusBar()->isHidden());
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Only dock widgets refresh the checks; the event is always passed on, never swallowed.
    if ((event->type() == QEvent::Hide || event->type() == QEvent::Show) && qobject_cast<QDockWidget*>(watched))
        UpdateChecks();
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::UpdateZoomIndicator()
{
    // The document holds the zoom; the label is refreshed whenever the document asks its views for
    // a new layout.
    m_zoomLabel->setText(QStringLiteral("Zoom: %1%").arg(m_document.m_zoomPercent));
}

void CMainFrame::UpdateTitle()
{
    // Qt shows the modified mark where the placeholder stands, as the
    // desktop's other editors do.
    setWindowTitle(m_document.Title() + QStringLiteral("[*] - Menuloom"));
    // Fills the [*] placeholder of the title when the document has unsaved changes.
    setWindowModified(m_document.IsModified());
}

void CMainFrame::UpdateRecentFiles()
{
    // Rebuilds the entries each time: the old numbered actions are removed from the menu and
    // deleted first.
    for (QAction* action : m_recentActions) {
        m_fileMenu->removeAction(action);
        delete action;
    }
    m_recentActions.clear();
    const QStringList files = m_commands->RecentFiles();
    QAction* placeholder = m_actions.value(CommandId::RecentFile1);
    placeholder->setVisible(files.isEmpty());
    for (int i = 0; i < files.size(); ++i) {
        // Numbered from 1 with a mnemonic, for example "&1 " followed by the path in the
        // platform's separators; the data continues the ids from RecentFile1.
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])), this);
        action->setData(CommandId::RecentFile1 + i);
        action->setStatusTip(TextsOfCommand(CommandId::RecentFile1).prompt);
        // Copied into the lambda, so the entry opens this path even after the recent list changes.
        const QString file = files[i];
        connect(action, &QAction::triggered, this, [this, file] { m_commands->OpenFile(file); });
        m_fileMenu->insertAction(m_recentSeparator, action);
        m_recentActions << action;
    }
}

void CMainFrame::FocusNextPane(int step)
{
    // The canvas is always the first stop; only visible panes whose contents are built follow it,
    // in a fixed order.
    QList<QWidget*> stops{ m_view };
    for (int id : { PaneId::Images, PaneId::Adjustment, PaneId::QuickHelp }) {
        QDockWidget* pane = m_panes.value(id);
        if (pane->isVisible() && pane->widget())
            stops << pane->widget();
    }
    // If focus is in no stop, the count starts from the canvas; a later stop wins when focus is
    // inside several.
    int current = 0;
    for (int i = 0; i < stops.size(); ++i) {
        if (stops[i]->isAncestorOf(QApplication::focusWidget()) || stops[i] == QApplication::focusWidget())
            current = i;
    }
    // Adding stops.size() keeps the index positive: with 3 stops and current 0, a step of -1 gives
    // (0 - 1 + 3) % 3 = 2, the last stop.
    QWidget* next = stops[(current + step + stops.size()) % stops.size()];
    next->setFocus(Qt::OtherFocusReason);
    // A container may not take focus itself, so the first focusable widget inside it in the focus
    // chain gets it instead.
    if (!next->hasFocus()) {
        if (QWidget* child = next->nextInFocusChain(); child && next->isAncestorOf(child))
            child->setFocus(Qt::OtherFocusReason);
    }
}

void CMainFrame::ShowAsPlaced()
{
    const Settings::FramePlacement placement = Settings::Placement();
    // With nothing stored, the normal geometry is set to four fifths of the work area, centred,
    // before maximizing: a 1920 by 1040 work area gives 1536 by 832.
    if (!placement.IsStored()) {
        // What the window returns to when the user restores it.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect work = screen->availableGeometry();
            const QSize size = work.size() * 4 / 5;
            setGeometry(QRect(work.center() - QPoint(size.width() / 2, size.height() / 2), size));
        }
        showMaximized();
        return;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    // Stored positions are relative to the work area's top left, as SaveWindowState writes them;
    // 1024 by 768 stands in when there is no screen.
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect whole = screen ? screen->geometry() : work;
    // Keep at least an icon's worth of the window on screen.
    const int icon = style()->pixelMetric(QStyle::PM_LargeIconSize);
    // Only the right and bottom are clamped, so that a window stored beyond the screen still shows
    // an icon's width and height of itself.
    const int x = qMin(placement.left + work.left(), whole.width() - icon);
    const int y = qMin(placement.top + work.top(), whole.height() - icon);
    // Width and height come from the stored edges and are at least 1, even for a stored rectangle
    // that is empty or inverted.
    setGeometry(x, y, qMax(1, placement.right - placement.left), qMax(1, placement.bottom - placement.top));
    // SaveWindowState writes 3 for maximized and 2 for minimized; 6 and 7 also start minimized,
    // and any other value shows the window normally.
    switch (placement.status) {
    case 3:
        showMaximized();
        break;
    case 2:
    case 6:
    case 7:
        showMinimized();
        break;
    default:
        show();
        break;
    }
}

void CMainFrame::SaveWindowState()
{
    // Only the standard bar is asked, as the toolbar command hides and shows both bars together.
    Settings::SetCommandBars({ !m_standardBar->isHidden(), !statusBar()->isHidden() });
    Settings::SetPaneLayout(QStringLiteral("NormalLayout"), saveState());
    QScreen* screen = this->screen();
    const QPoint work = screen ? screen->availableGeometry().topLeft() : QPoint();
    // normalGeometry keeps the restored size of a maximized window; the current geometry is used
    // when it is not valid.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    Settings::FramePlacement placement;
    placement.status = isMaximized() ? 3 : isMinimized() ? 2 : 1;
    // Stored relative to the top left of the work area of the screen the window is on now, and
    // ShowAsPlaced adds the primary screen's back.
    placement.left = normal.left() - work.x();
    placement.top = normal.top() - work.y();
    placement.right = placement.left + normal.width();
    placement.bottom = placement.top + normal.height();
    Settings::SetPlacement(placement);
}

void CMainFrame::ReportAutosaveProblems(CAutosave& autosave)
{
    // Each problem replaces any status message until the next one.
    connect(&autosave, &CAutosave::Problem, this, [this](const QString& message) { statusBar()->showMessage(message); });
}

QString CMainFrame::StatusMessage() const
{
    return statusBar()->currentMessage();
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Coming back to the window after working elsewhere (a git checkout,
    // mlgen, another designer): the project file may have changed. Checked
    // once the activation settled, and never while a question is open.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || m_diskCheckQueued)
        return;
    // The flag keeps repeated activation events from queuing more than one check.
    m_diskCheckQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_diskCheckQueued = false;
        // Checked again when the queued check runs, since the window may have lost activation or
        // opened a dialog in between.
        if (isActiveWindow() && !QApplication::activeModalWidget())
            m_commands->CheckFileOnDisk();
    });
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The window's state is kept even when the user then cancels the close.
    SaveWindowState();
    // A false return (the user cancelled a save or the question about changes) keeps the window
    // open.
    if (!m_commands->SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
}
