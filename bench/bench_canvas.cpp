// Dragging one block across a 200-block design: each mouse move moves the
// block and repaints the whole canvas view, as a user's drag does. One
// frame must stay under 16 ms so a drag keeps up with a 60 Hz display.
#include "bench/linkeddesign.h"
#include "canvas/menuloomview.h"
#include "model/blocktypes.h"
#include "model/menuloomdoc.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

void BM_DragRepaint(benchmark::State& state)
{
    CMenuloomDoc document;
    // Below the hardware row, so the dragged start-up block's row is free.
    MakeLinkedDesign(document.Design(), 200, 120, 900);
    document.SetZoomPercent(int(state.range(0)));
    CMenuloomView view(document);
    view.resize(1920 + 40, 1080 + 40);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        state.SkipWithError("the view was not shown");
        return;
    }
    // The start-up block: grab it and drag it to and fro along a row.
    const int dragged = document.Design().Blocks()[3]->m_id;
    const CRect rect = document.Design().FindBlock(dragged)->PixelRect(1920, 1080, 0, 0);
    const QPoint grab = view.CanvasToClient({ rect.left + 20, rect.top + 20 });
    QTest::mousePress(&view, Qt::LeftButton, {}, grab);
    int step = 0;
    for (auto _ : state) {
        step = (step + 7) % 1200;
        QTest::mouseMove(&view, grab + QPoint(step, step % 400));
        view.repaint();
    }
    QTest::mouseRelease(&view, Qt::LeftButton, {}, grab);
    state.counters["blocks"] = document.Design().BlockCount();
}
BENCHMARK(BM_DragRepaint)->ArgName("zoom")->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A Run on the simulated device: the device steps from screen to screen
/// several times a second, and each step moves the green halo and repaints
/// the view while nothing else changes.
void BM_LiveHaloRepaint(benchmark::State& state)
{
    CMenuloomDoc document;
    MakeLinkedDesign(document.Design(), 200, 120, 900);
    document.SetZoomPercent(int(state.range(0)));
    CMenuloomView view(document);
    view.resize(1920 + 40, 1080 + 40);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        state.SkipWithError("the view was not shown");
        return;
    }
    std::vector<int> shown;
    for (const auto& block : document.Design().Blocks())
        if (block->m_category == BlockCategory::ScreenOrMenu)
            shown.push_back(block->m_id);
    size_t next = 0;
    for (auto _ : state) {
        view.SetLiveBlock(shown[next]);
        next = (next + 1) % shown.size();
        view.repaint();
    }
    state.counters["blocks"] = document.Design().BlockCount();
}
BENCHMARK(BM_LiveHaloRepaint)->ArgName("zoom")->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The view is a widget; benchmarks run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
