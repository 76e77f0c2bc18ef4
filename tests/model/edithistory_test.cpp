// The document's edit history: steps restore the design exactly, the
// modified flag follows the saved state through undo and redo, and New and
// Open start a fresh history.
#include "../support/fixturefile.h"
#include "model/blocktypes.h"
#include "model/designjson.h"
#include "model/designsnapshot.h"
#include "model/graphicobjectmenu.h"
#include "model/menuloomdoc.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Serializes the design with DesignToJson and appends the selected ids in selection order, so two
// dumps are equal only when both the design text and the selection match.
std::string Dump(CMenuloomDoc& document)
{
    std::string dump = DesignToJson(document.Project(), document.Design());
    for (int32_t id : document.Design().Selection())
        dump += " " + std::to_string(id);
    return dump;
}

class EditHistory : public ::testing::Test {
protected:
    // Asserting here stops each test as soon as no temporary folder could be made, before any
    // SaveDocument or OpenDocument call gets a path inside it.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString File(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }
    // Places a menu at canvas point (100, 100) and returns its id; the EditorRequests point (kX,
    // kY) relies on this spot.
    int AddMenu() { return m_document.AddBlockAt(BlockType::Menu, 100, 100); }

    QTemporaryDir m_folder;
    CMenuloomDoc m_document;
};

TEST_F(EditHistory, UndoingAnAddGivesBackTheIdAndTheTextIdCounters)
{
    AddMenu();
    const std::string oneMenu = Dump(m_document);
    const int second = AddMenu();
    // The first menu took ID_MENU1, so the text id counter gives the second one ID_MENU2.
    EXPECT_EQ(m_document.Design().FindBlock(second)->m_textId, "ID_MENU2");
    m_document.Undo();
    EXPECT_EQ(Dump(m_document), oneMenu);
    // The counters came back too: the same block is made again.
    const int again = AddMenu();
    // Equal ids show that Undo also rewound the numeric id counter rather than only removing the
    // block.
    EXPECT_EQ(again, second);
    EXPECT_EQ(m_document.Design().FindBlock(again)->m_textId, "ID_MENU2");
    EXPECT_FALSE(m_document.CanRedo()) << "a new edit drops what was undone";
}

TEST_F(EditHistory, ASnapshotOfARichDesignRestoresEverySavedField)
{
    // An empty string from DesignFromJson means the fixture loaded.
    ASSERT_EQ(DesignFromJson(ReadFixture("thermostat.json"), m_document.Project(), m_document.Design()), "");
    CDesignGraph& design = m_document.Design();
    // Selecting the last block and then toggling in the first gives a two-block selection in a set
    // order, which the dump records and the snapshot must bring back.
    design.SelectOnly(design.Blocks().back()->m_id);
    design.ToggleSelection(design.Blocks().front()->m_id);
    const std::string before = Dump(m_document);
    // Taken straight from the design graph, outside the document's history, so only RestoreInto
    // can bring this state back.
    const CDesignSnapshot snapshot = CDesignSnapshot::Take(design);

    // Deleting one block and adding another means the restore must both return a removed block and
    // drop an added one.
    design.SelectOnly(design.Blocks()[1]->m_id);
    design.DeleteSelection();
    design.AddBlock(BlockType::Screen, 10, 10);
    ASSERT_NE(Dump(m_document), before);

    ASSERT_TRUE(snapshot.RestoreInto(design));
    EXPECT_EQ(Dump(m_document), before);
}

TEST_F(EditHistory, TheModifiedFlagFollowsTheSavedStateThroughUndoAndRedo)
{
    AddMenu();
    ASSERT_EQ(m_document.SaveDocument(File("saved.mlproj")), CMenuloomDoc::SaveStatus::Saved);
    EXPECT_FALSE(m_document.IsModified());
    // A second edit after the save, so the history holds the add before the saved point and the
    // nudge after it.
    m_document.NudgeBlocks(NudgeKey::Right, false);
    EXPECT_TRUE(m_document.IsModified());

    struct Step {
        bool undo;
        bool modified;
    };
    // Back past the save, then forward over it again.
    for (const Step step : { Step { true, false }, Step { true, true }, Step { false, false }, Step { false, true } }) {
        // Trace: undoing the nudge reaches the saved state (clean), undoing the add goes before it
        // (modified), redoing the add returns to it (clean) and redoing the nudge leaves it again
        // (modified).
        step.undo ? m_document.Undo() : m_document.Redo();
        EXPECT_EQ(m_document.IsModified(), step.modified) << (step.undo ? "undo" : "redo");
    }
}

TEST_F(EditHistory, AChangeOutsideTheDesignStaysModifiedWhenTheDesignIsUndone)
{
    AddMenu();
    m_document.SetModifiedFlag(false);
    m_document.Project().m_projectName = "Renamed";
    // Reports the rename as an edit, so the unsaved changes now cover the project settings as well
    // as the design.
    m_document.DesignEdited();
    AddMenu();
    // Undoing the second menu gives back the saved design, but the rename is not part of that
    // step, so the flag must stay set.
    m_document.Undo();
    EXPECT_TRUE(m_document.IsModified()) << "the new project name is not saved";
}

TEST_F(EditHistory, NewAndOpenStartAFreshHistory)
{
    AddMenu();
    ASSERT_EQ(m_document.SaveDocument(File("one.mlproj")), CMenuloomDoc::SaveStatus::Saved);
    AddMenu();
    // The second, unsaved menu is dropped together with the whole history.
    m_document.NewDocument();
    EXPECT_FALSE(m_document.CanUndo());
    EXPECT_FALSE(m_document.IsModified());

    AddMenu();
    ASSERT_TRUE(m_document.OpenDocument(File("one.mlproj")).Ok());
    EXPECT_FALSE(m_document.CanUndo());
    EXPECT_FALSE(m_document.IsModified()) << "a freshly opened project is as its file holds it";
    // Editing marks it; undoing back to the opened state is the saved one.
    m_document.AddBlockAt(BlockType::Code, 300, 300);
    EXPECT_TRUE(m_document.IsModified());
    m_document.Undo();
    EXPECT_FALSE(m_document.IsModified());
    m_document.Redo();
    // Saving after the redo makes the state with the code block the clean one, so undoing below it
    // must now read as modified.
    ASSERT_EQ(m_document.SaveDocument(File("one.mlproj")), CMenuloomDoc::SaveStatus::Saved);
    m_document.Undo();
    EXPECT_TRUE(m_document.IsModified());
}

TEST_F(EditHistory, EditStepsNestAndOnlyTheOutermostMakesAStep)
{
    const int menu = AddMenu();
    const int code = m_document.AddBlockAt(BlockType::Code, 400, 100);
    const int steps = m_document.History().count();
    // Opens a group: the three link changes below are held out of the history until EndEditStep.
    m_document.BeginEditStep();
    m_document.LinkOutput(menu, code, ConnectorKind::Sel);
    EXPECT_FALSE(m_document.CanUndo()) << "not while an edit is under way";
    // Target 0 unlinks the SEL output again and BACK is linked next, so several calls make up the
    // one change.
    m_document.LinkOutput(menu, 0, ConnectorKind::Sel);
    m_document.LinkOutput(menu, code, ConnectorKind::Back);
    // Closing the step adds one entry whose undo text is the given name.
    m_document.EndEditStep(QStringLiteral("Move Link"));
    EXPECT_EQ(m_document.History().count(), steps + 1);
    EXPECT_EQ(m_document.History().undoText(), QStringLiteral("Move Link"));
}

} // namespace

namespace {

/// The document asks for editors and the designer answers; here a test
/// answers as an editor would, by changing the block in place.
class EditorRequests : public EditHistory {
protected:
    void Answer(std::function<void(const CEditorRequest&)> editor)
    {
        // The document is the context object, so the answer stays connected for the rest of the
        // test; a test that never calls Answer leaves the signal unheard.
        QObject::connect(&m_document, &CMenuloomDoc::EditorRequested, &m_document, std::move(editor));
    }
    // Dereferences FindBlock without a check, so callers pass only ids of blocks that exist.
    CGraphicObject& Block(int id) { return *m_document.Design().FindBlock(id); }
    /// A point inside the block, in canvas pixels.
    static constexpr int kX = 110;
    // Ten pixels right of and below the point where these tests add their block.
    static constexpr int kY = 110;
};

TEST_F(EditorRequests, ADoubleClickAsksForTheEditorAndWhatItChangesIsOneStep)
{
    const int screen = m_document.AddBlockAt(BlockType::Screen, 100, 100);
    m_document.SelectBlock(0);
    std::vector<CEditorRequest> asked;
    Answer([&](const CEditorRequest& request) {
        asked.push_back(request);
        Block(request.blockId).m_lines[0] = "Hello";
    });
    // Clearing the flag first lets the later check show that OpenBlockAt set it after the editor
    // answered.
    Block(screen).m_dirty = false;
    const std::string lineBefore = Block(screen).m_lines[0];
    const int stepsBefore = m_document.History().count();

    // True means a block was found under the point.
    EXPECT_TRUE(m_document.OpenBlockAt(kX, kY, false));

    EXPECT_EQ(asked, (std::vector<CEditorRequest> { { screen, BlockEditor::ScreenLines } }));
    EXPECT_TRUE(Block(screen).m_dirty) << "the preview shows what the editor changed";
    ASSERT_EQ(m_document.History().count(), stepsBefore + 1);
    EXPECT_EQ(m_document.History().undoText(), QStringLiteral("Edit Screen"));
    EXPECT_EQ(Block(screen).m_lines[0], "Hello");
    // The first line comes back, so the change made inside the signal handler was recorded as that
    // single step.
    m_document.Undo();
    EXPECT_EQ(Block(screen).m_lines[0], lineBefore);
}

TEST_F(EditorRequests, WithoutAnAnswerNothingIsEdited)
{
    const int menu = AddMenu();
    m_document.SelectBlock(0);
    const int stepsBefore = m_document.History().count();
    // Nothing is connected, so the request goes unanswered: the click still finds the menu and
    // leaves it selected, but no history entry is made.
    EXPECT_TRUE(m_document.OpenBlockAt(kX, kY, false));
    EXPECT_EQ(m_document.Design().Selection(), std::vector<int32_t> { menu });
    EXPECT_EQ(m_document.History().count(), stepsBefore);
}

TEST_F(EditorRequests, AButtonRowAsksForTheEditorItStandsFor)
{
    const int menu = AddMenu();
    std::vector<CEditorRequest> asked;
    Answer([&](const CEditorRequest& request) { asked.push_back(request); });
    // Sets the EditItems button to 1 as a press; the document then asks for the MenuItems editor
    // of the menu.
    m_document.PressParameterButton(MenuParam::EditItems, 1);
    EXPECT_EQ(asked, (std::vector<CEditorRequest> { { menu, BlockEditor::MenuItems } }));
    EXPECT_EQ(Block(menu).m_params.Entries()[MenuParam::EditItems].value, 0) << "the button is up again";
}

} // namespace
