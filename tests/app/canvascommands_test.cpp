/*
 * Drives the main window of the FrameTest fixture the way a user would, then reads back its
 * widgets. One test checks the zoom shown in the status bar as keyboard shortcuts change it. The
 * other checks the object list's rows as blocks are added and one is renamed through an edit step.
 */
#include "frametest.h"

#include "darkkit/blacksimplelist.h"
#include "darkkit/commandids.h"
#include "model/blocktypes.h"
#include "model/graphicobjectcode.h"
#include "panels/rightpanelapply.h"

#include <QLabel>
#include <QStatusBar>

namespace {

using CanvasCommands = FrameTest;

TEST_F(CanvasCommands, TheStatusBarShowsTheZoomAsItChanges)
{
    auto* indicator = m_frame->statusBar()->findChild<QLabel*>(QStringLiteral("zoomIndicator"));
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->text(), QStringLiteral("Zoom: 100%"));
    View().setFocus();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* shown;
    };
    // Each step starts from the zoom the previous one left: plus from 100 gives 110, minus twice
    // gives 100 and then 90, and Ctrl+0 returns to 100.
    const Step steps[] = {
        { Qt::Key_Plus, Qt::ControlModifier, "Zoom: 110%" },
        { Qt::Key_Minus, Qt::ControlModifier, "Zoom: 100%" },
        { Qt::Key_Minus, Qt::ControlModifier, "Zoom: 90%" },
        { Qt::Key_0, Qt::ControlModifier, "Zoom: 100%" },
    };
    for (const Step& step : steps) {
        Type(step.key, step.modifiers);
        EXPECT_EQ(indicator->text(), QString::fromLatin1(step.shown));
    }
    // Zoom to Fit at 1366 x 768 shows the whole 1920 x 1080 canvas.
    Type(Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    // The fit zoom is not a fixed number, so the test requires only that it is below 100, that the
    // label shows that same number, and that the canvas's far corner lands within the view.
    EXPECT_LT(m_document->m_zoomPercent, 100);
    EXPECT_EQ(indicator->text(), QStringLiteral("Zoom: %1%").arg(m_document->m_zoomPercent));
    EXPECT_LE(View().CanvasToClient({ 1920, 1080 }).x(), View().width());
}

TEST_F(CanvasCommands, ObjectListRowsNameTheBlocksAndFollowARename)
{
    const int screen = m_document->AddBlockAt(BlockType::Screen, 300, 300);
    const int code = m_document->AddBlockAt(BlockType::Code, 800, 300);
    CBlackSimpleList* list = m_frame->ObjectList()->List();
    // Row 0 holds the code block added second, and row 1 holds the screen.
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->RowText(1), QStringLiteral("Dynamic Screen: ID_SCREEN1"));
    EXPECT_EQ(list->RowText(0), QStringLiteral("Code: myFunctionID%1").arg(code));

    // A new function name typed into the properties reaches the list.
    m_document->SelectBlock(code);
    m_document->BeginEditStep();
    Graph().FindBlock(code)->m_params.Entries().at(CodeParam::FunctionName).text = "pump_on";
    m_document->ParametersEdited();
    m_document->EndEditStep(QStringLiteral("Property Change"));
    EXPECT_EQ(list->RowText(0), QStringLiteral("Code: pump_on"));
    EXPECT_EQ(list->RowData(1), screen);
}

} // namespace
