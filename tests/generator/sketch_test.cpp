/*
 * Tests how the generator turns a design into sketch text, checked against the fixture's test
 * templates. Each test adds blocks to m_design, runs a generator from Generator(), and compares
 * the result with expected text. That result is a returned fragment, a file read back from
 * m_folder, or the warnings and messages collected in m_ui. Code sketches name their callers by
 * object ids, so those tests call GenerateObjectIds before BuildCodeSketch. Whole-sketch and
 * project tests check the marker lines, the checksums and the template placeholders.
 */
#include "generatortest.h"

#include "generator/templatefiles.h"
#include "model/blocktypes.h"
#include "model/connector.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

// The test templates' fragments.

std::string ScreenSketch(const std::string& id, const std::string& modes, const std::string& lines)
{
    // Expected text of the test template's display function: the refresh-mode lines, then ML_Lines
    // with the four line literals already quoted and joined, every line ending in LF.
    return "void " + id + "_Display() {\n" + modes + "\tML_Lines(" + lines + ");\n}\n";
}

// Expected code function under its caller comment; the code is pasted unchanged and must supply
// its own final line end, since the closing brace follows it directly.
std::string CodeSketch(const std::string& calledBy, const std::string& function, const std::string& code)
{
    return "// Called by: " + calledBy + "\nvoid " + function + "() {\n" + code + "}\n";
}

// Each mode string keeps exactly one of the three ML_ calls live and comments out the other two,
// so a test can tell which mode the generator picked.
const char* const kAsNeeded = "\tML_RefreshAsNeeded();\n\t//\tML_RefreshTimer();\n\t//\tML_ExpireTimer();\n";
const char* const kTimer = "\t//\tML_RefreshAsNeeded();\n\tML_RefreshTimer();\n\t//\tML_ExpireTimer();\n";
const char* const kExpire = "\t//\tML_RefreshAsNeeded();\n\t//\tML_RefreshTimer();\n\tML_ExpireTimer();\n";

using SketchTest = GeneratorTest;

TEST_F(SketchTest, TheRefreshModeChosenIsTheOneNotCommentedOut)
{
    // Modes 0, 1 and 2 pick the three calls in turn, and mode 3 gives the same text as mode 2.
    const std::pair<int, const char*> cases[] = { { 0, kAsNeeded }, { 1, kTimer }, { 2, kExpire }, { 3, kExpire } };
    for (const auto& [mode, expected] : cases) {
        SCOPED_TRACE(mode);
        // A screen added with no lines shows "Screen" on its first line and blanks on the other
        // three. Each pass adds a new screen, so its id is read back rather than written out.
        const int screen = AddScreen(m_design, {}, mode);
        const std::string id = BlockOf(m_design, screen).m_textId;
        EXPECT_EQ(Generator().BuildScreenSketch(screen), ScreenSketch(id, expected, "\"Screen\", \"\", \"\", \"\""));
    }
}

TEST_F(SketchTest, ScreenLinesAreTheDisplaysCodesInsideTheirLiterals)
{
    // A quote must not end the literal; ° is the display's 0xDF; a
    // backslash or a tab the display lacks shows as a blank.
    const int screen = AddScreen(m_design,
        { "Temp \"in\"", "C:\\dir",
            "21\xB0"
            "C",
            "tab\there" });
    // 0xDF is 223, which is octal 337 and shows in the literal as \337. The quote becomes \" and
    // the backslash and tab each become one space.
    EXPECT_EQ(Generator().BuildScreenSketch(screen),
        ScreenSketch("ID_SCREEN1", kAsNeeded, R"("Temp \"in\"", "C: dir", "21\337C", "tab here")"));
}

TEST_F(SketchTest, FieldsGetAFunctionOfTheirOwnAndBlankCellsInTheLine)
{
    const int screen = AddScreen(m_design, { "Temp {temp:1}\xB0" "C", "{{{level()}|{name    }" }, 1);
    const int plain = AddScreen(m_design, { "No {{fields}" });
    // Each field's cells turn into blanks in its line: "Temp " plus 8 spaces, then \337C. The
    // Fields function and the ML_SetFields call use CRLF, while the template's own lines keep LF.
    EXPECT_EQ(Generator().BuildScreenSketch(screen),
        "void ID_SCREEN1_Fields()\r\n"
        "{\r\n"
        "\tML_Field(0, 5, 8, 1, temp);\r\n"
        "\tML_Field(1, 1, 9, ML_NO_DECIMALS, level());\r\n"
        "\tML_Field(1, 11, 10, ML_NO_DECIMALS, name);\r\n"
        "}\r\n"
        "\r\n"
        "void ID_SCREEN1_Display() {\n"
            + std::string(kTimer)
            + "\tML_Lines(\"Temp         \\337C\", \"{         |          \", \"\", \"\");\n"
              "\tML_SetFields(ID_SCREEN1_Fields);\r\n"
              "}\n");
    // With no fields, no Fields function or ML_SetFields call is written, and "{{" still collapses
    // to one brace.
    EXPECT_EQ(Generator().BuildScreenSketch(plain), ScreenSketch("ID_SCREEN2", kAsNeeded, R"("No {fields}", "", "", "")"));
}

TEST_F(SketchTest, CharactersTheDisplayLacksAreNamedOncePerScreenOrMenu)
{
    AddDisplay(m_design);
    AddEncoder(m_design);
    // ~, é and the backslash draw a warning, and each is listed once even though ~ and é occur
    // twice.
    AddScreen(m_design, { "50~60 \xE9t\xE9", "path \\ ~" });
    // This screen draws no warning, because ° maps to a display code.
    AddScreen(m_design, { "21.5\xB0" "C fine" });
    // The title's ü draws no warning, but é and 0x80 do.
    AddMenu(m_design, { "Caf\xE9", "\x80 price" }, true, "Men\xFC");
    EXPECT_EQ(Generator("Clock", false).GenerateCode().result, GenerationResult::Done);
    // The menu's warning comes first here, although the screens were added before it.
    EXPECT_EQ(m_ui.m_warnings,
        (std::vector<std::string> { "Menu ID_MENU1: \xE9 \x80", "Screen ID_SCREEN1: ~ \xE9 \\" }));
}

TEST_F(SketchTest, CodeGoesInAsWrittenUnderAListOfItsCallers)
{
    // The menu precedes the screen in block order.
    const int menu = AddMenu(m_design, { "Start", "Stop" });
    const int screen = AddScreen(m_design);
    const int code = AddCode(m_design, "f1");
    // The body mixes CRLF and LF and holds a raw é. Code blocks go into the sketch byte for byte,
    // unlike screen lines.
    BlockOf(m_design, code).m_code = "\tputs(\"a\\n\");\r\n\tx = '\xE9';\n";
    Link(m_design, menu, ConnectorKind::FirstItemKey, code);
    Link(m_design, screen, ConnectorKind::Next, code);
    CCodeGenerator generator = Generator();
    // Caller names come from the object ids, so they must exist before BuildCodeSketch runs.
    ASSERT_TRUE(generator.GenerateObjectIds());
    EXPECT_EQ(generator.BuildCodeSketch(code),
        CodeSketch(
            "ID_MENU1 (Start = ID_MENU1_START)ID_SCREEN1 (NEXT), ", "f1", "\tputs(\"a\\n\");\r\n\tx = '\xE9';\n"));
}

// One named design for the parameterised caller test, with the caller list it should produce.
struct CallerCase {
    const char* name;
    /// Builds the design and returns the id of the code block to describe.
    std::function<int(CDesignGraph&)> build;
    std::string expected;

    // Makes gtest print a failing case by its name rather than as raw bytes.
    friend void PrintTo(const CallerCase& c, std::ostream* out) { *out << c.name; }
};

class CalledBy : public GeneratorTest, public testing::WithParamInterface<CallerCase> { };

TEST_P(CalledBy, NamesEveryOutputThatLeadsToTheBlock)
{
    const int code = GetParam().build(m_design);
    CCodeGenerator generator = Generator();
    ASSERT_TRUE(generator.GenerateObjectIds());
    const std::string fragment = CodeSketch(GetParam().expected, "f1", "");
    // BuildCodeSketch describes only this one block.
    EXPECT_EQ(generator.BuildCodeSketch(code), fragment);
    // The whole sketch describes every block's callers in one pass; it must
    // come to the same text.
    ASSERT_TRUE(generator.GenerateSketch());
    // Generator() with no project name writes Sketch.ino.
    const std::string sketch = m_folder.ReadOutput(QStringLiteral("Sketch.ino"));
    // The fragment must appear verbatim inside the whole sketch, so both code paths have to render
    // callers identically.
    EXPECT_NE(sketch.find(fragment), std::string::npos) << sketch;
}

const CallerCase kCallerCases[] = {
    { "Nobody", [](CDesignGraph& d) { return AddCode(d, "f1"); }, "" },
    // Flow links are not listed.
    { "StartUpAndCodeBlock",
        [](CDesignGraph& d) {
            // Flow links from the start-up block and from another code block leave the list empty.
            const int start = d.AddBlock(BlockType::StartUp, 0, 0);
            const int f0 = AddCode(d, "f0");
            const int code = AddCode(d, "f1");
            Link(d, start, ConnectorKind::Flow, code);
            Link(d, f0, ConnectorKind::Flow, code);
            return code;
        },
        "" },
    { "EveryScreenOutput",
        [](CDesignGraph& d) {
            const int screen = AddScreen(d);
            const int code = AddCode(d, "f1");
            // Linked as SEL, BACK, PREV, NEXT but listed as NEXT, PREV, BACK, SEL, so the
            // generator's output order decides the listing, not the link order.
            for (int key : { ConnectorKind::Sel, ConnectorKind::Back, ConnectorKind::Prev, ConnectorKind::Next })
                Link(d, screen, key, code);
            return code;
        },
        "ID_SCREEN1 (NEXT), ID_SCREEN1 (PREV), ID_SCREEN1 (BACK), ID_SCREEN1 (SEL), " },
    { "MenuBackExitAndItems",
        [](CDesignGraph& d) {
            const int menu = AddMenu(d, { "One", "Two", "Three" });
            const int code = AddCode(d, "f1");
            // FirstItemKey + 2 is the third item, "Three". A menu's Sel output is listed as
            // "Exit", after BACK and before the items.
            Link(d, menu, ConnectorKind::FirstItemKey + 2, code);
            Link(d, menu, ConnectorKind::Sel, code);
            Link(d, menu, ConnectorKind::FirstItemKey, code);
            Link(d, menu, ConnectorKind::Back, code);
            return code;
        },
        "ID_MENU1 (BACK), ID_MENU1 (Exit), ID_MENU1 (One = ID_MENU1_ONE)ID_MENU1 (Three = ID_MENU1_THREE)" },
    { "InBlockOrder",
        [](CDesignGraph& d) {
            // Linked in the opposite order to the blocks.
            const int code = AddCode(d, "f1");
            // The callers are listed in block order (screen1, menu, screen2), not in the reverse
            // order the links were made.
            const int screen1 = AddScreen(d);
            const int menu = AddMenu(d, { "Go" });
            const int screen2 = AddScreen(d);
            Link(d, screen2, ConnectorKind::Prev, code);
            Link(d, menu, ConnectorKind::FirstItemKey, code);
            Link(d, screen1, ConnectorKind::Sel, code);
            return code;
        },
        "ID_SCREEN1 (SEL), ID_MENU1 (Go = ID_MENU1_GO)ID_SCREEN2 (PREV), " },
};

// The case names become test names, so they must stay valid identifiers.
INSTANTIATE_TEST_SUITE_P(Callers, CalledBy, testing::ValuesIn(kCallerCases),
    [](const testing::TestParamInfo<CallerCase>& info) { return std::string(info.param.name); });

TEST_F(SketchTest, TheSketchGetsScreensThenCodeBetweenTheMarkers)
{
    // The trailing numbers are the block ids; the code markers below carry id=2 and id=5.
    const int screen1 = AddScreen(m_design, { "Hello" }); // 1
    const int f1 = AddCode(m_design, "f1"); // 2
    AddMenu(m_design, { "Start" }); // 3
    AddScreen(m_design, { "Bye" }, 1); // 4
    // An EmptyFunction block still gets a code marker and an empty function.
    AddCode(m_design, "f2", BlockType::EmptyFunction); // 5
    // The display block and the menu produce no piece of their own.
    AddDisplay(m_design); // 6
    BlockOf(m_design, f1).m_code = "\tx++;\n";
    Link(m_design, screen1, ConnectorKind::Sel, f1);
    // With a project name, the sketch is written to Clock.ino.
    EXPECT_TRUE(Generator("Clock").GenerateSketch());
    // The template's own text between the markers stays at the top, then
    // each piece follows its marker line with the checksums of what was
    // written, every line ending as the template's lines end (LF here). The checksums are spelled out: sketches in makers' hands
    // hold them, so they must never change for the same text.
    EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("Clock.ino")),
        "#include \"objectFlow.h\"\n"
        "void setup() { ML_Show(ML_InitialObject); }\n"
        "//ML_GENERATED_CODE_START text=f6b84fcd first=f6b84fcd next=declarations\n"
        "// Generated from the design.\n"
        "//ML_DECLARATIONS body=811c9dc5 above=f6b84fcd next=screen:ID_SCREEN1\n"
        "//ML_SCREEN ID_SCREEN1 text=ce9e98c3 first=96569c49 next=screen:ID_SCREEN2\n"
            + ScreenSketch("ID_SCREEN1", kAsNeeded, "\"Hello\", \"\", \"\", \"\"")
            + "//ML_SCREEN ID_SCREEN2 text=d4f27fac first=3dc95a0a next=code:f1\n"
            + ScreenSketch("ID_SCREEN2", kTimer, "\"Bye\", \"\", \"\", \"\"")
            + "//ML_CODE f1 id=2 body=27b0c92b text=fe4d02af first=99e7fa93 next=code:f2\n" + CodeSketch("ID_SCREEN1 (SEL), ", "f1", "\tx++;\n")
            + "//ML_CODE f2 id=5 body=811c9dc5 text=d9b68c16 first=605e8e63 next=end\n" + CodeSketch("", "f2", "")
            + "//ML_GENERATED_CODE_END above=f80c48a8\n"
              "void loop() {}\n");
    // A clean run shows no messages at all.
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
}

TEST_F(SketchTest, SketchTemplatesWithMissingOrExtraMarkers)
{
    struct Case {
        const char* name;
        std::string sketchTemplate;
        std::string expected;
    };
    // Shared tail of an expected sketch with one empty code block, id 1. The declarations line
    // varies between cases, so one case keeps only the part from //ML_CODE on.
    const std::string code = "//ML_DECLARATIONS body=811c9dc5 next=code:f1\n//ML_CODE f1 id=1 body=811c9dc5 "
                             "text=151b1abf first=605e8e63 next=end\n"
        + CodeSketch("", "f1", "");
    const std::string end = "//ML_GENERATED_CODE_END above=f80c48a8";
    const std::string emptyIntro = "//ML_GENERATED_CODE_START text=811c9dc5 next=declarations\n";
    const Case cases[] = {
        { "no markers", "void setup() {}\n", "void setup() {}\n" },
        { "end marker missing", "a\n//ML_GENERATED_CODE_START\nkeep\n",
            "a\n//ML_GENERATED_CODE_START text=ee7b9448 first=ee7b9448 next=declarations\nkeep\n"
                "//ML_DECLARATIONS body=811c9dc5 above=ee7b9448 next=code:f1\n"
                + code.substr(code.find("//ML_CODE")) + end },
        { "loop marker written in the template", "// #LOOP#\n//ML_GENERATED_CODE_START\n//ML_GENERATED_CODE_END\n",
            "// " + emptyIntro + code + end + "\n" + emptyIntro + code + end + "\n" },
    };
    AddCode(m_design, "f1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the sketch template before generating again.
        m_folder.WriteTemplate(QStringLiteral("emptyproject.ino"), c.sketchTemplate);
        EXPECT_TRUE(Generator().GenerateSketch());
        // Without markers the template is copied unchanged. With no end marker, the section is
        // appended after the template's text and ends without a final line end. The "#LOOP#"
        // placeholder is replaced by a second full section.
        EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("Sketch.ino")), c.expected);
    }
}

TEST_F(SketchTest, VisualStudioFilesListTheLibraryAndGeneratedHeaders)
{
    // Writes the .sln, .vcxproj.filters and .vcxproj from their templates. Encoder.h and
    // Encoder.cpp are listed although no encoder block was added.
    EXPECT_TRUE(Generator("Clock").GenerateVisualStudioProject());
    // The project path is pasted straight before "Clock.ino", so this folder string ends with its
    // separator.
    const std::string folder = m_folder.OutputFolder();
    struct Case {
        const char* file;
        std::string expected;
    };
    const Case cases[] = {
        { "Clock.sln",
            "Project(\"Clock\") = \"Clock.vcxproj\"\n"
            "\tPath = \""
                + folder
                + "\"\n"
                  "\tHeader = \"Encoder.h\"\n"
                  "\tHeader = \"objectDefs.h\"\n"
                  "\tHeader = \"objectFlow.h\"\n"
                  "\tHeader = \"objectIDs.h\"\n"
                  "\t\n"
                  "\tSource = \"Encoder.cpp\"\n"
                  "\t\n"
                  "EndProject\n" },
        { "Clock.vcxproj.filters",
            "<Project Name=\"Clock\" Path=\"" + folder
                + "\">\n"
                  "  <ItemGroup>\n"
                  "    <ClInclude Include=\"Encoder.h\"><Filter>Header Files</Filter></ClInclude>\n"
                  "    <ClInclude Include=\"objectDefs.h\"><Filter>Header Files</Filter></ClInclude>\n"
                  "    <ClInclude Include=\"objectFlow.h\"><Filter>Header Files</Filter></ClInclude>\n"
                  "    <ClInclude Include=\"objectIDs.h\"><Filter>Header Files</Filter></ClInclude>\n"
                  "    \n"
                  "  </ItemGroup>\n"
                  "  <ItemGroup>\n"
                  "    <ClCompile Include=\"Encoder.cpp\"><Filter>Source Files</Filter></ClCompile>\n"
                  "    \n"
                  "  </ItemGroup>\n"
                  "</Project>\n" },
        { "Clock.vcxproj",
            "<Project Name=\"Clock\">\n"
            "  <Sketch Include=\""
                + folder
                + "Clock.ino\" />\n"
                  "  <ItemGroup>\n"
                  "    <ClInclude Include=\"Encoder.h\" />\n"
                  "    <ClInclude Include=\"objectDefs.h\" />\n"
                  "    <ClInclude Include=\"objectFlow.h\" />\n"
                  "    <ClInclude Include=\"objectIDs.h\" />\n"
                  "    \n"
                  "  </ItemGroup>\n"
                  "  <ItemGroup>\n"
                  "    <ClCompile Include=\"Encoder.cpp\" />\n"
                  "    \n"
                  "  </ItemGroup>\n"
                  "</Project>\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The file names are ASCII, so Latin-1 conversion is enough.
        EXPECT_EQ(m_folder.ReadOutput(QString::fromLatin1(c.file)), c.expected);
    }
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
}

TEST_F(SketchTest, AHeaderMarkerWithoutItsSpaceLeavesTheSectionAlone)
{
    // The start markers are recognised only when followed by a space.
    m_folder.WriteTemplate(QStringLiteral("emptyproject.vcxproj"),
        "<Project>\n"
        "  #HEADER_START#\n"
        "  <ClInclude Include=\"#HEADERNAME#.h\" />\n"
        "  #HEADER_END#\n"
        "  #SOURCE_START# <ClCompile Include=\"#SOURCENAME#.cpp\" />\n"
        "  #SOURCE_END#\n"
        "</Project>\n");
    EXPECT_TRUE(Generator("Clock").GenerateVisualStudioProject());
    // The header section is kept verbatim with its placeholders. For the source section, the text
    // from after "#SOURCE_START# " up to #SOURCE_END# is repeated once per source with
    // #SOURCENAME# filled in. That text is "<ClCompile .../>\n  ", which is why a line holding
    // only two spaces follows.
    EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("Clock.vcxproj")),
        "<Project>\n"
        "  #HEADER_START#\n"
        "  <ClInclude Include=\"#HEADERNAME#.h\" />\n"
        "  #HEADER_END#\n"
        "  <ClCompile Include=\"Encoder.cpp\" />\n"
        "  \n"
        "</Project>\n");
}

} // namespace
