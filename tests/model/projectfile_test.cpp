/*
 * Tests the project file format at two levels. The first is CArchive's string encoding: its length
 * prefixes, wide strings converted to Windows-1252, and the read errors raised for bad lengths.
 * The second is whole-project save and load through StoreProject, LoadProject, SaveProjectFile and
 * LoadProjectFile. A rich design built by MakeRichDesign is saved to a temporary file, loaded
 * under each LoadFidelity, compared field by field with doubles compared bit for bit, and stored
 * again to identical bytes. Further tests cover the optional declarations after the trailer,
 * replacing an existing file, and what loading derives: identifiers, error marks and the display
 * variant a screen sees.
 */
#include "model/archive.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/projectfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace {

uint64_t Bits(double value)
{
    // Compares doubles by their 64-bit pattern, so a round trip must reproduce every bit, not just
    // a value that compares equal; 0.0 and -0.0 would differ here.
    return std::bit_cast<uint64_t>(value);
}

/// Bytes written out one by one; string literals with embedded zeros and
/// hex escapes before letters are too easy to get wrong.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    // Each int is narrowed to one char, so the tables below keep to values from 0 to 255.
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// ---- String length forms --------------------------------------------------

struct LengthForm {
    // Content length of the string that is written.
    size_t length;
    // The exact bytes expected in front of the content.
    std::string prefix;
};

class StringLengthForm : public testing::TestWithParam<LengthForm> { };

TEST_P(StringLengthForm, IsWrittenWithItsPrefixAndReadBack)
{
    const LengthForm& form = GetParam();
    // Every byte value, so that no content byte can pass for a length byte.
    std::string text(form.length, '\0');
    // 7 shares no factor with 256, so i * 7 + 3 runs through all 256 byte values in any 256
    // consecutive positions; every length of 256 or more holds them all.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(i * 7 + 3);

    CArchive out = CArchive::ForStoring();
    out.WriteString(text);
    const std::string& bytes = out.Bytes();
    // The output is exactly prefix plus content, with no terminator or padding.
    ASSERT_EQ(bytes.size(), form.prefix.size() + form.length);
    EXPECT_EQ(bytes.substr(0, form.prefix.size()), form.prefix);
    EXPECT_EQ(bytes.substr(form.prefix.size()), text);

    CArchive in = CArchive::ForLoading(bytes);
    EXPECT_EQ(in.ReadString(), text);
    // Nothing may be left unread, which shows the reader chose the same prefix form the writer
    // did.
    EXPECT_EQ(in.Remaining(), 0u);
}

// The lengths sit on each side of the points where the prefix grows. 254 takes a one-byte prefix
// and 255 a three-byte one; 0xFFFD still takes three and 0xFFFE takes seven, and 70000 is a larger
// seven-byte case.
INSTANTIATE_TEST_SUITE_P(Lengths, StringLengthForm,
    testing::Values(LengthForm { 0, Bytes({ 0x00 }) }, LengthForm { 254, Bytes({ 0xFE }) },
        LengthForm { 255, Bytes({ 0xFF, 0xFF, 0x00 }) }, LengthForm { 0xFFFD, Bytes({ 0xFF, 0xFD, 0xFF }) },
        LengthForm { 0xFFFE, Bytes({ 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00 }) },
        LengthForm { 70000, Bytes({ 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00 }) }));

// ---- Wide strings -----------------------------------------------------------

TEST(WideString, IsConvertedToWindows1252)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        { "ASCII", Bytes({ 0xFF, 0xFE, 0xFF, 3, 'A', 0, 'B', 0, 'C', 0 }), "ABC" },
        { "empty", Bytes({ 0xFF, 0xFE, 0xFF, 0 }), "" },
        // The euro sign and e acute exist in Windows-1252; U+4E2D does not.
        { "outside the code page", Bytes({ 0xFF, 0xFE, 0xFF, 3, 0xAC, 0x20, 0xE9, 0x00, 0x2D, 0x4E }), "\x80\xE9?" },
        { "16-bit length inside the wide prefix", Bytes({ 0xFF, 0xFE, 0xFF, 0xFF, 2, 0, 'o', 0, 'k', 0 }), "ok" },
        { "32-bit length inside the wide prefix",
            Bytes({ 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 'o', 0, 'k', 0 }), "ok" },
    };
    // Each case is a complete wide string, checked for its converted text and for where reading
    // stops.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A byte after the string shows the reader stops where the string ends.
        CArchive in = CArchive::ForLoading(c.bytes + "!");
        EXPECT_EQ(in.ReadString(), c.expected);
        // Exactly one byte, the appended '!', must remain after each string.
        EXPECT_EQ(in.Remaining(), 1u);
    }
}

TEST(StringLength, OutOfRangeOrBeyondTheDataIsAReadError)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Lengths above 0x7FFFFFFF are refused for what they are, not only
    // because this test's data is short.
    const Case cases[] = {
        { "0x80000000", Bytes({ 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 'a', 'b' }), "out of range" },
        { "0xFFFFFFFF", Bytes({ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b' }), "out of range" },
        { "wide 0x80000000", Bytes({ 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 'a', 0 }),
            "out of range" },
        // Twice this length overflows 32 bits; the reader must not trust it.
        { "wide 0x7FFFFFFF", Bytes({ 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0 }), "ends" },
        { "narrow beyond the data", Bytes({ 5, 'a', 'b', 'c' }), "ends" },
        { "wide beyond the data", Bytes({ 0xFF, 0xFE, 0xFF, 3, 'A', 0, 'B', 0 }), "ends" },
        { "cut inside the 16-bit length", Bytes({ 0xFF, 0x01 }), "ends" },
        { "cut inside the 32-bit length", Bytes({ 0xFF, 0xFF, 0xFF, 0x01, 0x00 }), "ends" },
    };
    // Each case must throw CArchiveError. Returning normally is recorded as a failure, and the
    // loop goes on to the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CArchive in = CArchive::ForLoading(c.bytes);
        try {
            in.ReadString();
            ADD_FAILURE() << "no error";
        } catch (const CArchiveError& error) {
            const std::string message = error.what();
            // rfind starting at position 0 can only match at the very beginning, so this checks
            // that the message starts with the fixed prefix.
            EXPECT_EQ(message.rfind("Read error at byte ", 0), 0u) << message;
            // The reason text separates a refused length, "out of range", from data that ends too
            // early, "ends".
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

// ---- Round trip -------------------------------------------------------------

/// Ids of the blocks of the rich design.
struct RichIds {
    // All ids start at zero. After MakeRichDesign returns, deleted holds the id of a block that no
    // longer exists.
    int display = 0, rotary = 0, button = 0, start = 0, menu = 0, timeScreen = 0, alarmScreen = 0, code = 0,
        function = 0, deleted = 0;
};

/// A design that uses every saved field: every block type, links of every
/// kind (menu items and a link to a deleted block included), edited
/// parameters, lines, options, code, item IDs and non-ASCII strings.
RichIds MakeRichDesign(CProjectSettings& settings, CDesignGraph& graph)
{
    // These strings hold single bytes above 0x7F, so the round trip must keep non-ASCII text byte
    // for byte.
    settings.m_outputFolder = "C:\\Users\\Zo\xEB\\Documents\\Arduino";
    settings.m_projectName = "R\xE9veil \x80 2";
    graph.m_canvasWidth = 2560;
    graph.m_canvasHeight = 1440;
    graph.m_background = 0x00303132;
    // CRLF line ends are part of the text and must come back unchanged.
    graph.m_sketchDeclarations = "#include <Servo.h>\r\nint g_minutes = 0; // caf\xE9\r\n";

    RichIds ids;
    ids.display = graph.AddBlock(BlockType::Display, 40, 900);
    graph.FindBlock(ids.display)->m_params.Entries()[1].value = 1; // 20x4
    graph.FindBlock(ids.display)->m_params.Entries()[5].value = 1; // 0x3F
    ids.rotary = graph.AddBlock(BlockType::Rotary, 300, 900);
    graph.FindBlock(ids.rotary)->m_params.Entries()[8].value = 1; // pull-ups
    ids.button = graph.AddBlock(BlockType::Button, 600, 900);
    graph.FindBlock(ids.button)->m_params.Entries()[1].value = 7;
    graph.FindBlock(ids.button)->m_params.Entries()[3].value = 5; // BACK
    ids.start = graph.AddBlock(BlockType::StartUp, 20, 20);

    // A menu added and deleted moves the menu numbering past 2.
    graph.DeleteBlock(graph.AddBlock(BlockType::Menu, 0, 0));
    ids.menu = graph.AddBlock(BlockType::Menu, 400, 60);
    CGraphicObject& menu = *graph.FindBlock(ids.menu);
    menu.m_params.Entries()[1].text = "Main menu";
    menu.m_params.Entries()[3].text = "R\xE9glages";
    menu.m_params.Entries()[4].value = 0.5; // not "checked": only the maximum is
    menu.m_options[0] = 2;
    // The loop below takes one text per item, so after this call the menu must hold no more items
    // than the three texts given.
    menu.AddMenuItem();
    const char* const texts[] = { "Heure", "Alarme", "Luminosit\xE9" };
    for (size_t i = 0; i < menu.m_items.size(); ++i) {
        CMenuItemEntry& item = menu.m_items[i];
        item.text = texts[i];
        // The item id comes from the menu's MakeChildIdentifier, applied to the text just set.
        item.itemId = menu.MakeChildIdentifier(item.text);
        // As the preview places them.
        item.connector.kind = ConnectorKind::Sel;
        item.connector.posX = 1.0;
        // Item i sits at (i + 1.5) / 4 of the height, which gives 0.375, 0.625 and 0.875.
        item.connector.posY = (double(i) + 1.5) / 4;
        item.connector.label = "SEL";
    }
    menu.SetConnectorPlacement(ConnectorKind::Sel, 1.0, 1.0, 1);

    ids.timeScreen = graph.AddBlock(BlockType::Screen, 800, 40);
    CGraphicObject& timeScreen = *graph.FindBlock(ids.timeScreen);
    // A tab, a quote, a backslash and an empty line must all come through the round trip
    // unchanged.
    timeScreen.m_lines = { "Heure: 12:00", "\xA9 2024", "", "\tend\"\\" };
    timeScreen.m_params.Entries()[3].value = 1;
    ids.alarmScreen = graph.AddBlock(BlockType::Screen, 800, 200);
    ids.code = graph.AddBlock(BlockType::Code, 1100, 40);
    graph.FindBlock(ids.code)->m_params.Entries()[3].text = "read clock";
    graph.FindBlock(ids.code)->m_code = "void tick()\r\n{\r\n    now = rtc.now();\r\n}\r\n";
    ids.function = graph.AddBlock(BlockType::EmptyFunction, 1100, 300);
    ids.deleted = graph.AddBlock(BlockType::Screen, 800, 400);
    // A refused type still uses up an id, so the saved next id is above
    // every block id.
    graph.AddBlock(2, 0, 0);

    graph.SetLink(ids.start, ids.menu, ConnectorKind::Flow);
    graph.SetLink(ids.menu, ids.timeScreen, ConnectorKind::FirstItemKey);
    graph.SetLink(ids.menu, ids.alarmScreen, ConnectorKind::FirstItemKey + 1);
    // This link and the Prev link below are set while the block still exists. Deleting it
    // afterwards leaves two links whose target id names no block.
    graph.SetLink(ids.menu, ids.deleted, ConnectorKind::FirstItemKey + 2);
    graph.SetLink(ids.menu, ids.code, ConnectorKind::Back);
    graph.SetLink(ids.timeScreen, ids.code, ConnectorKind::Next);
    // A screen linked to itself is stored and restored like any other link.
    graph.SetLink(ids.timeScreen, ids.timeScreen, ConnectorKind::Sel);
    graph.SetLink(ids.alarmScreen, ids.deleted, ConnectorKind::Prev);
    graph.SetLink(ids.alarmScreen, ids.menu, ConnectorKind::Back);
    graph.SetLink(ids.code, ids.function, ConnectorKind::Flow);
    graph.SetLink(ids.function, ids.menu, ConnectorKind::Flow);
    graph.DeleteBlock(ids.deleted);
    graph.RefreshBlocks();
    return ids;
}

void ExpectSameConnector(const CConnector& actual, const CConnector& expected)
{
    EXPECT_EQ(actual.label, expected.label);
    // Connector positions are compared bit for bit, like every double in this file.
    EXPECT_EQ(Bits(actual.posX), Bits(expected.posX));
    EXPECT_EQ(Bits(actual.posY), Bits(expected.posY));
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.target, expected.target);
    EXPECT_EQ(actual.hidden, expected.hidden);
}

/// Compares every field the project file holds.
void ExpectSameSavedFields(const CProjectSettings& actualSettings, const CDesignGraph& actual,
    const CProjectSettings& expectedSettings, const CDesignGraph& expected)
{
    EXPECT_EQ(actualSettings.m_outputFolder, expectedSettings.m_outputFolder);
    EXPECT_EQ(actualSettings.m_projectName, expectedSettings.m_projectName);
    EXPECT_EQ(actual.m_reserved, expected.m_reserved);
    EXPECT_EQ(actual.m_layerName, expected.m_layerName);
    EXPECT_EQ(actual.m_canvasWidth, expected.m_canvasWidth);
    EXPECT_EQ(actual.m_canvasHeight, expected.m_canvasHeight);
    EXPECT_EQ(actual.m_background, expected.m_background);
    EXPECT_EQ(actual.m_nextId, expected.m_nextId);
    EXPECT_EQ(actual.m_nextMenuNumber, expected.m_nextMenuNumber);
    EXPECT_EQ(actual.m_nextScreenNumber, expected.m_nextScreenNumber);
    EXPECT_EQ(actual.m_sketchDeclarations, expected.m_sketchDeclarations);
    // ASSERT stops here if the counts differ, because the loop below indexes both lists by
    // position; this also means blocks must load in the order they were stored.
    ASSERT_EQ(actual.BlockCount(), expected.BlockCount());
    for (int i = 0; i < expected.BlockCount(); ++i) {
        const CGraphicObject& a = *actual.Blocks()[size_t(i)];
        const CGraphicObject& e = *expected.Blocks()[size_t(i)];
        SCOPED_TRACE("block " + std::to_string(i) + " (" + e.m_name + ")");
        EXPECT_EQ(a.m_type, e.m_type);
        EXPECT_EQ(a.m_id, e.m_id);
        EXPECT_EQ(a.m_textId, e.m_textId);
        EXPECT_EQ(a.m_functionName, e.m_functionName);
        EXPECT_EQ(a.m_name, e.m_name);
        EXPECT_EQ(Bits(a.m_x), Bits(e.m_x));
        EXPECT_EQ(Bits(a.m_y), Bits(e.m_y));
        EXPECT_EQ(Bits(a.m_width), Bits(e.m_width));
        EXPECT_EQ(Bits(a.m_height), Bits(e.m_height));
        EXPECT_EQ(a.m_lines, e.m_lines);
        EXPECT_EQ(a.m_options, e.m_options);
        EXPECT_EQ(a.m_code, e.m_code);
        ASSERT_EQ(a.m_connectors.size(), e.m_connectors.size());
        for (size_t c = 0; c < e.m_connectors.size(); ++c) {
            SCOPED_TRACE("connector " + std::to_string(c));
            ExpectSameConnector(a.m_connectors[c], e.m_connectors[c]);
        }
        // Rows added after the classic ones are no part of the block record;
        // what they show is (m_idleReturnSeconds).
        ASSERT_EQ(a.StoredParamCount(), e.StoredParamCount());
        EXPECT_EQ(a.m_idleReturnSeconds, e.m_idleReturnSeconds);
        // Only rows below StoredParamCount are compared, because those are the rows the block
        // record holds.
        for (int p = 0; p < e.StoredParamCount(); ++p) {
            SCOPED_TRACE("parameter " + std::to_string(p));
            const CParamEntry& ap = a.m_params.Entries()[size_t(p)];
            const CParamEntry& ep = e.m_params.Entries()[size_t(p)];
            EXPECT_EQ(ap.text, ep.text);
            EXPECT_EQ(Bits(ap.value), Bits(ep.value));
            EXPECT_EQ(Bits(ap.minimum), Bits(ep.minimum));
            EXPECT_EQ(Bits(ap.maximum), Bits(ep.maximum));
            EXPECT_EQ(Bits(ap.extra), Bits(ep.extra));
            EXPECT_EQ(ap.kind, ep.kind);
        }
        ASSERT_EQ(a.m_items.size(), e.m_items.size());
        for (size_t m = 0; m < e.m_items.size(); ++m) {
            SCOPED_TRACE("item " + std::to_string(m));
            EXPECT_EQ(a.m_items[m].text, e.m_items[m].text);
            EXPECT_EQ(a.m_items[m].itemId, e.m_items[m].itemId);
            ExpectSameConnector(a.m_items[m].connector, e.m_items[m].connector);
        }
    }
}

// Each test runs once per LoadFidelity, against a file that SetUp has already saved from the rich
// design.
class ProjectRoundTrip : public testing::TestWithParam<LoadFidelity> {
protected:
    void SetUp() override
    {
        ids = MakeRichDesign(settings, graph);
        ASSERT_TRUE(dir.isValid());
        // The file name itself contains a non-ASCII character, so both save and load go through a
        // non-ASCII path.
        path = dir.filePath(QStringLiteral("r\u00E9veil.mlproj"));
        // An empty message means the save succeeded.
        ASSERT_EQ(SaveProjectFile(path, settings, graph), QString());
    }

    ProjectLoadResult Load(CProjectSettings& intoSettings, CDesignGraph& into)
    {
        return LoadProjectFile(path, intoSettings, into, GetParam());
    }

    CProjectSettings settings;
    CDesignGraph graph;
    RichIds ids;
    QTemporaryDir dir;
    QString path;
};

TEST_P(ProjectRoundTrip, RestoresEverySavedField)
{
    CProjectSettings loadedSettings;
    CDesignGraph loaded;
    const ProjectLoadResult result = Load(loadedSettings, loaded);
    ASSERT_TRUE(result.Ok()) << result.message;
    EXPECT_EQ(result.message, "");
    ExpectSameSavedFields(loadedSettings, loaded, settings, graph);
    // Storing the loaded design must give the same bytes as storing the original, which also
    // catches anything the field comparison leaves out.
    EXPECT_EQ(StoreProject(loadedSettings, loaded), StoreProject(settings, graph));

    // The link into the deleted block is kept as it was.
    EXPECT_EQ(loaded.FindBlock(ids.menu)->m_items[2].connector.target, ids.deleted);
    EXPECT_EQ(loaded.FindBlock(ids.alarmScreen)->GetLinkTarget(ConnectorKind::Prev), ids.deleted);
    // FindBlock returns null for the deleted id, while the links that name it stay.
    EXPECT_EQ(loaded.FindBlock(ids.deleted), nullptr);
}

TEST_P(ProjectRoundTrip, NewBlocksContinueTheSavedCounters)
{
    // The graph loaded into had handed out more ids and menu numbers than
    // the file: the file's counters must win.
    CProjectSettings intoSettings;
    CDesignGraph into;
    for (int i = 0; i < 30; ++i)
        into.AddBlock(BlockType::Menu, 0, 0);
    ASSERT_TRUE(Load(intoSettings, into).Ok());

    const int id = into.AddBlock(BlockType::Menu, 10, 10);
    // The new id is one above the file's saved m_nextId, whatever the graph held before, and the
    // menu and screen numbers below likewise continue from the file.
    EXPECT_EQ(id, graph.m_nextId + 1);
    EXPECT_EQ(into.FindBlock(id)->m_textId, "ID_MENU" + std::to_string(graph.m_nextMenuNumber));
    const int screen = into.AddBlock(BlockType::Screen, 10, 10);
    EXPECT_EQ(into.FindBlock(screen)->m_textId, "ID_SCREEN" + std::to_string(graph.m_nextScreenNumber));
}

TEST_P(ProjectRoundTrip, CopiedIdsReferToTheLoadedBlocks)
{
    // The document keeps what Copy took across an open, by id.
    CProjectSettings intoSettings;
    CDesignGraph into;
    // Filling into with blocks of another type puts ids in use before the load, and the copied id
    // is taken before loading too.
    for (int i = 0; i < ids.menu; ++i)
        into.AddBlock(BlockType::StartUp, 0, 0);
    const std::vector<int32_t> copied = { ids.menu };
    ASSERT_TRUE(Load(intoSettings, into).Ok());

    // Loading leaves nothing selected, so the paste below depends only on the copied id.
    EXPECT_FALSE(into.HasSelection());
    const int before = into.BlockCount();
    into.Paste(copied);
    ASSERT_EQ(into.BlockCount(), before + 1);
    // The id now names the loaded menu, so the paste copies its items.
    const CGraphicObject& pasted = *into.Blocks().back();
    EXPECT_EQ(pasted.m_type, BlockType::Menu);
    ASSERT_EQ(pasted.m_items.size(), 3u);
    // The third item's text shows the copy was made from the loaded menu and not from a block that
    // existed before the load.
    EXPECT_EQ(pasted.m_items[2].text, "Luminosit\xE9");
}

INSTANTIATE_TEST_SUITE_P(Fidelities, ProjectRoundTrip,
    testing::Values(LoadFidelity::AsDesigner, LoadFidelity::AsStored),
    [](const testing::TestParamInfo<LoadFidelity>& info) {
        // Gives the two instantiations readable names in test output.
        return info.param == LoadFidelity::AsDesigner ? "AsDesigner" : "AsStored";
    });

// ---- What follows the trailer ---------------------------------------------

TEST(SketchDeclarations, FollowTheTrailerOnlyWhenThereAreAny)
{
    CDesignGraph graph;
    graph.AddBlock(BlockType::Code, 0, 0);
    const std::string without = StoreProject({}, graph);
    // With no declarations the file ends exactly at its trailer, whose last four bytes are checked
    // here.
    ASSERT_EQ(without.substr(without.size() - 4), Bytes({ 0xFF, 0, 0, 0 })) << "the file ends at its trailer";

    graph.m_sketchDeclarations = "int g;";
    const std::string with = StoreProject({}, graph);
    // Declarations are appended as the tag DECL, a one-byte length (6 for "int g;") and then the
    // text.
    EXPECT_EQ(with, without + "DECL" + Bytes({ 6 }) + "int g;");

    // A reader that stops at the trailer, as earlier versions do, reads the
    // same design from both.
    CProjectSettings settings;
    CDesignGraph loaded;
    ASSERT_TRUE(LoadProject(with, settings, loaded).Ok());
    EXPECT_EQ(loaded.m_sketchDeclarations, "int g;");
    // Storing the loaded design again writes the tagged tail back byte for byte.
    EXPECT_EQ(StoreProject(settings, loaded), with);
    ASSERT_TRUE(LoadProject(without, settings, loaded).Ok());
    EXPECT_EQ(loaded.m_sketchDeclarations, "") << "loading replaces what the graph held";
}

TEST(SketchDeclarations, BytesAfterTheTrailerThatAreNoneAreLeftAlone)
{
    CDesignGraph graph;
    const std::string file = StoreProject({}, graph);
    struct Case {
        const char* name;
        std::string tail;
        bool loads;
        std::string declarations;
    };
    // Unknown tags, padding and too-short tails are skipped and the file still loads, and
    // declarations read before an unknown tag are kept. Only a DECL whose length of 9 exceeds the
    // three bytes that follow makes the load fail, and it leaves the declarations empty.
    const Case cases[] = {
        { "a tag a later version may write", "NEXT" + Bytes({ 2 }) + "ab", true, "" },
        { "padding some tool appended", Bytes({ 0x1A, 0x1A, 0x1A, 0x1A, 0x1A }), true, "" },
        { "fewer bytes than a tag", Bytes({ 0, 0 }), true, "" },
        { "declarations before an unknown tag", "DECL" + Bytes({ 2 }) + "ok" + "NEXT", true, "ok" },
        { "declarations cut short", "DECL" + Bytes({ 9 }) + "cut", false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectSettings settings;
        CDesignGraph loaded;
        // Each case loads the same stored design with a different tail added after its trailer.
        const ProjectLoadResult result = LoadProject(file + c.tail, settings, loaded);
        EXPECT_EQ(result.Ok(), c.loads) << result.message;
        EXPECT_EQ(loaded.m_sketchDeclarations, c.declarations);
    }
}

TEST(ProjectSave, ReplacesTheOldFileWithoutLeavingTemporaries)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("clock.mlproj"));
    CProjectSettings settings;
    CDesignGraph graph;
    MakeRichDesign(settings, graph);
    ASSERT_EQ(SaveProjectFile(path, settings, graph), QString());

    CProjectSettings emptySettings;
    CDesignGraph empty;
    // Saving the empty design over the rich design's file must leave only the new content.
    ASSERT_EQ(SaveProjectFile(path, emptySettings, empty), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), StoreProject(emptySettings, empty));
    // Listing hidden files as well shows that no temporary file remains beside the project once it
    // has been replaced.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("clock.mlproj") });
}

// ---- What loading derives -----------------------------------------------------

TEST(ProjectLoad, DesignerFidelityDerivesIdentifiersAndMarksAsStoredKeepsTheFile)
{
    // Identifiers the file holds that disagree with the parameters they come
    // from: the designer re-derives them, a tool that copies files must not.
    CProjectSettings settings;
    CDesignGraph graph;
    const int first = graph.AddBlock(BlockType::Screen, 0, 0);
    const int second = graph.AddBlock(BlockType::Screen, 0, 100);
    graph.AddBlock(BlockType::StartUp, 0, 200);
    // The first screen's identifier, CLOCK, disagrees with row 1, which holds ID_SCREEN2.
    graph.FindBlock(first)->m_textId = "CLOCK";
    graph.FindBlock(first)->m_params.Entries()[1].text = "ID_SCREEN2";
    const std::string bytes = StoreProject(settings, graph);

    struct Case {
        LoadFidelity fidelity;
        const char* textId;
        int32_t mark;
    };
    // Under AsDesigner the identifier is rebuilt from row 1 and both screens get error mark 1.
    // Under AsStored the file's CLOCK stays and no marks are set.
    const Case cases[] = {
        { LoadFidelity::AsDesigner, "ID_SCREEN2", 1 },
        { LoadFidelity::AsStored, "CLOCK", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textId);
        CProjectSettings loadedSettings;
        CDesignGraph loaded;
        ASSERT_TRUE(LoadProject(bytes, loadedSettings, loaded, c.fidelity).Ok());
        EXPECT_EQ(loaded.FindBlock(first)->m_textId, c.textId);
        EXPECT_EQ(loaded.FindBlock(first)->m_errorMark, c.mark);
        EXPECT_EQ(loaded.FindBlock(second)->m_errorMark, c.mark);
    }
}

TEST(ProjectLoad, ScreenSeesTheDisplayVariantOnlyWhenTheDisplayCameFirst)
{
    // Loading refreshes the design as each block is added, before its record
    // is read; a 20x4 display read after the screen is not seen until the
    // next refresh.
    struct Case {
        const char* name;
        bool displayFirst;
        int32_t screenDisplayType;
    };
    const Case cases[] = {
        { "display stored before the screen", true, 1 },
        { "display stored after the screen", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectSettings settings;
        CDesignGraph graph;
        int display = 0;
        int screen = 0;
        if (c.displayFirst) {
            display = graph.AddBlock(BlockType::Display, 0, 0);
            screen = graph.AddBlock(BlockType::Screen, 0, 300);
        } else {
            screen = graph.AddBlock(BlockType::Screen, 0, 300);
            display = graph.AddBlock(BlockType::Display, 0, 0);
        }
        // Row 1 set to 1 selects the 20x4 variant, as MakeRichDesign's note on the same row says.
        graph.FindBlock(display)->m_params.Entries()[1].value = 1;
        graph.RefreshBlocks();
        // In memory the refresh has already passed the variant to the screen, whichever block came
        // first.
        ASSERT_EQ(graph.FindBlock(screen)->m_displayType, 1);

        CProjectSettings loadedSettings;
        CDesignGraph loaded;
        ASSERT_TRUE(LoadProject(StoreProject(settings, graph), loadedSettings, loaded).Ok());
        // The order in the file decides: a display stored first is seen when the screen is added,
        // and one stored after it is not.
        EXPECT_EQ(loaded.FindBlock(screen)->m_displayType, c.screenDisplayType);
        loaded.RefreshBlocks();
        // One refresh after loading brings both orders to the same result.
        EXPECT_EQ(loaded.FindBlock(screen)->m_displayType, 1);
    }
}

} // namespace
