// The code editor as the designer opens it: from the canvas, from the
// properties pane and from the Tools menu, with the history step each
// way in leaves.
#include "app/designereditors.h"
#include "app/mainframe.h"
#include "apptestsupport.h"
#include "canvas/menuloomview.h"
#include "darkkit/blackbutton.h"
#include "darkkit/commandids.h"
#include "model/blocktypes.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectmenu.h"
#include "model/graphicobjectscreen.h"
#include "model/menuloomdoc.h"
#include "panels/codeeditdlg.h"
#include "panels/multicontrol.h"
#include "panels/pane2dlg.h"

#include "../support/messageboxscript.h"
#include "../support/modaldialogscript.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace {

/// What a test does inside the open editor; it must close it.
using EditorAction = std::function<void(CCodeEditDlg&)>;

/// Types at the end of the text, as the user would after opening.
void TypeAtEnd(CCodeEditDlg& dialog, const QString& text)
{
    // Ctrl+End moves the caret to the end of the whole text, so typing appends; the tests expect
    // the old text plus what was typed.
    QTest::keyClick(dialog.Editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(dialog.Editor(), text);
}

/// The main window over a design of a screen linked (NEXT) to a code
/// block, and an unlinked empty function, just saved: nothing modified, no
/// history. The designer's own editors are installed, as at start-up.
class CodeEditorWiring : public AppTest {
public:
    void SetUp() override
    {
        AppTest::SetUp();
        m_document = std::make_unique<CMenuloomDoc>();
        m_frame = std::make_unique<CMainFrame>(*m_document, m_dialogs);
        m_editors = std::make_unique<CDesignerEditors>(Design(), m_frame.get());
        QObject::connect(m_document.get(), &CMenuloomDoc::EditorRequested, m_frame.get(),
            [this](const CEditorRequest& request) { m_editors->Open(request); });

        m_screen = Design().AddBlock(BlockType::Screen, 40, 40);
        m_code = Design().AddBlock(BlockType::Code, 40, 300);
        m_function = Design().AddBlock(BlockType::EmptyFunction, 400, 300);
        Design().SetLink(m_screen, m_code, ConnectorKind::Next);
        Name(m_code, "readTemp");
        // The literal is split after \xFC because 'f' is a hex digit and would otherwise become
        // part of the escape; the expected signature void Lufter_an() shows how this name is
        // written out as a function.
        Name(m_function,
            "L\xFC"
            "fter an");
        // The stored code ends in CRLF, and the OK test expects the typed text appended right
        // after it.
        Block(m_code).m_code = "\tcount = 0;\r\n";

        m_frame->resize(1600, 1000);
        m_frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
        // Cleared last, after the blocks are added and the window is shown, so every test starts
        // with nothing modified.
        m_document->SetModifiedFlag(false);
    }
    void TearDown() override
    {
        m_document->SetModifiedFlag(false);
        m_frame->close();
        // The frame is destroyed here, before the document it was built on and before the base
        // class resets the program folder.
        m_frame.reset();
        AppTest::TearDown();
    }

    CDesignGraph& Design() { return m_document->Design(); }
    CGraphicObject& Block(int id) { return *Design().FindBlock(id); }
    void Name(int id, const std::string& name)
    {
        Block(id).m_params.Entries()[CodeParam::FunctionName].text = name;
        Block(id).UpdateFromParams();
    }
    int Steps() const { return m_document->History().count(); }

    void DoubleClick(int id)
    {
        CMenuloomView* view = m_frame->View();
        // Blocks settle their size while drawn.
        view->repaint();
        // The click lands 8 pixels inside the block's top-left corner, converted from canvas to
        // client coordinates, so it hits the block at any zoom.
        const CRect rect = Block(id).PixelRect(Design().m_canvasWidth, Design().m_canvasHeight, 0, 0);
        QTest::mouseDClick(view, Qt::LeftButton, {}, view->CanvasToClient({ rect.left + 8, rect.top + 8 }));
    }
    void ClickEditCodeRow(int id)
    {
        m_document->SelectBlock(id);
        CPane2Dlg* pane = m_frame->PropertiesPane();
        ASSERT_NE(pane, nullptr);
        CMultiControl* rows = pane->Control();
        // Checking the row's text first makes a misplaced row fail here with a clear message,
        // instead of the click opening nothing.
        ASSERT_EQ(rows->RowText(CodeParam::EditCode), "Edit Code");
        // Rows find their place while drawn.
        rows->repaint();
        QTest::mouseClick(rows, Qt::LeftButton, {}, rows->RowRect(CodeParam::EditCode).center());
        // The row tells the pane on the next turn of the event loop.
        QCoreApplication::processEvents();
    }
    void Declarations() { m_frame->Action(CommandId::SketchDeclarations)->trigger(); }

    ScriptedFileDialogs m_dialogs;
    std::unique_ptr<CMenuloomDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CDesignerEditors> m_editors;
    int m_screen = 0;
    int m_code = 0;
    int m_function = 0;
};

// One way into the code editor: the fixture member holding the block's id, the fixture method that
// opens the editor, and the signature and caller note the dialog must show.
struct WayIn {
    const char* name;
    /// The block the editor opens on.
    int CodeEditorWiring::*block;
    void (CodeEditorWiring::*open)(int id);
    const char* signature;
    const char* calledBy;
};

// gtest prints each parameter through this, by its name.
void PrintTo(const WayIn& way, std::ostream* out)
{
    *out << way.name;
}

class EveryWayIn : public CodeEditorWiring, public ::testing::WithParamInterface<WayIn> {
protected:
    // The member pointer is read on this fixture instance, so each case gets an id assigned in
    // this test's SetUp.
    int Id() { return this->*GetParam().block; }
    /// Opens the editor as the case does and acts in it.
    int Open(EditorAction action)
    {
        // The script is created before the open call so it is in place when the editor appears;
        // Opened reports how many editors it handled.
        ModalDialogScript<CCodeEditDlg> script({ std::move(action) });
        (this->*GetParam().open)(Id());
        return script.Opened();
    }
};

TEST_P(EveryWayIn, OkMakesOneEditCodeStepThatUndoAndRedoFollow)
{
    // The text is captured first, so the expectations hold for the CRLF readTemp code and for the
    // function block's own text alike.
    const std::string before = Block(Id()).m_code;
    QString signature, note;
    ASSERT_EQ(Open([&](CCodeEditDlg& dialog) {
        signature = dialog.SignatureLabel()->text();
        note = dialog.NoteLabel()->text();
        TypeAtEnd(dialog, QStringLiteral("x++;"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }),
        1);
    EXPECT_EQ(signature, QString::fromLatin1(GetParam().signature));
    EXPECT_EQ(note, QString::fromLatin1(GetParam().calledBy));

    const std::string after = before + "x++;";
    EXPECT_EQ(Block(Id()).m_code, after);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(m_document->History().undoText(), QStringLiteral("Edit Code"));
    EXPECT_TRUE(m_document->IsModified());

    m_document->Undo();
    EXPECT_EQ(Block(Id()).m_code, before);
    // Undo brings back the unmodified state, since SetUp cleared the flag when history was empty.
    EXPECT_FALSE(m_document->IsModified());
    m_document->Redo();
    EXPECT_EQ(Block(Id()).m_code, after);
    EXPECT_TRUE(m_document->IsModified());
}

struct NoStepCase {
    const char* name;
    std::vector<int> answers;
    EditorAction action;
};

TEST_P(EveryWayIn, ClosingWithoutKeepingTextLeavesNoStep)
{
    // Only the Escape case is answered with a message box, Yes to discard; the other cases close
    // with no box at all.
    const NoStepCase cases[] = {
        { "Cancel after typing", {},
            [](CCodeEditDlg& dialog) {
                TypeAtEnd(dialog, QStringLiteral("x++;"));
                QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
            } },
        { "OK with nothing typed", {},
            [](CCodeEditDlg& dialog) { QTest::mouseClick(dialog.OkButton(), Qt::LeftButton); } },
        { "Escape after typing, discarded", { MessageBox::IdYes },
            [](CCodeEditDlg& dialog) {
                TypeAtEnd(dialog, QStringLiteral("x++;"));
                QTest::keyClick(dialog.Editor(), Qt::Key_Escape);
            } },
    };
    const std::string before = Block(Id()).m_code;
    for (const NoStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxScript boxes(c.answers);
        ASSERT_EQ(Open(c.action), 1);
        // The boxes seen must match the answers given, so Cancel and an unchanged OK must not ask,
        // and Escape must ask exactly once.
        EXPECT_EQ(boxes.Seen().size(), c.answers.size());
        EXPECT_EQ(Block(Id()).m_code, before);
        EXPECT_EQ(Steps(), 0);
        EXPECT_FALSE(m_document->IsModified());
    }
}

// The last argument names each instance after its case. The empty function has no caller, while
// the properties row opens the same readTemp block as the double click.
INSTANTIATE_TEST_SUITE_P(CodeEditor, EveryWayIn,
    ::testing::Values(WayIn { "DoubleClickOnACodeBlock", &CodeEditorWiring::m_code, &CodeEditorWiring::DoubleClick,
                          "void readTemp()", "Called by: ID_SCREEN1 (NEXT)" },
        WayIn { "DoubleClickOnAnEmptyFunction", &CodeEditorWiring::m_function, &CodeEditorWiring::DoubleClick,
            "void Lufter_an()", "Called by: nothing links here yet" },
        WayIn { "EditCodeRowOfTheProperties", &CodeEditorWiring::m_code, &CodeEditorWiring::ClickEditCodeRow,
            "void readTemp()", "Called by: ID_SCREEN1 (NEXT)" }),
    [](const ::testing::TestParamInfo<WayIn>& info) { return std::string(info.param.name); });

TEST_F(CodeEditorWiring, DeclarationsCommandMakesOneEditDeclarationsStep)
{
    QString signature, note;
    ModalDialogScript<CCodeEditDlg> script({ [&](CCodeEditDlg& dialog) {
        signature = dialog.SignatureLabel()->text();
        note = dialog.NoteLabel()->text();
        TypeAtEnd(dialog, QStringLiteral("#include <Servo.h>"));
        QTest::keyClick(dialog.Editor(), Qt::Key_Return);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    } });
    Declarations();
    ASSERT_EQ(script.Opened(), 1);
    // The declarations open in the same editor with no signature.
    EXPECT_TRUE(signature.isEmpty());
    EXPECT_EQ(note,
        QStringLiteral("Declarations: includes, global variables and helper functions the code blocks share. "
                       "Written above the generated functions."));

    // Return typed after the include is stored as CRLF.
    EXPECT_EQ(Design().m_sketchDeclarations, "#include <Servo.h>\r\n");
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(m_document->History().undoText(), QStringLiteral("Edit Declarations"));
    EXPECT_TRUE(m_document->IsModified());
    m_document->Undo();
    EXPECT_EQ(Design().m_sketchDeclarations, "");
    EXPECT_FALSE(m_document->IsModified());
    m_document->Redo();
    EXPECT_EQ(Design().m_sketchDeclarations, "#include <Servo.h>\r\n");
}

TEST_F(CodeEditorWiring, DeclarationsLeftAsTheyWereLeaveNoStep)
{
    // The stored text ends in a bare LF, and OK with nothing typed must keep that line ending as
    // it is.
    Design().m_sketchDeclarations = "int shared;\n";
    for (const auto& [name, action] :
        { std::pair<const char*, EditorAction> {
              "OK unchanged", [](CCodeEditDlg& dialog) { QTest::mouseClick(dialog.OkButton(), Qt::LeftButton); } },
            std::pair<const char*, EditorAction> { "Cancel after typing", [](CCodeEditDlg& dialog) {
                                                      TypeAtEnd(dialog, QStringLiteral("int more;"));
                                                      QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
                                                  } } }) {
        SCOPED_TRACE(name);
        ModalDialogScript<CCodeEditDlg> script({ action });
        Declarations();
        ASSERT_EQ(script.Opened(), 1);
        EXPECT_EQ(Design().m_sketchDeclarations, "int shared;\n") << "the line end as stored";
        EXPECT_EQ(Steps(), 0);
        EXPECT_FALSE(m_document->IsModified());
    }
}

} // namespace

namespace {

/// Presses a block's editor row in the properties pane.
void ClickRow(CMainFrame& frame, int row)
{
    // Same steps as the fixture's ClickEditCodeRow, without the row-text check, so it also works
    // for the menu and screen rows.
    CMultiControl* rows = frame.PropertiesPane()->Control();
    rows->repaint();
    QTest::mouseClick(rows, Qt::LeftButton, {}, rows->RowRect(row).center());
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(CodeEditorWiring, TheOtherEditorsClosedUnchangedLeaveNoStepEither)
{
    // With the designer's real dialogs: an editor that changed nothing must
    // not leave a step or mark the project, whichever button closed it.
    const int menu = Design().AddBlock(BlockType::Menu, 700, 40);
    // The flag is cleared again after the menu block is added, so only the editors could set it.
    m_frame->View()->repaint();
    m_document->SetModifiedFlag(false);
    struct Case {
        const char* name;
        int block;
        int row;
        std::function<void()> close;
    };
    const auto press = [](const char* name) {
        // The button is found by object name in whichever modal dialog is active when the timer
        // fires.
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    };
    const Case cases[] = {
        { "menu editor, Close", menu, MenuParam::EditItems, [&] { press("closeButton"); } },
        { "screen designer, OK", m_screen, ScreenParam::Edit, [&] { press("okButton"); } },
        { "screen designer, Cancel", m_screen, ScreenParam::Edit, [&] { press("cancelButton"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_document->SelectBlock(c.block);
        bool closed = false;
        // The editor is modal while ClickRow runs, so its button is pressed from a timer. closed
        // then shows that the dialog opened and was closed before ClickRow returned.
        QTimer::singleShot(50, [&] {
            c.close();
            closed = true;
        });
        ClickRow(*m_frame, c.row);
        EXPECT_TRUE(closed);
        EXPECT_EQ(Steps(), 0);
        EXPECT_FALSE(m_document->IsModified());
    }
}
