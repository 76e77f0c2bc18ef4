// The manual's chapter "Your first design, step by step", followed as a
// newcomer follows it: drags from the palette, clicks on the canvas and in
// the Adjustment pane, typing in the editors, F5, and a look at the device's
// display. The steps are read out of the manual: each step of the chapter is
// an <li data-step="..."> whose typed values (<tt>) and named controls (<b>)
// are what the test types and clicks, and the chapter's list of steps must be
// the list this test knows how to follow. A changed text is followed as
// written; an added, removed or reordered step fails until the test learns it.
#include "app/designereditors.h"
#include "app/livedevicecommands.h"
#include "app/livedevicerun.h"
#include "app/mainframe.h"
#include "apptestsupport.h"
#include "canvas/menuloomview.h"
#include "darkkit/blackbutton.h"
#include "darkkit/blackedit.h"
#include "darkkit/blacklistbox.h"
#include "darkkit/blackswitchpanel.h"
#include "darkkit/commandids.h"
#include "model/blocktypes.h"
#include "model/cp1252.h"
#include "model/designgraph.h"
#include "model/graphicobject.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectmenu.h"
#include "model/graphicobjectscreen.h"
#include "model/menuloomdoc.h"
#include "panels/1602lcdeditdisp.h"
#include "panels/codeeditdlg.h"
#include "panels/devicepane.h"
#include "panels/lcdglass.h"
#include "panels/menueditdlg.h"
#include "panels/multicontrol.h"
#include "panels/palettedrag.h"
#include "panels/palettelist.h"
#include "panels/pane2dlg.h"
#include "panels/panedlg.h"
#include "panels/screendialog.h"

#include "../support/modaldialogscript.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocumentFragment>

#include <Qsci/qsciscintilla.h>

#include <functional>
#include <map>
#include <memory>

namespace {

/// Runs can take a first, cold build of the Arduino core.
const int kBuildMs = 240000;
// The wait for each change on the device or in the window after the build, 20 seconds.
const int kStepMs = 20000;

/// One step of the chapter as the manual writes it.
struct ManualStep {
    // kind is the item's data-step value, matched in order against the test's action names. text
    // is the item's plain text, used in traces and messages.
    QString kind;
    QString text;
    /// What the step says to type, in order.
    QStringList typed;
    /// The controls and things it names in bold, in order.
    QStringList named;
    /// A block of code to type, if any.
    QString code;
};

// QTextDocumentFragment decodes entities and drops tags. simplified() collapses runs of
// whitespace, so line breaks in the manual's source do not change a value: "<b>Save\n  As</b>"
// gives "Save As".
QString PlainText(const QString& html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

// The lazy match makes "<tt>a</tt> or <tt>b</tt>" yield "a" and "b", not one value spanning both.
// Only bare tags match: an element written with attributes is not captured.
QStringList Captured(const QString& html, const QString& tag)
{
    QStringList values;
    const QRegularExpression element(QStringLiteral("<%1>(.*?)</%1>").arg(tag),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto it = element.globalMatch(html); it.hasNext();)
        values << PlainText(it.next().captured(1));
    return values;
}

/// The steps of the chapter, in order.
std::vector<ManualStep> ReadChapter()
{
    // A manual that cannot be read gives no steps, which the test reports as a failure.
    QFile file(QStringLiteral(MENULOOM_MANUAL));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(file.readAll());
    // The chapter runs from its heading to the next "<h2". If either is not found, no steps are
    // read.
    const int start = html.indexOf(QStringLiteral("4 Your first design, step by step</h2>"));
    const int end = html.indexOf(QStringLiteral("<h2"), start);
    if (start < 0 || end < 0)
        return {};
    const QString chapter = html.mid(start, end - start);
    std::vector<ManualStep> steps;
    // The lazy match ends a step at its first "</li>", so a step's item must hold no nested list
    // item.
    const QRegularExpression item(QStringLiteral(R"re(<li data-step="([^"]+)">(.*?)</li>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto it = item.globalMatch(chapter); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString body = match.captured(2);
        ManualStep step;
        step.kind = match.captured(1);
        // The newline right after "<pre>" is dropped. The code is decoded as a pre element, so
        // entities become characters and line breaks are kept. Only a step's first pre block is
        // read.
        const QRegularExpression pre(QStringLiteral("<pre>\\n?(.*?)</pre>"),
            QRegularExpression::DotMatchesEverythingOption);
        if (const QRegularExpressionMatch code = pre.match(body); code.hasMatch()) {
            step.code = QTextDocumentFragment::fromHtml(QStringLiteral("<pre>") + code.captured(1)
                + QStringLiteral("</pre>"))
                            .toPlainText()
                            .trimmed();
            // The code is cut out of the body, so its text never counts as typed, named or as the
            // step's text.
            body.remove(code.capturedStart(), code.capturedLength());
        }
        step.text = PlainText(body);
        step.typed = Captured(body, QStringLiteral("tt"));
        step.named = Captured(body, QStringLiteral("b"));
        steps.push_back(step);
    }
    return steps;
}

// Builds the program's own document, frame and designer editors for each test, with scripted file
// dialogs. The helpers then act only through mouse and key events on the real widgets, translating
// canvas points to the view's coordinates.
class Tutorial : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The document comes first because the frame is built on it. The editors need the frame as
        // their parent.
        m_document = std::make_unique<CMenuloomDoc>();
        m_frame = std::make_unique<CMainFrame>(*m_document, m_dialogs);
        // The designer's editors open from double-clicks, as in the program.
        m_editors = std::make_unique<CDesignerEditors>(m_document->Design(), m_frame.get());
        QObject::connect(m_document.get(), &CMenuloomDoc::EditorRequested, m_frame.get(),
            [this](const CEditorRequest& request) { m_editors->Open(request); });
        // Live-device runs use a fixed folder per test under the test executable's directory.
        m_frame->LiveDevice().Run().SetScratchFolder(
            QCoreApplication::applicationDirPath() + QStringLiteral("/live-device-cache/Tutorial"));
        // A large window keeps every block the chapter places inside the visible view.
        m_frame->resize(1920, 1080);
        m_frame->show();
        m_frame->activateWindow();
        // Key clicks such as Ctrl+N and F5 go to the frame's window, so it must be active before
        // any step runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    }

    void TearDown() override
    {
        if (m_frame) {
            // Any running live device is stopped and the modified flag cleared, so the frame
            // closes on an unmodified document. The frame is then destroyed before the document it
            // was built on.
            m_frame->LiveDevice().Run().Stop();
            m_document->SetModifiedFlag(false);
            m_frame->close();
        }
        m_frame.reset();
        AppTest::TearDown();
    }

    CDesignGraph& Graph() { return m_document->Design(); }
    CMenuloomView& View() { return *m_frame->View(); }
    CGraphicObject& Block(int id) { return *Graph().FindBlock(id); }
    // The block's rectangle in canvas pixels, from the graph's canvas size.
    CRect Rect(int id) { return Block(id).PixelRect(Graph().m_canvasWidth, Graph().m_canvasHeight, 0, 0); }

    /// The canvas point at the top left of what the view shows.
    QPoint VisibleOrigin() { return View().ClientToCanvas(QPoint(0, 0)); }
    // Canvas to view-client coordinates. Every mouse event on the view passes through this.
    QPoint At(QPoint canvas) { return View().CanvasToClient(canvas); }
    // A point 12 canvas pixels in from the block's top-left corner, so the click falls on the
    // block itself.
    QPoint Inside(int id) { return At(QPoint(Rect(id).left + 12, Rect(id).top + 12)); }
    // Below and RightOf return canvas points, for use as DragFromPalette targets, not client
    // points.
    QPoint Below(int id, int gap = 60) { return { Rect(id).left, Rect(id).bottom + gap }; }
    QPoint RightOf(int id, int gap = 60) { return { Rect(id).right + gap, Rect(id).top }; }

    /// Drags the palette row of that caption onto the canvas so the block's
    /// top-left corner lands at `canvas`; returns the new block.
    int DragFromPalette(const QString& caption, QPoint canvas)
    {
        auto* palette = m_frame->PalettePanel()->findChild<CPaneDlg*>();
        EXPECT_NE(palette, nullptr);
        if (!palette)
            return 0;
        // The caption is looked for in the hardware list first, then in the framework list.
        for (CPaletteList* list : { palette->HardwareList(), palette->FrameworkList() }) {
            for (int i = 0; i < list->ItemCount(); ++i) {
                if (list->Item(i).caption != caption)
                    continue;
                // The press and the move are real; the platform's drag loop
                // cannot run offscreen, so the payload the palette hands to
                // it is dropped where the pointer would release it.
                // AddDroppedBlock puts a block's corner 80 x 50 above and left
                // of the pointer.
                const QPoint release = At(canvas + QPoint(80, 50));
                // The drag starter sends enter, move and drop events to the view in turn, as the
                // drag loop would. The payload lives until the lambda returns.
                list->SetDragStarter([this, release](const CPaletteItem& item) {
                    const std::unique_ptr<QMimeData> payload(PaletteDrag::MimeData(item.blockType));
                    QDragEnterEvent enter(release, Qt::CopyAction, payload.get(), Qt::LeftButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(&View(), &enter);
                    QDragMoveEvent move(release, Qt::CopyAction, payload.get(), Qt::LeftButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(&View(), &move);
                    QDropEvent drop(release, Qt::CopyAction, payload.get(), Qt::LeftButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(&View(), &drop);
                });
                const size_t before = Graph().Blocks().size();
                const QPoint press = list->ItemRect(i).center();
                QTest::mousePress(list, Qt::LeftButton, {}, press);
                // The move goes far enough for the list to start its drag. The drag starter then
                // runs while the mouse is still pressed.
                QTest::mouseMove(list, press + QPoint(30, 0));
                QTest::mouseRelease(list, Qt::LeftButton, {}, press + QPoint(30, 0));
                // Reset, so later presses on this list do not drop into the view.
                list->SetDragStarter({});
                // Exactly one new block must appear. It is taken as the last entry of Blocks().
                EXPECT_EQ(Graph().Blocks().size(), before + 1) << "no block from " << caption.toStdString();
                if (Graph().Blocks().size() != before + 1)
                    return 0;
                const int id = Graph().Blocks().back()->m_id;
                // The clicks that follow must land on the block.
                const CRect placed = Rect(id);
                // Both corners of the placed block must map inside the view, or later clicks would
                // miss it.
                EXPECT_TRUE(View().rect().contains(QRect(At(QPoint(placed.left, placed.top)),
                    At(QPoint(placed.right, placed.bottom)))))
                    << caption.toStdString() << " lies outside the view";
                return id;
            }
        }
        ADD_FAILURE() << "the palette has no row " << caption.toStdString();
        return 0;
    }

    /// The caption of the palette row a step names in bold.
    QString PaletteCaption(const ManualStep& step)
    {
        // The step's bold names are tried in order; the first that is also a palette caption wins.
        auto* palette = m_frame->PalettePanel()->findChild<CPaneDlg*>();
        for (const QString& name : step.named) {
            for (CPaletteList* list : { palette->HardwareList(), palette->FrameworkList() })
                for (int i = 0; i < list->ItemCount(); ++i)
                    if (list->Item(i).caption == name)
                        return name;
        }
        ADD_FAILURE() << "the step names no palette row: " << step.text.toStdString();
        return {};
    }

    void Click(int id) { QTest::mouseClick(&View(), Qt::LeftButton, {}, Inside(id)); }
    void DoubleClick(int id)
    {
        // mouseDClick sends only the double-click event, so a click first supplies the press and
        // release that start a real double-click.
        QTest::mouseClick(&View(), Qt::LeftButton, {}, Inside(id));
        QTest::mouseDClick(&View(), Qt::LeftButton, {}, Inside(id));
    }

    /// A link drawn from the block's output to the middle of the target.
    void Link(int from, int key, int to)
    {
        View().repaint(); // a menu places its item dots while it draws
        const CGraphicObject& block = Block(from);
        // The anchor is the connector dot for that output, taken from the block's current
        // rectangle.
        const CConnectorPoints points = block.ConnectorPoints(key, Rect(from));
        const QPoint dot = At(QPoint(points.anchor.x, points.anchor.y));
        const CRect target = Rect(to);
        const QPoint middle = At(QPoint((target.left + target.right) / 2, (target.top + target.bottom) / 2));
        QTest::mousePress(&View(), Qt::LeftButton, {}, dot);
        // The press is followed by two moves, through the midpoint, so the view sees a drag in
        // progress before the release on the target.
        QTest::mouseMove(&View(), (dot + middle) / 2);
        QTest::mouseMove(&View(), middle);
        QTest::mouseRelease(&View(), Qt::LeftButton, {}, middle);
        EXPECT_EQ(Target(from, key), to) << "link from block " << from << " output " << key;
    }
    // Returns the target of the output with that key, or -1 when there is none.
    int Target(int from, int key)
    {
        const CGraphicObject& block = Block(from);
        // Fixed outputs such as Flow or Sel are searched first among the block's connectors.
        for (const CConnector& connector : block.m_connectors)
            if (connector.kind == key)
                return connector.target;
        // Other keys count menu items from FirstItemKey: FirstItemKey + 1 reads item 1. A key
        // below FirstItemKey wraps to a huge size_t and gives -1.
        const size_t item = size_t(key - ConnectorKind::FirstItemKey);
        return item < block.m_items.size() ? block.m_items[item].connector.target : -1;
    }

    CMultiControl* Adjustment() { return m_frame->PropertiesPane()->Control(); }
    void ClickRow(int row, QPoint offset = QPoint())
    {
        // processEvents lets the click's effect, such as an inplace editor opening, happen before
        // the caller looks.
        QTest::mouseClick(Adjustment(), Qt::LeftButton, {}, Adjustment()->RowRect(row).center() + offset);
        QCoreApplication::processEvents();
    }
    /// Clicks a text row of the selected block's Adjustment pane, types over
    /// its text and presses Enter.
    void TypeInRow(int row, const QString& text)
    {
        ClickRow(row);
        QWidget* edit = Adjustment()->InplaceEditor();
        ASSERT_NE(edit, nullptr) << "row " << row << " opens no field";
        // Ctrl+A selects the row's old text, so the typed text replaces it. Return commits it to
        // the block.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    /// Opens the screen designer with a double-click and types the lines,
    /// each from the first cell of its line, then OK.
    void WriteScreen(int id, const QStringList& lines)
    {
        // The script runs the lambda on the dialog when the double-click opens it. Opened() counts
        // how often that happened.
        ModalDialogScript<CScreenDialog> script({ [lines](CScreenDialog& dialog) {
            C1602lcdEditDisp* lcd = dialog.Lcd();
            for (int line = 0; line < lines.size(); ++line) {
                // The first cell of the line: a click left of the characters
                // clamps to the first column.
                const int rowHeight = lcd->height() / 2;
                QTest::mouseClick(lcd, Qt::LeftButton, {}, QPoint(1, rowHeight * line + rowHeight / 2));
                QTest::keyClicks(lcd, lines.at(line));
            }
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        } });
        DoubleClick(id);
        EXPECT_EQ(script.Opened(), 1);
        // Lines are compared after decoding from CP1252 and trimming, since the stored line fills
        // the display's width.
        for (int line = 0; line < lines.size(); ++line)
            EXPECT_EQ(FromCp1252(Block(id).m_lines[size_t(line)]).trimmed().toStdString(), lines.at(line).toStdString())
                << "a line longer than the display is cut off";
    }

    /// A screen as step 6 adds one: dropped, written and named.
    int AddScreen(const ManualStep& step, QPoint at)
    {
        // The step's first typed value is the screen's text id; the other two are its lines.
        EXPECT_EQ(step.typed.size(), 3) << step.text.toStdString();
        const int id = DragFromPalette(QStringLiteral("Screen"), at);
        WriteScreen(id, step.typed.mid(1));
        Click(id);
        TypeInRow(ScreenParam::TextId, step.typed.at(0));
        // The id is stored as CP1252, so the typed text is converted the same way before
        // comparing.
        EXPECT_EQ(Block(id).m_textId, ToCp1252Lossy(step.typed.at(0)));
        return id;
    }

    // A row of the live device's display, read as Latin-1.
    QString Row(int row) { return QString::fromLatin1(m_frame->LiveDevice().Pane()->Lcd()->Row(row)); }

    // Declared before the frame, so it is destroyed after the frame that was built on it.
    ScriptedFileDialogs m_dialogs;
    std::unique_ptr<CMenuloomDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CDesignerEditors> m_editors;

    // The blocks as the chapter makes them.
    int m_display = 0;
    int m_startUp = 0;
    int m_welcome = 0;
    int m_menu = 0;
    int m_led = 0;
    int m_about = 0;
    int m_code = 0;
};

TEST_F(Tutorial, TheFirstDesignChapterRunsStepForStepToTheDevice)
{
    // The device steps need mlsim next to the test executable. Without it they are passed over,
    // and the test ends as skipped.
    const bool canRun = QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/mlsim"));
    const std::vector<ManualStep> steps = ReadChapter();
    ASSERT_FALSE(steps.empty()) << "no steps found in " MENULOOM_MANUAL;

    using Action = std::function<void(const ManualStep&)>;
    // One action per step kind, in the chapter's order. The lists of kinds are compared, and
    // actions[i] is then applied to steps[i].
    const std::vector<std::pair<QString, Action>> actions = {
        { QStringLiteral("new"),
            [&](const ManualStep&) {
                // Ctrl+N must leave the design with no blocks.
                QTest::keyClick(m_frame->windowHandle(), Qt::Key_N, Qt::ControlModifier);
                EXPECT_TRUE(Graph().Blocks().empty());
            } },
        { QStringLiteral("drop-display"),
            [&](const ManualStep& step) {
                // The display goes near the view's lower left and the start-up block near its top
                // left. Later blocks are placed relative to these.
                m_display = DragFromPalette(PaletteCaption(step), VisibleOrigin() + QPoint(30, 440));
            } },
        { QStringLiteral("look-display"),
            [&](const ManualStep&) {
                Click(m_display);
                EXPECT_EQ(m_frame->PropertiesPane()->ShownBlock(), m_display);
            } },
        { QStringLiteral("drop-encoder"),
            [&](const ManualStep& step) { DragFromPalette(PaletteCaption(step), RightOf(m_display, 40)); } },
        { QStringLiteral("drop-startup"),
            [&](const ManualStep& step) {
                m_startUp = DragFromPalette(PaletteCaption(step), VisibleOrigin() + QPoint(30, 20));
            } },
        { QStringLiteral("drop-welcome"),
            [&](const ManualStep& step) { m_welcome = DragFromPalette(PaletteCaption(step), Below(m_startUp, 50)); } },
        { QStringLiteral("write-welcome"), [&](const ManualStep& step) { WriteScreen(m_welcome, step.typed); } },
        { QStringLiteral("set-welcome"),
            [&](const ManualStep& step) {
                Click(m_welcome);
                // value(0) gives an empty string when the step types nothing, so a changed text
                // fails the comparison and does not crash.
                TypeInRow(ScreenParam::TextId, step.typed.value(0));
                EXPECT_EQ(Block(m_welcome).m_textId, ToCp1252Lossy(step.typed.value(0)));
                // The last of the three choices.
                ASSERT_TRUE(step.named.contains(QStringLiteral("Momentarily then trigger SEL")));
                // The Refresh row stacks three choices. For a row height of 60, the click lands 22
                // pixels below the centre, at 52, inside the last third (40 to 60). The third
                // choice stores the value 2.
                const QRect group = Adjustment()->RowRect(ScreenParam::Refresh);
                ClickRow(ScreenParam::Refresh, QPoint(0, group.height() / 3 + 2));
                EXPECT_EQ(Block(m_welcome).m_params.GetValue(ScreenParam::Refresh), 2.0);
            } },
        { QStringLiteral("link-welcome"),
            [&](const ManualStep&) { Link(m_startUp, ConnectorKind::Flow, m_welcome); } },
        { QStringLiteral("drop-menu"),
            [&](const ManualStep& step) { m_menu = DragFromPalette(PaletteCaption(step), RightOf(m_welcome, 50)); } },
        { QStringLiteral("set-menu"),
            [&](const ManualStep& step) {
                // The step must type exactly two values: the menu's text id, then its title. One
                // click on the ExitItem row must leave that box unchecked.
                ASSERT_EQ(step.typed.size(), 2);
                Click(m_menu);
                TypeInRow(MenuParam::TextId, step.typed.at(0));
                TypeInRow(MenuParam::Title, step.typed.at(1));
                ClickRow(MenuParam::ExitItem);
                EXPECT_EQ(Block(m_menu).m_textId, ToCp1252Lossy(step.typed.at(0)));
                EXPECT_EQ(Block(m_menu).m_params.GetText(MenuParam::Title), ToCp1252Lossy(step.typed.at(1)));
                EXPECT_FALSE(Block(m_menu).m_params.IsChecked(MenuParam::ExitItem));
            } },
        { QStringLiteral("menu-items"),
            [&](const ManualStep& step) {
                const QStringList labels = step.typed;
                // In the menu editor, each named label is written over the item on the same line
                // and applied with Update.
                ModalDialogScript<CMenuEditDlg> script({ [labels](CMenuEditDlg& dialog) {
                    const auto button = [&dialog](const char* name) {
                        auto* found = dialog.findChild<CBlackButton*>(QLatin1String(name));
                        EXPECT_NE(found, nullptr) << name;
                        return found;
                    };
                    auto* list = dialog.findChild<CBlackListBox*>(QStringLiteral("itemList"));
                    auto* edit = dialog.findChild<CBlackEdit*>(QStringLiteral("labelEdit"));
                    ASSERT_NE(list, nullptr);
                    ASSERT_NE(edit, nullptr);
                    const auto clickLine = [list](int line) {
                        ASSERT_LT(line, list->count());
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                            list->visualItemRect(list->item(line)).center());
                    };
                    for (int line = 0; line < labels.size(); ++line) {
                        clickLine(line);
                        QTest::mouseClick(edit, Qt::LeftButton);
                        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                        QTest::keyClicks(edit, labels.at(line));
                        QTest::mouseClick(button("updateButton"), Qt::LeftButton);
                    }
                    // The items the menu had beyond those the chapter names.
                    for (int guard = 0; list->count() > labels.size() && guard < 10; ++guard) {
                        clickLine(int(labels.size()));
                        QTest::mouseClick(button("deleteButton"), Qt::LeftButton);
                    }
                    QTest::mouseClick(button("closeButton"), Qt::LeftButton);
                } });
                DoubleClick(m_menu);
                EXPECT_EQ(script.Opened(), 1);
                std::vector<std::string> texts;
                for (const CMenuItemEntry& item : Block(m_menu).m_items)
                    texts.push_back(item.text);
                // The menu must end with exactly the first two labels, converted to CP1252.
                EXPECT_EQ(texts, (std::vector<std::string> { ToCp1252Lossy(labels.value(0)),
                                     ToCp1252Lossy(labels.value(1)) }));
            } },
        { QStringLiteral("link-menu"), [&](const ManualStep&) { Link(m_welcome, ConnectorKind::Sel, m_menu); } },
        { QStringLiteral("screen-led"),
            [&](const ManualStep& step) { m_led = AddScreen(step, RightOf(m_menu, 50) + QPoint(0, 130)); } },
        { QStringLiteral("screen-about"), [&](const ManualStep& step) { m_about = AddScreen(step, Below(m_menu, 80)); } },
        { QStringLiteral("link-about"),
            [&](const ManualStep&) { Link(m_menu, ConnectorKind::FirstItemKey + 1, m_about); } },
        { QStringLiteral("link-back"),
            [&](const ManualStep&) {
                Link(m_led, ConnectorKind::Sel, m_menu);
                Link(m_about, ConnectorKind::Sel, m_menu);
            } },
        { QStringLiteral("drop-code"),
            [&](const ManualStep& step) {
                // The code block sits 40 pixels right of the LED screen's left edge, level with
                // the menu's top.
                m_code = DragFromPalette(PaletteCaption(step), QPoint(Rect(m_led).left + 40, Rect(m_menu).top));
            } },
        { QStringLiteral("name-code"),
            [&](const ManualStep& step) {
                Click(m_code);
                TypeInRow(CodeParam::FunctionName, step.typed.value(0));
                EXPECT_EQ(Block(m_code).m_functionName, ToCp1252Lossy(step.typed.value(0)));
            } },
        { QStringLiteral("write-code"),
            [&](const ManualStep& step) {
                ASSERT_FALSE(step.code.isEmpty());
                const QString body = step.code;
                ModalDialogScript<CCodeEditDlg> script({ [body](CCodeEditDlg& dialog) {
                    // Return is pressed between lines but not after the last, so typing ends on
                    // the code's final line.
                    const QStringList lines = body.split(QLatin1Char('\n'));
                    for (int line = 0; line < lines.size(); ++line) {
                        if (line > 0)
                            QTest::keyClick(dialog.Editor(), Qt::Key_Return);
                        QTest::keyClicks(dialog.Editor(), lines.at(line));
                    }
                    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
                } });
                DoubleClick(m_code);
                EXPECT_EQ(script.Opened(), 1);
                EXPECT_TRUE(FromCp1252(Block(m_code).m_code).contains(QStringLiteral("digitalWrite(LED_BUILTIN")))
                    << Block(m_code).m_code;
            } },
        { QStringLiteral("link-code"),
            [&](const ManualStep&) {
                // The menu's first item leads to the code block, and the code's flow output leads
                // on to the LED screen.
                Link(m_menu, ConnectorKind::FirstItemKey, m_code);
                Link(m_code, ConnectorKind::Flow, m_led);
            } },
        { QStringLiteral("save"),
            [&](const ManualStep& step) {
                // The scripted save dialog answers with a file in the scratch folder, named as the
                // step types it. Saving must clear the modified flag.
                m_dialogs.saveAnswer = Scratch(step.typed.value(0));
                m_frame->Action(CommandId::SaveProjectAs)->trigger();
                EXPECT_TRUE(QFileInfo::exists(m_dialogs.saveAnswer));
                EXPECT_FALSE(m_document->IsModified());
            } },
        { QStringLiteral("run"),
            [&](const ManualStep& step) {
                if (!canRun)
                    return;
                // typed holds the greeting, the start of the menu's first row, its end, and the
                // expected second row.
                ASSERT_GE(step.typed.size(), 4) << step.text.toStdString();
                QTest::keyClick(m_frame->windowHandle(), Qt::Key_F5);
                QTRY_VERIFY_WITH_TIMEOUT(m_frame->LiveDevice().Dock()->isVisible(), kStepMs);
                const QString greeting = step.typed.at(0);
                // The first wait covers the build. The welcome screen moves on by itself, so the
                // menu may already show by the time the display is polled, and either is accepted.
                // On timeout the device pane's status text is shown.
                QTRY_VERIFY2_WITH_TIMEOUT(Row(0).trimmed() == greeting || Row(0).startsWith(step.typed.at(1)),
                    qPrintable(m_frame->LiveDevice().Pane()->StatusLabel()->text()), kBuildMs);
                QTRY_VERIFY_WITH_TIMEOUT(
                    Row(0).startsWith(step.typed.at(1)) && Row(0).trimmed().endsWith(step.typed.at(2)), kStepMs);
                QTRY_COMPARE_WITH_TIMEOUT(Row(1).trimmed(), step.typed.at(3), kStepMs);
                // The canvas must mark the menu as the block now live on the device.
                EXPECT_EQ(View().LiveBlock(), m_menu);
            } },
        { QStringLiteral("press-sel"),
            [&](const ManualStep& step) {
                if (!canRun)
                    return;
                CBlackButton* sel = m_frame->LiveDevice().Pane()->TriggerButton(LiveProtocol::Trigger::Sel);
                ASSERT_NE(sel, nullptr);
                QTest::mousePress(sel, Qt::LeftButton);
                // SEL is held for 120 ms before release.
                QTest::qWait(120);
                QTest::mouseRelease(sel, Qt::LeftButton);
                QTRY_COMPARE_WITH_TIMEOUT(Row(0).trimmed(), step.typed.value(0), kStepMs);
                // After SEL, the first row must read the step's typed value, the LED screen must
                // become the live block, and a pin13 label must appear in the device pane.
                QTRY_COMPARE_WITH_TIMEOUT(View().LiveBlock(), m_led, kStepMs);
                QLabel* pin = nullptr;
                QTRY_VERIFY_WITH_TIMEOUT(
                    (pin = m_frame->LiveDevice().Pane()->findChild<QLabel*>(QStringLiteral("pin13"))) != nullptr,
                    kStepMs);
            } },
        // Generating and uploading need a board on the desk; Generate Code
        // has tests of its own.
        { QStringLiteral("board"), [](const ManualStep&) {} },
    };

    QStringList manualKinds;
    for (const ManualStep& step : steps)
        manualKinds << step.kind;
    QStringList knownKinds;
    for (const auto& action : actions)
        knownKinds << action.first;
    // A step added, removed or reordered in the chapter fails here, before any action runs.
    ASSERT_EQ(manualKinds, knownKinds) << "the chapter's steps changed; teach this test the new ones";

    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(("step " + steps[i].kind + ": " + steps[i].text).toStdString());
        actions[i].second(steps[i]);
        // Later steps use the block ids of earlier ones, so the run stops at the first failure of
        // any kind.
        if (HasFatalFailure() || HasFailure())
            return;
    }
    if (!canRun)
        GTEST_SKIP() << "mlsim was not built (no simavr): the device steps were not run";
}

} // namespace
