/*
 * Drives the main window through a Google Test fixture that builds a fresh document for each test
 * and, on first use, a CMainFrame over that document and scripted file dialogs. The tests then
 * check the frame's menus, toolbars, shortcuts, status bar, docked panes, stored placement and
 * layout, help pane, title and undo history. Most tests call ShownFrame so the frame is placed and
 * exposed before they read geometry or send keys and clicks; a few read the frame unshown, which
 * already has its menus and actions. Tests that close and rebuild the frame read back what the
 * first frame stored through Settings. Message boxes, the desktop opener and file-scheme URLs are
 * taken over by scoped helpers that record what the frame asked for.
 */
#include "app/documentcommands.h"
#include "app/mainframe.h"
#include "canvas/menuloomview.h"
#include "darkkit/blackdoublepanel.h"
#include "darkkit/blackscrollbar.h"
#include "darkkit/blackswitchpanel.h"
#include "apptestsupport.h"
#include "darkkit/blacksimplelist.h"
#include "darkkit/commandids.h"
#include "model/blocktypes.h"
#include "model/menuloomdoc.h"
#include "panels/helppanedlg.h"
#include "panels/multicontrol.h"
#include "panels/pane2dlg.h"
#include "panels/panedlg.h"
#include "panels/rightpanelapply.h"
#include "platform/settings.h"

#include "../support/helplinkclick.h"
#include "../support/messageboxscript.h"

#include <QDesktopServices>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

namespace {

// Creates the frame lazily, so a test can resize it or store settings before it exists. The frame
// is built over m_document and m_dialogs, and members are destroyed in reverse declaration order,
// so m_frame always goes before both.
class MainFrame : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A new document per test keeps blocks, selection and history from one test out of the
        // next.
        m_document = std::make_unique<CMenuloomDoc>();
    }
    void TearDown() override
    {
        if (m_frame) {
            // Clearing the modified flag first keeps close() from asking to save changes, the
            // prompt checked in ClosingAModifiedProjectAsksAndCancelKeepsTheWindowOpen.
            m_document->SetModifiedFlag(false);
            m_frame->close();
        }
        // Destroyed here, before the base teardown runs; this also covers tests that never built a
        // frame or already reset it, since reset() on an empty pointer does nothing.
        m_frame.reset();
        AppTest::TearDown();
    }

    CMainFrame& Frame()
    {
        if (!m_frame)
            m_frame = std::make_unique<CMainFrame>(*m_document, m_dialogs);
        return *m_frame;
    }
    // On a first start the placement is maximised, as FirstStartIsMaximised checks. Waiting for
    // exposure means later geometry reads, clicks and key presses reach a mapped window.
    CMainFrame& ShownFrame()
    {
        Frame().ShowAsPlaced();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
        return *m_frame;
    }
    QMenu* TopMenu(const QString& title)
    {
        // Compares the full caption, '&' mnemonic included, so callers pass "&File", not "File".
        // The first match wins, and nullptr means no top-level menu has that caption.
        for (QAction* action : Frame().menuBar()->actions()) {
            if (action->text() == title)
                return action->menu();
        }
        return nullptr;
    }

    ScriptedFileDialogs m_dialogs;
    std::unique_ptr<CMenuloomDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
};

/// A menu as text: items by caption, "-" for separators, "(x)" around
/// disabled items, "name>" for sub-menus.
QStringList Describe(const QMenu* menu)
{
    QStringList items;
    // Hidden actions leave no trace. The sub-menu check comes before the enabled check, so a
    // disabled sub-menu still reads "name>". Captions keep their '&', so a disabled Undo reads
    // "(&Undo)".
    for (QAction* action : menu->actions()) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator())
            items << QStringLiteral("-");
        else if (action->menu())
            items << action->text() + QLatin1Char('>');
        else if (action->isEnabled())
            items << action->text();
        else
            items << QLatin1Char('(') + action->text() + QLatin1Char(')');
    }
    return items;
}

// path is a top-level caption, then sub-menu captions joined by '/', as in "&View/Panels"; items
// is the list Describe must return for that menu.
struct MenuCase {
    const char* path;
    QStringList items;
};

TEST_F(MainFrame, MenusHoldEveryCommandWithTheirSeparatorsAndEnabledStates)
{
    // Turns a brace list of Latin-1 literals into a QStringList, so the table below stays one line
    // per menu.
    const auto L = [](std::initializer_list<const char*> texts) {
        QStringList list;
        for (const char* text : texts)
            list << QString::fromLatin1(text);
        return list;
    };
    const MenuCase cases[] = {
        { "&File",
            L({ "(Show Browser)", "-", "&New Project", "&Open Project...", "&Save Project", "Save Project &As...", "-",
                "&Print...", "Print Pre&view", "-", "(Recent File)", "-", "E&xit" }) },
        { "&Edit",
            L({ "(&Undo)", "(Redo)", "-", "(&Copy)", "(&Paste)", "(&Delete)", "Select &All", "-",
                "(Add Objects with Double-Click)", "-", "&Find Block...", "Find Next", "(Find First Error)",
                "(Find Selected Object)" }) },
        { "&View",
            L({ "Menu Bars>", "Panels>", "Layout>", "-", "Zoom &In", "Zoom &Out", "&Actual Size", "Zoom to &Fit", "-",
                "(Show Tutorial)" }) },
        { "&View/Menu Bars", L({ "&Toolbar", "&Status Bar" }) },
        { "&View/Panels", L({ "Quick help", "(Quick Access)", "Show Objects Panel", "Show Adjustment Panel" }) },
        { "&View/Layout", L({ "Lock Layout", "-", "Reset Layout" }) },
        { "&Tools",
            L({ "Generate Code", "Sketch &Declarations...", "-", "&Run on Simulated Board", "S&top", "R&eset", "-",
                "&Upload to Board...", "-", "General Settings" }) },
        { "&Help", L({ "User &Manual", "-", "&About", "(Resources on the Web)" }) },
    };
    for (const MenuCase& c : cases) {
        const QStringList path = QString::fromLatin1(c.path).split(QLatin1Char('/'));
        QMenu* menu = TopMenu(path[0]);
        // If a step's caption is missing, sub stays null, the loop ends, and the ASSERT fails
        // naming the path. Among equal captions the last one wins, since the inner loop does not
        // stop at a match.
        for (int i = 1; menu && i < path.size(); ++i) {
            QMenu* sub = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->text() == path[i])
                    sub = action->menu();
            }
            menu = sub;
        }
        ASSERT_NE(menu, nullptr) << c.path;
        EXPECT_EQ(Describe(menu), c.items) << c.path;
    }
    // The bar's own order, which includes Object, the one top-level menu without a mnemonic and
    // the only one not in the table.
    QStringList top;
    for (QAction* action : Frame().menuBar()->actions())
        top << action->text();
    EXPECT_EQ(top, (QStringList{ QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"),
                       QStringLiteral("Object"), QStringLiteral("&Tools"), QStringLiteral("&Help") }));
    EXPECT_FALSE(Frame().Action(CommandId::ObjectMenu)->isEnabled());
}

QList<int> ToolbarIds(const QToolBar* bar)
{
    // Separators map to 0 and every other action to the command id in its data, so a 0 in an
    // expected list marks a separator slot.
    QList<int> ids;
    for (QAction* action : bar->actions())
        ids << (action->isSeparator() ? 0 : action->data().toInt());
    return ids;
}

TEST_F(MainFrame, ToolbarsHoldTheirButtonsInOrder)
{
    using namespace CommandId;
    EXPECT_EQ(ToolbarIds(Frame().StandardBar()),
        (QList<int>{ NewProject, OpenProject, SaveProject, 0, ExportOutputImage, 0, Copy, Paste, 0, Undo, Redo, 0,
            GenerateCode, 0, Find, ObjectSearch, FindNext, ClearSearch }));
    // The tools bar has only mode and hand buttons, docked on the left, while the standard bar
    // sits at the top.
    EXPECT_EQ(ToolbarIds(Frame().ToolsBar()), (QList<int>{ NormalMode, TearReconnectMode, 0, HandTool }));
    EXPECT_EQ(Frame().toolBarArea(Frame().StandardBar()), Qt::TopToolBarArea);
    EXPECT_EQ(Frame().toolBarArea(Frame().ToolsBar()), Qt::LeftToolBarArea);
    // Buttons all, but for the search field.
    for (QAction* action : Frame().StandardBar()->actions())
        EXPECT_TRUE(action->isSeparator() || action->data().toInt() == Find || !action->icon().isNull())
            << action->text().toStdString();
}

// prompt is the status-bar tip and tooltip the hover text; an empty tooltip skips that check.
struct TextsCase {
    int id;
    const char* prompt;
    const char* tooltip;
};

TEST_F(MainFrame, CommandsCarryTheirPromptsAndTooltips)
{
    const TextsCase cases[] = {
        { CommandId::NewProject, "Create a new Project", "New Project" },
        { CommandId::SaveProjectAs, "Save the active document with a new name", "Save As" },
        { CommandId::Exit, "Quit the application; prompts to save documents", "Exit" },
        { CommandId::FindNext, "Find the next block whose name or ID holds the search text <F3>", "Search <F3>" },
        { CommandId::HandTool, "Hand tool <spacebar>", "Hand Tool <spacebar>" },
        { CommandId::SketchDeclarations,
            "Edit the includes, global variables and helper functions the code blocks share", "Sketch Declarations" },
        { CommandId::ObjectSearch, "Find the next block whose name or ID holds the search text", "Search" },
    };
    for (const TextsCase& c : cases) {
        QAction* action = Frame().Action(c.id);
        // An unknown id returns null from Action, so the ASSERT stops before the null would be
        // dereferenced.
        ASSERT_NE(action, nullptr) << c.id;
        EXPECT_EQ(action->statusTip(), QString::fromLatin1(c.prompt)) << c.id;
        if (*c.tooltip) {
            EXPECT_EQ(action->toolTip(), QString::fromLatin1(c.tooltip)) << c.id;
        }
    }
}

TEST_F(MainFrame, AcceleratorsReachTheirCommands)
{
    // One row per key. A command listed twice, such as ZoomIn, must carry both keys, because the
    // check uses contains() over all of the action's shortcuts, not equality.
    struct Case {
        int id;
        QKeySequence key;
    };
    const Case cases[] = {
        { CommandId::NewProject, QKeySequence(Qt::CTRL | Qt::Key_N) },
        { CommandId::OpenProject, QKeySequence(Qt::CTRL | Qt::Key_O) },
        { CommandId::SaveProject, QKeySequence(Qt::CTRL | Qt::Key_S) },
        { CommandId::Print, QKeySequence(Qt::CTRL | Qt::Key_P) },
        { CommandId::Copy, QKeySequence(Qt::CTRL | Qt::Key_Insert) },
        { CommandId::Paste, QKeySequence(Qt::SHIFT | Qt::Key_Insert) },
        { CommandId::Cut, QKeySequence(Qt::SHIFT | Qt::Key_Delete) },
        { CommandId::Undo, QKeySequence(Qt::ALT | Qt::Key_Backspace) },
        { CommandId::NextPane, QKeySequence(Qt::Key_F6) },
        { CommandId::PreviousPane, QKeySequence(Qt::SHIFT | Qt::Key_F6) },
        { CommandId::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Plus) },
        { CommandId::ZoomIn, QKeySequence(Qt::Key_Equal) },
        { CommandId::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus) },
        { CommandId::ZoomOut, QKeySequence(Qt::Key_Minus) },
        { CommandId::ZoomNormal, QKeySequence(Qt::CTRL | Qt::Key_0) },
        { CommandId::ZoomNormal, QKeySequence(Qt::CTRL | Qt::Key_1) },
        { CommandId::ZoomFit, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H) },
        { CommandId::SelectAll, QKeySequence(Qt::CTRL | Qt::Key_A) },
        { CommandId::Delete, QKeySequence(Qt::Key_Delete) },
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Frame().Action(c.id)->shortcuts().contains(c.key)) << c.id;

    // Ctrl+N runs New through the window's own shortcut handling.
    ShownFrame();
    // The block gives New something to clear; a block count of 0 afterwards shows the key reached
    // New. Clearing the modified flag lets New go ahead without a save question.
    m_document->AddBlockAt(BlockType::Screen, 10, 10);
    m_document->SetModifiedFlag(false);
    QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(m_document->Design().BlockCount(), 0);
}

TEST_F(MainFrame, StatusBarShowsReadyAndTheLockIndicators)
{
    QStatusBar* bar = Frame().statusBar();
    QStringList texts;
    // findChildren searches recursively, so labels anywhere under the status bar count, and their
    // order is not checked.
    for (QLabel* label : bar->findChildren<QLabel*>())
        texts << label->text();
    for (const char* text : { "Ready", "CAP", "NUM", "SCRL" })
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
}

TEST_F(MainFrame, PanesSitWhereTheyBelongAndGetContentOnFirstShow)
{
    struct Case {
        int id;
        const char* title;
        Qt::DockWidgetArea area;
    };
    const Case cases[] = { { PaneId::Images, "Images", Qt::LeftDockWidgetArea },
        { PaneId::Adjustment, "Adjustment", Qt::RightDockWidgetArea },
        { PaneId::QuickHelp, "Quick Help", Qt::RightDockWidgetArea } };
    // Titles and dock areas are fixed when the frame is built, but each dock's widget stays null
    // until the first show.
    for (const Case& c : cases) {
        EXPECT_EQ(Frame().Pane(c.id)->windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(Frame().dockWidgetArea(Frame().Pane(c.id)), c.area);
        EXPECT_EQ(Frame().Pane(c.id)->widget(), nullptr) << "content before the first show";
    }
    ShownFrame();
    for (const Case& c : cases)
        EXPECT_NE(Frame().Pane(c.id)->widget(), nullptr) << c.title;
    EXPECT_NE(Frame().ObjectList(), nullptr);
    EXPECT_NE(Frame().PropertiesPane(), nullptr);
    EXPECT_NE(Frame().HelpPane(), nullptr);
    // Lower bounds rather than exact sizes, since the shown frame's size comes from its placement.
    EXPECT_GE(Frame().Pane(PaneId::Images)->width(), 240);
    EXPECT_GE(Frame().Pane(PaneId::Adjustment)->width(), 200);
    EXPECT_GE(Frame().ObjectListHeight(), 35);
    // The help pane sits under the properties pane.
    EXPECT_GT(Frame().Pane(PaneId::QuickHelp)->y(), Frame().Pane(PaneId::Adjustment)->y());
}

TEST_F(MainFrame, LockLayoutKeepsPanesInPlaceAndTogglesItsCheck)
{
    ShownFrame();
    QAction* lock = Frame().Action(CommandId::LockLayout);
    QDockWidget* images = Frame().Pane(PaneId::Images);
    QDockWidget* help = Frame().Pane(PaneId::QuickHelp);
    // Locked is the starting state: the Images pane has no dock features, while Quick Help starts
    // closable.
    EXPECT_TRUE(lock->isChecked());
    EXPECT_EQ(images->features(), QDockWidget::NoDockWidgetFeatures);
    EXPECT_TRUE(help->features().testFlag(QDockWidget::DockWidgetClosable));

    // Unlocking unchecks the action and lets the Images pane move, but it still cannot close;
    // Quick Help loses its close button.
    lock->trigger();
    EXPECT_FALSE(lock->isChecked());
    EXPECT_TRUE(images->features().testFlag(QDockWidget::DockWidgetMovable));
    EXPECT_FALSE(images->features().testFlag(QDockWidget::DockWidgetClosable));
    EXPECT_FALSE(help->features().testFlag(QDockWidget::DockWidgetClosable));

    // Locking again checks the action and strips every feature from all three panes, Quick Help's
    // closable flag included.
    lock->trigger();
    EXPECT_TRUE(lock->isChecked());
    for (int id : { PaneId::Images, PaneId::Adjustment, PaneId::QuickHelp })
        EXPECT_EQ(Frame().Pane(id)->features(), QDockWidget::NoDockWidgetFeatures) << id;
}

TEST_F(MainFrame, QuickHelpClosesAndReopensWithItsCheck)
{
    ShownFrame();
    QAction* quickHelp = Frame().Action(CommandId::QuickHelp);
    // The action's check mirrors the pane's visibility in both directions, starting checked with
    // the pane shown.
    EXPECT_TRUE(quickHelp->isChecked());
    quickHelp->trigger();
    EXPECT_TRUE(Frame().Pane(PaneId::QuickHelp)->isHidden());
    EXPECT_FALSE(quickHelp->isChecked());
    quickHelp->trigger();
    EXPECT_FALSE(Frame().Pane(PaneId::QuickHelp)->isHidden());
    EXPECT_TRUE(quickHelp->isChecked());
}

TEST_F(MainFrame, TheFirstShownLayoutIsStoredOnceAsTheDefault)
{
    // Precondition: no layout is stored yet, so this show is the first one.
    ASSERT_FALSE(Settings::LayoutSaved());
    ShownFrame();
    // The short wait lets queued events run before the stored flag is read.
    QTest::qWait(10);
    EXPECT_TRUE(Settings::LayoutSaved());
    const QByteArray stored = Settings::PaneLayout(QStringLiteral("Default"));
    ASSERT_FALSE(stored.isEmpty());
    // Reset Layout must bring back the hidden Quick Help pane from the stored default and leave
    // the stored bytes as they were.
    Frame().ToggleQuickHelp();
    Frame().Action(CommandId::ResetLayout)->trigger();
    EXPECT_FALSE(Frame().Pane(PaneId::QuickHelp)->isHidden());
    EXPECT_EQ(Settings::PaneLayout(QStringLiteral("Default")), stored);
}

TEST_F(MainFrame, FirstStartIsMaximisedAndClosingStoresThePlacementForTheNextStart)
{
    ShownFrame();
    EXPECT_TRUE(Frame().isMaximized());
    // Leaving the maximised state first means the geometry set next is the normal geometry that
    // close() stores.
    Frame().showNormal();
    Frame().setGeometry(120, 90, 900, 600);
    QTest::qWait(20);
    ASSERT_TRUE(Frame().close());

    const Settings::FramePlacement stored = Settings::Placement();
    EXPECT_TRUE(stored.IsStored());
    EXPECT_EQ(stored.status, 1);
    // The stored rectangle keeps the size set above: right minus left is 900 and bottom minus top
    // is 600.
    EXPECT_EQ(stored.right - stored.left, 900);
    EXPECT_EQ(stored.bottom - stored.top, 600);
    EXPECT_FALSE(Settings::PaneLayout(QStringLiteral("NormalLayout")).isEmpty());

    // Rebuilding the frame reads the placement back, so it opens at 900 by 600 and not maximised.
    m_frame.reset();
    ShownFrame();
    EXPECT_FALSE(Frame().isMaximized());
    EXPECT_EQ(Frame().geometry().size(), QSize(900, 600));
}

TEST_F(MainFrame, APlacementOffScreenIsPulledBack)
{
    // The stored placement lies far outside the screen. After the show, the frame's top-left must
    // fall inside the screen's geometry.
    Settings::SetPlacement({ 1, 5000, 7000, 5400, 7600 });
    ShownFrame();
    const QRect screen = Frame().screen()->geometry();
    EXPECT_LT(Frame().geometry().left(), screen.right());
    EXPECT_LT(Frame().geometry().top(), screen.bottom());
}

TEST_F(MainFrame, BarsSwitchedOffStayOffAtTheNextStart)
{
    ShownFrame();
    Frame().Action(CommandId::ToggleToolbar)->trigger();
    Frame().Action(CommandId::ToggleStatusBar)->trigger();
    EXPECT_TRUE(Frame().StandardBar()->isHidden());
    EXPECT_TRUE(Frame().statusBar()->isHidden());
    ASSERT_TRUE(Frame().close());
    // The new frame reads the bar settings that the closed one stored, and the toggle's check
    // follows.
    m_frame.reset();
    ShownFrame();
    EXPECT_TRUE(Frame().StandardBar()->isHidden());
    EXPECT_TRUE(Frame().statusBar()->isHidden());
    EXPECT_FALSE(Frame().Action(CommandId::ToggleToolbar)->isChecked());
}

TEST_F(MainFrame, ClosingAModifiedProjectAsksAndCancelKeepsTheWindowOpen)
{
    ShownFrame();
    m_document->AddBlockAt(BlockType::Screen, 10, 10);
    {
        // Scoped so this script and its Cancel answer end before the second script is made.
        MessageBoxScript script({ MessageBox::IdCancel });
        EXPECT_FALSE(Frame().close());
        // Exactly one prompt is raised, naming the unsaved document "Untitled".
        ASSERT_EQ(script.Seen().size(), 1u);
        EXPECT_EQ(script.Seen()[0].body, QStringLiteral("Save changes to Untitled?"));
    }
    EXPECT_TRUE(Frame().isVisible());
    // The placement was written although the close was cancelled.
    EXPECT_TRUE(Settings::Placement().IsStored());
    // With No as the answer the close goes through without saving.
    MessageBoxScript script({ MessageBox::IdNo });
    EXPECT_TRUE(Frame().close());
}

TEST_F(MainFrame, ObjectListFollowsTheDesignAndPicksSelectBlocks)
{
    ShownFrame();
    const int first = m_document->AddBlockAt(BlockType::Screen, 10, 10);
    const int second = m_document->AddBlockAt(BlockType::Menu, 200, 10);
    CBlackSimpleList* list = Frame().ObjectList()->List();
    // Blocks added straight to the document reach the list with no extra call.
    ASSERT_EQ(list->RowCount(), 2);
    // Rows show the newest block on top; the selection follows the design.
    EXPECT_EQ(list->RowData(0), second);
    EXPECT_EQ(list->SelectedData(), second);

    // Row 0 holds second, so selecting first shows this point lies in the row below. The pick
    // reaches both the design's selection and the properties pane.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(20, 16 + 8));
    EXPECT_EQ(m_document->Design().Selection(), (std::vector<int32_t>{ first }));
    EXPECT_EQ(Frame().PropertiesPane()->ShownBlock(), first);

    // Deleted on the canvas: the list follows.
    m_frame->View()->setFocus();
    QTest::keyClick(m_frame->View(), Qt::Key_Delete);
    EXPECT_EQ(list->RowCount(), 1);
    EXPECT_EQ(list->RowData(0), second);
}

TEST_F(MainFrame, QuickHelpFollowsTheSelectedBlocksKind)
{
    ShownFrame();
    const int screen = m_document->AddBlockAt(BlockType::Screen, 40, 40);
    const int menu = m_document->AddBlockAt(BlockType::Menu, 40, 300);
    const int button = m_document->AddBlockAt(BlockType::Button, 400, 40);
    CMenuloomView* view = m_frame->View();
    view->repaint();
    // Aims 8 pixels inside the top-left corner of the block's pixel rectangle, computed for the
    // design's canvas size with zero offsets, then maps that canvas point to view coordinates.
    const auto clickOn = [&](int id) {
        const CGraphicObject* block = m_document->Design().FindBlock(id);
        const CRect r = block->PixelRect(m_document->Design().m_canvasWidth, m_document->Design().m_canvasHeight, 0, 0);
        QTest::mouseClick(view, Qt::LeftButton, {}, view->CanvasToClient({ r.left + 8, r.top + 8 }));
    };
    for (const auto& [id, page] : { std::pair { screen, "/help/screen.htm" }, std::pair { menu, "/help/menu.htm" },
             std::pair { button, "/help/button.htm" } }) {
        SCOPED_TRACE(page);
        // Scrolling back to the origin before each pick starts every click from the same view.
        view->ScrollTo(0, 0);
        clickOn(id);
        EXPECT_TRUE(Frame().HelpPane()->CurrentPage().endsWith(QLatin1String(page)))
            << Frame().HelpPane()->CurrentPage().toStdString();
    }
}

TEST_F(MainFrame, HelpRequestsReachTheOpenPaneOnly)
{
    ShownFrame();
    m_document->ShowHelp(QStringLiteral("menu"));
    EXPECT_TRUE(Frame().HelpPane()->CurrentPage().endsWith(QStringLiteral("/help/menu.htm")));
    // With Quick Help hidden, a request for another topic leaves the pane on the page it already
    // had.
    Frame().ToggleQuickHelp();
    m_document->ShowHelp(QStringLiteral("screen"));
    EXPECT_TRUE(Frame().HelpPane()->CurrentPage().endsWith(QStringLiteral("/help/menu.htm")));
}

/// Takes the addresses the program asks the system to open, instead of the
/// system.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Registers this object for the "file" scheme, so QDesktopServices::openUrl calls Open by name
    // through the meta-object instead of the system opener. Q_INVOKABLE is what lets Open be
    // called that way.
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    // Unregistering keeps the handler from outliving the object into later tests.
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    Q_INVOKABLE void Open(const QUrl& url) { urls << url; }
    QList<QUrl> urls;
};

TEST_F(MainFrame, TheStartPagesSaveAndManualLinksWorkWhenClicked)
{
    ShownFrame();
    QTextBrowser* page = Frame().HelpPane()->Browser();
    // The help pane opens on the start page.
    ASSERT_TRUE(Frame().HelpPane()->CurrentPage().endsWith(QStringLiteral("/help/index.htm")));
    m_dialogs.saveAnswer.clear();

    // The save link goes through the frame's save path, which asks the scripted file dialogs
    // exactly once.
    ASSERT_TRUE(ClickLink(*page, QStringLiteral("save")));
    EXPECT_EQ(m_dialogs.saveCalls, 1);

    // Created only after the save click, so the manual link is the only URL recorded.
    OpenedUrls opened;
    ASSERT_TRUE(ClickLink(*page, QStringLiteral("manual")));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(ProgramFolder() + QStringLiteral("/glintmix.pdf")));
    // The PDF must exist beside the program, not only match the expected URL.
    EXPECT_TRUE(QFileInfo(opened.urls[0].toLocalFile()).isFile());
    EXPECT_TRUE(Frame().HelpPane()->CurrentPage().endsWith(QStringLiteral("/help/index.htm")));
}

// The manual opens from Help > User Manual and from the Quick Help's link
// through the desktop's opener; when the desktop has no PDF viewer, the
// dark message says so instead of nothing happening.
TEST_F(MainFrame, TheManualOpensFromTheHelpMenuOrSaysThereIsNoViewer)
{
    ShownFrame();
    QMenu* help = TopMenu(QStringLiteral("&Help"));
    ASSERT_NE(help, nullptr);
    // value(0) returns null on an empty list instead of failing inside QList, so the ASSERT
    // reports a missing entry; per the menu table, the first action is User Manual.
    QAction* manual = help->actions().value(0);
    ASSERT_NE(manual, nullptr);
    const QString pdf = ProgramFolder() + QStringLiteral("/glintmix.pdf");
    ASSERT_TRUE(QFileInfo(pdf).isFile());
    {
        // Each fake opener lives in its own scope. The two fakes differ only in their second
        // argument, and only the second one leads to the no-viewer message.
        FakeDesktopOpener opener(Scratch(QStringLiteral("viewer")), 0);
        MessageBoxScript script;
        manual->trigger();
        // QTRY_COMPARE runs the event loop until the opener is asked for the PDF. The extra wait
        // gives a late message box time to appear before the test checks that none did.
        QTRY_COMPARE(opener.Asked(), pdf);
        QTest::qWait(100);
        EXPECT_TRUE(script.Seen().empty());
    }
    FakeDesktopOpener opener(Scratch(QStringLiteral("noviewer")), 3);
    MessageBoxScript script;
    // This time the request comes from Quick Help's manual link rather than the Help menu, and the
    // message's heading names the missing viewer.
    ASSERT_TRUE(ClickLink(*Frame().HelpPane()->Browser(), QStringLiteral("manual")));
    QTRY_COMPARE(script.Seen().size(), size_t(1));
    EXPECT_EQ(script.Seen()[0].heading, QStringLiteral("No application!"));
    EXPECT_EQ(opener.Asked(), pdf);
}

// A laptop screen: the palette shows every block without scrolling, and
// the canvas keeps most of the width. Reset Layout brings that back after
// the user rearranged the panes.
TEST_F(MainFrame, ALaptopScreenShowsTheWholePaletteAndMostlyCanvas)
{
    // Sized before the first show and shown with plain show() rather than ShowAsPlaced, so the
    // first layout fits 1366 by 768.
    Frame().resize(1366, 768);
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    const auto expectLaptopLayout = [this] {
        QTest::qWait(50);
        // Integer math: at 1366 wide the canvas needs at least 1366 * 55 / 100 = 751 pixels.
        EXPECT_GE(Frame().View()->width(), Frame().width() * 55 / 100);
        EXPECT_GE(Frame().Pane(PaneId::Images)->width(), CMainFrame::kMinLeftPaneWidth);
        EXPECT_GE(Frame().ObjectListHeight(), CBlackDoublePanel::kMinLowerHeight);
        QDockWidget* images = Frame().Pane(PaneId::Images);
        auto* palette = Frame().PalettePanel()->findChild<CPaneDlg*>();
        ASSERT_NE(palette, nullptr);
        // Each palette list must fit without its scroll bar, and every row must be whole within
        // the list's rows area, within the Images pane and within the visible region.
        for (CPaletteList* list : { palette->HardwareList(), palette->FrameworkList() }) {
            SCOPED_TRACE(list->objectName().toStdString());
            EXPECT_FALSE(list->ScrollBar()->isVisible());
            for (int i = 0; i < list->ItemCount(); ++i) {
                // Shown whole, inside the list and inside the pane.
                const QRect row = list->ItemRect(i);
                EXPECT_TRUE(list->RowsRect().contains(row)) << i;
                // The row is mapped into the Images pane's coordinates, so a row clipped by the
                // pane's edge fails even if the list itself holds it.
                const QRect inPane(list->mapTo(images, row.topLeft()), row.size());
                EXPECT_TRUE(images->rect().contains(inPane)) << i;
                EXPECT_TRUE(list->visibleRegion().contains(row)) << i;
            }
        }
    };
    expectLaptopLayout();
    const int firstLeft = Frame().Pane(PaneId::Images)->width();
    const int firstRight = Frame().Pane(PaneId::Adjustment)->width();

    // Widening the Images pane and hiding Quick Help rearranges the layout. The ASSERT confirms
    // the change took, so the reset below has something to undo.
    Frame().resizeDocks({ Frame().Pane(PaneId::Images) }, { 600 }, Qt::Horizontal);
    Frame().ToggleQuickHelp();
    QTest::qWait(50);
    ASSERT_GT(Frame().Pane(PaneId::Images)->width(), firstLeft + 100);
    Frame().Action(CommandId::ResetLayout)->trigger();
    expectLaptopLayout();
    EXPECT_FALSE(Frame().Pane(PaneId::QuickHelp)->isHidden());
    // Reset must reproduce the first layout exactly, not just pass the same bounds.
    EXPECT_EQ(Frame().Pane(PaneId::Images)->width(), firstLeft);
    EXPECT_EQ(Frame().Pane(PaneId::Adjustment)->width(), firstRight);
}

// The Delete key on the canvas: the properties pane lets go of the deleted
// block, and typing there changes nothing.
TEST_F(MainFrame, AfterDeleteThePropertiesPaneShowsNothingAndTypingGoesNowhere)
{
    ShownFrame();
    const int menu = m_document->AddBlockAt(BlockType::Menu, 100, 100);
    const int screen = m_document->AddBlockAt(BlockType::Screen, 400, 100);
    CMenuloomView* view = Frame().View();
    // Canvas point (110, 110) falls inside the menu block added at (100, 100), as the selection
    // ASSERT confirms.
    const QPoint inside = view->CanvasToClient(QPoint(110, 110));
    QTest::mouseClick(view, Qt::LeftButton, {}, inside);
    ASSERT_EQ(m_document->Design().Selection(), (std::vector<int32_t>{ menu }));
    CPane2Dlg* properties = Frame().PropertiesPane();
    ASSERT_EQ(properties->ShownBlock(), menu);
    ASSERT_GT(properties->Control()->RowCount(), 0);
    // A snapshot of the other block's parameters, to show later that typing after the delete
    // reached no block.
    const auto before = m_document->Design().FindBlock(screen)->m_params.Entries();

    QTest::keyClick(view, Qt::Key_Delete);

    EXPECT_EQ(m_document->Design().FindBlock(menu), nullptr);
    EXPECT_EQ(properties->ShownBlock(), -1);
    EXPECT_EQ(properties->Control()->RowCount(), 0);
    // Clicking near the control's right edge and typing would edit a row if one were left. The
    // screen block must match the snapshot, and the last undo step must still be Delete, so no
    // edit was recorded.
    QTest::mouseClick(properties->Control(), Qt::LeftButton, {}, QPoint(properties->Control()->width() - 20, 10));
    QTest::keyClicks(properties->Control(), QStringLiteral("XYZ"));
    QTest::keyClick(properties->Control(), Qt::Key_Return);
    EXPECT_EQ(m_document->Design().FindBlock(screen)->m_params.Entries(), before);
    EXPECT_EQ(m_document->History().undoText(), QStringLiteral("Delete"));
}

TEST_F(MainFrame, ClosesWhenDestroyedWhileShown)
{
    // As when the program ends while the window is still up: the panes
    // hide on the way out and tell a frame that is half gone.
    ShownFrame();
    // Destroyed while visible; TearDown then finds no frame and skips its close. Reaching SUCCEED
    // means destruction finished.
    m_frame.reset();
    SUCCEED();
}

TEST_F(MainFrame, TitleFollowsTheDocumentAndShowsUnsavedChanges)
{
    ShownFrame();
    // As the window system shows it: the modified mark where Qt puts it.
    const auto shown = [this] { return Frame().windowHandle()->title(); };
    EXPECT_EQ(shown(), QStringLiteral("Untitled - Menuloom"));
    m_document->AddBlockAt(BlockType::Screen, 10, 10);
    EXPECT_EQ(shown(), QStringLiteral("Untitled* - Menuloom"));
    m_dialogs.saveAnswer = Scratch(QStringLiteral("Lamp.mlproj"));
    // Save As with a scripted file name drops the mark, and the title shows the file name.
    ASSERT_TRUE(Frame().Commands().SaveAs());
    EXPECT_EQ(shown(), QStringLiteral("Lamp.mlproj - Menuloom"));
    // Undo after the save moves the document off its saved state and Redo returns to it, so the
    // mark follows the saved point in the history, not just any edit.
    m_document->Undo();
    EXPECT_EQ(shown(), QStringLiteral("Lamp.mlproj* - Menuloom"));
    m_document->Redo();
    EXPECT_EQ(shown(), QStringLiteral("Lamp.mlproj - Menuloom"));
    // Opened, a project is as saved.
    ASSERT_TRUE(Frame().Commands().NewProject());
    m_dialogs.openAnswer = Scratch(QStringLiteral("Lamp.mlproj"));
    ASSERT_TRUE(Frame().Commands().OpenProject());
    EXPECT_EQ(shown(), QStringLiteral("Lamp.mlproj - Menuloom"));
}

TEST_F(MainFrame, RecentFilesAppearInTheFileMenuAndOpen)
{
    // The frame is never shown here, because Describe and TopMenu work on menus that are not
    // shown.
    m_document->AddBlockAt(BlockType::Screen, 10, 10);
    m_dialogs.saveAnswer = Scratch(QStringLiteral("Lamp.mlproj"));
    ASSERT_TRUE(Frame().Commands().SaveAs());
    ASSERT_TRUE(Frame().Commands().NewProject());
    const QStringList items = Describe(TopMenu(QStringLiteral("&File")));
    // The recent entry is numbered "&1 " and shows the path with native separators; the disabled
    // placeholder gives way to it.
    const QString entry = QStringLiteral("&1 ") + QDir::toNativeSeparators(Scratch(QStringLiteral("Lamp.mlproj")));
    ASSERT_TRUE(items.contains(entry)) << items.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(items.contains(QStringLiteral("(Recent File)")));
    // Triggering the entry reopens the saved file, and its one block shows that it loaded into the
    // document New had emptied.
    for (QAction* action : TopMenu(QStringLiteral("&File"))->actions()) {
        if (action->text() == entry)
            action->trigger();
    }
    EXPECT_EQ(m_document->Design().BlockCount(), 1);
}

TEST_F(MainFrame, UndoAndRedoNameTheStepAndFollowTheHistory)
{
    ShownFrame();
    QAction* undo = Frame().Action(CommandId::Undo);
    QAction* redo = Frame().Action(CommandId::Redo);
    struct State {
        const char* undoText;
        bool undoEnabled;
        const char* redoText;
        bool redoEnabled;
    };
    const auto expect = [&](const State& state) {
        EXPECT_EQ(undo->text(), QString::fromLatin1(state.undoText));
        EXPECT_EQ(undo->isEnabled(), state.undoEnabled);
        EXPECT_EQ(redo->text(), QString::fromLatin1(state.redoText));
        EXPECT_EQ(redo->isEnabled(), state.redoEnabled);
    };
    // Before any edit, both actions carry bare captions and are disabled.
    expect({ "&Undo", false, "Redo", false });

    const int menu = m_document->AddBlockAt(BlockType::Menu, 200, 200);
    // Nudging the new block makes Move the last step, with Add Block the one before it.
    m_document->NudgeBlocks(NudgeKey::Down, false);
    expect({ "&Undo Move", true, "Redo", false });
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Undo Move"));

    // Ctrl+Z through the window's own shortcut handling.
    QTest::keyClick(&Frame(), Qt::Key_Z, Qt::ControlModifier);
    expect({ "&Undo Add Block", true, "Redo Move", true });
    // A second undo removes the block itself; Ctrl+Y then redoes Add Block through the window's
    // shortcuts.
    undo->trigger();
    EXPECT_EQ(m_document->Design().FindBlock(menu), nullptr);
    expect({ "&Undo", false, "Redo Add Block", true });
    QTest::keyClick(&Frame(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_NE(m_document->Design().FindBlock(menu), nullptr);

    // New forgets the history.
    m_document->SetModifiedFlag(false);
    Frame().Action(CommandId::NewProject)->trigger();
    expect({ "&Undo", false, "Redo", false });
}

} // namespace

#include "mainframe_test.moc"
