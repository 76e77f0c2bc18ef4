/*
 * Checks that each canvas edit, made with real mouse, key and drop events, forms exactly one named
 * history step. Undo must then bring back every saved field and the selection, redo must restore
 * the edited state, and the modified flag must follow. Dump captures the state as the design's
 * JSON followed by the selected ids. ChangingEditors answers editor requests with fixed changes,
 * so double clicks produce real edits. Besides the table of edits, single tests cover gestures
 * that change nothing, long drags, undo while the button is down, merging of nudges, and how the
 * panes follow an undo.
 */
#include "canvastest.h"

#include "model/designjson.h"

#include <QApplication>
#include <QMimeData>

#include <functional>
#include <string>

namespace {

/// Answers the document's editor requests with the changes a user would
/// make: every kind of menu change the dialog allows (the selection type
/// too), a screen line, a body of code.
class ChangingEditors {
public:
    void Attach(CMenuloomDoc& document)
    {
        // With the document as the connection's context, the handler is dropped along with the
        // document. It changes the requested block according to the kind of editor asked for.
        QObject::connect(&document, &CMenuloomDoc::EditorRequested, &document, [&document](const CEditorRequest& r) {
            CGraphicObject& block = *document.Design().FindBlock(r.blockId);
            switch (r.editor) {
            case BlockEditor::ScreenLines: block.m_lines[1] = "Temp: 21 C"; break;
            // Changes every menu field an editor can change in one request. It renames the first
            // item and changes its id, adds an item with id "ADDED", swaps the first and last
            // items so the order changes too, and sets option 0 to 2.
            case BlockEditor::MenuItems: {
                block.m_items.front().text = "Settings";
                block.m_items.front().itemId = "SETTINGS";
                CMenuItemEntry& added = block.AddMenuItem();
                added.itemId = "ADDED";
                std::swap(block.m_items.front(), block.m_items.back());
                block.m_options[0] = 2;
                break;
            }
            case BlockEditor::Code: block.m_code = "\tcount++;\r\n"; break;
            case BlockEditor::None: break;
            }
        });
    }
};

/// Full dumps are long: a failure shows the first line that differs.
::testing::AssertionResult SameDump(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    size_t line = 1;
    size_t start = 0;
    for (size_t i = 0; i < std::min(actual.size(), expected.size()) && actual[i] == expected[i]; ++i) {
        if (actual[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    // When no newline follows, find returns npos, and npos - start still runs past the end, so
    // substr takes the rest of the text.
    const auto lineAt = [start](const std::string& text) { return text.substr(start, text.find('\n', start) - start); };
    return ::testing::AssertionFailure() << "line " << line << " is\n  " << lineAt(actual) << "\nexpected\n  "
                                         << lineAt(expected);
}

} // namespace

/// The saved design, edited with real gestures on the canvas.
class UndoTest : public SavedDesignTest {
protected:
    void SetUp() override
    {
        SavedDesignTest::SetUp();
        m_editors.Attach(*m_document);
    }

public:
    /// Everything a step must bring back: every saved field (ids, text IDs,
    /// links, item IDs, the counters) and the selection. Painted first, as
    /// the user sees it: blocks settle their size while drawn.
    std::string Dump()
    {
        m_view->repaint();
        std::string dump = DesignToJson(m_document->Project(), Graph());
        // The selected ids come after the JSON. An undo that restores the design but not the
        // selection still shows up as a difference.
        dump += "\nselection:";
        for (int32_t id : Graph().Selection())
            dump += " " + std::to_string(id);
        return dump;
    }
    QString UndoText() const { return m_document->History().undoText(); }

    void Click(int id) { QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, Inside(id)); }
    void Key(Qt::Key key, Qt::KeyboardModifiers keys = Qt::NoModifier) { QTest::keyClick(m_view.get(), key, keys); }
    void DragBetween(QPoint from, QPoint to) { Drag(from, to); }
    void DropBlock(const QByteArray& type, QPoint at)
    {
        QMimeData mime;
        mime.setData(QLatin1String(CMenuloomView::kBlockMimeType), type);
        // A drag enter is sent before the drop with the same mime data, which carries the block
        // type as text; no drag moves come in between.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &drop);
    }
    QPoint Output(int id, int key) { return ConnectorPoint(id, key); }
    QPoint Point(int x, int y) { return At(x, y); }
    void Link(int source, int target, int key) { Graph().SetLink(source, target, key); }
    QPoint In(int id, int dx = 10, int dy = 10) { return Inside(id, dx, dy); }
    CMenuloomDoc& Doc() { return *m_document; }
    CMenuloomView& View() { return *m_view; }

    ChangingEditors m_editors;
};

struct UndoCase {
    const char* name;
    const char* step;
    /// Selects what the edit works on; the step starts after it.
    std::function<void(UndoTest&)> prepare;
    std::function<void(UndoTest&)> edit;
};

class EveryEdit : public UndoTest, public ::testing::WithParamInterface<UndoCase> { };

TEST_P(EveryEdit, UndoesAndRedoesExactlyAsOneNamedStep)
{
    // Prepare runs before the baseline dump, so its selection clicks are part of the starting
    // state.
    GetParam().prepare(*this);
    const std::string before = Dump();
    GetParam().edit(*this);
    const std::string after = Dump();
    ASSERT_NE(after, before) << "the edit changed nothing";
    // One history entry: neither the prepare gestures nor the edit may have added more.
    ASSERT_EQ(Doc().History().count(), 1);
    EXPECT_EQ(UndoText(), QString::fromLatin1(GetParam().step));
    EXPECT_TRUE(Doc().IsModified());

    Doc().Undo();
    EXPECT_TRUE(SameDump(Dump(), before));
    // Undoing the only step returns to the state that was saved, so the flag clears.
    EXPECT_FALSE(Doc().IsModified()) << "back at the saved state";
    Doc().Redo();
    EXPECT_TRUE(SameDump(Dump(), after));
    EXPECT_TRUE(Doc().IsModified());
    // Undo after redo must restore the same state again, so a step can be replayed in both
    // directions more than once.
    Doc().Undo();
    EXPECT_TRUE(SameDump(Dump(), before)) << "a second undo of the same step";
}

// For edits that need no selection first.
const auto kNothing = [](UndoTest&) {};

INSTANTIATE_TEST_SUITE_P(Canvas, EveryEdit,
    ::testing::Values(
        UndoCase { "Drop", "Add Block", kNothing, [](UndoTest& t) { t.DropBlock("6", t.Point(400, 700)); } },
        UndoCase { "Paste", "Paste",
            [](UndoTest& t) {
                t.Click(t.m_menu);
                t.View().Copy();
            },
            [](UndoTest& t) { t.View().Paste(); } },
        UndoCase { "DeleteALinkedBlock", "Delete", [](UndoTest& t) { t.Click(t.m_linked); },
            [](UndoTest& t) { t.Key(Qt::Key_Delete); } },
        UndoCase { "DeleteTwoBlocks", "Delete",
            [](UndoTest& t) {
                // A shift click adds the menu to a selection that already holds the other code
                // block, so one Delete removes two blocks.
                t.Click(t.m_other);
                QTest::mouseClick(&t.View(), Qt::LeftButton, Qt::ShiftModifier, t.In(t.m_menu));
            },
            [](UndoTest& t) { t.Key(Qt::Key_Delete); } },
        UndoCase { "Drag", "Move", [](UndoTest& t) { t.Click(t.m_other); },
            [](UndoTest& t) { t.DragBetween(t.In(t.m_other), t.In(t.m_other, 80, 50)); } },
        UndoCase { "Nudge", "Move", [](UndoTest& t) { t.Click(t.m_other); },
            [](UndoTest& t) { t.Key(Qt::Key_Left, Qt::ShiftModifier); } },
        UndoCase { "Link", "Link", [](UndoTest& t) { t.Click(t.m_screen); },
            [](UndoTest& t) { t.DragBetween(t.Output(t.m_screen, ConnectorKind::Prev), t.In(t.m_menu)); } },
        UndoCase { "Unlink", "Unlink", [](UndoTest& t) { t.Click(t.m_screen); },
            [](UndoTest& t) { t.DragBetween(t.Output(t.m_screen, ConnectorKind::Next), t.Point(1500, 1000)); } },
        UndoCase { "MoveLink", "Move Link", [](UndoTest& t) { t.Click(t.m_screen); },
            [](UndoTest& t) { t.DragBetween(t.Output(t.m_screen, ConnectorKind::Next), t.In(t.m_other)); } },
        UndoCase { "MoveItemLink", "Move Link",
            [](UndoTest& t) {
                // The item link is set straight on the graph before the baseline dump, so it
                // belongs to the state that undo must return to.
                t.Link(t.m_menu, t.m_other, ConnectorKind::FirstItemKey);
                t.Click(t.m_menu);
            },
            [](UndoTest& t) { t.DragBetween(t.Output(t.m_menu, ConnectorKind::FirstItemKey), t.In(t.m_linked)); } },
        UndoCase { "UnlinkItem", "Unlink",
            [](UndoTest& t) {
                // FirstItemKey + 1 is the connector of the menu's second item.
                t.Link(t.m_menu, t.m_other, ConnectorKind::FirstItemKey + 1);
                t.Click(t.m_menu);
            },
            [](UndoTest& t) {
                t.DragBetween(t.Output(t.m_menu, ConnectorKind::FirstItemKey + 1), t.Point(1500, 1000));
            } },
        UndoCase { "MenuEditor", "Edit Items", kNothing,
            [](UndoTest& t) { QTest::mouseDClick(&t.View(), Qt::LeftButton, {}, t.In(t.m_menu)); } },
        UndoCase { "ScreenDesigner", "Edit Screen", kNothing,
            [](UndoTest& t) { QTest::mouseDClick(&t.View(), Qt::LeftButton, {}, t.In(t.m_screen)); } },
        UndoCase { "CodeEditor", "Edit Code", kNothing,
            [](UndoTest& t) { QTest::mouseDClick(&t.View(), Qt::LeftButton, {}, t.In(t.m_other)); } }),
    [](const ::testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

// A click only selects. The Next link is dropped back onto the block it already points to, and a
// right nudge is followed by a left one. Together they must leave the history empty and the
// document unmodified.
TEST_F(UndoTest, GesturesThatChangeNothingLeaveNoStep)
{
    Click(m_other);
    DragBetween(Output(m_screen, ConnectorKind::Next), Inside(m_linked));
    Key(Qt::Key_Right);
    Key(Qt::Key_Left);
    EXPECT_EQ(Doc().History().count(), 0) << "a click, a link dropped back and a nudge there and back";
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(UndoTest, AWholeDragIsOneStep)
{
    Click(m_other);
    const std::string before = Dump();
    Press(Inside(m_other));
    // Ten moves of (8, 5) each, from offset (10, 10) out to (90, 60), where the release also
    // happens. All of them have to collapse into a single Move step.
    for (int step = 1; step <= 10; ++step)
        Move(Inside(m_other, 10 + 8 * step, 10 + 5 * step));
    Release(Inside(m_other, 90, 60));
    ASSERT_EQ(Doc().History().count(), 1);
    Doc().Undo();
    EXPECT_TRUE(SameDump(Dump(), before));
}

TEST_F(UndoTest, UndoWaitsWhileTheButtonIsDown)
{
    Click(m_other);
    Key(Qt::Key_Right);
    Press(Inside(m_other));
    Move(Inside(m_other, 60, 60));
    // With the button held, undo is reported as unavailable, and the Undo call below must leave
    // both the nudge and the drag in place.
    EXPECT_FALSE(Doc().CanUndo());
    Doc().Undo();
    Release(Inside(m_other, 60, 60));
    EXPECT_EQ(Doc().History().count(), 2) << "the nudge and the drag";
}

TEST_F(UndoTest, NudgesInARowMergeUntilSomethingElseHappens)
{
    Click(m_other);
    const std::string start = Dump();
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Down);
    // Five plain Down nudges and a Shift+Right on the same selection make one run, and so one
    // step.
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Doc().History().count(), 1) << "one run of nudges";

    // Another selection starts another run.
    Click(m_menu);
    Key(Qt::Key_Down);
    EXPECT_EQ(Doc().History().count(), 2);
    // A save in between too: undoing back to the saved state must stay possible.
    Doc().SetModifiedFlag(false);
    const std::string saved = Dump();
    Key(Qt::Key_Down);
    EXPECT_EQ(Doc().History().count(), 3);
    Doc().Undo();
    EXPECT_TRUE(SameDump(Dump(), saved));
    EXPECT_FALSE(Doc().IsModified());
    // Two more undos take back the menu's nudge and then the first run, returning to the dump
    // taken before any nudge.
    Doc().Undo();
    Doc().Undo();
    EXPECT_TRUE(SameDump(Dump(), start));
}

TEST_F(UndoTest, UndoTellsTheViewsAndPanes)
{
    Click(m_linked);
    Key(Qt::Key_Delete);
    ASSERT_EQ(ListedBlocks().size(), 3u);
    ASSERT_EQ(ShownProperties(), -1);
    // Deleting the linked block left three rows and an empty properties pane. Undo must bring back
    // the fourth row, select the block again in both panes, and leave the view with no gesture
    // under way.
    Doc().Undo();
    EXPECT_EQ(ListedBlocks().size(), 4u);
    // The deleted block comes back selected, and the panes show it.
    EXPECT_EQ(ListedSelection(), m_linked);
    EXPECT_EQ(ShownProperties(), m_linked);
    EXPECT_EQ(View().Gesture(), CanvasGesture::None);
}
