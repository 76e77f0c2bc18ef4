// The toolbar's search field and Export Output Image, used as a maker uses
// them: keys typed into the window, clicks on the toolbar's buttons.
#include "app/blocksearch.h"
#include "darkkit/blackedit.h"
#include "darkkit/commandids.h"
#include "frametest.h"
#include "model/designgraph.h"
#include "model/graphicobject.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QStatusBar>
#include <QToolBar>

namespace {

const char* const kProject = MENULOOM_EXAMPLES "/Thermostat.mlproj";

class FindAndExport : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_TRUE(m_document->OpenDocument(QString::fromLatin1(kProject)).Ok());
    }

    void ClickButton(int id)
    {
        QWidget* button = m_frame->StandardBar()->widgetForAction(m_frame->Action(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QString SelectedTextId()
    {
        const CGraphicObject* block = Graph().FindBlock(Graph().FirstSelected());
        return block ? QString::fromStdString(block->m_textId) : QString();
    }

    /// The part of the canvas widget the scroll bars leave, holding the
    /// selected block whole.
    bool SelectedInView()
    {
        const CGraphicObject* block = Graph().FindBlock(Graph().FirstSelected());
        if (!block)
            return false;
        const CRect rect = block->PixelRect(Graph().m_canvasWidth, Graph().m_canvasHeight, 0, 0);
        const QRect shown(View().CanvasToClient({ rect.left, rect.top }), View().CanvasToClient({ rect.right, rect.bottom }));
        const QRect visible(0, 0, View().width() - CMenuloomView::kBarSize, View().height() - CMenuloomView::kBarSize);
        return visible.contains(shown);
    }
};

TEST_F(FindAndExport, CtrlFAndF3FindBlocksByNameOrIdAndBringThemIntoView)
{
    // Scrolled away to the far corner, so a found block has to come into view.
    View().ScrollTo(100000, 100000);
    CBlackEdit* field = m_frame->Search().Field();
    struct Step {
        const char* typed;
        Qt::Key key;
        const char* selected;
    };
    // Typed text then a key: Enter in the field, F3 anywhere.
    const Step steps[] = {
        { "id_splash", Qt::Key_Return, "ID_SPLASH" },
        { "room", Qt::Key_Return, "ID_ROOM" },
        { nullptr, Qt::Key_F3, "ID_ROOM" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.selected);
        if (step.typed) {
            Type(Qt::Key_F, Qt::ControlModifier);
            ASSERT_TRUE(field->hasFocus());
            QTest::keyClicks(field, QString::fromLatin1(step.typed));
        }
        Type(step.key);
        EXPECT_EQ(SelectedTextId(), QString::fromLatin1(step.selected));
        EXPECT_TRUE(SelectedInView());
        EXPECT_TRUE(m_frame->StatusMessage().isEmpty());
    }

    // F3 goes on to the next match and around the end: every code block once.
    field->setText(QStringLiteral("code:"));
    QList<int> found;
    for (int i = 0; i < 40; ++i) {
        Type(Qt::Key_F3);
        if (found.contains(Graph().FirstSelected()))
            break;
        found << Graph().FirstSelected();
        EXPECT_TRUE(SelectedInView());
    }
    int codeBlocks = 0;
    for (const auto& block : Graph().Blocks())
        codeBlocks += block->m_name == "Code";
    EXPECT_GE(codeBlocks, 2);
    EXPECT_EQ(found.size(), codeBlocks);

    // Nothing matches: the selection stays, the status bar says so.
    const int before = Graph().FirstSelected();
    field->setText(QStringLiteral("no such block"));
    ClickButton(CommandId::ObjectSearch);
    EXPECT_EQ(Graph().FirstSelected(), before);
    EXPECT_TRUE(m_frame->StatusMessage().contains(QStringLiteral("no such block"))) << m_frame->StatusMessage().toStdString();
    ClickButton(CommandId::ClearSearch);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(m_frame->StatusMessage().isEmpty());

    // Escape hands the keys back to the canvas.
    Type(Qt::Key_F, Qt::ControlModifier);
    Type(Qt::Key_Escape);
    EXPECT_TRUE(View().hasFocus());
}

// The picture is the one mlgen render paints of the same project, whatever
// the designer has selected.
TEST_F(FindAndExport, ExportOutputImageWritesTheCanvasAsMlgenRenderDoes)
{
    m_document->SelectBlock(Graph().Blocks().front()->m_id);
    const QString exported = Scratch(QStringLiteral("canvas.png"));
    m_dialogs.imageAnswer = exported;
    ClickButton(CommandId::ExportOutputImage);
    EXPECT_TRUE(m_dialogs.lastImagePath.endsWith(QStringLiteral("Thermostat.png"))) << m_dialogs.lastImagePath.toStdString();
    EXPECT_EQ(Graph().FirstSelected(), Graph().Blocks().front()->m_id) << "the selection stays";

    const QString rendered = Scratch(QStringLiteral("rendered.png"));
    QProcess mlgen;
    mlgen.start(QCoreApplication::applicationDirPath() + QStringLiteral("/mlgen"),
        { QStringLiteral("render"), QString::fromLatin1(kProject), rendered });
    ASSERT_TRUE(mlgen.waitForFinished(60000));
    ASSERT_EQ(mlgen.exitCode(), 0) << mlgen.readAllStandardError().toStdString();

    const QImage ours(exported);
    const QImage theirs(rendered);
    ASSERT_FALSE(ours.isNull());
    EXPECT_EQ(ours.size(), QSize(Graph().m_canvasWidth, Graph().m_canvasHeight));
    EXPECT_TRUE(ours.convertToFormat(QImage::Format_ARGB32) == theirs.convertToFormat(QImage::Format_ARGB32));

    // Cancelled: nothing is written.
    QFile::remove(exported);
    m_dialogs.imageAnswer.clear();
    ClickButton(CommandId::ExportOutputImage);
    EXPECT_FALSE(QFile::exists(exported));
}

} // namespace
