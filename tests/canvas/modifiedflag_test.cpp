/*
 * Checks, case by case, that a canvas gesture sets the document's modified flag exactly when the
 * saved file would differ. Each case starts from SavedDesignTest's just-saved design and runs one
 * edit lambda on a ModifiedFlagAfter fixture. The test then compares IsModified() with the case's
 * expected value. ModifiedFlagAfter makes the fixture's protected helpers public so the lambdas in
 * the table can call them. RenamingEditors stands in for the menu items editor for the length of a
 * single case.
 */
#include "canvastest.h"


#include <functional>

namespace {

/// An editor that renames the first menu item, as a user would.
/// Answers the document's request for a menu's editor by renaming its first
/// item, while it lives.
class RenamingEditors {
public:
    explicit RenamingEditors(CMenuloomDoc& document)
    {
        // The lambda keeps a reference to the document, so this object must not outlive it. It
        // acts only on menu items requests, renaming the first item of the requested block.
        m_connection = QObject::connect(&document, &CMenuloomDoc::EditorRequested, [&document](const CEditorRequest& r) {
            if (r.editor == BlockEditor::MenuItems)
                document.Design().FindBlock(r.blockId)->m_items.front().text = "Settings";
        });
    }
    // Disconnecting at scope end means later cases and other tests get no renaming.
    ~RenamingEditors() { QObject::disconnect(m_connection); }

private:
    QMetaObject::Connection m_connection;
};

} // namespace

using ModifiedFlag = SavedDesignTest;

// Declared ahead so EditCase can hold a function taking the fixture.
class ModifiedFlagAfter;

struct EditCase {
    const char* name;
    bool modifies;
    std::function<void(ModifiedFlagAfter&)> edit;
};

class ModifiedFlagAfter : public ModifiedFlag, public ::testing::WithParamInterface<EditCase> {
public:
    void SelectOther() { QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, Inside(m_other)); }
    void Key(Qt::Key key) { QTest::keyClick(m_view.get(), key); }
    void Drag(QPoint from, QPoint to) { CanvasTest::Drag(from, to); }
    QPoint Next() { return ConnectorPoint(m_screen, ConnectorKind::Next); }
    QPoint InsideOther(int dx = 10, int dy = 10) { return Inside(m_other, dx, dy); }
    QPoint InsideMenu() { return Inside(m_menu); }
    QPoint Empty() { return At(1500, 1000); }
    CMenuloomDoc& Doc() { return *m_document; }
    CMenuloomView& View() { return *m_view; }
    int Other() const { return m_other; }
};

TEST_P(ModifiedFlagAfter, TheEditSetsTheFlagExactlyWhenTheFileWouldChange)
{
    GetParam().edit(*this);
    EXPECT_EQ(m_document->IsModified(), GetParam().modifies);
}

INSTANTIATE_TEST_SUITE_P(Edits, ModifiedFlagAfter,
    ::testing::Values(
        EditCase { "Move", true, [](ModifiedFlagAfter& t) { t.Drag(t.InsideOther(), t.InsideOther(60, 60)); } },
        EditCase { "ClickWithoutMoving", false, [](ModifiedFlagAfter& t) { t.SelectOther(); } },
        EditCase { "Nudge", true,
            [](ModifiedFlagAfter& t) {
                t.SelectOther();
                t.Key(Qt::Key_Right);
            } },
        EditCase { "NudgeAtTheEdge", false,
            [](ModifiedFlagAfter& t) {
                // Writing m_x straight into the block puts it at the left edge without any
                // gesture. A left nudge then has nowhere to go, and the flag must stay clear.
                t.Doc().Design().FindBlock(t.Other())->m_x = 0;
                t.SelectOther();
                t.Key(Qt::Key_Left);
            } },
        EditCase { "Link", true, [](ModifiedFlagAfter& t) { t.Drag(t.Next(), t.InsideOther()); } },
        EditCase { "Unlink", true, [](ModifiedFlagAfter& t) { t.Drag(t.Next(), t.Empty()); } },
        EditCase { "Delete", true,
            [](ModifiedFlagAfter& t) {
                t.SelectOther();
                t.Key(Qt::Key_Delete);
            } },
        EditCase { "Copy", false,
            [](ModifiedFlagAfter& t) {
                // Copying only fills the clipboard; the design file is unchanged.
                t.SelectOther();
                t.View().Copy();
            } },
        EditCase { "Paste", true,
            [](ModifiedFlagAfter& t) {
                // The paste adds a block, which does change the file.
                t.SelectOther();
                t.View().Copy();
                t.View().Paste();
            } },
        EditCase { "Zoom", false, [](ModifiedFlagAfter& t) { t.Doc().SetZoomPercent(150); } },
        EditCase { "PropertiesPaneParameter", true,
            [](ModifiedFlagAfter& t) {
                t.SelectOther();
                // Replays a properties pane edit by hand: open a step, change the selected block's
                // first parameter entry, report the change, then close the step under its name.
                t.Doc().BeginEditStep();
                t.Doc().Design().SelectedParameters()->Entries().front().text = "other name";
                t.Doc().ParametersEdited();
                t.Doc().EndEditStep(QStringLiteral("Property Change"));
            } },
        EditCase { "EditorChangedTheMenu", true,
            [](ModifiedFlagAfter& t) {
                RenamingEditors editors(t.Doc());
                // The double click on the menu asks for its items editor. The connected
                // RenamingEditors changes the first item while answering, and that must count as a
                // modification.
                QTest::mouseDClick(&t.View(), Qt::LeftButton, {}, t.InsideMenu());
                QTest::mouseRelease(&t.View(), Qt::LeftButton, {}, t.InsideMenu());
            } },
        EditCase { "DoubleClickOpeningNoEditor", false,
            [](ModifiedFlagAfter& t) {
                // The double click lands on a code block, and nothing connected here changes a
                // code block. The design stays as saved and the flag must stay clear.
                QTest::mouseDClick(&t.View(), Qt::LeftButton, {}, t.InsideOther());
                QTest::mouseRelease(&t.View(), Qt::LeftButton, {}, t.InsideOther());
            } }),
    [](const auto& info) { return std::string(info.param.name); });
