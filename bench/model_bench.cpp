// Loading, refreshing and storing designs of growing size. Loading must stay
// near-linear: 1,000 blocks well under 20 ms, 10,000 at most 12 times that,
// measured from a cold cache as a maker meets it.
#include "bench/linkeddesign.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/designrender.h"
#include "model/menuloomdoc.h"
#include "model/projectfile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::string StoredDesign(int blocks)
{
    CDesignGraph graph;
    MakeLinkedDesign(graph, blocks);
    return StoreProject(CProjectSettings {}, graph);
}

/// Writes a buffer larger than the processor's caches. A maker saves or opens
/// a design once, after other work, not thousands of times in a row with the
/// whole design still cached; a design of 1,000 blocks fits in the cache and
/// one of 10,000 does not, so only a cold run compares the two fairly.
void EvictCaches()
{
    static std::vector<char> sweep(size_t(128) << 20);
    for (size_t i = 0; i < sweep.size(); i += 64)
        sweep[i] = char(sweep[i] + 1);
    benchmark::ClobberMemory();
}

void BM_LoadProject(benchmark::State& state)
{
    const std::string bytes = StoredDesign(int(state.range(0)));
    for (auto _ : state) {
        CProjectSettings settings;
        CDesignGraph graph;
        const ProjectLoadResult result = LoadProject(bytes, settings, graph);
        benchmark::DoNotOptimize(result.status);
    }
    state.SetComplexityN(state.range(0));
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_LoadProject)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LoadProjectCold(benchmark::State& state)
{
    const std::string bytes = StoredDesign(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        EvictCaches();
        state.ResumeTiming();
        CProjectSettings settings;
        CDesignGraph graph;
        const ProjectLoadResult result = LoadProject(bytes, settings, graph);
        benchmark::DoNotOptimize(result.status);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadProjectCold)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_RefreshBlocks(benchmark::State& state)
{
    CDesignGraph graph;
    MakeLinkedDesign(graph, int(state.range(0)));
    for (auto _ : state)
        graph.RefreshBlocks();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RefreshBlocks)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_StoreProject(benchmark::State& state)
{
    CDesignGraph graph;
    MakeLinkedDesign(graph, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(StoreProject(CProjectSettings {}, graph));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StoreProject)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_StoreProjectCold(benchmark::State& state)
{
    CDesignGraph graph;
    MakeLinkedDesign(graph, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        EvictCaches();
        state.ResumeTiming();
        benchmark::DoNotOptimize(StoreProject(CProjectSettings {}, graph));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StoreProjectCold)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

/// One edit as the history records it: the design frozen before and after
/// a nudge of one block. Every edit pays this, so a key held down on a
/// large design must stay smooth.
void BM_EditStep(benchmark::State& state)
{
    CMenuloomDoc document;
    MakeLinkedDesign(document.Design(), int(state.range(0)));
    document.Design().SelectOnly(document.Design().Blocks().back()->m_id);
    // There and back: a new step, then a merge that leaves none, so the
    // history stays short however long the run.
    bool right = true;
    for (auto _ : state) {
        document.NudgeBlocks(right ? NudgeKey::Right : NudgeKey::Left, false);
        right = !right;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EditStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

/// Undo then redo of one step: the design read back twice.
void BM_UndoRedo(benchmark::State& state)
{
    CMenuloomDoc document;
    MakeLinkedDesign(document.Design(), int(state.range(0)));
    document.Design().SelectOnly(document.Design().Blocks().back()->m_id);
    document.NudgeBlocks(NudgeKey::Right, false);
    for (auto _ : state) {
        document.Undo();
        document.Redo();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UndoRedo)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

/// A design spread over the whole canvas with as many links as blocks: the
/// flow blocks form a ring through their main outputs, screens also link
/// BACK and menus a second item to the block before them, and a few
/// hardware blocks stand aside.
void MakePaintedDesign(CDesignGraph& graph, int blocks)
{
    static const int kCycle[] = { BlockType::Screen, BlockType::Menu, BlockType::Code, BlockType::EmptyFunction,
        BlockType::Screen, BlockType::Display, BlockType::Rotary, BlockType::Button };
    std::vector<int> flow;
    for (int i = 0; i < blocks; ++i) {
        const int type = kCycle[i % 8];
        const int id = graph.AddBlock(type, (i * 211) % 1700, (i * 97) % 1000);
        if (type != BlockType::Display && type != BlockType::Rotary && type != BlockType::Button)
            flow.push_back(id);
    }
    for (size_t i = 0; i < flow.size(); ++i) {
        const int id = flow[i];
        const int next = flow[(i + 1) % flow.size()];
        const int previous = flow[(i + flow.size() - 1) % flow.size()];
        switch (graph.FindBlock(id)->m_type) {
        case BlockType::Screen:
            graph.SetLink(id, next, ConnectorKind::Next);
            graph.SetLink(id, previous, ConnectorKind::Back);
            break;
        case BlockType::Menu:
            graph.SetLink(id, next, ConnectorKind::FirstItemKey);
            graph.SetLink(id, previous, ConnectorKind::FirstItemKey + 1);
            break;
        default: graph.SetLink(id, next, ConnectorKind::Flow); break;
        }
    }
}

void BM_PaintCanvas(benchmark::State& state)
{
    CDesignGraph graph;
    MakePaintedDesign(graph, int(state.range(0)));
    QImage image(graph.m_canvasWidth, graph.m_canvasHeight, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        PrepareCanvasPainter(painter);
        PaintDesign(painter, graph, 0, 0);
    }
    int links = 0;
    for (const auto& block : graph.Blocks()) {
        for (const CConnector& c : block->m_connectors)
            links += c.target != 0;
        for (const CMenuItemEntry& item : block->m_items)
            links += item.connector.target != 0;
    }
    for (auto _ : state) {
        QPainter painter(&image);
        PrepareCanvasPainter(painter);
        PaintDesign(painter, graph, 0, 0);
    }
    state.counters["links"] = links;
}
BENCHMARK(BM_PaintCanvas)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Painting text needs the GUI part of Qt; benchmarks run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
