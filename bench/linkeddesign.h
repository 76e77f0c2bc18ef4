#pragma once

class CDesignGraph;

/// A design of `blocks` linked blocks as a large project would have them:
/// the hardware, a start-up block, and screens, menus and code blocks
/// chained through their NEXT, item and Flow outputs. The flow blocks are
/// spread over `spread` rows of the canvas starting at row `top`.
void MakeLinkedDesign(CDesignGraph& graph, int blocks, int top = 0, int spread = 1000);
