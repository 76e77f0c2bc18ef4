/*
 * Tests the JSON form of a design: DesignToJson writes the settings and graph, and DesignFromJson
 * rebuilds them, returning an empty string on success or a message naming the bad field. Most
 * checks compare StoreProject output, so any field the JSON path drops or changes shows up as a
 * byte difference. Two helpers build a design that touches every field and run a design through
 * JSON and back. The cases cover exact double bits, fields left out of the JSON, named link
 * outputs, given identifiers and counters, fixture files, and rejected input that must leave the
 * target untouched.
 */
#include "../support/fixturefile.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/projectfile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Doubles are compared by bit pattern, because EXPECT_EQ on doubles fails for every NaN and treats
// -0.0 as equal to 0.0.
uint64_t Bits(double value)
{
    return std::bit_cast<uint64_t>(value);
}

/// Dumps a design and builds it again; returns the file bytes of the result.
std::string ThroughJson(const CProjectSettings& settings, const CDesignGraph& graph)
{
    // The design is rebuilt into fresh objects so the result shows only what passed through the
    // JSON.
    CProjectSettings builtSettings;
    CDesignGraph built;
    const std::string error = DesignFromJson(DesignToJson(settings, graph), builtSettings, built);
    // EXPECT rather than ASSERT, since gtest's fatal ASSERT macros only work in functions
    // returning void; a failed parse still returns the bytes of whatever was built.
    EXPECT_EQ(error, "");
    return StoreProject(builtSettings, built);
}

/// A design that exercises every field and every string escape.
void MakeRichDesign(CProjectSettings& settings, CDesignGraph& graph)
{
    // Backslashes and bytes above 0x7F check both JSON escaping and the conversion of single-byte
    // text to UTF-8.
    settings.m_outputFolder = "C:\\Users\\J\xFCrgen\\Arduino";
    settings.m_projectName = "Wecker \x80\x81\x9D";
    graph.m_layerName = "LAYER_\xE9";
    // A negative value checks that signed integers keep their sign.
    graph.m_reserved = -7;
    graph.m_canvasWidth = 1366;
    graph.m_canvasHeight = 768;
    graph.m_background = 0xFF102030; // the top byte makes a negative int32
    const int start = graph.AddBlock(BlockType::StartUp, 10, 10);
    const int menu = graph.AddBlock(BlockType::Menu, 200, 10);
    const int screen = graph.AddBlock(BlockType::Screen, 400, 10);
    const int code = graph.AddBlock(BlockType::Code, 600, 10);
    const int function = graph.AddBlock(BlockType::EmptyFunction, 600, 200);
    graph.AddBlock(BlockType::Display, 10, 400);
    graph.AddBlock(BlockType::Rotary, 300, 400);
    const int button = graph.AddBlock(BlockType::Button, 600, 400);
    // This block is added only to be deleted below, which leaves a gap in the ids and removes the
    // target of a menu item link.
    const int gone = graph.AddBlock(BlockType::Screen, 800, 10);

    CGraphicObject& m = *graph.FindBlock(menu);
    // The quote and backslash must be escaped in the JSON string.
    m.m_params.Entries()[3].text = "Men\xFC \"A\"\\B";
    m.m_options = { 2, 0, 0, -1 };
    m.AddMenuItem().itemId = "ID_MENU1_ITEM_2";
    m.m_items[0].text = "Tab\there";
    m.m_items[1].connector = { 1.0, 0.375, ConnectorKind::Sel, 0, 1, "SEL" };
    CGraphicObject& s = *graph.FindBlock(screen);
    // CR LF, control bytes, high bytes and an empty line cover every kind of string escape; the
    // explicit length 2 keeps the exact two bytes.
    s.m_lines = { "Line\r\n1", std::string("\x01\x1F", 2), "\xA0\xFF", "" };
    s.m_params.Entries()[3].value = 2;
    // 0.1 + 0.2 is not exactly 0.3, so the writer must emit enough digits for the value to read
    // back to the same bits.
    s.m_x = 0.1 + 0.2;
    graph.FindBlock(code)->m_code = "int x = 1;\r\n// \xB5s\r\n";
    graph.FindBlock(code)->m_params.Entries()[3].text = "tick";
    graph.FindBlock(button)->m_params.Entries()[1].value = 11;
    // An extra connector goes after the block's own ones, so the JSON must carry connectors past
    // the list a fresh block gets.
    graph.FindBlock(function)->m_connectors.push_back({ 0.25, 0.75, 42, 9, 0, "odd" });

    graph.SetLink(start, menu, ConnectorKind::Flow);
    graph.SetLink(menu, screen, ConnectorKind::FirstItemKey);
    // Links the third menu output to the block deleted next.
    graph.SetLink(menu, gone, ConnectorKind::FirstItemKey + 2);
    graph.SetLink(screen, code, ConnectorKind::Next);
    graph.SetLink(code, function, ConnectorKind::Flow);
    graph.DeleteBlock(gone);
    // The refresh comes after the deletion so the remaining blocks are brought up to date before
    // the identifier is overridden.
    graph.RefreshBlocks();
    // This is set after RefreshBlocks so the refresh cannot replace it; the JSON must keep an
    // identifier that disagrees with the parameters.
    graph.FindBlock(screen)->m_textId = "NOT_FROM_PARAMS";
    graph.m_sketchDeclarations = "#include <Servo.h>\r\nServo g_servo; // \xB0";
}

// Checks both directions: the rebuilt design stores the same bytes, and dumping it again gives
// exactly the same JSON text.
TEST(DesignJson, RichDesignRoundTripsByteForByte)
{
    CProjectSettings settings;
    CDesignGraph graph;
    MakeRichDesign(settings, graph);
    const std::string json = DesignToJson(settings, graph);

    CProjectSettings builtSettings;
    CDesignGraph built;
    ASSERT_EQ(DesignFromJson(json, builtSettings, built), "");
    EXPECT_EQ(StoreProject(builtSettings, built), StoreProject(settings, graph));
    EXPECT_EQ(DesignToJson(builtSettings, built), json);
}

TEST(DesignJson, OnlyDesignsWithDeclarationsNameThem)
{
    CProjectSettings settings;
    CDesignGraph graph;
    // With empty declarations the key is left out entirely.
    EXPECT_EQ(DesignToJson(settings, graph).find("sketchDeclarations"), std::string::npos);
    graph.m_sketchDeclarations = "int g;";
    const std::string json = DesignToJson(settings, graph);
    // The key comes last, after nextScreenNumber, with two-space indent and the closing brace on
    // its own line.
    EXPECT_NE(json.find("\"nextScreenNumber\": 1,\n  \"sketchDeclarations\": \"int g;\"\n}"), std::string::npos) << json;
}

TEST(DesignJson, StringsAreUtf8)
{
    CProjectSettings settings;
    // Names are held as single-byte Windows-1252 text (the error cases reject characters outside
    // it), while the JSON holds UTF-8, so each byte above 0x7F becomes a multi-byte sequence.
    settings.m_projectName = "\x80 caf\xE9";
    CDesignGraph graph;
    const std::string json = DesignToJson(settings, graph);
    EXPECT_NE(json.find("\"projectName\": \"\xE2\x82\xAC caf\xC3\xA9\""), std::string::npos) << json;
}

TEST(DesignJson, SpecialDoublesKeepTheirBits)
{
    // The values cover NaNs of both signs and with payloads, infinities, both zeros, subnormals,
    // the largest and smallest normals, and ordinary values that need many digits or an exponent.
    const double values[] = {
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
        std::bit_cast<double>(uint64_t(0x7FF8000000000123)),
        std::bit_cast<double>(uint64_t(0x7FF0000000000001)),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        -0.0,
        0.0,
        0.1,
        1.0 / 3,
        1e300,
        -1e-300,
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        std::bit_cast<double>(uint64_t(0x000FFFFFFFFFFFFF)),
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        9007199254740993.0,
        1e21,
        123456789.0,
    };
    for (double value : values) {
        // The hex bits are traced because NaNs with different payloads all print alike.
        SCOPED_TRACE(testing::Message() << "bits 0x" << std::hex << Bits(value));
        CProjectSettings settings;
        CDesignGraph graph;
        graph.AddBlock(BlockType::Menu, 0, 0);
        CGraphicObject& block = *graph.Blocks().back();
        // Every kind of double field is set: block geometry, a connector, a parameter entry and a
        // menu item's connector.
        block.m_x = block.m_y = block.m_width = block.m_height = value;
        block.m_connectors[0].posX = block.m_connectors[0].posY = value;
        CParamEntry& entry = block.m_params.Entries()[0];
        entry.value = entry.minimum = entry.maximum = entry.extra = value;
        block.m_items[1].connector.posY = value;

        CProjectSettings builtSettings;
        CDesignGraph built;
        ASSERT_EQ(DesignFromJson(DesignToJson(settings, graph), builtSettings, built), "");
        const CGraphicObject& b = *built.Blocks().back();
        for (double read : { b.m_x, b.m_y, b.m_width, b.m_height, b.m_connectors[0].posX, b.m_connectors[0].posY,
                 b.m_params.Entries()[0].value, b.m_params.Entries()[0].minimum, b.m_params.Entries()[0].maximum,
                 b.m_params.Entries()[0].extra, b.m_items[1].connector.posY })
            EXPECT_EQ(Bits(read), Bits(value));
        // The byte comparison also covers any field not read back by the loop above.
        EXPECT_EQ(StoreProject(builtSettings, built), StoreProject(settings, graph));
    }
}

// ---- Omitted fields ---------------------------------------------------------

TEST(DesignJson, OmittedFieldsTakeWhatAddBlockGives)
{
    // Each case gives the JSON, the expected canvas width and the block types AddBlock must be
    // called with to give the same design.
    struct Case {
        const char* json;
        int32_t canvasWidth;
        std::vector<int> types;
    };
    const Case cases[] = {
        { "{}", 1920, {} },
        { R"({"blocks":[{"type":6}]})", 1920, { 6 } },
        { R"({"blocks":[{"type":1},{"type":3},{"type":5},{"type":7},{"type":8},{"type":9}]})", 1920,
            { 1, 3, 5, 7, 8, 9 } },
        // Each block takes the defaults of its place: the second menu is
        // ID_MENU2, later buttons get the next free pin and trigger.
        { R"({"blocks":[{"type":6},{"type":6},{"type":5},{"type":5}]})", 1920, { 6, 6, 5, 5 } },
        { R"({"blocks":[{"type":4},{"type":4},{"type":3},{"type":4},{"type":4}]})", 1920, { 4, 4, 3, 4, 4 } },
        // The canvas is read first: new blocks are sized for it.
        { R"({"canvasWidth":1000,"blocks":[{"type":6}]})", 1000, { 6 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        CProjectSettings expectedSettings;
        CDesignGraph expected;
        // The width is set before the blocks are added, the same order the reader keeps, so the
        // expected blocks are sized alike.
        expected.m_canvasWidth = c.canvasWidth;
        for (int type : c.types)
            expected.AddBlock(type, 0, 0);

        CProjectSettings settings;
        CDesignGraph graph;
        ASSERT_EQ(DesignFromJson(c.json, settings, graph), "");
        EXPECT_EQ(StoreProject(settings, graph), StoreProject(expectedSettings, expected));
    }
}

TEST(DesignJson, OmittedEntryFieldsTakeTheFreshBlocksEntry)
{
    // The connector list is longer than a fresh menu's, the parameter list shorter, and the items
    // give only some fields each.
    const char* json = R"({"blocks":[{
        "type": 6,
        "connectors": [{"target": 7}, {}, {}, {"hidden": 1}, {"label": "extra"}],
        "params": [{}, {"text": "CLOCK_MENU"}, {}, {"text": "Clock"}, {"value": 0}],
        "items": [{"itemId": "ID_A"}, {}, {"text": "Third"}]
    }]})";
    CProjectSettings settings;
    CDesignGraph graph;
    ASSERT_EQ(DesignFromJson(json, settings, graph), "");

    CDesignGraph fresh;
    fresh.AddBlock(BlockType::Menu, 0, 0);
    const CGraphicObject& f = *fresh.Blocks()[0];
    const CGraphicObject& b = *graph.Blocks()[0];

    ASSERT_EQ(b.m_connectors.size(), 5u);
    // Only target and hidden were given for the first four connectors, so their kind, position and
    // label must come from the fresh block.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("connector " + std::to_string(i));
        EXPECT_EQ(b.m_connectors[i].kind, f.m_connectors[i].kind);
        EXPECT_EQ(b.m_connectors[i].posX, f.m_connectors[i].posX);
        EXPECT_EQ(b.m_connectors[i].posY, f.m_connectors[i].posY);
        EXPECT_EQ(b.m_connectors[i].label, f.m_connectors[i].label);
    }
    EXPECT_EQ(b.m_connectors[0].target, 7);
    EXPECT_EQ(b.m_connectors[3].hidden, 1);
    // Beyond the fresh block's list an element starts from zero.
    EXPECT_EQ(b.m_connectors[4].kind, 0);
    EXPECT_EQ(b.m_connectors[4].posX, 0.0);
    EXPECT_EQ(b.m_connectors[4].label, "extra");

    // The list is as long as given: the "Edit Items" entry is gone.
    ASSERT_EQ(b.m_params.GetCount(), 5);
    EXPECT_EQ(b.m_params.GetText(0), "Menu Settings");
    EXPECT_EQ(b.m_params.GetText(1), "CLOCK_MENU");
    // No JSON entry gives "extra", so 20 here and 10 below come from the fresh menu's entries.
    EXPECT_EQ(b.m_params.Entries()[1].extra, 20.0);
    EXPECT_EQ(b.m_params.Entries()[1].kind, f.m_params.Entries()[1].kind);
    EXPECT_EQ(b.m_params.GetText(3), "Clock");
    EXPECT_EQ(b.m_params.Entries()[3].extra, 10.0);
    EXPECT_EQ(b.m_params.GetText(4), "Add Exit Item");
    EXPECT_EQ(b.m_params.GetValue(4), 0.0);
    EXPECT_EQ(b.m_params.Entries()[4].maximum, 1.0);

    ASSERT_EQ(b.m_items.size(), 3u);
    // The item text comes from the fresh block while the given itemId replaces its own.
    EXPECT_EQ(b.m_items[0].text, "Item 0");
    EXPECT_EQ(b.m_items[0].itemId, "ID_A");
    EXPECT_EQ(b.m_items[1].text, "Item 1");
    EXPECT_EQ(b.m_items[2].text, "Third");
    // The third item lies beyond the fresh block's items, so its unset fields start empty and
    // zero.
    EXPECT_EQ(b.m_items[2].itemId, "");
    EXPECT_EQ(b.m_items[2].connector.kind, 0);
}

TEST(DesignJson, LinksNameOutputs)
{
    // A link key is either an output name or the ConnectorKind value as a number; "ITEM1" and "11"
    // give the same key.
    struct Case {
        const char* name;
        int type;
        const char* links;
        int key;
    };
    const Case cases[] = {
        { "SEL", BlockType::Screen, R"({"SEL": 9})", ConnectorKind::Sel },
        { "NEXT", BlockType::Screen, R"({"NEXT": 9})", ConnectorKind::Next },
        { "PREV", BlockType::Screen, R"({"PREV": 9})", ConnectorKind::Prev },
        { "BACK", BlockType::Menu, R"({"BACK": 9})", ConnectorKind::Back },
        { "FLOW", BlockType::StartUp, R"({"FLOW": 9})", ConnectorKind::Flow },
        { "ITEM0", BlockType::Menu, R"({"ITEM0": 9})", ConnectorKind::FirstItemKey },
        { "ITEM1", BlockType::Menu, R"({"ITEM1": 9})", ConnectorKind::FirstItemKey + 1 },
        { "numeric NEXT", BlockType::Screen, R"({"3": 9})", ConnectorKind::Next },
        { "numeric item", BlockType::Menu, R"({"11": 9})", ConnectorKind::FirstItemKey + 1 },
        { "numeric FLOW", BlockType::Code, R"({"100": 9})", ConnectorKind::Flow },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectSettings expectedSettings;
        CDesignGraph expected;
        expected.AddBlock(c.type, 0, 0);
        // The expected side sets the link directly, without going through JSON.
        expected.Blocks()[0]->SetLinkTarget(c.key, 9);

        CProjectSettings settings;
        CDesignGraph graph;
        const std::string json = R"({"blocks":[{"type":)" + std::to_string(c.type) + R"(,"links":)" + c.links + "}]}";
        ASSERT_EQ(DesignFromJson(json, settings, graph), "");
        EXPECT_EQ(StoreProject(settings, graph), StoreProject(expectedSettings, expected));
        // The link must have landed somewhere, or the comparison proves nothing.
        const CGraphicObject& b = *graph.Blocks()[0];
        // Item keys run from FirstItemKey up to, not including, Flow and live on the item's
        // connector, so the check must read from there instead of GetLinkTarget.
        const bool linked = c.key >= ConnectorKind::FirstItemKey && c.key < ConnectorKind::Flow
            ? b.m_items[size_t(c.key - ConnectorKind::FirstItemKey)].connector.target == 9
            : b.GetLinkTarget(c.key) == 9;
        EXPECT_TRUE(linked);
    }
}

TEST(DesignJson, GivenIdentifiersSurviveLaterBlocks)
{
    // Adding each later block refreshes the design, which derives identifiers
    // from the parameters; identifiers given without parameters must stay.
    const char* json = R"({"blocks":[
        {"type": 5, "textId": "CLOCK_FACE"},
        {"type": 8, "functionName": "tick"},
        {"type": 6, "textId": ""},
        {"type": 9}
    ]})";
    CProjectSettings settings;
    CDesignGraph graph;
    ASSERT_EQ(DesignFromJson(json, settings, graph), "");
    ASSERT_EQ(graph.BlockCount(), 4);
    EXPECT_EQ(graph.Blocks()[0]->m_textId, "CLOCK_FACE");
    // The parameter keeps its default while m_textId holds the given value, so the refresh after
    // each later block must not derive the identifier again.
    EXPECT_EQ(graph.Blocks()[0]->m_params.GetText(1), "ID_SCREEN1");
    EXPECT_EQ(graph.Blocks()[1]->m_functionName, "tick");
    // An empty identifier that was given stays empty instead of being filled in.
    EXPECT_EQ(graph.Blocks()[2]->m_textId, "");
}

TEST(DesignJson, ExplicitCountersOverrideTheBlocks)
{
    const char* json = R"({"nextId": 40, "nextMenuNumber": 7, "nextScreenNumber": 9, "blocks": [{"type": 6}]})";
    CProjectSettings settings;
    CDesignGraph graph;
    ASSERT_EQ(DesignFromJson(json, settings, graph), "");
    // The block was built with the counters that AddBlock gave it; the given counters take effect
    // only afterwards.
    EXPECT_EQ(graph.Blocks()[0]->m_textId, "ID_MENU1");
    // The next id and menu number follow from nextId 40 and nextMenuNumber 7, so the given
    // counters were not overwritten by the blocks.
    EXPECT_EQ(graph.AddBlock(BlockType::Menu, 0, 0), 41);
    EXPECT_EQ(graph.Blocks().back()->m_textId, "ID_MENU7");
}

// ---- Fixtures -------------------------------------------------------------

TEST(DesignJson, FixturesBuildAndRoundTrip)
{
    for (const char* name : { "minimal.json", "clock.json", "thermostat.json" }) {
        SCOPED_TRACE(name);
        const std::string json = ReadFixture(name);
        // Guards against an empty fixture before any parsing.
        ASSERT_FALSE(json.empty());
        CProjectSettings settings;
        CDesignGraph graph;
        ASSERT_EQ(DesignFromJson(json, settings, graph), "");
        // More than one block, so the fixture is more than an empty design.
        EXPECT_GT(graph.BlockCount(), 1);
        // The fixture's design must survive a further trip through JSON unchanged.
        EXPECT_EQ(ThroughJson(settings, graph), StoreProject(settings, graph));
    }
}

TEST(DesignJson, ClockFixtureIsTheDesignItDescribes)
{
    CProjectSettings settings;
    CDesignGraph graph;
    ASSERT_EQ(DesignFromJson(ReadFixture("clock.json"), settings, graph), "");
    EXPECT_EQ(settings.m_projectName, "Clock");

    const int start = graph.FindBlockOfType(BlockType::StartUp);
    // The walk follows the design's links: StartUp flows to the menu, each item leads to a Screen,
    // and each Screen's Back output returns to the menu.
    const int menu = graph.FindBlock(start)->GetLinkTarget(ConnectorKind::Flow);
    // FindBlock gives nullptr for an id with no block, so a missing Flow link stops the test here.
    ASSERT_NE(graph.FindBlock(menu), nullptr);
    const CGraphicObject& m = *graph.FindBlock(menu);
    EXPECT_EQ(m.m_type, BlockType::Menu);
    EXPECT_EQ(m.m_params.GetText(3), "Clock");
    ASSERT_EQ(m.m_items.size(), 3u);
    for (const CMenuItemEntry& item : m.m_items) {
        SCOPED_TRACE(item.text);
        const CGraphicObject* screen = graph.FindBlock(item.connector.target);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->m_type, BlockType::Screen);
        EXPECT_EQ(screen->GetLinkTarget(ConnectorKind::Back), menu);
        EXPECT_FALSE(item.itemId.empty());
    }
    // FindBlockOfType gives 0 when no block of the type exists.
    EXPECT_NE(graph.FindBlockOfType(BlockType::Display), 0);
    EXPECT_NE(graph.FindBlockOfType(BlockType::Rotary), 0);
    EXPECT_NE(graph.FindBlockOfType(BlockType::Button), 0);
}

// ---- Errors -------------------------------------------------------------------

TEST(DesignJson, ErrorsAreReportedAndChangeNothing)
{
    struct Case {
        const char* name;
        std::string json;
        const char* reason;
    };
    // Each reason is a substring the message must contain; for nested fields it is the path with
    // list indices, such as blocks[1] for the second block.
    const Case cases[] = {
        { "not JSON", "{\"blocks\": [", "JSON" },
        { "not an object", "[]", "object" },
        { "unknown top-level field", R"({"colour": 1})", "colour" },
        { "unknown block field", R"({"blocks":[{"type":5},{"type":5,"colour":1}]})", "blocks[1]" },
        { "unknown connector field", R"({"blocks":[{"type":9,"connectors":[{"wibble":0}]}]})",
            "blocks[0].connectors[0]" },
        { "unknown item field", R"({"blocks":[{"type":6,"items":[{},{"id":"X"}]}]})", "blocks[0].items[1]" },
        { "string for a number", R"({"canvasWidth":"wide"})", "canvasWidth" },
        { "number for a string", R"({"blocks":[{"type":5,"lines":["a",2]}]})", "blocks[0].lines[1]" },
        { "fraction for an integer", R"({"blocks":[{"type":6,"options":[1.5]}]})", "blocks[0].options[0]" },
        { "integer beyond 32 bits", R"({"nextId":2147483648})", "nextId" },
        { "word for a double", R"({"blocks":[{"type":5,"x":"left"}]})", "blocks[0].x" },
        { "object for a list", R"({"blocks":{"type":5}})", "blocks" },
        { "character outside Windows-1252", R"({"projectName":"\u4e2d"})", "projectName" },
        { "character outside Windows-1252 in a block",
            "{\"blocks\":[{\"type\":6,\"items\":[{\"text\":\"\xE4\xB8\xAD\"}]}]}", "blocks[0].items[0].text" },
        { "unknown block type", R"({"blocks":[{"type":2}]})", "type" },
        { "block without a type", R"({"blocks":[{"x":0.5}]})", "type" },
        { "five lines", R"({"blocks":[{"type":5,"lines":["1","2","3","4","5"]}]})", "lines" },
        { "five options", R"({"blocks":[{"type":5,"options":[0,0,0,0,0]}]})", "options" },
        { "unknown output", R"({"blocks":[{"type":5,"links":{"LEFT":1}}]})", "LEFT" },
        { "canvas without width", R"({"canvasWidth":0})", "canvas" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectSettings settings;
        CDesignGraph graph;
        // Every case starts from the rich design so that any partial write by a failed parse would
        // show up.
        MakeRichDesign(settings, graph);
        const std::string before = StoreProject(settings, graph);
        const std::string error = DesignFromJson(c.json, settings, graph);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The stored bytes must be unchanged, so input is checked in full before anything is
        // written to settings or graph.
        EXPECT_EQ(StoreProject(settings, graph), before);
    }
}

} // namespace
