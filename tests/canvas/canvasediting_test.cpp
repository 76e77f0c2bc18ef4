/*
 * Drives the canvas view with synthetic mouse, keyboard, context-menu and drag-and-drop events,
 * then checks the design graph, the object list and the properties pane that follow it. Each test
 * adds blocks through the CanvasTest helpers and sends events at client points worked out from
 * block positions (Inside, At, ConnectorPoint). It then reads back pixel positions, the selection,
 * the gesture and the link targets. OutputTarget reads a stored link, RecordingEditors collects
 * editor requests from the document, and PaintCounter counts paints. CanvasCommands gives the view
 * its own disabled actions to enable, check and trigger, and CanvasDrop sends a drag-enter
 * followed by a drop.
 */
#include "canvastest.h"

#include "../support/messageboxscript.h"
#include "darkkit/blackscrollbar.h"
#include "model/designlimits.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

namespace {

/// The stored target of one output; keys from 10 (Flow excepted) are items.
int OutputTarget(const CGraphicObject& block, int key)
{
    // Fixed connectors such as Sel, Next, Prev, Back and Flow are looked up first by their kind.
    for (const CConnector& connector : block.m_connectors)
        if (connector.kind == key)
            return connector.target;
    // A key below FirstItemKey gives a negative difference, which wraps to a huge size_t, so the
    // bounds check turns it into -1. For example, FirstItemKey + 1 reads the target of item 1.
    const size_t item = size_t(key - ConnectorKind::FirstItemKey);
    return item < block.m_items.size() ? block.m_items[item].connector.target : -1;
}

/// Records the blocks whose editors a double-click asked for, answering
/// as the designer would (with nothing changed).
class RecordingEditors {
public:
    void Attach(CMenuloomDoc& document)
    {
        // Using the document as the context object drops the connection when the document is
        // destroyed. The ids are kept in the order the requests came.
        QObject::connect(&document, &CMenuloomDoc::EditorRequested, &document,
            [this](const CEditorRequest& request) { opened.push_back(request.blockId); });
    }
    std::vector<int> opened;
};

/// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false lets every paint go on to the widget, so counting never changes what is
        // drawn.
        return false;
    }
};

} // namespace

class CanvasEditing : public CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        m_editors.Attach(*m_document);
    }

    // The single click comes first and the double-click after it. The closing release ends the
    // gesture that the double-click press began.
    void DoubleClick(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseClick(m_view.get(), Qt::LeftButton, keys, at);
        QTest::mouseDClick(m_view.get(), Qt::LeftButton, keys, at);
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, keys, at);
    }

    std::vector<int32_t> Selection() { return Graph().Selection(); }

    RecordingEditors m_editors;
};

TEST_F(CanvasEditing, PressOnABlockSelectsItAndThePanesFollow)
{
    const int code = Add(BlockType::Code, 300, 300);
    // A block added through the document, not through Add, becomes the listed selection. This
    // gives the press below a selection to take over.
    const int other = m_document->AddBlockAt(BlockType::Screen, 900, 300);
    ASSERT_EQ(ListedSelection(), other);
    Press(Inside(code));
    EXPECT_EQ(Selection(), std::vector<int32_t>({ code }));
    EXPECT_EQ(ListedSelection(), code);
    EXPECT_EQ(ShownProperties(), code);
    EXPECT_EQ(m_view->Gesture(), CanvasGesture::MoveBlocks);
    // After the release the gesture must be back to None. Otherwise the later Move would still
    // drag the block.
    Release(Inside(code));
    EXPECT_EQ(m_view->Gesture(), CanvasGesture::None);
    // After the release the pointer moves nothing.
    Move(Inside(code, 60, 60));
    EXPECT_EQ(PixelPos(code), QPoint(300, 300));

    // A press on empty canvas clears the selection, and the panes let go.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, At(1000, 900));
    EXPECT_TRUE(Selection().empty());
    // An empty selection is 0 in the object list but -1 in the properties pane.
    EXPECT_EQ(ListedSelection(), 0);
    EXPECT_EQ(ShownProperties(), -1);
}

TEST_F(CanvasEditing, ShiftTogglesAndNeverDrags)
{
    const int a = Add(BlockType::Code, 100, 100);
    const int b = Add(BlockType::Code, 400, 100);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, Inside(a));
    QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::ShiftModifier, Inside(b));
    EXPECT_EQ(Selection(), std::vector<int32_t>({ a, b }));
    // A second Shift-click on a selected block removes it and leaves the rest of the selection in
    // place.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::ShiftModifier, Inside(a));
    EXPECT_EQ(Selection(), std::vector<int32_t>({ b }));

    // Shift on empty canvas changes nothing, and the following moves find
    // no drag to continue.
    Press(At(1000, 900), Qt::ShiftModifier);
    EXPECT_EQ(m_view->Gesture(), CanvasGesture::None);
    EXPECT_EQ(ShownProperties(), b);
    Move(At(1200, 950));
    Release(At(1200, 950));
    EXPECT_EQ(Selection(), std::vector<int32_t>({ b }));

    // Dragging with Shift held moves nothing.
    Drag(Inside(b), Inside(b, 60, 60), Qt::ShiftModifier);
    EXPECT_EQ(PixelPos(b), QPoint(400, 100));
}

TEST_F(CanvasEditing, AFreshPressWaitsForTwoPixelsOnBothAxes)
{
    // A move counts as a drag only when both axes have moved at least two pixels. A move of (40,
    // 1) or (1, 40) leaves the block where it was. A move of (40, 2) takes it from (300, 300) to
    // (340, 302).
    const int code = Add(BlockType::Code, 300, 300);
    const QPoint start = Inside(code);
    Press(start);
    Move(start + QPoint(40, 1));
    EXPECT_EQ(PixelPos(code), QPoint(300, 300)) << "within one pixel of the press row";
    Move(start + QPoint(1, 40));
    EXPECT_EQ(PixelPos(code), QPoint(300, 300)) << "within one pixel of the press column";
    Move(start + QPoint(40, 2));
    EXPECT_EQ(PixelPos(code), QPoint(340, 302));
    Release(start + QPoint(40, 2));
}

TEST_F(CanvasEditing, AGroupMovesTogetherKeepingEachOffset)
{
    const int a = Add(BlockType::Code, 100, 100);
    const int b = Add(BlockType::Code, 300, 150);
    const int c = Add(BlockType::Screen, 500, 400);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, Inside(a));
    QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::ShiftModifier, Inside(b));
    QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::ShiftModifier, Inside(c));

    // Every selected block moves by the pointer's total offset of (70, 55). For example, a goes
    // from (100, 100) to (170, 155), and the intermediate move adds nothing of its own.
    const QPoint grab = Inside(b, 20, 15);
    Press(grab);
    Move(grab + QPoint(45, 30));
    Move(grab + QPoint(70, 55));
    Release(grab + QPoint(70, 55));
    EXPECT_EQ(PixelPos(a), QPoint(170, 155));
    EXPECT_EQ(PixelPos(b), QPoint(370, 205));
    EXPECT_EQ(PixelPos(c), QPoint(570, 455));
    EXPECT_EQ(Selection(), std::vector<int32_t>({ a, b, c }));
}

TEST_F(CanvasEditing, ADragStopsAtTheCanvasEdgeAndFollowsAgain)
{
    const int code = Add(BlockType::Code, 50, 50);
    // The pointer grabs the block 30 to the right of and 20 below its corner. A move to (5, 5)
    // would put the block at (-25, -15), so it is clamped to (0, 0). The far corner clamps it to
    // 1920 - 100 by 1080 - 50, which means this block is 100 by 50.
    const QPoint grab = Inside(code, 30, 20);
    Press(grab);
    Move(At(5, 5));
    EXPECT_EQ(PixelPos(code), QPoint(0, 0));
    Move(At(2000, 1100));
    EXPECT_EQ(PixelPos(code), QPoint(1920 - 100, 1080 - 50));
    // Back inside, the block sits at the pointer minus the offset grabbed.
    Move(At(700, 600));
    EXPECT_EQ(PixelPos(code), QPoint(670, 580));
    Release(At(700, 600));
}

// Names one link case: the test name suffix, the block type to add, and the output key to drag
// from.
struct OutputCase {
    const char* name;
    int sourceType;
    int key;
};

class CanvasLinkFromOutput : public CanvasEditing, public ::testing::WithParamInterface<OutputCase> { };

TEST_P(CanvasLinkFromOutput, DraggingOntoABlockLinksIt)
{
    const OutputCase& output = GetParam();
    const int source = Add(output.sourceType, 200, 200);
    const int target = Add(BlockType::Code, 900, 600);
    const QPoint from = ConnectorPoint(source, output.key);
    const QPoint canvasFrom = m_view->ClientToCanvas(from);
    // Checks that the computed point really hits the wanted connector on a 1920 by 1080 canvas
    // before the press relies on it.
    ASSERT_EQ(Graph().ConnectorAtPoint(canvasFrom.x(), canvasFrom.y(), 1920, 1080, 0, 0).key, output.key);

    Press(from);
    // A press on an output starts drawing a link and also selects the source block in the
    // properties pane.
    EXPECT_EQ(m_view->Gesture(), CanvasGesture::DrawLink);
    EXPECT_EQ(Selection(), std::vector<int32_t>({ source }));
    EXPECT_EQ(ShownProperties(), source);
    Move(Inside(target));
    // While hovering, the view reports the block under the pointer as the link target before
    // anything is stored.
    EXPECT_EQ(m_view->LinkTarget(), target);
    Release(Inside(target));
    EXPECT_EQ(OutputTarget(Block(source), output.key), target);
    EXPECT_EQ(m_view->Gesture(), CanvasGesture::None);
}

INSTANTIATE_TEST_SUITE_P(EveryOutputKind, CanvasLinkFromOutput,
    ::testing::Values(OutputCase { "ScreenSel", BlockType::Screen, ConnectorKind::Sel },
        OutputCase { "ScreenNext", BlockType::Screen, ConnectorKind::Next },
        OutputCase { "ScreenPrev", BlockType::Screen, ConnectorKind::Prev },
        OutputCase { "ScreenBack", BlockType::Screen, ConnectorKind::Back },
        OutputCase { "StartFlow", BlockType::StartUp, ConnectorKind::Flow },
        OutputCase { "CodeFlow", BlockType::Code, ConnectorKind::Flow },
        OutputCase { "MenuFirstItem", BlockType::Menu, ConnectorKind::FirstItemKey },
        OutputCase { "MenuSecondItem", BlockType::Menu, ConnectorKind::FirstItemKey + 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasEditing, PressingALinkedOutputAndReleasingElsewhereMovesTheLink)
{
    const int screen = Add(BlockType::Screen, 200, 200);
    const int first = Add(BlockType::Code, 700, 200);
    const int second = Add(BlockType::Code, 700, 600);
    Graph().SetLink(screen, first, ConnectorKind::Next);
    // Dragging from an output that is already linked re-targets it, without needing the old link
    // removed first.
    Drag(ConnectorPoint(screen, ConnectorKind::Next), Inside(second));
    EXPECT_EQ(OutputTarget(Block(screen), ConnectorKind::Next), second);
}

struct ReleaseCase {
    const char* name;
    /// Where the link drag ends: 0 empty canvas, 1 its own block, 2 a
    /// block without an input.
    int where;
};

class CanvasUnlink : public CanvasEditing, public ::testing::WithParamInterface<ReleaseCase> { };

TEST_P(CanvasUnlink, ReleasingOnNoValidTargetRemovesTheLink)
{
    const int screen = Add(BlockType::Screen, 200, 200);
    const int linked = Add(BlockType::Code, 700, 200);
    const int display = Add(BlockType::Display, 700, 600);
    Graph().SetLink(screen, linked, ConnectorKind::Sel);
    // The end point is chosen from where: 0 is empty canvas, 1 is inside the screen block itself,
    // and 2 is on the display block.
    const QPoint end = GetParam().where == 0 ? At(1500, 1000)
        : GetParam().where == 1              ? Inside(screen, 60, 20)
                                             : Inside(display);
    Press(ConnectorPoint(screen, ConnectorKind::Sel));
    Move(end);
    // A block without an input is still reported as the hover target. Empty canvas and the source
    // block report 0.
    EXPECT_EQ(m_view->LinkTarget(), GetParam().where == 2 ? display : 0);
    Release(end);
    // All three ends clear the stored link, so the target becomes 0.
    EXPECT_EQ(OutputTarget(Block(screen), ConnectorKind::Sel), 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, CanvasUnlink,
    ::testing::Values(
        ReleaseCase { "EmptyCanvas", 0 }, ReleaseCase { "ItsOwnBlock", 1 }, ReleaseCase { "BlockWithoutInput", 2 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasEditing, PressOnAnInputSelectsAndMovesLikeTheBlock)
{
    const int code = Add(BlockType::Code, 300, 300);
    // The input connector behaves like the block body: the press starts a move, not a link. The
    // block moves by the same (50, 50) as the pointer.
    const QPoint input = ConnectorPoint(code, ConnectorKind::Input);
    Press(input);
    EXPECT_EQ(m_view->Gesture(), CanvasGesture::MoveBlocks);
    Move(input + QPoint(50, 50));
    Release(input + QPoint(50, 50));
    EXPECT_EQ(PixelPos(code), QPoint(350, 350));
}

TEST_F(CanvasEditing, TheCrosshairShowsOverConnectorsOnly)
{
    const int code = Add(BlockType::Code, 300, 300);
    // The cursor changes from the mouse move alone, with no button held.
    QTest::mouseMove(m_view.get(), ConnectorPoint(code, ConnectorKind::Flow));
    EXPECT_EQ(m_view->cursor().shape(), Qt::CrossCursor);
    QTest::mouseMove(m_view.get(), Inside(code, 50, 25));
    EXPECT_EQ(m_view->cursor().shape(), Qt::ArrowCursor);
}

// The editor opens only when the double-click leaves exactly one block selected. A double-click on
// a member of a multi-selection keeps that selection and requests nothing.
TEST_F(CanvasEditing, DoubleClickOpensOnlyTheEditorOfANewSingleSelection)
{
    const int menu = Add(BlockType::Menu, 100, 100);
    const int code = Add(BlockType::Code, 500, 100);
    const int screen = Add(BlockType::Screen, 800, 100);

    DoubleClick(Inside(menu));
    EXPECT_EQ(m_editors.opened, std::vector<int>({ menu }));

    DoubleClick(Inside(code));
    EXPECT_EQ(Selection(), std::vector<int32_t>({ code }));
    EXPECT_EQ(m_editors.opened, std::vector<int>({ menu, code }));

    QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::ShiftModifier, Inside(screen));
    ASSERT_EQ(Selection(), std::vector<int32_t>({ code, screen }));
    DoubleClick(Inside(screen));
    EXPECT_EQ(Selection(), std::vector<int32_t>({ code, screen }));
    EXPECT_EQ(m_editors.opened, std::vector<int>({ menu, code })) << "inside a multi-selection";
}

TEST_F(CanvasEditing, ArrowKeysNudgeByOneAndTenButNotPastTheEdge)
{
    // The block starts at x = 2, so it can reach the left edge. Right adds 1 to give 3. Shift+Down
    // adds 10 to give 310. Up takes off 1 to give 309. Shift+Left would give -7 and is clamped to
    // 0. A further Left stays at 0.
    const int code = Add(BlockType::Code, 2, 300);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, Inside(code));
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers keys;
        QPoint expected;
    };
    const Step steps[] = {
        { Qt::Key_Right, Qt::NoModifier, { 3, 300 } },
        { Qt::Key_Down, Qt::ShiftModifier, { 3, 310 } },
        { Qt::Key_Up, Qt::NoModifier, { 3, 309 } },
        { Qt::Key_Left, Qt::ShiftModifier, { 0, 309 } },
        { Qt::Key_Left, Qt::NoModifier, { 0, 309 } },
    };
    for (const Step& step : steps) {
        QTest::keyClick(m_view.get(), step.key, step.keys);
        EXPECT_EQ(PixelPos(code), step.expected) << step.key;
    }
}

TEST_F(CanvasEditing, DeleteKeyRemovesTheSelectionAndRebuildsTheList)
{
    const int a = Add(BlockType::Code, 100, 100);
    const int b = Add(BlockType::Code, 400, 100);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, Inside(a));
    ASSERT_EQ(ShownProperties(), a);
    // The Delete key is sent to the view itself, with no action connected.
    QTest::keyClick(m_view.get(), Qt::Key_Delete);
    EXPECT_EQ(Graph().FindBlock(a), nullptr);
    EXPECT_NE(Graph().FindBlock(b), nullptr);
    // The object list is rebuilt and the properties pane lets go of the
    // deleted block.
    EXPECT_EQ(ListedBlocks(), std::vector<int32_t>({ b }));
    EXPECT_EQ(ShownProperties(), -1);
}

TEST_F(CanvasEditing, TheContextMenuOffersDeleteAtThePointerOrTheCorner)
{
    struct Case {
        QContextMenuEvent::Reason reason;
        QPoint clientAt;
        QPoint expected;
    };
    const Case cases[] = {
        { QContextMenuEvent::Mouse, { 300, 200 }, { 300, 200 } },
        { QContextMenuEvent::Keyboard, { 300, 200 }, { 5, 5 } },
    };
    // Each case adds its own block, because the chosen menu item deletes it.
    for (const Case& c : cases) {
        const int code = Add(BlockType::Code, 600, 600);
        Graph().SelectOnly(code);
        QPoint shownAt;
        QString itemText;
        // The zero-delay timer fires inside the popup's own event loop. It records where the menu
        // appeared and its single item, then picks that item with Down and Return so that
        // sendEvent returns.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            shownAt = menu->pos();
            ASSERT_EQ(menu->actions().size(), 1);
            itemText = menu->actions().front()->text();
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // A mouse-reason event shows the menu at the pointer. A keyboard-reason event shows it at
        // client (5, 5), whatever point it carries.
        QContextMenuEvent event(c.reason, c.clientAt, m_view->mapToGlobal(c.clientAt));
        QApplication::sendEvent(m_view.get(), &event);
        EXPECT_EQ(itemText, QStringLiteral("Delete"));
        EXPECT_EQ(shownAt, m_view->mapToGlobal(c.expected));
        EXPECT_EQ(Graph().FindBlock(code), nullptr);
    }
}

/// The frame's actions as the canvas sees them.
class CanvasCommands : public CanvasEditing {
protected:
    void SetUp() override
    {
        CanvasEditing::SetUp();
        // Each id gets a disabled action parented to the view, so the view owns it and the view
        // decides when to enable it.
        for (int id : { 32781, 32807, 32808, 32809, 32810, 57607, 57634, 57637, int(CommandId::SelectAll),
                 int(CommandId::Delete) }) {
            auto* action = new QAction(m_view.get());
            action->setEnabled(false);
            m_actions[id] = action;
        }
        // The lookup uses count() before operator[], so asking for an unknown id gives nullptr
        // without adding an entry to the map.
        m_view->ConnectCommands([this](int id) { return m_actions.count(id) ? m_actions[id] : nullptr; });
    }
    // at() throws on an id that SetUp did not create.
    QAction* Action(int id) { return m_actions.at(id); }
    std::map<int, QAction*> m_actions;
};

TEST_F(CanvasCommands, CopyAndPasteFollowTheSelectionAndTheCopyBuffer)
{
    const int code = Add(BlockType::Code, 300, 300);
    // Both actions start disabled. Copying needs a selection, and pasting needs a prior copy.
    EXPECT_FALSE(Action(57634)->isEnabled());
    EXPECT_FALSE(Action(57637)->isEnabled());
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, Inside(code));
    EXPECT_TRUE(Action(57634)->isEnabled());
    Action(57634)->trigger();
    EXPECT_TRUE(Action(57637)->isEnabled());

    // Each paste lands a step further and becomes the selection, in the
    // panes too.
    Action(57637)->trigger();
    Action(57637)->trigger();
    ASSERT_EQ(Graph().BlockCount(), 3);
    for (int i : { 1, 2 })
        EXPECT_EQ(PixelPos(Graph().Blocks()[size_t(i)]->m_id), QPoint(300 + 20 * i, 300 + 20 * i));
    const int last = Graph().Blocks()[2]->m_id;
    EXPECT_EQ(Selection(), std::vector<int32_t>({ last }));
    EXPECT_EQ(ListedBlocks().size(), 3u);
    EXPECT_EQ(ListedSelection(), last);
    EXPECT_EQ(ShownProperties(), last);
}

TEST_F(CanvasCommands, PasteAfterDeletingTheCopiedBlockAddsNothing)
{
    const int code = Add(BlockType::Code, 300, 300);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, Inside(code));
    Action(57634)->trigger();
    // The copied block is deleted after the copy, and the following paste must then add nothing.
    QTest::keyClick(m_view.get(), Qt::Key_Delete);
    ASSERT_EQ(Graph().BlockCount(), 0);
    Action(57637)->trigger();
    EXPECT_EQ(Graph().BlockCount(), 0);
}

TEST_F(CanvasCommands, APasteThatWouldOverfillTheDesignSaysSoAndAddsNothing)
{
    // A menu of 255 items and fifteen more like it: a copy of the first
    // would take the design past 4,096 items.
    std::vector<int> menus;
    for (int i = 0; i < 16; ++i) {
        menus.push_back(Add(BlockType::Menu, 100 + 40 * i, 100));
        CGraphicObject* menu = Graph().FindBlock(menus.back());
        // The items a new menu starts with are cleared first, so each menu holds exactly
        // kMaxMenuItems.
        menu->m_items.clear();
        for (int k = 0; k < DesignLimits::kMaxMenuItems; ++k)
            menu->AddMenuItem();
    }
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, Inside(menus.back()));
    Action(57634)->trigger();
    // The script records the message box raised during the paste so that its text can be checked
    // afterwards.
    MessageBoxScript script;
    Action(57637)->trigger();
    EXPECT_EQ(Graph().BlockCount(), 16);
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_TRUE(script.Seen().front().body.contains(QStringLiteral("Nothing was pasted")))
        << qPrintable(script.Seen().front().body);
}

TEST_F(CanvasCommands, ZoomCommandsStepThroughTheLevelsAndStopAtTheEnds)
{
    struct Step {
        int command;
        int expected;
    };
    // Starting at 100 percent, 32808 goes to 110. Three presses of 32809 go to 100, 90 and 75.
    // Then 32807 goes back to 100.
    const Step steps[] = { { 32808, 110 }, { 32809, 100 }, { 32809, 90 }, { 32809, 75 }, { 32807, 100 } };
    for (const Step& step : steps) {
        Action(step.command)->trigger();
        EXPECT_EQ(m_document->m_zoomPercent, step.expected) << step.command;
    }
    // Thirty presses are more than enough to reach each end, where the level must stop and not
    // wrap.
    for (int i = 0; i < 30; ++i)
        Action(32808)->trigger();
    EXPECT_EQ(m_document->m_zoomPercent, CMenuloomDoc::kMaxZoomPercent);
    for (int i = 0; i < 30; ++i)
        Action(32809)->trigger();
    EXPECT_EQ(m_document->m_zoomPercent, CMenuloomDoc::kMinZoomPercent);
}

TEST_F(CanvasCommands, ZoomToFitShowsTheWholeCanvasCentred)
{
    // The sizes cover a wide window, a tall window and one larger than the 1920 by 1080 canvas.
    for (const QSize size : { QSize(1000, 700), QSize(700, 1000), QSize(3000, 2000) }) {
        SCOPED_TRACE(size.width());
        m_view->resize(size);
        // The view is scrolled to the far right first, so the fit must also reset the scroll
        // position.
        m_view->HorizontalBar()->setValue(m_view->HorizontalBar()->maximum());
        Action(32810)->trigger();
        m_view->repaint();
        const QPoint topLeft = m_view->CanvasToClient({ 0, 0 });
        const QPoint bottomRight = m_view->CanvasToClient({ 1920, 1080 });
        // Inside the window and clear of the scroll bars.
        EXPECT_GE(topLeft.x(), 0);
        EXPECT_GE(topLeft.y(), 0);
        EXPECT_LE(bottomRight.x(), size.width() - CMenuloomView::kBarSize);
        EXPECT_LE(bottomRight.y(), size.height() - CMenuloomView::kBarSize);
        // Centred, and filling the window in one direction.
        EXPECT_LE(std::abs(topLeft.x() - (size.width() - bottomRight.x())), 1);
        EXPECT_LE(std::abs(topLeft.y() - (size.height() - bottomRight.y())), 1);
        // At least one axis must fill 90 percent or more of the window.
        EXPECT_GE(std::max(double(bottomRight.x() - topLeft.x()) / size.width(),
                      double(bottomRight.y() - topLeft.y()) / size.height()),
            0.9);
    }
}

TEST_F(CanvasCommands, SelectAllAndDeleteFollowTheDesign)
{
    const int code = Add(BlockType::Code, 300, 300);
    const int screen = Add(BlockType::Screen, 800, 300);
    // m_actions is indexed directly here, and the CommandId values are among the ids created in
    // SetUp.
    m_actions[CommandId::SelectAll]->trigger();
    EXPECT_EQ(Selection(), std::vector<int32_t>({ code, screen }));
    EXPECT_TRUE(Action(CommandId::Delete)->isEnabled());
    Action(CommandId::Delete)->trigger();
    EXPECT_EQ(Graph().BlockCount(), 0);
}

TEST_F(CanvasCommands, NormalModeSetsToolModeAndShowsChecked)
{
    // Before the trigger the mode is off, while the action is already enabled and unchecked.
    EXPECT_FALSE(m_view->NormalMode());
    EXPECT_TRUE(Action(32781)->isEnabled());
    EXPECT_FALSE(Action(32781)->isChecked());
    Action(32781)->trigger();
    EXPECT_TRUE(m_view->NormalMode());
    EXPECT_TRUE(Action(32781)->isChecked());
}

class CanvasDrop : public CanvasEditing {
protected:
    // The drop is sent only if the drag-enter was accepted. A refusal at enter time returns false
    // with no drop event sent. The MIME data lives on the stack for both events.
    bool Drop(const QByteArray& data, QPoint at, const QString& format = QLatin1String(CMenuloomView::kBlockMimeType))
    {
        QMimeData mime;
        mime.setData(format, data);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &drop);
        return drop.isAccepted();
    }
};

TEST_F(CanvasDrop, APaletteItemLandsAtThePointerMinusItsOffset)
{
    ASSERT_TRUE(Drop("6", At(10, 400)));
    ASSERT_EQ(Graph().BlockCount(), 1);
    const int menu = Graph().Blocks().front()->m_id;
    EXPECT_EQ(Block(menu).m_type, BlockType::Menu);
    // The block sits 80 left of and 50 above the pointer at (10, 400), which leaves it partly off
    // the canvas.
    EXPECT_EQ(PixelPos(menu), QPoint(-70, 350)) << "not moved inside the canvas until first moved";
    EXPECT_EQ(Selection(), std::vector<int32_t>({ menu }));
    EXPECT_EQ(ListedBlocks(), std::vector<int32_t>({ menu }));
    EXPECT_EQ(ListedSelection(), menu);
    EXPECT_EQ(ShownProperties(), menu);
    // A successful drop marks the document modified. The refused drops in the next test must not.
    EXPECT_TRUE(m_document->IsModified());
}

TEST_F(CanvasDrop, OtherDataIsRefused)
{
    EXPECT_FALSE(Drop("6", At(400, 400), QStringLiteral("text/plain")));
    // The right format carrying an unexpected payload is refused just like a foreign format.
    EXPECT_FALSE(Drop("menu", At(400, 400)));
    EXPECT_EQ(Graph().BlockCount(), 0);
    EXPECT_FALSE(m_document->IsModified());
}

TEST_F(CanvasDrop, TheCanvasRedrawsOnceMoreShortlyAfter)
{
    PaintCounter paints;
    m_view->installEventFilter(&paints);
    ASSERT_TRUE(Drop("8", At(400, 400)));
    EXPECT_GE(paints.count, 1) << "redrawn at once";
    // Let the redraws asked for so far happen; only the delayed one is left.
    QCoreApplication::processEvents();
    paints.count = 0;
    QTRY_VERIFY_WITH_TIMEOUT(paints.count >= 1, 2000);
}

TEST_F(CanvasEditing, TheViewDrawsARefusedBlockRedForOnePaintAndTheLiveBlockGreen)
{
    const int refused = Add(BlockType::Code, 300, 300);
    const int live = Add(BlockType::Code, 800, 300);
    const auto haloAt = [this](int id) {
        m_view->repaint();
        const QPoint corner = PixelPos(id);
        // The sample is 3 pixels left of the block's corner and 10 pixels below its top, where the
        // halo is drawn. repaint() paints at once, so each call counts as one paint.
        return QColor(m_view->Frame().pixel(At(corner.x() - 3, corner.y() + 10)));
    };
    const QColor red(255, 0, 0);
    const QColor orange(240, 130, 0);
    const QColor green(40, 200, 90);

    m_document->ShowProblemAt(refused);
    EXPECT_EQ(Selection(), std::vector<int32_t>({ refused }));
    EXPECT_EQ(ShownProperties(), refused);
    EXPECT_EQ(haloAt(refused), red);
    // The red halo lasts a single paint. On the next paint the block, which is still selected,
    // shows the orange selection colour.
    EXPECT_EQ(haloAt(refused), orange) << "the next paint shows the selection again";

    m_view->SetLiveBlock(live);
    EXPECT_EQ(haloAt(live), green);
    // Live id 0 clears the live block, so its green halo goes away.
    m_view->SetLiveBlock(0);
    EXPECT_NE(haloAt(live), green);
}
