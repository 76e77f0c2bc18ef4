#pragma once

#include <QHash>
#include <QMainWindow>

class CAutosave;
class CBlockSearch;
class CBlackDoublePanel;
class CBlackSwitchPanel;
class CDocumentCommands;
class CHelpPaneDlg;
class CLiveDeviceCommands;
class CMenuloomDoc;
class CMenuloomView;
class CPane2Dlg;
class CPaneDlg;
class CRightPanelApply;
class IFileDialogs;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;

/// Ids of the docked panes; also their object names' suffix in stored
/// layouts.
namespace PaneId {
constexpr int Images = 253;
constexpr int Adjustment = 254;
constexpr int QuickHelp = 259;
constexpr int Device = 260;
} // namespace PaneId

/// The main window: menu bar, toolbars, status bar, the canvas in the
/// middle and three docked panes. It keeps its placement between runs,
/// builds each pane's content the first time the pane shows, and relays the
/// document's change notifications to the panes.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(CMenuloomDoc& document, IFileDialogs& dialogs, QWidget* parent = nullptr);
    ~CMainFrame() override;

    /// Shows the window maximised on a first start, else where it was left.
    void ShowAsPlaced();

    QAction* Action(int commandId) const { return m_actions.value(commandId); }
    QDockWidget* Pane(int paneId) const;
    QToolBar* StandardBar() const { return m_standardBar; }
    QToolBar* ToolsBar() const { return m_toolsBar; }
    CMenuloomView* View() const { return m_view; }
    /// The toolbar's block search (Ctrl+F, F3).
    CBlockSearch& Search() const { return *m_search; }
    CDocumentCommands& Commands() const { return *m_commands; }
    /// Run on Simulated Board, Stop, Reset and the Device pane.
    CLiveDeviceCommands& LiveDevice() const { return *m_liveDevice; }
    bool IsLayoutLocked() const { return m_layoutLocked; }
    /// The object list's height under the palette; 0 before the left pane
    /// was first shown.
    int ObjectListHeight() const;

    /// Pane contents; null until their pane was first shown.
    CHelpPaneDlg* HelpPane() const { return m_helpPane; }
    CRightPanelApply* ObjectList() const { return m_objectList; }
    CPane2Dlg* PropertiesPane() const { return m_propertiesPane; }
    CBlackSwitchPanel* PalettePanel() const { return m_palettePanel; }

    /// Says in the status bar when a recovery copy could not be written.
    void ReportAutosaveProblems(CAutosave& autosave);
    /// The status bar's message, or empty.
    QString StatusMessage() const;

    /// Shows a help page in the quick-help pane unless the pane is closed.
    void ShowHelpPage(const QString& page);

    void LockLayout(bool locked);
    /// Puts the panes back as the first start showed them.
    void ResetLayout();
    void ToggleQuickHelp();
    void ShowPane(int paneId);

    static constexpr int kMinLeftPaneWidth = 240;
    static constexpr int kMinRightPaneWidth = 200;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void CreatePanes();
    void CreatePaneContent(int paneId);
    /// Docks the panes where they belong, without sizing them.
    void PlacePanes();
    /// Docks, shows and sizes the panes as the first start does.
    void ApplyDefaultLayout();
    void ConnectCommands();
    void MeasureDialogUnits();
    void StoreDefaultLayoutOnce();
    void SaveWindowState();
    void UpdateTitle();
    void UpdateZoomIndicator();
    void UpdateRecentFiles();
    void UpdateChecks();
    void FocusNextPane(int step);
    void ApplyLockToPanes();
    QAction* AddAction(int commandId, const QString& text, bool handled);

    CMenuloomDoc& m_document;
    CDocumentCommands* m_commands = nullptr;
    CLiveDeviceCommands* m_liveDevice = nullptr;
    CMenuloomView* m_view = nullptr;
    CBlockSearch* m_search = nullptr;
    QHash<int, QAction*> m_actions;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    QList<QAction*> m_recentActions;
    QToolBar* m_standardBar = nullptr;
    QToolBar* m_toolsBar = nullptr;
    QLabel* m_readyLabel = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QHash<int, QDockWidget*> m_panes;

    CBlackDoublePanel* m_leftPanel = nullptr;
    CBlackSwitchPanel* m_palettePanel = nullptr;
    CRightPanelApply* m_objectList = nullptr;
    CPaneDlg* m_palettePage = nullptr;
    CPane2Dlg* m_propertiesPane = nullptr;
    CHelpPaneDlg* m_helpPane = nullptr;

    int m_leftPaneWidth = 240;
    int m_rightPaneWidth = 200;
    bool m_layoutLocked = true;
    bool m_defaultLayoutApplied = false;
    bool m_quickHelpFollowsLock = false;
    bool m_diskCheckQueued = false;
};
