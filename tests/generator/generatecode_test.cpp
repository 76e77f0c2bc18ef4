/*
 * Tests CCodeGenerator::GenerateCode from start to finish against a temporary program folder. Each
 * test checks the report the call returns, the messages and questions the scripted user records,
 * and the exact entries left in the Sketch output folder. The GenerateCodeTest fixture builds one
 * design that uses each template once, and Run generates it as project "Clock". The parameterized
 * suites each change one condition: an existing sketch, a removed template, a folder blocking a
 * library copy, or a folder blocking an output file. Expected folder listings are built from
 * kLibraryFiles, kSketchFiles and kVisualStudioFiles, and UnwritableOutput relies on the last two
 * being listed in write order.
 */
#include "generatortest.h"

#include "model/blocktypes.h"
#include "model/connector.h"
#include "model/cp1252.h"
#include "model/graphicobjectbutton.h"
#include "model/graphicobjectscreen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The one Information message a complete run shows. A newline separates the title from the body,
// as in every message text compared here.
const char* const kDone = "Done\nThe code has been generated";

// The exact text AskExistingSketch receives when the sketch is already there. The project name
// appears twice, so for "Clock" the text names both Clock.ino and Clock.ino.bak.
std::string ExistingSketchQuestion(const std::string& projectName)
{
    return "Sketch exists\nThe project " + projectName
        + ".ino already exists in the destination folder.\nUpdate rewrites only the generated section and keeps "
          "your own code; Replace writes the sketch anew. Either way the old sketch is kept as "
        + projectName + ".ino.bak.";
}

// Takes the list by value and returns it sorted, so an expected list can be compared with
// OutputEntries, which sorts by name.
QStringList Sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// Decodes the literals as Latin-1, which leaves the ASCII file names used here unchanged.
QStringList Names(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list;
}

/// A design that needs every template: start-up, menu, screen, code block
/// and the hardware.
class GenerateCodeTest : public GeneratorTest {
protected:
    // The base SetUp asserts that the program folder is ready before any block is added. The block
    // ids are kept in fields so that tests can edit those blocks later.
    void SetUp() override
    {
        GeneratorTest::SetUp();
        AddDisplay(m_design);
        AddEncoder(m_design);
        // Only the start-up block's id stays local, because no test touches it again.
        const int start = m_design.AddBlock(BlockType::StartUp, 0, 0);
        m_menu = AddMenu(m_design, { "Start" });
        m_screen = AddScreen(m_design, { "Hello" });
        m_code = AddCode(m_design, "f1");
        // Path of the design: start-up flows to the menu, the menu's first item leads to code
        // block f1, f1 flows to the screen, and the screen's Back link returns to the menu.
        // Generating it gives Done in the tests below.
        Link(m_design, start, ConnectorKind::Flow, m_menu);
        Link(m_design, m_menu, ConnectorKind::FirstItemKey, m_code);
        Link(m_design, m_code, ConnectorKind::Flow, m_screen);
        Link(m_design, m_screen, ConnectorKind::Back, m_menu);
    }

    // Passing false leaves out the three files in kVisualStudioFiles. The sketch, headers and
    // library files are written either way.
    CGenerationReport Run(bool visualStudio = true)
    {
        return CCodeGenerator(m_design, Settings("Clock", visualStudio), m_ui).GenerateCode();
    }

    // The generator's messages show paths with the platform's separators, so expected texts
    // convert the test's forward-slash paths the same way.
    std::string NativePath(const QString& path) const { return QDir::toNativeSeparators(path).toStdString(); }

    int m_menu = 0;
    int m_screen = 0;
    int m_code = 0;
};

// The library files copied from Libraries/ into the sketch folder.
const QStringList kLibraryFiles = Names({ "Encoder.cpp", "Encoder.h" });
// The sketch's headers and the .ino file, listed in the order the run writes them.
const QStringList kSketchFiles = Names({ "objectDefs.h", "objectIDs.h", "objectFlow.h", "Clock.ino" });
// The solution and project files, written only when m_generateVSProject is set.
const QStringList kVisualStudioFiles = Names({ "Clock.sln", "Clock.vcxproj.filters", "Clock.vcxproj" });

TEST_F(GenerateCodeTest, ARunWritesTheLibraryTheHeadersAndTheSketch)
{
    // The second run finds the first run's sketch.
    m_ui.m_existingAnswers = { IUserInterface::ExistingSketch::Replace };
    // Two runs share one fixture. The first run, without project files, creates Clock.ino. The
    // second run finds it, asks, and uses up the single scripted Replace answer, so the question
    // list is checked only once, after the loop.
    for (bool visualStudio : { false, true }) {
        SCOPED_TRACE(visualStudio ? "with Visual Studio" : "without Visual Studio");
        // Only the messages are reset for each run; the questions keep adding up across both runs.
        m_ui.m_messages.clear();
        const CGenerationReport report = Run(visualStudio);
        EXPECT_EQ(report.result, GenerationResult::Done);
        EXPECT_TRUE(report.allFilesWritten);
        EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> { Information(kDone) });
        EXPECT_EQ(m_folder.OutputEntries(),
            Sorted(kLibraryFiles + kSketchFiles + (visualStudio ? kVisualStudioFiles : QStringList())));
        // The library file must match the copy in Libraries/ byte for byte.
        EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("Encoder.cpp")),
            ReadBytes(m_folder.LibraryPath(QStringLiteral("Encoder.cpp"))));
    }
    EXPECT_EQ(m_ui.m_questions, std::vector<std::string> { ExistingSketchQuestion("Clock") });
}

TEST_F(GenerateCodeTest, TheRunRefreshesIdentifiersFromTheParametersFirst)
{
    // As after an edit in the properties pane that no refresh has followed.
    BlockOf(m_design, m_screen).m_params.Entries()[ScreenParam::TextId].text = "Main screen";
    // The stored identifier is still the default one. So MAIN_SCREEN can appear in the output only
    // if GenerateCode refreshes identifiers from the parameters before writing.
    ASSERT_EQ(BlockOf(m_design, m_screen).m_textId, "ID_SCREEN1");
    EXPECT_EQ(Run().result, GenerationResult::Done);
    const std::string ids = m_folder.ReadOutput(QStringLiteral("objectIDs.h"));
    // "Main screen" becomes MAIN_SCREEN: the space turns into an underscore and the letters are
    // uppercased. The value 5 is the screen's block id, the fifth block added in SetUp (display,
    // encoder, start-up, menu, screen).
    EXPECT_NE(ids.find("#define MAIN_SCREEN\t\t5\r\n"), std::string::npos) << ids;
    EXPECT_EQ(ids.find("ID_SCREEN1"), std::string::npos) << ids;
    // The screen's display function takes its name from the new identifier too.
    EXPECT_NE(m_folder.ReadOutput(QStringLiteral("Clock.ino")).find("void MAIN_SCREEN_Display() {"), std::string::npos);
}

TEST_F(GenerateCodeTest, ADesignTheChecksRefuseIsReportedAndNothingIsWritten)
{
    // Two buttons on one pin: the checks run first in every run.
    AddButton(m_design, 7, Trigger::Next);
    // Both buttons use pin 7; only the trigger differs.
    const int second = AddButton(m_design, 7, Trigger::Prev);
    const CGenerationReport report = Run();
    EXPECT_EQ(report.result, GenerationResult::CheckFailed);
    ASSERT_TRUE(report.problem);
    EXPECT_EQ(report.problem->title, "Duplicate Pin collision!");
    EXPECT_NE(report.problem->blockId, 0);
    // The problem names the first of the two clashing buttons, not the one added second.
    EXPECT_NE(report.problem->blockId, second) << "the first clashing button in block order";
    // GenerateCode puts the problem in the report and shows nothing itself.
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {}) << "the caller tells the problem";
    // The checks refuse before anything is written, not even the library files.
    EXPECT_EQ(m_folder.OutputEntries(), QStringList());
}

TEST_F(GenerateCodeTest, TheSettingsAnswerForTheUserWhenTheCallerSaysSo)
{
    // As Run on Simulated Board generates: anew, and quietly.
    ASSERT_EQ(Run().result, GenerationResult::Done);
    // A fresh scripted user, so only the second run's questions, messages and warnings are
    // recorded.
    m_ui = {};
    CGenerationSettings settings = Settings("Clock", false);
    // The preset answer takes the place of the question; no answer is scripted, so a question
    // would fail the test.
    settings.m_existingSketch = IUserInterface::ExistingSketch::Replace;
    // Quiet mode hides both the final message and the warnings from the user.
    settings.m_quiet = true;
    // A screen line the display cannot show makes a warning.
    BlockOf(m_design, m_screen).m_lines[0] = "Caf\xE9 \x80";
    const CGenerationReport report = CCodeGenerator(m_design, settings, m_ui).GenerateCode();
    EXPECT_EQ(report.result, GenerationResult::Done);
    EXPECT_EQ(m_ui.m_questions, std::vector<std::string> {});
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
    EXPECT_EQ(m_ui.m_warnings, std::vector<std::string> {});
    // The screen line produces exactly one warning, which stays in the report even though it is
    // not shown.
    EXPECT_EQ(report.warnings.size(), 1u) << "the report still holds what was not told";
}

// One scenario: whether Clock.ino exists beforehand, the scripted answer, and the expected result.
// PrintTo makes GoogleTest print the case's name instead of its raw bytes.
struct OverwriteCase {
    const char* name;
    bool sketchExists;
    IUserInterface::ExistingSketch answer;
    GenerationResult result;

    friend void PrintTo(const OverwriteCase& c, std::ostream* out) { *out << c.name; }
};

class Overwrite : public GenerateCodeTest, public testing::WithParamInterface<OverwriteCase> { };

TEST_P(Overwrite, OnlyAnExistingSketchIsAskedAbout)
{
    const OverwriteCase& c = GetParam();
    if (c.sketchExists)
        WriteBytes(m_folder.OutputPath(QStringLiteral("Clock.ino")), "old sketch\n");
    // objectDefs.h exists in every case, and the headers are overwritten without a question.
    WriteBytes(m_folder.OutputPath(QStringLiteral("objectDefs.h")), "old header\n");
    // A file the generator does not make must come through every case unchanged.
    WriteBytes(m_folder.OutputPath(QStringLiteral("mine.txt")), "not generated\n");
    // The answer is scripted even when no question is expected; in HeadersOnly the Cancel is never
    // used.
    m_ui.m_existingAnswers = { c.answer };

    const CGenerationReport report = Run();
    EXPECT_EQ(report.result, c.result);
    EXPECT_EQ(m_ui.m_questions,
        c.sketchExists ? std::vector<std::string> { ExistingSketchQuestion("Clock") } : std::vector<std::string> {});
    EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("mine.txt")), "not generated\n");
    if (c.result == GenerationResult::Declined) {
        // Asked before anything else: not even the library was copied.
        EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
        // This list is already in name order, so it needs no Sorted call.
        EXPECT_EQ(m_folder.OutputEntries(), Names({ "Clock.ino", "mine.txt", "objectDefs.h" }));
        EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("Clock.ino")), "old sketch\n");
        EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("objectDefs.h")), "old header\n");
    } else {
        EXPECT_TRUE(report.allFilesWritten);
        EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> { Information(kDone) });
        EXPECT_EQ(m_folder.OutputEntries(),
            Sorted(kLibraryFiles + kSketchFiles + kVisualStudioFiles + Names({ "mine.txt" })
                + (c.sketchExists ? Names({ "Clock.ino.bak" }) : QStringList())));
        if (c.sketchExists) {
            EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("Clock.ino.bak")), "old sketch\n");
        }
        EXPECT_NE(
            m_folder.ReadOutput(QStringLiteral("Clock.ino")).find("//ML_GENERATED_CODE_START"), std::string::npos);
        // The header was rewritten from its template, replacing the old bytes.
        EXPECT_NE(m_folder.ReadOutput(QStringLiteral("objectDefs.h")).find("#define ML_LCD_I2C"), std::string::npos);
    }
}

// HeadersOnly shows that a scripted Cancel changes nothing when no sketch exists: nothing is
// asked, and the run ends Done.
INSTANTIATE_TEST_SUITE_P(ExistingFiles, Overwrite,
    testing::Values(OverwriteCase { "HeadersOnly", false, IUserInterface::ExistingSketch::Cancel, GenerationResult::Done },
        OverwriteCase { "SketchCancelled", true, IUserInterface::ExistingSketch::Cancel, GenerationResult::Declined },
        OverwriteCase { "SketchReplaced", true, IUserInterface::ExistingSketch::Replace, GenerationResult::Done }),
    [](const testing::TestParamInfo<OverwriteCase>& info) { return std::string(info.param.name); });

// templateName is the file removed from Templates/ before the run.
struct MissingTemplateCase {
    const char* templateName;
    /// The output file that cannot be made without it; empty for fragments.
    const char* outputFile;

    friend void PrintTo(const MissingTemplateCase& c, std::ostream* out) { *out << c.templateName; }
};

class MissingTemplate : public GenerateCodeTest, public testing::WithParamInterface<MissingTemplateCase> { };

TEST_P(MissingTemplate, IsReportedAndTheRunGoesOn)
{
    const QString name = QString::fromLatin1(GetParam().templateName);
    // RemoveTemplate asserts that the file existed, so a misspelt case fails here.
    m_folder.RemoveTemplate(name);
    const CGenerationReport report = Run();
    // A missing template does not stop the run: the result is still Done, but allFilesWritten
    // becomes false.
    EXPECT_EQ(report.result, GenerationResult::Done);
    EXPECT_FALSE(report.allFilesWritten);
    // The design has one block of each kind, so each template is read once.
    EXPECT_EQ(m_ui.m_messages,
        (std::vector<CShownMessage> {
            Problem("Error\nCan't read template\n" + NativePath(m_folder.TemplatePath(name))), Information(kDone) }));
    QStringList expected = kLibraryFiles + kSketchFiles + kVisualStudioFiles;
    // An empty outputFile matches no entry, so a fragment template leaves every output in place. A
    // whole-file template removes just its own output, for example emptyproject.sln removes
    // Clock.sln.
    expected.removeAll(QString::fromLatin1(GetParam().outputFile));
    EXPECT_EQ(m_folder.OutputEntries(), Sorted(expected));
}

// The cases cover each template the fixture design reads: the three headers, the five fragments
// that have no output of their own, the sketch, and the three project templates.
INSTANTIATE_TEST_SUITE_P(EachTemplate, MissingTemplate,
    testing::Values(MissingTemplateCase { "objectDefs.h", "objectDefs.h" },
        MissingTemplateCase { "objectIDs.h", "objectIDs.h" }, MissingTemplateCase { "objectFlow.h", "objectFlow.h" },
        MissingTemplateCase { "codeTemplate.h", "" }, MissingTemplateCase { "menuTemplate.h", "" },
        MissingTemplateCase { "screenTemplate.h", "" }, MissingTemplateCase { "emptyproject.ino", "Clock.ino" },
        MissingTemplateCase { "screenTemplate.ino", "" }, MissingTemplateCase { "codeTemplate.ino", "" },
        MissingTemplateCase { "emptyproject.sln", "Clock.sln" },
        MissingTemplateCase { "emptyproject.vcxproj.filters", "Clock.vcxproj.filters" },
        MissingTemplateCase { "emptyproject.vcxproj", "Clock.vcxproj" }),
    [](const testing::TestParamInfo<MissingTemplateCase>& info) {
        std::string name = info.param.templateName;
        // GoogleTest accepts only letters, digits and underscores in test names, so
        // emptyproject.vcxproj.filters becomes emptyproject_vcxproj_filters.
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

TEST_F(GenerateCodeTest, ALibraryCopyFailureEndsTheRunBeforeAnyTemplate)
{
    // A directory called Encoder.h in the output folder makes the copy of that library file fail.
    ASSERT_TRUE(QDir().mkdir(m_folder.OutputPath(QStringLiteral("Encoder.h"))));
    const CGenerationReport report = Run();
    EXPECT_EQ(report.result, GenerationResult::CopyFailed);
    EXPECT_FALSE(report.allFilesWritten);
    EXPECT_EQ(m_ui.m_messages,
        std::vector<CShownMessage> { Problem("Error\nCan't copy from the Library to destination\n"
            + NativePath(m_folder.OutputPath(QStringLiteral("Encoder.h")))) });
    // Encoder.cpp was copied before the failure, and the Encoder.h entry is the blocking folder
    // itself. No header, sketch or project file follows.
    EXPECT_EQ(m_folder.OutputEntries(), kLibraryFiles);
}

// The parameter indexes the list of outputs, which is the sketch files followed by the project
// files.
class UnwritableOutput : public GenerateCodeTest, public testing::WithParamInterface<int> { };

TEST_P(UnwritableOutput, IsReportedAndStopsTheRun)
{
    // In the order the run writes them.
    const QStringList outputs = kSketchFiles + kVisualStudioFiles;
    // Index 3, for example, blocks Clock.ino.
    const QString blocked = outputs[GetParam()];
    // A folder in the way cannot be replaced by a file, whoever runs the tests.
    ASSERT_TRUE(QDir().mkdir(m_folder.OutputPath(blocked)));

    const CGenerationReport report = Run();
    EXPECT_EQ(report.result, GenerationResult::WriteFailed);
    EXPECT_FALSE(report.allFilesWritten);
    EXPECT_EQ(m_ui.m_messages,
        std::vector<CShownMessage> { Problem("Error\nCan't write file\n" + NativePath(m_folder.OutputPath(blocked))) });
    // Outputs before the blocked one exist as files, the blocked one is still a folder, and none
    // after it exists, so the run stops at the first failed write. With parameter 3, the three
    // headers exist, Clock.ino is a folder, and the three project files are absent.
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        SCOPED_TRACE(outputs[i].toStdString());
        const QFileInfo file(m_folder.OutputPath(outputs[i]));
        if (i < GetParam())
            EXPECT_TRUE(file.isFile());
        else if (i == GetParam())
            EXPECT_TRUE(file.isDir());
        else
            EXPECT_FALSE(file.exists());
    }
}

std::string OutputCaseName(const testing::TestParamInfo<int>& info)
{
    // One readable name per index, in the same order as the outputs in the test; Range(0, 7) gives
    // indices 0 to 6.
    const char* const names[] = { "objectDefs", "objectIDs", "objectFlow", "Sketch", "Solution", "Filters", "Project" };
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachOutput, UnwritableOutput, testing::Range(0, 7), OutputCaseName);

TEST_F(GenerateCodeTest, TheSketchTakesOneLineEndThroughout)
{
    // The headers' template line ends pass through as they are, whichever
    // they are; the sketch's generated section takes the line end of the
    // sketch's own text, here CR LF, whatever its pieces brought.
    m_folder.WriteTemplate(QStringLiteral("objectIDs.h"), "#pragma once\r\n#OBJECTID_LIST#\r\n// end\n");
    m_folder.WriteTemplate(QStringLiteral("emptyproject.ino"),
        "void setup() {}\r\n//ML_GENERATED_CODE_START\r\n//ML_GENERATED_CODE_END\r\nvoid loop() {}\r");
    // The screen fragment brings an LF line end into the generated section.
    m_folder.WriteTemplate(QStringLiteral("screenTemplate.ino"), "// #OBJECTID#\n");
    EXPECT_EQ(Run().result, GenerationResult::Done);
    // The list replaces the placeholder, and each entry ends in CR LF. The template's own CR LF
    // after the placeholder follows, which gives the blank line. Only the menu and the screen are
    // listed, not the code block.
    EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("objectIDs.h")),
        "#pragma once\r\n#define ID_MENU1\t\t4\r\n#define ID_SCREEN1\t\t5\r\n\r\n// end\n");
    // Every line between the start and end markers ends in CR LF, including the screen fragment's
    // line that arrived with LF. The text outside the section, with its final bare CR, stays as
    // the template had it.
    EXPECT_EQ(m_folder.ReadOutput(QStringLiteral("Clock.ino")),
        "void setup() {}\r\n//ML_GENERATED_CODE_START text=811c9dc5 next=declarations\r\n"
        "//ML_DECLARATIONS body=811c9dc5 next=screen:ID_SCREEN1\r\n"
        "//ML_SCREEN ID_SCREEN1 text=8bd1006a first=8bd1006a next=code:f1\r\n"
        "// ID_SCREEN1\r\n"
        "//ML_CODE f1 id=6 body=811c9dc5 text=4badd490 first=70619270 next=end\r\n"
        "// Called by: ID_MENU1 (Start = ID_MENU1_START)\r\nvoid f1() {\r\n}\r\n"
        "//ML_GENERATED_CODE_END above=f80c48a8\r\nvoid loop() {}\r");
}

TEST_F(GenerateCodeTest, NamesAndFoldersOutsideAsciiAreWindows1252)
{
    // The settings hold Windows-1252 bytes: "Caf\xE9" is the folder "Café".
    const QString folder = m_folder.Root() + QStringLiteral("/Caf\u00E9");
    ASSERT_TRUE(QDir().mkpath(folder));
    CGenerationSettings settings;
    // The settings hold bytes rather than a QString, so the folder and project names are written
    // here in Windows-1252.
    settings.m_outputFolder = m_folder.Root().toStdString() + "/Caf\xE9/";
    settings.m_projectName = "Horloge \xE9t\xE9";
    const CGenerationReport report = CCodeGenerator(m_design, settings, m_ui).GenerateCode();
    EXPECT_EQ(report.result, GenerationResult::Done);
    EXPECT_TRUE(report.allFilesWritten);
    // The project name's bytes become the Unicode file name of the sketch.
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Horloge \u00E9t\u00E9.ino")).isFile());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/objectDefs.h")).isFile());
    // The Visual Studio project is XML that declares itself UTF-8, so
    // letters outside ASCII are written as character references there.
    EXPECT_NE(ReadBytes(folder + QStringLiteral("/Horloge \u00E9t\u00E9.vcxproj"))
                  .find("<Sketch Include=\"" + m_folder.Root().toStdString() + "/Caf&#233;/Horloge &#233;t&#233;.ino\" />"),
        std::string::npos);
}

TEST_F(GenerateCodeTest, LinksLeftOutOfACycleMakeTheRunIncompleteNotDone)
{
    struct Case {
        const char* name;
        int cycles;
        const char* ending;
    };
    const Case cases[] = {
        { "OneLink", 1,
            "Incomplete code\nThe code has been generated, but 1 link that loops back was left out, so what it "
            "triggers does nothing. Break the cycle of code blocks and generate again." },
        { "TwoLinks", 2,
            "Incomplete code\nThe code has been generated, but 2 links that loop back were left out, so what they "
            "trigger does nothing. Break the cycle of code blocks and generate again." },
    };
    // Each case rebuilds the design in the same fixture, so the design and the recorded messages
    // are cleared first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_design.Clear();
        m_ui.m_messages.clear();
        AddDisplay(m_design);
        AddEncoder(m_design);
        const int screen = AddScreen(m_design);
        const int a = AddCode(m_design, "a");
        const int b = AddCode(m_design, "b");
        Link(m_design, a, ConnectorKind::Flow, b);
        // The two code blocks flow into each other and form a cycle.
        Link(m_design, b, ConnectorKind::Flow, a);
        // The screen's Sel output enters the cycle at a.
        Link(m_design, screen, ConnectorKind::Sel, a);
        if (c.cycles == 2)
            Link(m_design, screen, ConnectorKind::Next, b);
        // Each case uses its own project name, so the second case does not meet the first case's
        // sketch and trigger a question nobody scripted.
        const CGenerationReport report = Generator(c.name).GenerateCode();
        EXPECT_EQ(report.result, GenerationResult::Incomplete);
        EXPECT_EQ(report.droppedLinks, c.cycles);
        ASSERT_FALSE(m_ui.m_messages.empty());
        // The last message sums up the run, with singular or plural wording matching the count, as
        // the two cases show.
        EXPECT_EQ(m_ui.m_messages.back(), Problem(c.ending));
        // There is one cycle message per dropped link, and each names the screen where the cycle
        // starts.
        EXPECT_EQ(std::count(m_ui.m_messages.begin(), m_ui.m_messages.end(),
                      Problem("Recursive Error\nIt seems you are going in a cycle that starts from "
                          + BlockOf(m_design, screen).m_textId + " and then loops back ....")),
            c.cycles);
    }
}

TEST_F(GenerateCodeTest, VisualStudioProjectFilesStayWellFormedXmlWhateverTheName)
{
    // The name holds each character XML must escape in attribute values: &, <, >, " and '.
    CGenerationSettings settings = Settings("R&D <lamp> \"1\" 'a'");
    // FromCp1252 turns the settings' byte path into a QString for opening the files.
    const QString folder = FromCp1252(settings.m_outputFolder);
    ASSERT_EQ(CCodeGenerator(m_design, settings, m_ui).GenerateCode().result, GenerationResult::Done);
    for (const char* extension : { ".vcxproj", ".vcxproj.filters" }) {
        SCOPED_TRACE(extension);
        QFile file(folder + QStringLiteral("R&D <lamp> \"1\" 'a'") + QLatin1String(extension));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        bool namedTheSketch = false;
        // The reader must reach the end without an error, which proves the file is well-formed XML
        // throughout.
        while (!xml.atEnd()) {
            xml.readNext();
            // The reader unescapes attribute values, so finding the raw name shows that the
            // generator escaped it and that it reads back intact.
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                namedTheSketch = namedTheSketch || attribute.value().contains(u"R&D <lamp> \"1\" 'a'");
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_TRUE(namedTheSketch);
    }
}

} // namespace
