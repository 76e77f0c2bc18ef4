/*
 * Checks the properties pane over a document: for the selected block it fills the multi-control
 * with that block's parameter rows, and writes each row change back into the block. Those writes
 * mark the project modified, flag the block for a new preview and record edit-history steps, and
 * button rows ask the document to open the block's editor. The fixture adds one block, clears the
 * modified flag and shows the pane with focus; RecordingEditors answers editor requests and can
 * change the block as an editor would; the undo fixture counts history steps made after the block
 * was added.
 */
#include "panels/pane2dlg.h"

#include "darkkit/headstatic.h"
#include "model/blockeditors.h"
#include "model/blocktypes.h"
#include "model/graphicobjectbutton.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectmenu.h"
#include "model/graphicobjectscreen.h"
#include "model/menuloomdoc.h"
#include "panels/inplacecombobox.h"
#include "panels/inplaceedit.h"
#include "panels/multicontrol.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

/// Answers the document's requests for editors as the designer would, and
/// records them; `edit` stands in for what the editor does to the block.
class RecordingEditors {
public:
    // The connection is kept so the destructor can remove it; the lambda captures this, and
    // recorders are made on the stack inside loops.
    explicit RecordingEditors(CMenuloomDoc& document)
    {
        m_connection = QObject::connect(&document, &CMenuloomDoc::EditorRequested, [this, &document](const CEditorRequest& r) {
            asked.push_back(r);
            // With no edit set the request is only recorded and the block stays unchanged, as when
            // an editor is closed without a change.
            if (edit)
                edit(*document.Design().FindBlock(r.blockId));
        });
    }
    ~RecordingEditors() { QObject::disconnect(m_connection); }

    std::vector<CEditorRequest> asked;
    std::function<void(CGraphicObject&)> edit;

private:
    QMetaObject::Connection m_connection;
};

/// A shown pane over a document with one freshly added, selected block;
/// the project starts unmodified so a test sees what its edit changed.
class Pane2DlgTest : public testing::Test {
protected:
    // Each call adds another block at (300, 300), which becomes the selected one, and points m_id
    // at it; loops call it once per case.
    void AddSelected(int type)
    {
        m_id = m_document.AddBlockAt(type, 300, 300);
        // Cleared after the add, so only the test's own edit can set it again.
        m_document.SetModifiedFlag(false);
        m_pane.resize(240, 500);
        m_pane.show();
        m_pane.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_pane));
        // Paints the control so its row rectangles are laid out before any click.
        Control()->repaint();
    }

    CMultiControl* Control() const { return m_pane.Control(); }
    CGraphicObject& Block() { return *m_document.Design().FindBlock(m_id); }
    double Param(int index) { return Block().m_params.GetValue(index); }

    // Clicks at the row's centre plus an offset, then delivers queued notifications so the pane
    // has written them to the block before the checks.
    void ClickRow(int row, QPoint offset = QPoint())
    {
        QTest::mouseClick(Control(), Qt::LeftButton, Qt::NoModifier, Control()->RowRect(row).center() + offset);
        QCoreApplication::processEvents();
    }
    CInplaceEdit* Edit() const { return qobject_cast<CInplaceEdit*>(Control()->InplaceEditor()); }
    CInPlaceComboBox* Combo() const { return qobject_cast<CInPlaceComboBox*>(Control()->InplaceEditor()); }

    // Declared before the pane, so the document is built first and outlives the pane that refers
    // to it.
    CMenuloomDoc m_document;
    CPane2Dlg m_pane { m_document };
    int m_id = 0;
};

TEST_F(Pane2DlgTest, MenuShowsItsRowsFromTheTop)
{
    AddSelected(BlockType::Menu);
    EXPECT_EQ(m_pane.ShownBlock(), m_id);
    EXPECT_EQ(m_pane.Caption()->Text(), QStringLiteral("Properties"));
    const std::vector<std::pair<std::string, int>> rows = { { "Menu Settings", ParamKind::Caption },
        { Block().m_textId, ParamKind::Text }, { "Menu Title", ParamKind::Caption }, { "My Menu", ParamKind::Text },
        { "Add Exit Item", ParamKind::CheckBox }, { "Edit Items", ParamKind::Button } };
    ASSERT_EQ(Control()->RowCount(), static_cast<int>(rows.size()));
    // Starts below any top, so the loop checks that tops strictly increase.
    int top = -1;
    for (int i = 0; i < Control()->RowCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Control()->RowText(i), rows[i].first);
        EXPECT_EQ(Control()->RowKind(i), rows[i].second);
        EXPECT_GT(Control()->RowRect(i).top(), top);
        top = Control()->RowRect(i).top();
    }
    // Only the identifier box carries the "Object ID" label beside it.
    EXPECT_EQ(Control()->RowRect(1).left(), 60);
    EXPECT_EQ(Control()->RowRect(3).left(), 0);
}

TEST_F(Pane2DlgTest, NothingSelectedShowsNoRowsAndWritesNothing)
{
    AddSelected(BlockType::Button);
    // Id 0 names no block, so nothing stays selected.
    m_document.SelectBlock(0);
    EXPECT_EQ(Control()->RowCount(), 0);
    EXPECT_EQ(m_pane.ShownBlock(), -1);
    // A note sent with nothing shown must not write into any block.
    emit Control()->Notified(8, 0);
    EXPECT_FALSE(m_document.IsModified());
}

TEST_F(Pane2DlgTest, PinTypingReachesTheBlockWhileTyping)
{
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;
        double whileTyping;
        QString shown;
    };
    const std::vector<Case> cases = {
        { "in range", { Qt::Key_7 }, 7, QStringLiteral("7") },
        { "above range", { Qt::Key_2, Qt::Key_0 }, 12, QStringLiteral("20") },
        { "emptied", { Qt::Key_Backspace }, 4, QStringLiteral("0") },
    };
    AddSelected(BlockType::Button);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the PIN to 9 and reshows the block, so the editor opens on 9 with the
        // project unmodified.
        Block().m_params.Entries()[ButtonParam::Pin].value = 9;
        m_pane.ShowSelectedBlock();
        m_document.SetModifiedFlag(false);
        ClickRow(ButtonParam::Pin);
        ASSERT_NE(Edit(), nullptr);
        for (Qt::Key key : c.keys)
            QTest::keyClick(Edit(), key);
        QCoreApplication::processEvents();
        EXPECT_EQ(Edit()->text(), c.shown);
        // Values reach the block while typing: 20 is clamped to 12, and an emptied field gives the
        // minimum 4.
        EXPECT_EQ(Param(ButtonParam::Pin), c.whileTyping);
        EXPECT_TRUE(m_document.IsModified());
        QTest::keyClick(Edit(), Qt::Key_Return);
        QCoreApplication::processEvents();
        // Return keeps the value reached while typing.
        EXPECT_EQ(Param(ButtonParam::Pin), c.whileTyping);
    }
}

TEST_F(Pane2DlgTest, CheckBoxClickedTwiceReachesTheBlockEachTime)
{
    AddSelected(BlockType::Menu);
    ASSERT_TRUE(Block().m_params.IsChecked(MenuParam::ExitItem));
    ClickRow(MenuParam::ExitItem);
    EXPECT_FALSE(Block().m_params.IsChecked(MenuParam::ExitItem));
    EXPECT_TRUE(m_document.IsModified());
    // m_dirty set by the click means the preview is redrawn.
    EXPECT_TRUE(Block().m_dirty) << "the preview is rendered again";
    ClickRow(MenuParam::ExitItem);
    EXPECT_TRUE(Block().m_params.IsChecked(MenuParam::ExitItem));
}

TEST_F(Pane2DlgTest, LowerThirdOfTheRefreshGroupChoosesTheLastChoice)
{
    AddSelected(BlockType::Screen);
    const QRect group = Control()->RowRect(ScreenParam::Refresh);
    // From the group's centre, a third of its height plus 2 lands in the lower third and picks
    // choice 2; the same distance upwards picks 0.
    ClickRow(ScreenParam::Refresh, QPoint(0, group.height() / 3 + 2));
    EXPECT_EQ(Param(ScreenParam::Refresh), 2.0);
    ClickRow(ScreenParam::Refresh, QPoint(0, -group.height() / 3 - 2));
    EXPECT_EQ(Param(ScreenParam::Refresh), 0.0);
}

TEST_F(Pane2DlgTest, TriggerChoiceIsCommittedAtOnce)
{
    AddSelected(BlockType::Button);
    ClickRow(ButtonParam::Trigger);
    ASSERT_NE(Combo(), nullptr);
    QAbstractItemView* list = Combo()->view();
    list->setCurrentIndex(list->model()->index(3, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Param(ButtonParam::Trigger), 3.0);
    EXPECT_TRUE(m_document.IsModified());
}

TEST_F(Pane2DlgTest, EscapeKeepsTheIdentifierTypedSoFar)
{
    AddSelected(BlockType::Menu);
    ClickRow(MenuParam::TextId);
    ASSERT_NE(Edit(), nullptr);
    QTest::keyClicks(Edit(), QStringLiteral("main"));
    QCoreApplication::processEvents();
    // The row keeps the text as typed, while the block's identifier is stored in capitals.
    EXPECT_EQ(Block().m_textId, "MAIN");
    QTest::keyClick(Edit(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(Control()->InplaceEditor(), nullptr);
    // Escape closes the editor, and both forms of the identifier keep what was typed.
    EXPECT_EQ(Block().m_params.GetText(MenuParam::TextId), "main");
    EXPECT_EQ(Block().m_textId, "MAIN");
}

TEST_F(Pane2DlgTest, EditButtonsAskForTheirBlocksEditor)
{
    struct Case {
        int type;
        int row;
        BlockEditor editor;
    };
    // Each case gets its own recorder, which is disconnected at the end of the loop body.
    for (const Case& c : { Case { BlockType::Menu, MenuParam::EditItems, BlockEditor::MenuItems },
             Case { BlockType::Screen, ScreenParam::Edit, BlockEditor::ScreenLines },
             Case { BlockType::Code, CodeParam::EditCode, BlockEditor::Code } }) {
        SCOPED_TRACE(c.type);
        RecordingEditors editors(m_document);
        AddSelected(c.type);
        ClickRow(c.row);
        // One request per click, carrying the block's id and the editor that its type uses.
        EXPECT_EQ(editors.asked, (std::vector<CEditorRequest> { { m_id, c.editor } }));
        EXPECT_EQ(Control()->RowValue(c.row), 0.0) << "a button never stays pressed";
    }
}

TEST_F(Pane2DlgTest, ClickOnACaptionChangesNothing)
{
    AddSelected(BlockType::Menu);
    // Counts redraw requests, so the check can show that the caption click asked for none.
    QSignalSpy redraws(&m_document, &CMenuloomDoc::ViewsNeedRedraw);
    ClickRow(0);
    EXPECT_FALSE(m_document.IsModified());
    EXPECT_EQ(redraws.count(), 0);
}

TEST_F(Pane2DlgTest, ResizingKeepsTheRowsToTheRightAndBottomEdges)
{
    AddSelected(BlockType::Menu);
    m_pane.resize(300, 150);
    // The control reaches the pane's right edge and stops 5 px above its bottom.
    EXPECT_EQ(Control()->geometry().right(), 299);
    EXPECT_EQ(Control()->geometry().bottom(), 150 - 5 - 1);
    // The caption keeps equal margins on both sides.
    EXPECT_EQ(m_pane.Caption()->width(), 300 - 2 * m_pane.Caption()->x());
    Control()->repaint();
    EXPECT_TRUE(Control()->HasScrollBar());
    QWheelEvent wheel(m_pane.rect().topLeft(), m_pane.mapToGlobal(QPoint()), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&m_pane, &wheel);
    // A wheel turn sent to the pane scrolls the control one 30 px step, or only to its lowest
    // offset when less room is left.
    EXPECT_EQ(Control()->ScrollOffset(), std::max(-30, Control()->MinScrollOffset()));
}

// ---- Edit history --------------------------------------------------------

/// Steps of the history made since the block was added and selected.
class Pane2DlgUndoTest : public Pane2DlgTest {
public:
    using Pane2DlgTest::ClickRow;

    // Hides the base version; the base count is taken after the add, so adding the block never
    // counts as a step.
    void AddSelected(int type)
    {
        Pane2DlgTest::AddSelected(type);
        m_baseSteps = m_document.History().count();
    }
    int Steps() const { return m_document.History().count() - m_baseSteps; }
    // Opens the row's editor, types the text and ends the burst with the given key.
    void TypeInRow(int row, const QString& text, Qt::Key end)
    {
        ClickRow(row);
        ASSERT_NE(Edit(), nullptr);
        QTest::keyClicks(Edit(), text);
        QTest::keyClick(Edit(), end);
        QCoreApplication::processEvents();
    }
    std::string Title() { return Block().m_params.GetText(MenuParam::Title); }

    int m_baseSteps = 0;
};

TEST_F(Pane2DlgUndoTest, ATypingBurstInOneRowIsOneStep)
{
    AddSelected(BlockType::Menu);
    const std::string before = Title();
    TypeInRow(MenuParam::Title, QStringLiteral("Main"), Qt::Key_Return);
    const std::string typed = Title();
    ASSERT_NE(typed, before);
    ASSERT_EQ(Steps(), 1);
    // Typing four characters and pressing Return records one step, labelled "Property Change".
    EXPECT_EQ(m_document.History().undoText(), QStringLiteral("Property Change"));

    m_document.Undo();
    EXPECT_EQ(Title(), before);
    // After Undo the pane also shows the restored title.
    EXPECT_EQ(Control()->RowText(MenuParam::Title), before) << "the pane shows the restored block";
    m_document.Redo();
    EXPECT_EQ(Title(), typed);
}

TEST_F(Pane2DlgUndoTest, EndedTypingAndClicksMakeStepsOfTheirOwn)
{
    struct Case {
        const char* name;
        std::function<void(Pane2DlgUndoTest&)> edit;
        int steps;
    };
    // Each case must leave two steps: two Return-ended bursts in one row, an Escape-ended burst
    // then a burst in another row, and two check-box clicks.
    const Case cases[] = {
        { "two bursts in the same row",
            [](Pane2DlgUndoTest& t) {
                t.TypeInRow(MenuParam::Title, QStringLiteral("A"), Qt::Key_Return);
                t.TypeInRow(MenuParam::Title, QStringLiteral("B"), Qt::Key_Return);
            },
            2 },
        { "a burst ended by Escape, then another row",
            [](Pane2DlgUndoTest& t) {
                t.TypeInRow(MenuParam::Title, QStringLiteral("A"), Qt::Key_Escape);
                t.TypeInRow(MenuParam::TextId, QStringLiteral("B"), Qt::Key_Return);
            },
            2 },
        { "a check box clicked twice",
            [](Pane2DlgUndoTest& t) {
                t.ClickRow(MenuParam::ExitItem);
                t.ClickRow(MenuParam::ExitItem);
            },
            2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new block per case resets the step count to zero for that case.
        AddSelected(BlockType::Menu);
        const std::string before = Title();
        c.edit(*this);
        EXPECT_EQ(Steps(), c.steps);
        // Undoing every step must bring back the title and the checked exit item.
        for (int i = 0; i < c.steps; ++i)
            m_document.Undo();
        EXPECT_EQ(Title(), before);
        EXPECT_TRUE(Block().m_params.IsChecked(MenuParam::ExitItem));
    }
}

TEST_F(Pane2DlgUndoTest, TheEditButtonMakesOneStepNamedAfterTheEditor)
{
    RecordingEditors editors(m_document);
    // Stands in for the items editor adding one item, so the click should leave a single step.
    editors.edit = [](CGraphicObject& menu) { menu.AddMenuItem().itemId = "MORE"; };
    AddSelected(BlockType::Menu);
    const size_t items = Block().m_items.size();
    ClickRow(MenuParam::EditItems);
    ASSERT_EQ(Steps(), 1);
    // The step is labelled with the editor's name, and Undo removes the added item.
    EXPECT_EQ(m_document.History().undoText(), QStringLiteral("Edit Items"));
    m_document.Undo();
    EXPECT_EQ(Block().m_items.size(), items);
}

TEST_F(Pane2DlgUndoTest, AButtonWhoseEditorChangesNothingLeavesNoStep)
{
    // Editors that are closed without a change.
    RecordingEditors editors(m_document);
    // The recorder has no edit set, so each editor is closed without a change.
    for (const auto& [type, row] : { std::pair { BlockType::Menu, MenuParam::EditItems },
             std::pair { BlockType::Screen, ScreenParam::Edit }, std::pair { BlockType::Code, CodeParam::EditCode } }) {
        SCOPED_TRACE(type);
        AddSelected(type);
        ClickRow(row);
        EXPECT_EQ(Steps(), 0);
        EXPECT_FALSE(m_document.IsModified());
    }
    // One request per block type, even though none left a step.
    EXPECT_EQ(editors.asked.size(), 3u);
}

} // namespace
