/*
 * Checks that loading a foreign, truncated or damaged project file fails with a set status and a
 * message naming a byte position, while the design already open stays exactly as it was, counters
 * and selection included. The little-endian helpers and length-prefixed strings let RawFile lay a
 * file out field by field and damage one field at a time, against a valid default that must load
 * and store back unchanged. The fixture stores its design's bytes before each test, and
 * ExpectUntouched compares against them, then checks the id counters by adding a block. The save
 * tests check that a save failing part way, or into a missing or read-only folder, reports an
 * error and leaves the old file and no other file behind.
 */
#include "../support/fixturefile.h"
#include "model/archive.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/projectfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// Little endian, low byte first: -7 has bits 0xFFFFFFF9 and becomes F9 FF FF FF. Going through
// uint32_t keeps the shifts defined for negative values.
std::string I32(int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    return Bytes({ int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF), int(bits >> 24) });
}

std::string F64(double value)
{
    // bit_cast keeps the exact bits, so -0.0 and NaN reach the file as given, eight bytes low
    // first.
    const auto bits = std::bit_cast<uint64_t>(value);
    std::string bytes;
    for (int i = 0; i < 8; ++i)
        bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bytes;
}

/// A string shorter than 255 bytes: one length byte, then the bytes.
std::string Str(const std::string& text)
{
    // The size, cast to char, is the length byte: "START" becomes the byte 5 followed by the five
    // letters.
    return static_cast<char>(text.size()) + text;
}

/// A real multi-block project file, as the designer saves it.
std::string ClockProjectBytes()
{
    CProjectSettings settings;
    CDesignGraph graph;
    // EXPECT rather than ASSERT, since an ASSERT cannot return from a function that returns a
    // value.
    const std::string error = DesignFromJson(ReadFixture("clock.json"), settings, graph);
    EXPECT_EQ(error, "");
    return StoreProject(settings, graph);
}

/// The byte position a read error names, or -1.
long long ErrorPosition(const std::string& message)
{
    const std::string prefix = "Read error at byte ";
    // rfind at position 0 tests for the prefix; stoll reads the digits after it and stops at the
    // first non-digit, so "Read error at byte 17: ..." gives 17.
    if (message.rfind(prefix, 0) != 0)
        return -1;
    return std::stoll(message.substr(prefix.size()));
}

/// Holds the design a user has open; every failed load must leave it exactly
/// as it was, counters, selection and copy buffer included.
class BadInput : public testing::Test {
protected:
    // Builds an open design unlike any file below: four blocks with ids 1 to 4, one of them a
    // menu, a link, and two blocks selected. before holds its stored bytes.
    void SetUp() override
    {
        settings.m_outputFolder = "D:\\old";
        settings.m_projectName = "Old project";
        graph.m_canvasWidth = 1280;
        graph.m_canvasHeight = 720;
        graph.AddBlock(BlockType::StartUp, 10, 10);
        const int menu = graph.AddBlock(BlockType::Menu, 200, 10);
        graph.AddBlock(BlockType::Screen, 400, 10);
        graph.AddBlock(2, 0, 0);
        graph.SetLink(1, menu, ConnectorKind::Flow);
        graph.SelectOnly(menu);
        graph.ToggleSelection(1);
        before = StoreProject(settings, graph);
        selectionBefore = graph.Selection();
    }

    // Adds a block, so it must be the last check in a test.
    void ExpectUntouched()
    {
        EXPECT_EQ(StoreProject(settings, graph), before);
        EXPECT_EQ(graph.Selection(), selectionBefore);
        // The counters carry on from the old design, not from the file.
        EXPECT_EQ(graph.AddBlock(BlockType::Menu, 0, 0), 5);
        EXPECT_EQ(graph.Blocks().back()->m_textId, "ID_MENU2");
    }

    CProjectSettings settings;
    CDesignGraph graph;
    std::string before;
    std::vector<int32_t> selectionBefore;
};

// The first four bytes are the magic, so each case, from an empty file up to another format, must
// fail as not a project with this fixed message before anything else is read.
TEST_F(BadInput, WrongMagicIsNotAProject)
{
    std::string swapped = ClockProjectBytes();
    // Moves the first and last bytes of the magic, keeping its bytes but not their order.
    std::swap(swapped[0], swapped[3]);
    std::string zeroed = ClockProjectBytes();
    zeroed[0] = '\0';
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        { "byte-swapped magic", swapped },
        { "first byte zeroed", zeroed },
        { "a JSON design", ReadFixture("minimal.json") },
        { "a PNG picture", Bytes({ 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' }) },
        { "empty", "" },
        { "shorter than the magic", Bytes({ 0x72, 0x6A, 0x0F }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectLoadResult result = LoadProject(c.bytes, settings, graph);
        EXPECT_EQ(result.status, ProjectLoadStatus::NotAProject);
        EXPECT_EQ(result.message, "Error opening file\nThis isn't Menuloom Project file");
        EXPECT_EQ(StoreProject(settings, graph), before);
    }
    ExpectUntouched();
}

// Tries every prefix of a real file. Under 4 bytes there is no whole magic, so the prefix is not a
// project; from 4 bytes on it is a read error whose position lies between 4 and the prefix length.
TEST_F(BadInput, EveryTruncationIsAReadError)
{
    const std::string bytes = ClockProjectBytes();
    // Over 1000 bytes means the prefixes end inside many kinds of field.
    ASSERT_GT(bytes.size(), 1000u);
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE("first " + std::to_string(length) + " bytes");
        const ProjectLoadResult result = LoadProject(bytes.substr(0, length), settings, graph);
        if (length < 4) {
            EXPECT_EQ(result.status, ProjectLoadStatus::NotAProject);
        } else {
            EXPECT_EQ(result.status, ProjectLoadStatus::ReadError);
            const long long position = ErrorPosition(result.message);
            EXPECT_GE(position, 4) << result.message;
            EXPECT_LE(position, static_cast<long long>(length)) << result.message;
        }
        // ASSERT stops at the first prefix that changed the design, rather than failing once for
        // each of the remaining prefixes.
        ASSERT_EQ(StoreProject(settings, graph), before);
    }
    ExpectUntouched();
    // The whole file is fine: the loop above failed for the truncation alone.
    EXPECT_TRUE(LoadProject(bytes, settings, graph).Ok());
}

/// A hand-made file, written field by field as the format lays it out, with
/// one block that has a connector, a parameter and an item. Counts, strings
/// and types can be damaged one at a time; a damaged count is followed by
/// the one record all the same, as the reader must stop at the count.
struct RawFile {
    int32_t canvasWidth = 1920;
    int32_t canvasHeight = 1080;
    int32_t nextId = 9;
    int32_t blockCount = 1;
    // The type is written before the block record and again inside it; the two must agree, as the
    // type mismatch case checks.
    int32_t outerType = BlockType::StartUp;
    int32_t innerType = BlockType::StartUp;
    /// The text ID as it stands on file, length prefix included.
    std::string textId = Str("START");
    double x = 0.1;
    double width = 0.05;
    int32_t connectorCount = 1;
    double connectorX = 0.5;
    int32_t paramCount = 1;
    int32_t itemCount = 1;
    double itemY = 0.25;

    std::string Encode() const
    {
        // Header in order: magic, output folder, project name, an int, a layer name, canvas width
        // and height, background colour, next id, then the block count.
        std::string b = I32(kProjectMagic) + Str("out") + Str("proj");
        b += I32(0) + Str("LAYER_0") + I32(canvasWidth) + I32(canvasHeight) + I32(0x00112233) + I32(nextId);
        b += I32(blockCount) + I32(outerType);
        // Block record.
        b += I32(innerType) + I32(1) + textId + Str("tick") + Str("StartUp");
        // The fourth double is the height, a negative zero whose sign must survive a load and a
        // store.
        b += F64(x) + F64(0.2) + F64(width) + F64(-0.0);
        b += Str("L1") + Str("L2") + Str("") + Str("L4") + I32(2) + I32(0) + I32(0) + I32(-7) + Str("c();");
        // A connector: label, x, y, then three ints that the undamaged test reads back as kind
        // Flow, target 6 and hidden 1.
        b += I32(connectorCount) + Str("go") + F64(connectorX) + F64(1.0) + I32(100) + I32(6) + I32(1);
        b += I32(paramCount) + Str("Note") + F64(1.5) + F64(-1) + F64(3) + F64(20) + I32(10) + I32(0);
        // An item: text, id, connector label, x, y, then ints read back as kind Sel and target 8,
        // and a last 0.
        b += I32(itemCount) + Str("Item") + Str("ID_IT") + Str("SEL") + F64(1.0) + F64(itemY) + I32(2) + I32(8) + I32(0);
        // Graph tail.
        return b + I32(3) + I32(4) + I32(255);
    }
};

// Loads the default file and checks every field, so a damaged case below fails for its one changed
// field and not for the layout.
TEST_F(BadInput, TheHandMadeFileLoadsWhenUndamaged)
{
    // The positive control for the damaged variants below, and a check of
    // the field order against a file not made by the writer.
    const std::string bytes = RawFile {}.Encode();
    ASSERT_TRUE(LoadProject(bytes, settings, graph).Ok());
    EXPECT_EQ(settings.m_outputFolder, "out");
    EXPECT_EQ(settings.m_projectName, "proj");
    EXPECT_EQ(graph.m_background, 0x00112233u);
    EXPECT_EQ(graph.m_nextId, 9);
    EXPECT_EQ(graph.m_nextMenuNumber, 3);
    EXPECT_EQ(graph.m_nextScreenNumber, 4);
    ASSERT_EQ(graph.BlockCount(), 1);
    const CGraphicObject& b = *graph.Blocks()[0];
    EXPECT_EQ(b.m_id, 1);
    EXPECT_EQ(b.m_textId, "START");
    EXPECT_EQ(b.m_functionName, "tick");
    EXPECT_EQ(b.m_name, "StartUp");
    EXPECT_EQ(b.m_x, 0.1);
    EXPECT_EQ(b.m_y, 0.2);
    EXPECT_EQ(b.m_width, 0.05);
    // signbit because -0.0 compares equal to 0.0 and would pass EXPECT_EQ either way.
    EXPECT_TRUE(std::signbit(b.m_height));
    EXPECT_EQ(b.m_lines, (std::array<std::string, 4> { "L1", "L2", "", "L4" }));
    EXPECT_EQ(b.m_options, (std::array<int32_t, 4> { 2, 0, 0, -7 }));
    EXPECT_EQ(b.m_code, "c();");
    ASSERT_EQ(b.m_connectors.size(), 1u);
    const CConnector& c = b.m_connectors[0];
    EXPECT_EQ(c.label, "go");
    EXPECT_EQ(c.posX, 0.5);
    EXPECT_EQ(c.posY, 1.0);
    EXPECT_EQ(c.kind, ConnectorKind::Flow);
    EXPECT_EQ(c.target, 6);
    EXPECT_EQ(c.hidden, 1);
    ASSERT_EQ(b.m_params.GetCount(), 1);
    const CParamEntry& p = b.m_params.Entries()[0];
    EXPECT_EQ(p.text, "Note");
    EXPECT_EQ(p.value, 1.5);
    EXPECT_EQ(p.minimum, -1.0);
    EXPECT_EQ(p.maximum, 3.0);
    EXPECT_EQ(p.extra, 20.0);
    EXPECT_EQ(p.kind, ParamKind::Note);
    ASSERT_EQ(b.m_items.size(), 1u);
    EXPECT_EQ(b.m_items[0].text, "Item");
    EXPECT_EQ(b.m_items[0].itemId, "ID_IT");
    EXPECT_EQ(b.m_items[0].connector.label, "SEL");
    EXPECT_EQ(b.m_items[0].connector.posY, 0.25);
    EXPECT_EQ(b.m_items[0].connector.kind, ConnectorKind::Sel);
    EXPECT_EQ(b.m_items[0].connector.target, 8);
    // And the writer lays the same fields out the same way.
    EXPECT_EQ(StoreProject(settings, graph), bytes);
}

// Each case changes one field of the valid file. The load must be a read error whose message
// contains the reason and names a position within the file, and the open design must stay as it
// was. The limits seen here: canvas sides 1 to 8192, at most 10000 blocks, at most 255 connectors,
// parameters or items per block, a next id below 0x7FFFFFFF, and finite positions the canvas can
// hold.
TEST_F(BadInput, DamagedFilesAreReadErrors)
{
    // INT32_MAX far exceeds both the one record that follows and any limit, so only the counted
    // thing needs to appear in the message.
    constexpr int32_t kHuge = 0x7FFFFFFF;
    struct Case {
        const char* name;
        RawFile file;
        const char* reason;
    };
    const Case cases[] = {
        { "block type 0", { .outerType = 0, .innerType = 0 }, "unknown block type 0" },
        { "block type 2", { .outerType = 2, .innerType = 2 }, "unknown block type 2" },
        { "block type 10", { .outerType = 10, .innerType = 10 }, "unknown block type 10" },
        { "negative block type", { .outerType = -1, .innerType = -1 }, "unknown block type -1" },
        { "type mismatch", { .outerType = BlockType::StartUp, .innerType = BlockType::Menu }, "type" },
        { "negative block count", { .blockCount = -1 }, "negative number of blocks" },
        { "huge block count", { .blockCount = kHuge }, "blocks" },
        { "negative connector count", { .connectorCount = -1 }, "negative number of connectors" },
        { "huge connector count", { .connectorCount = kHuge }, "connectors" },
        { "negative parameter count", { .paramCount = -1 }, "negative number of parameter" },
        { "huge parameter count", { .paramCount = kHuge }, "parameter" },
        { "negative item count", { .itemCount = -1 }, "negative number of menu items" },
        { "huge item count", { .itemCount = kHuge }, "items" },
        { "string beyond the file", { .textId = Bytes({ 0xFF, 0xFD, 0xFF }) }, "string" },
        { "wide string beyond the file",
            { .textId = Bytes({ 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F }) }, "string" },
        { "string length above 0x7FFFFFFF", { .textId = Bytes({ 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80 }) },
            "string" },
        { "canvas width 0", { .canvasWidth = 0 }, "canvas" },
        { "negative canvas height", { .canvasHeight = -1080 }, "canvas" },
        // What no design can mean, and what would make drawing overflow or
        // run without end.
        { "canvas wider than the largest", { .canvasWidth = 8193 }, "larger than the allowed 8192 x 8192" },
        { "canvas of 200,000 x 200,000", { .canvasWidth = 200000, .canvasHeight = 200000 }, "canvas" },
        { "next id at the top of its range", { .nextId = 0x7FFFFFFF }, "next block id" },
        { "more blocks than allowed", { .blockCount = 10001 }, "more than the allowed 10000" },
        { "more connectors than allowed", { .connectorCount = 256 }, "connectors are more than the allowed 255" },
        { "more parameters than allowed", { .paramCount = 256 }, "parameter entries are more than" },
        { "more menu items than allowed", { .itemCount = 256 }, "menu items are more than the allowed 255" },
        { "NaN position", { .x = std::nan("") }, "outside what the canvas can hold" },
        { "infinite width", { .width = HUGE_VAL }, "outside what the canvas can hold" },
        { "position far off the canvas", { .x = 1e6 }, "outside what the canvas can hold" },
        { "width beyond the largest canvas", { .width = 4.3 }, "outside what the canvas can hold" },
        { "connector far from its block", { .connectorX = 1e9 }, "outside what the canvas can hold" },
        { "NaN item connector", { .itemY = -std::nan("") }, "outside what the canvas can hold" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.file.Encode();
        const ProjectLoadResult result = LoadProject(bytes, settings, graph);
        EXPECT_EQ(result.status, ProjectLoadStatus::ReadError);
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
        const long long position = ErrorPosition(result.message);
        EXPECT_GE(position, 4) << result.message;
        EXPECT_LE(position, static_cast<long long>(bytes.size())) << result.message;
        // ASSERT stops at the first case that changed the open design, since every later case
        // would fail for that change too.
        ASSERT_EQ(StoreProject(settings, graph), before);
    }
    ExpectUntouched();
}

// Values at or near each limit must load and store back to exactly the same bytes: a largest
// canvas, a next id of 1 << 30 or 0, a block reaching past the canvas, and a connector outside its
// block.
TEST_F(BadInput, ValuesAtTheLimitsStillLoad)
{
    struct Case {
        const char* name;
        RawFile file;
    };
    const Case cases[] = {
        { "largest canvas", { .canvasWidth = 8192, .canvasHeight = 8192 } },
        { "highest next id", { .nextId = 1 << 30 } },
        { "next id 0", { .nextId = 0 } },
        { "block reaching past the canvas", { .x = -4.0, .width = 4.2 } },
        { "connector just outside its block", { .connectorX = 2.0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectLoadResult result = LoadProject(c.file.Encode(), settings, graph);
        EXPECT_TRUE(result.Ok()) << result.message;
        EXPECT_EQ(StoreProject(settings, graph), c.file.Encode());
    }
}

// 17 menus of 255 items make 4335 items, over the design-wide 4096, while each menu keeps to its
// 255; 16 menus would make 4080 and stay under.
TEST_F(BadInput, TooManyMenuItemsInTheDesignIsAReadError)
{
    // 17 menus of 255 items each: every menu is allowed, the design is not.
    CDesignGraph big;
    for (int menu = 0; menu < 17; ++menu) {
        big.AddBlock(BlockType::Menu, 10 * menu, 10);
        CGraphicObject& block = *big.Blocks().back();
        while (block.m_items.size() < 255)
            block.AddMenuItem();
    }
    const ProjectLoadResult result = LoadProject(StoreProject(CProjectSettings {}, big), settings, graph);
    EXPECT_EQ(result.status, ProjectLoadStatus::ReadError);
    EXPECT_NE(result.message.find("more than the allowed 4096 items"), std::string::npos) << result.message;
    ExpectUntouched();
}

TEST_F(BadInput, MissingFileCannotBeOpened)
{
    // A fresh temporary folder, so the named file surely does not exist.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ProjectLoadResult result = LoadProjectFile(dir.filePath(QStringLiteral("none.mlproj")), settings, graph);
    EXPECT_EQ(result.status, ProjectLoadStatus::CannotOpen);
    EXPECT_NE(result.message, "");
    ExpectUntouched();
}

// Saving into a subfolder that does not exist must return a non-empty error and create no file.
TEST(ProjectSaveFailure, FolderThatDoesNotExistIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("missing/clock.mlproj"));
    CProjectSettings settings;
    CDesignGraph graph;
    graph.AddBlock(BlockType::StartUp, 0, 0);
    EXPECT_NE(SaveProjectFile(path, settings, graph), QString());
    EXPECT_FALSE(QFile::exists(path));
}

#if defined(Q_OS_UNIX)
/// Lets the process write no file beyond a size, so a save fails in the
/// middle of writing, which even root cannot get around.
class FileSizeLimit {
public:
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process. The old limit and handler are kept for the destructor.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler, so no write is left with a low limit and the
        // default signal action.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

// The first save succeeds; fifty more menus make the second file grow past the old size plus 100
// bytes, so the limit cuts the second save off part way. Afterwards the file must hold the old
// bytes, and no other file, hidden ones included, may remain.
TEST(ProjectSaveFailure, WriteFailingPartWayKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("clock.mlproj"));
    CProjectSettings settings;
    CDesignGraph graph;
    graph.AddBlock(BlockType::StartUp, 0, 0);
    ASSERT_EQ(SaveProjectFile(path, settings, graph), QString());
    const std::string old = StoreProject(settings, graph);

    for (int i = 0; i < 50; ++i)
        graph.AddBlock(BlockType::Menu, 10 * i, 0);
    QString error;
    {
        // The inner scope lifts the limit before the old file is read back.
        const FileSizeLimit limit(old.size() + 100);
        error = SaveProjectFile(path, settings, graph);
    }

    EXPECT_NE(error, QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("clock.mlproj") });
}
#endif

// With the folder set to read and execute for its owner only, no file can be created in it, so the
// save must fail and the old file must stay unchanged.
TEST(ProjectSaveFailure, ReadOnlyFolderKeepsTheOldFile)
{
#if !defined(Q_OS_UNIX)
    GTEST_SKIP() << "folder permissions are a POSIX notion";
#else
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("clock.mlproj"));
    CProjectSettings settings;
    CDesignGraph graph;
    graph.AddBlock(BlockType::StartUp, 0, 0);
    ASSERT_EQ(SaveProjectFile(path, settings, graph), QString());
    const std::string old = StoreProject(settings, graph);

    graph.AddBlock(BlockType::Menu, 100, 0);
    QFile folder(dir.path());
    const QFileDevice::Permissions writable = folder.permissions();
    ASSERT_TRUE(folder.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString error = SaveProjectFile(path, settings, graph);
    // Restored before any ASSERT could end the test, so the temporary folder can still be removed.
    folder.setPermissions(writable);

    EXPECT_NE(error, QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("clock.mlproj") });
}

} // namespace
