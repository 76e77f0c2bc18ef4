// The canvas keeps routed links, shape stamps and zoomed previews between
// paints. A kept picture that outlives what it was made from shows the maker
// a design that is no longer there, so after each kind of change the view's
// picture is compared with one painted from scratch: the same design read
// into a new document and painted by a new view with nothing kept.
#include "canvastest.h"

#include "darkkit/blackscrollbar.h"
#include "model/designsnapshot.h"
#include "model/paintcache.h"
#include "model/shapes.h"

#include <functional>
#include <string>
#include <tuple>

namespace {

class PaintCacheTest : public SavedDesignTest {
protected:
    void SetUp() override
    {
        SavedDesignTest::SetUp();
        QObject::connect(m_document.get(), &CMenuloomDoc::EditorRequested, m_document.get(),
            [this](const CEditorRequest& request) {
                if (request.editor == BlockEditor::ScreenLines)
                    Block(request.blockId).m_lines[0] = "Menu  >Run";
            });
    }
    void TearDown() override { PaintCache::SetEnabled(true); }

public:
    using CanvasTest::ConnectorPoint;
    using CanvasTest::Drag;
    using CanvasTest::Inside;

    QImage Painted()
    {
        m_view->repaint();
        return m_view->Frame().copy();
    }

    /// The same design and view settings painted by a new view on a new
    /// document, with nothing kept from any paint before.
    QImage PaintedFromScratch()
    {
        CMenuloomDoc fresh;
        EXPECT_TRUE(CDesignSnapshot::Take(Graph()).RestoreInto(fresh.Design()));
        fresh.m_displayWidth = m_document->m_displayWidth;
        fresh.m_displayHeight = m_document->m_displayHeight;
        fresh.SetZoomPercent(m_document->m_zoomPercent);
        CMenuloomView view(fresh);
        view.resize(m_view->size());
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.ScrollTo(m_view->HorizontalBar()->value(), m_view->VerticalBar()->value());
        view.SetLiveBlock(m_view->LiveBlock());
        PaintCache::SetEnabled(false);
        Shapes::ClearCache();
        view.repaint();
        PaintCache::SetEnabled(true);
        return view.Frame().copy();
    }

    void Click(int id) { QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, Inside(id)); }
    CMenuloomDoc& Doc() { return *m_document; }
    CMenuloomView& View() { return *m_view; }
};

::testing::AssertionResult SamePixels(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return ::testing::AssertionFailure()
                    << "first stale pixel at client (" << x << ", " << y << "): " << std::hex << actual.pixel(x, y)
                    << " instead of " << expected.pixel(x, y);
    return ::testing::AssertionSuccess();
}

struct ChangeCase {
    const char* name;
    std::function<void(PaintCacheTest&)> change;
};

const ChangeCase kChanges[] = {
    { "MovedBlock",
        [](PaintCacheTest& t) {
            t.Click(t.m_linked);
            t.Drag(t.Inside(t.m_linked), t.Inside(t.m_linked, 90, 140));
        } },
    { "NudgedLinkTarget",
        [](PaintCacheTest& t) {
            t.Click(t.m_linked);
            QTest::keyClick(&t.View(), Qt::Key_Up, Qt::ShiftModifier);
        } },
    { "EditedScreenLine",
        [](PaintCacheTest& t) { QTest::mouseDClick(&t.View(), Qt::LeftButton, {}, t.Inside(t.m_screen)); } },
    { "ChangedZoom", [](PaintCacheTest& t) { t.Doc().SetZoomPercent(150); } },
    { "NewLink",
        [](PaintCacheTest& t) {
            t.Click(t.m_screen);
            t.Drag(t.ConnectorPoint(t.m_screen, ConnectorKind::Prev), t.Inside(t.m_linked));
        } },
    { "Undo",
        [](PaintCacheTest& t) {
            t.Click(t.m_linked);
            t.Drag(t.Inside(t.m_linked), t.Inside(t.m_linked, -200, 250));
            t.Painted();
            t.Doc().Undo();
        } },
    { "LiveHaloMoved",
        [](PaintCacheTest& t) {
            t.View().SetLiveBlock(t.m_menu);
            t.Painted();
            t.View().SetLiveBlock(t.m_linked);
        } },
};

class CacheDropped : public PaintCacheTest,
                     public ::testing::WithParamInterface<std::tuple<ChangeCase, int>> { };

TEST_P(CacheDropped, AfterTheChangeTheViewShowsWhatAPaintFromScratchShows)
{
    const auto& [change, zoom] = GetParam();
    Doc().SetZoomPercent(zoom);
    // Zoomed in, the corner of the canvas that holds the design.
    View().ScrollTo(View().HorizontalBar()->minimum(), View().VerticalBar()->minimum());
    // Twice: the first paint settles the blocks' sizes and fills the caches.
    Painted();
    const QImage before = Painted();
    change.change(*this);
    const QImage after = Painted();
    ASSERT_NE(after, before) << "the change changed nothing on screen";
    EXPECT_TRUE(SamePixels(after, PaintedFromScratch()));
}

INSTANTIATE_TEST_SUITE_P(Canvas, CacheDropped,
    ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::Values(100, 200, 110)),
    [](const ::testing::TestParamInfo<std::tuple<ChangeCase, int>>& info) {
        return std::string(std::get<0>(info.param).name) + "AtZoom" + std::to_string(std::get<1>(info.param));
    });

} // namespace
