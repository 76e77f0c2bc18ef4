/*
 * Builds a chain of linked blocks for the benchmarks: four fixed blocks along the top row, then
 * flow blocks, each linked from the block before it.
 */
#include "bench/linkeddesign.h"

#include "model/blocktypes.h"
#include "model/designgraph.h"

void MakeLinkedDesign(CDesignGraph& graph, int blocks, int top, int spread)
{
    graph.AddBlock(BlockType::Display, 10, 10);
    graph.AddBlock(BlockType::Rotary, 210, 10);
    graph.AddBlock(BlockType::Button, 410, 10);
    int previous = graph.AddBlock(BlockType::StartUp, 610, 10);
    int previousKey = ConnectorKind::Flow;
    static const int kCycle[] = { BlockType::Screen, BlockType::Menu, BlockType::Code, BlockType::Screen };
    // The first four blocks are added even when blocks is below four. For example, i=5 gives a
    // Menu at x 185, row top+265.
    for (int i = 4; i < blocks; ++i) {
        const int type = kCycle[i % 4];
        const int id = graph.AddBlock(type, (i * 37) % 1700, top + (i * 53) % spread);
        graph.SetLink(previous, id, previousKey);
        if (type == BlockType::Menu)
            graph.SetLink(id, previous, ConnectorKind::FirstItemKey + 1);
        previous = id;
        // The next block is reached through Flow after a Code block and through Next otherwise.
        previousKey = type == BlockType::Code ? ConnectorKind::Flow : ConnectorKind::Next;
    }
}
