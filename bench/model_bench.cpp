// Loading, refreshing and storing designs of growing size. Loading must stay
// near-linear: 1,000 blocks well under 20 ms, 10,000 at most 15 times that.
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/projectfile.h"

#include <benchmark/benchmark.h>

namespace {

/// A design of `blocks` linked blocks as a large project would have them: the
/// hardware, a start-up block, and screens, menus and code blocks chained
/// through their NEXT, item and Flow outputs.
void MakeLinkedDesign(CDesignGraph& graph, int blocks)
{
    graph.AddBlock(BlockType::Display, 10, 10);
    graph.AddBlock(BlockType::Rotary, 210, 10);
    graph.AddBlock(BlockType::Button, 410, 10);
    int previous = graph.AddBlock(BlockType::StartUp, 610, 10);
    int previousKey = ConnectorKind::Flow;
    static const int kCycle[] = { BlockType::Screen, BlockType::Menu, BlockType::Code, BlockType::Screen };
    for (int i = 4; i < blocks; ++i) {
        const int type = kCycle[i % 4];
        const int id = graph.AddBlock(type, (i * 37) % 1700, (i * 53) % 1000);
        graph.SetLink(previous, id, previousKey);
        if (type == BlockType::Menu)
            graph.SetLink(id, previous, ConnectorKind::FirstItemKey + 1);
        previous = id;
        previousKey = type == BlockType::Code ? ConnectorKind::Flow : ConnectorKind::Next;
    }
}

std::string StoredDesign(int blocks)
{
    CDesignGraph graph;
    MakeLinkedDesign(graph, blocks);
    return StoreProject(CProjectSettings {}, graph);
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

} // namespace
