/*
 * Checks the list name BlockListName gives each kind of block. Every case adds its block to one
 * shared graph and sets the parameter its name depends on. It then refreshes the graph and
 * compares the name with the expected text, so a kind with a variant, such as the display, shows
 * up once per variant.
 */
#include "model/blocklistname.h"
#include "model/graphicobject1602.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/graphicobjectbutton.h"
#include "model/graphicobjectcode.h"

#include <gtest/gtest.h>

namespace {

TEST(BlockListName, NamesTheKindAndWhatTellsTheBlockApart)
{
    CDesignGraph graph;
    graph.AddBlock(BlockType::Rotary, 0, 0);
    struct Case {
        int type;
        const char* expected;
        /// The display's variant: 0 16 x 2, 1 20 x 4.
        int variant = 0;
    };
    const Case cases[] = {
        { BlockType::Screen, "Dynamic Screen: ID_SCREEN1" },
        { BlockType::Menu, "Menu: ID_MENU1" },
        { BlockType::Code, "Code: pump_on" },
        { BlockType::EmptyFunction, "Empty Function" },
        { BlockType::Button, "Push Button: PIN 5, NEXT" },
        { BlockType::Display, "16x2 Display" },
        { BlockType::Display, "20x4 Display", 1 },
        { BlockType::StartUp, "StartUp" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Blocks pile up in the one graph across cases; each case names only the block it just
        // added, found through the id AddBlock returns.
        CGraphicObject& block = *graph.FindBlock(graph.AddBlock(c.type, 0, 0));
        if (c.type == BlockType::Code)
            block.m_params.Entries().at(CodeParam::FunctionName).text = "pump_on";
        if (c.type == BlockType::EmptyFunction)
            block.m_params.Entries().at(CodeParam::FunctionName).text = "";
        if (c.type == BlockType::Display)
            block.m_params.Entries().at(DisplayParam::Variant).value = c.variant;
        // Refreshes after the direct edits to the entries, so the name is read from the refreshed
        // graph.
        graph.RefreshBlocks();
        EXPECT_EQ(BlockListName(block), c.expected);
    }
}

} // namespace
