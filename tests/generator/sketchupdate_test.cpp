// Generating into a folder that already holds the sketch: Update keeps the
// maker's code, Replace starts afresh, and both keep the old sketch.
#include "generatortest.h"

#include "model/blocktypes.h"
#include "model/connector.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Answer = IUserInterface::ExistingSketch;

/// Replaces the one occurrence of `from`; fails the test when there is none.
std::string Edited(std::string text, const std::string& from, const std::string& to)
{
    // Only the first match is replaced. EXPECT_NE records a failure but lets the test go on, so a
    // missing `from` returns the text unchanged and the later checks fail on their own.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "no \"" << from << "\" in\n" << text;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

/// The body of a function as the test templates write it: after
/// "void NAME() {" and its line end, up to the "}" that starts a line.
std::string BodyOf(const std::string& sketch, const std::string& name)
{
    const std::string head = "void " + name + "() {";
    const size_t start = sketch.find(head);
    if (start == std::string::npos)
        return "<no function " + name + ">";
    // The body starts after the line end of the head line, so for CR LF sketches the "\r" stays
    // with the head and the body starts at the tab.
    const size_t from = sketch.find('\n', start) + 1;
    // The search starts one byte back, at the head's own "\n", so an empty body is found: in "void
    // f2() {\r\n}", end lands at that "\n", and substr gets a length of end + 1 - from = 0. For
    // "\tx++;\r\n}" the body keeps its final "\n": "\tx++;\r\n".
    const size_t end = sketch.find("\n}", from - 1);
    return end == std::string::npos ? "<unclosed>" : sketch.substr(from, end + 1 - from);
}

// This is a plain substring test over every text, so it holds when any one warning contains the
// words; an empty list gives false.
bool Mentions(const std::vector<std::string>& texts, const std::string& word)
{
    for (const std::string& text : texts)
        if (text.find(word) != std::string::npos)
            return true;
    return false;
}

/// A design with a screen and two code blocks, generated once into the
/// sketch folder; each test then changes the sketch, the design or both and
/// generates again.
class SketchUpdate : public GeneratorTest {
protected:
    // Each test starts from a folder that already holds Clock.ino from one run, so every later Run
    // meets an existing sketch and is asked whether to update or replace it.
    void SetUp() override
    {
        GeneratorTest::SetUp();
        // A sketch whose lines end in CR LF, as the shipped template's do:
        // the generated section takes that line end throughout.
        std::string sketchTemplate = ReadBytes(m_folder.TemplatePath(QStringLiteral("emptyproject.ino")));
        // A "\r" goes before each "\n". The "\n" then sits one byte further on, so the next search
        // starts at at + 2. For example, "a\nb\n" becomes "a\r\nb\r\n".
        for (size_t at = sketchTemplate.find('\n'); at != std::string::npos; at = sketchTemplate.find('\n', at + 2))
            sketchTemplate.insert(at, "\r");
        m_folder.WriteTemplate(QStringLiteral("emptyproject.ino"), sketchTemplate);
        AddDisplay(m_design);
        AddEncoder(m_design);
        m_screen = AddScreen(m_design, { "Hello" });
        // f2 gets no code, so its function's body is empty, which the LostEdits cases rely on when
        // they insert "void f2() {\r\n".
        m_f1 = AddCode(m_design, "f1");
        m_f2 = AddCode(m_design, "f2");
        // Tests find f1's body in the sketch by the text "\tx++;\r\n}", which is this body
        // followed by the closing brace.
        BlockOf(m_design, m_f1).m_code = "\tx++;\r\n";
        Link(m_design, m_screen, ConnectorKind::Sel, m_f1);
        ASSERT_EQ(Run().result, GenerationResult::Done);
        // m_first is the baseline: unedited tests compare against it, and edited tests derive
        // their sketch from it.
        m_first = Sketch();
        // The first run's messages are dropped, so each test checks only the messages and warnings
        // of its own runs.
        m_ui = {};
    }

    /// A run; with m_takeCode the bodies kept from the sketch go into the
    /// design afterwards, as the designer puts them.
    CGenerationReport Run(Answer answer = Answer::Update)
    {
        // The scripted interface gives this answer when the generator asks what to do with the
        // existing sketch.
        m_ui.m_existingAnswers = { answer };
        CGenerationSettings settings = Settings("Clock", false);
        settings.m_designTakesSketchCode = m_takeCode;
        CGenerationReport report = CCodeGenerator(m_design, settings, m_ui).GenerateCode();
        // Offered bodies accumulate across runs until a test clears m_offered, so a count check
        // covers every run since the last clear.
        m_offered.insert(m_offered.end(), report.takenCode.begin(), report.takenCode.end());
        if (m_takeCode)
            for (const CSketchCode& body : report.takenCode)
                (body.blockId == 0 ? m_design.m_sketchDeclarations : Block(body.blockId).m_code) = body.code;
        return report;
    }

    /// An empty sketch folder, as before the first run.
    void ClearOutput()
    {
        // The folder is removed and then made again, so it exists but is empty.
        QDir(m_folder.OutputPath()).removeRecursively();
        QDir().mkpath(m_folder.OutputPath());
    }
    std::string Sketch() const { return m_folder.ReadOutput(QStringLiteral("Clock.ino")); }
    std::string Backup() const { return m_folder.ReadOutput(QStringLiteral("Clock.ino.bak")); }
    // A backup is made only when a run overwrites a sketch, so its absence shows that the run
    // wrote nothing.
    bool HasBackup() const { return QFileInfo::exists(m_folder.OutputPath(QStringLiteral("Clock.ino.bak"))); }
    void WriteSketch(const std::string& text) { WriteBytes(m_folder.OutputPath(QStringLiteral("Clock.ino")), text); }
    CGraphicObject& Block(int id) { return BlockOf(m_design, id); }

    /// Whether the design takes the bodies kept from the sketch.
    bool m_takeCode = false;
    /// Every body a run kept from the sketch.
    std::vector<CSketchCode> m_offered;
    int m_screen = 0;
    int m_f1 = 0;
    int m_f2 = 0;
    // The sketch as the SetUp run wrote it.
    std::string m_first;
};

TEST_F(SketchUpdate, KeepsTheMakersTextOutsideTheSectionByteForByte)
{
    const std::string start = "//ML_GENERATED_CODE_START";
    const std::string end = "//ML_GENERATED_CODE_END";
    // Text before and after the section, with bytes no generator writes.
    std::string sketch = Edited(m_first, start, "#include <Servo.h>\r\nint g_count = 0; // \xE9t\xE9\n" + start);
    // The ""s literal keeps the embedded NUL and the "tail" after it, which a plain C string would
    // cut off at the NUL.
    sketch = Edited(sketch, "void loop() {}", "void loop() { g_count++; }\n\0tail"s);
    WriteSketch(sketch);
    // Changing the screen's text makes the section differ, so the run really rewrites the sketch.
    Block(m_screen).m_lines[0] = "Goodbye";

    ASSERT_EQ(Run().result, GenerationResult::Done);

    const std::string updated = Sketch();
    // This compares the prefix up to the start marker and the suffix from the end marker.
    EXPECT_EQ(updated.substr(0, updated.find(start)), sketch.substr(0, sketch.find(start)));
    EXPECT_EQ(updated.substr(updated.find(end)), sketch.substr(sketch.find(end)));
    EXPECT_NE(updated.find("ML_Lines(\"Goodbye\""), std::string::npos) << updated;
    // The backup holds the file as it was on disk before this run, which includes the NUL.
    EXPECT_EQ(Backup(), sketch);
    EXPECT_EQ(m_ui.m_warnings, std::vector<std::string> {});
    EXPECT_EQ(m_ui.m_messages.back(),
        Information("Done\nThe code has been generated\nThe sketch was updated: your code outside the generated "
                    "section is kept."));
}

TEST_F(SketchUpdate, AnUpdateThatChangesNothingLeavesTheSketchAlone)
{
    // The run regenerates the same section from the unchanged design and finds the same bytes on
    // disk.
    ASSERT_EQ(Run().result, GenerationResult::Done);
    EXPECT_EQ(Sketch(), m_first);
    EXPECT_FALSE(HasBackup()) << "there was nothing to keep";
    EXPECT_EQ(m_offered.size(), 0u);
}

// One combination of edits to f1's body, one on the sketch side and one on the design side.
struct BodyCase {
    const char* name;
    /// The body of f1 after the maker's and the designer's edits; nullptr
    /// when that side left it.
    const char* inSketch;
    const char* inDesign;
    /// What the new sketch holds.
    const char* expected;
    // Whether the run names f1 as a body taken from the sketch.
    bool offered;
    // Whether the run gives the single warning that both sides changed f1.
    bool warned;

    friend void PrintTo(const BodyCase& c, std::ostream* out) { *out << c.name; }
};

class BodyEdits : public SketchUpdate, public testing::WithParamInterface<BodyCase> { };

TEST_P(BodyEdits, KeepTheMakersBodyUnlessTheDesignChangedItToo)
{
    const BodyCase& c = GetParam();
    if (c.inSketch)
        WriteSketch(Edited(m_first, "\tx++;\r\n}", std::string(c.inSketch) + "}"));
    if (c.inDesign)
        Block(m_f1).m_code = c.inDesign;
    // This is the sketch on disk before the run, which is m_first when the sketch was not edited.
    const std::string before = Sketch();

    ASSERT_EQ(Run().result, GenerationResult::Done);

    EXPECT_EQ(BodyOf(Sketch(), "f1"), c.expected);
    EXPECT_EQ(m_offered.size(), c.offered ? 1u : 0u);
    if (c.offered) {
        EXPECT_EQ(m_offered[0].blockId, m_f1);
        EXPECT_EQ(m_offered[0].name, "f1");
    }
    EXPECT_EQ(Mentions(m_ui.m_warnings, "f1 was changed both in the sketch and in the design"), c.warned)
        << testing::PrintToString(m_ui.m_warnings);
    EXPECT_EQ(m_ui.m_warnings.size(), c.warned ? 1u : 0u);
    if (c.warned) {
        // When both sides changed, the design's body is written, so the maker's version survives
        // only in the backup.
        EXPECT_EQ(Backup(), before) << "the maker's body is kept in the backup";
    }
}

// Each case is named by its `name` field, so a failure shows, for example,
// BodyEdits.KeepTheMakersBodyUnlessTheDesignChangedItToo/BothDiffer.
INSTANTIATE_TEST_SUITE_P(SketchAndDesign, BodyEdits,
    testing::Values(BodyCase { "Neither", nullptr, nullptr, "\tx++;\r\n", false, false },
        BodyCase { "SketchOnly", "\tx += 2;\r\n\tshow(x);\r\n", nullptr, "\tx += 2;\r\n\tshow(x);\r\n", true, false },
        BodyCase { "DesignOnly", nullptr, "\tx--;\r\n", "\tx--;\r\n", false, false },
        // The maker's editor saved LF line ends; the sketch keeps its one
        // line end.
        BodyCase { "BothAlike", "\tx--;\n", "\tx--;\r\n", "\tx--;\r\n", false, false },
        BodyCase { "BothDiffer", "\tx += 2;\r\n", "\tx--;\r\n", "\tx--;\r\n", false, true }),
    [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

TEST_F(SketchUpdate, ABodyTheDesignTookIsPlainDesignCodeNextTime)
{
    // The maker's editor saved LF line ends and kept a blank line.
    WriteSketch(Edited(m_first, "\tx++;\r\n}", "\tx += 2;\n\n\tshow(x);\n}"));
    m_takeCode = true;
    ASSERT_EQ(Run().result, GenerationResult::Done);
    // The taken body is stored with the sketch's CR LF and without its last line end. For example,
    // "\tx += 2;\n\n\tshow(x);\n" becomes "\tx += 2;\r\n\r\n\tshow(x);".
    EXPECT_EQ(Block(m_f1).m_code, "\tx += 2;\r\n\r\n\tshow(x);");
    EXPECT_EQ(BodyOf(Sketch(), "f1"), "\tx += 2;\r\n\r\n\tshow(x);\r\n")
        << "the sketch keeps it as the maker wrote it, with the sketch's one line end";
    EXPECT_EQ(m_ui.m_messages.back().text,
        "Done\nThe code has been generated\nThe sketch was updated: your code outside the generated section is "
        "kept.\nTaken from the sketch into the design: f1.");

    // After the take, the design and the sketch agree, so a second run must offer nothing, warn
    // nothing and leave the file as it is.
    const std::string taken = Sketch();
    m_ui = {};
    m_offered.clear();
    ASSERT_EQ(Run().result, GenerationResult::Done);
    EXPECT_EQ(m_offered.size(), 0u);
    EXPECT_EQ(m_ui.m_warnings, std::vector<std::string> {});
    EXPECT_EQ(Sketch(), taken);
}

// m_takeCode stays false, so the design keeps "\tx++;\r\n" while the sketch keeps the maker's
// body. The comparison is made with what was last written from the design, so the body is offered
// again on each run.
TEST_F(SketchUpdate, ABodyTheDesignDidNotTakeStaysInTheSketchRunAfterRun)
{
    // As mlgen runs: the project file keeps its older body.
    const std::string makers = "\tx += 2;\r\n";
    WriteSketch(Edited(m_first, "\tx++;\r\n}", makers + "}"));
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        m_offered.clear();
        ASSERT_EQ(Run().result, GenerationResult::Done);
        EXPECT_EQ(BodyOf(Sketch(), "f1"), makers);
        EXPECT_EQ(m_offered.size(), 1u) << "named every time";
        EXPECT_EQ(Block(m_f1).m_code, "\tx++;\r\n");
    }
    // Then the design changes it as well: both sides differ from what
    // was last written from the design.
    Block(m_f1).m_code = "\tx = 0;\r\n";
    ASSERT_EQ(Run().result, GenerationResult::Done);
    EXPECT_EQ(BodyOf(Sketch(), "f1"), "\tx = 0;\r\n");
    EXPECT_TRUE(Mentions(m_ui.m_warnings, "f1 was changed both")) << testing::PrintToString(m_ui.m_warnings);
}

TEST_F(SketchUpdate, LineEndsAnEditorConvertedAreNoEdit)
{
    std::string lf = m_first;
    // This erases the CR of each CR LF. After the erase, `at` points at the "\n", which cannot
    // start a match, so the search simply moves on. For example, "a\r\nb\r\n" becomes "a\nb\n".
    for (size_t at = lf.find("\r\n"); at != std::string::npos; at = lf.find("\r\n", at))
        lf.erase(at, 1);
    WriteSketch(lf);
    ASSERT_EQ(Run().result, GenerationResult::Done);
    // A sketch whose only difference is its line ends counts as unedited on every side.
    EXPECT_EQ(m_offered.size(), 0u);
    EXPECT_EQ(m_ui.m_warnings, std::vector<std::string> {});
}

TEST_F(SketchUpdate, ARenamedFunctionKeepsTheBodyEditedInTheSketch)
{
    WriteSketch(Edited(m_first, "\tx++;\r\n}", "\tx += 2;\r\n}"));
    // This entry's text becomes the function's name, as the checks below find "void count()" and
    // no "void f1()".
    Block(m_f1).m_params.Entries()[3].text = "count";
    ASSERT_EQ(Run().result, GenerationResult::Done);
    EXPECT_EQ(BodyOf(Sketch(), "count"), "\tx += 2;\r\n");
    EXPECT_EQ(Sketch().find("void f1()"), std::string::npos);
}

// One edit the update cannot carry over, as a sketch edit paired with a design edit.
struct LostEditCase {
    const char* name;
    std::function<std::string(const std::string&)> editSketch;
    std::function<void(CDesignGraph&, int screen, int f2)> editDesign;
    /// Words the one warning holds; empty when the edit goes silently.
    std::string warning;

    friend void PrintTo(const LostEditCase& c, std::ostream* out) { *out << c.name; }
};

class LostEdits : public SketchUpdate, public testing::WithParamInterface<LostEditCase> { };

TEST_P(LostEdits, AreNamedAndKeptInTheBackup)
{
    const LostEditCase& c = GetParam();
    // The edit applies to the baseline sketch, and the result is kept to compare with the backup.
    const std::string edited = c.editSketch(m_first);
    WriteSketch(edited);
    c.editDesign(m_design, m_screen, m_f2);
    ASSERT_EQ(Run().result, GenerationResult::Done);
    // None of these edits is offered to the design; they are only reported.
    EXPECT_EQ(m_offered.size(), 0u);
    if (c.warning.empty()) {
        EXPECT_EQ(m_ui.m_warnings, std::vector<std::string> {});
        return;
    }
    ASSERT_EQ(m_ui.m_warnings.size(), 1u) << testing::PrintToString(m_ui.m_warnings);
    EXPECT_NE(m_ui.m_warnings[0].find(c.warning), std::string::npos) << m_ui.m_warnings[0];
    // The warning tells the maker where the lost text is kept.
    EXPECT_NE(m_ui.m_warnings[0].find("Clock.ino.bak"), std::string::npos) << m_ui.m_warnings[0];
    EXPECT_EQ(Backup(), edited);
}

const auto kSketchAsIs = [](const std::string& s) { return s; };
const auto kDesignAsIs = [](CDesignGraph&, int, int) {};
// This removes f2 from the design while its function is still in the sketch.
const auto kRemoveF2 = [](CDesignGraph& d, int, int f2) { d.DeleteBlock(f2); };
// The edit goes into the screen function's body, which holds the ML_RefreshAsNeeded call.
const auto kEditScreen
    = [](const std::string& s) { return Edited(s, "\tML_RefreshAsNeeded();", "\tML_RefreshAsNeeded(); blink();"); };

INSTANTIATE_TEST_SUITE_P(Edits, LostEdits,
    testing::Values(LostEditCase { "RemovedBlockUntouched", kSketchAsIs, kRemoveF2, "" },
        LostEditCase { "RemovedBlockEdited",
            [](const std::string& s) { return Edited(s, "void f2() {\r\n", "void f2() {\r\n\tbeep();\r\n"); },
            kRemoveF2,
            "f2 was edited in the sketch, but its block is no longer in the design" },
        LostEditCase { "ScreenFunction", kEditScreen, kDesignAsIs,
            "The function of screen ID_SCREEN1 was edited in the sketch" },
        LostEditCase { "RemovedScreen", kEditScreen, [](CDesignGraph& d, int screen, int) { d.DeleteBlock(screen); },
            "Screen ID_SCREEN1 was edited in the sketch, but it is no longer in the design" },
        LostEditCase { "FirstLineOfAFunction",
            [](const std::string& s) { return Edited(s, "void f2() {", "void f2(int times) {"); }, kDesignAsIs,
            "f2 was edited outside its body" },
        LostEditCase { "BraceRemoved", [](const std::string& s) { return Edited(s, "\tx++;\r\n}", "\tx++;\r\n"); },
            kDesignAsIs, "The body of f1 could not be found" }),
    [](const testing::TestParamInfo<LostEditCase>& info) { return std::string(info.param.name); });

/// The sketch with one whole line, the first that starts with `start`,
/// moved by `by` lines (0: deleted; a line of its own is inserted when
/// `copy` is set, which doubles it).
std::string WithLineMoved(const std::string& sketch, const std::string& start, int by, bool copy = false)
{
    std::vector<std::string> lines;
    for (size_t from = 0; from < sketch.size();) {
        // end is the index of the line's "\n", or the last byte when the text does not end in one.
        // A find that misses returns npos, which min caps at size - 1, so the last line keeps all
        // its bytes.
        const size_t end = std::min(sketch.find('\n', from), sketch.size() - 1);
        // Each piece keeps its own line end, so joining the pieces gives back the exact bytes.
        lines.push_back(sketch.substr(from, end + 1 - from));
        from = end + 1;
    }
    // rfind(start, 0) looks only at position 0, so this is a prefix test.
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    EXPECT_NE(found, lines.end()) << "no line starts with " << start;
    if (found == lines.end())
        return sketch;
    const std::string line = *found;
    const int at = int(found - lines.begin());
    if (!copy)
        lines.erase(found);
    // Without copy the line is removed first, so a move by 5 from index 10 reinserts it at index
    // 15 among the remaining lines, after the five lines that followed it. With copy and by 0, the
    // same line is inserted in front of itself. The clamp keeps the index within 0 to size.
    if (by != 0 || copy)
        lines.insert(lines.begin() + std::clamp(at + by, 0, int(lines.size())), line);
    std::string text;
    for (const std::string& l : lines)
        text += l;
    return text;
}

struct MovedMarkerCase {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    /// What the refusal says after "The marker ".
    const char* says;

    friend void PrintTo(const MovedMarkerCase& c, std::ostream* out) { *out << c.name; }
};

class MovedMarkers : public SketchUpdate, public testing::WithParamInterface<MovedMarkerCase> { };

TEST_P(MovedMarkers, MakeUpdateRefuseNamingTheMarker)
{
    const MovedMarkerCase& c = GetParam();
    const std::string damaged = c.damage(m_first);
    WriteSketch(damaged);
    // With taking switched on, a refusal that still took code would change the declarations, which
    // the last check would catch.
    m_takeCode = true;
    const std::string declarations = m_design.m_sketchDeclarations;

    EXPECT_EQ(Run(Answer::Update).result, GenerationResult::Refused);
    ASSERT_EQ(m_ui.m_messages.size(), 1u);
    // rfind with position 0 tests that the message starts with this text.
    EXPECT_EQ(m_ui.m_messages[0].text.rfind("Can't update Clock.ino\nThe marker "s + c.says, 0), 0u)
        << m_ui.m_messages[0].text;
    EXPECT_NE(m_ui.m_messages[0].text.find("Nothing was written."), std::string::npos);
    // A refused update leaves the sketch byte for byte as it was and makes no backup.
    EXPECT_EQ(Sketch(), damaged);
    EXPECT_FALSE(HasBackup());
    EXPECT_EQ(m_offered.size(), 0u);
    EXPECT_EQ(m_design.m_sketchDeclarations, declarations);
}

INSTANTIATE_TEST_SUITE_P(Sketches, MovedMarkers,
    testing::Values(
        MovedMarkerCase { "ScreenMarkerDeleted",
            [](const std::string& s) { return WithLineMoved(s, "//ML_SCREEN ID_SCREEN1", 0); },
            "//ML_SCREEN ID_SCREEN1 is missing from Clock.ino" },
        MovedMarkerCase { "CodeMarkerDoubled",
            [](const std::string& s) { return WithLineMoved(s, "//ML_CODE f2", 0, true); },
            "//ML_CODE f2 appears twice in Clock.ino" },
        MovedMarkerCase { "FunctionPastedTwice",
            [](const std::string& s) {
                // The text from f2's marker up to the end marker is inserted again just before the
                // end marker, so f2's marker and function appear twice.
                const size_t from = s.find("//ML_CODE f2");
                const size_t to = s.find("//ML_GENERATED_CODE_END");
                return s.substr(0, to) + s.substr(from, to - from) + s.substr(to);
            },
            "//ML_CODE f2 appears twice in Clock.ino" },
        MovedMarkerCase { "MarkerMovedPastAnother",
            [](const std::string& s) { return WithLineMoved(s, "//ML_CODE f1", 5); },
            "//ML_CODE f2 stands where //ML_CODE f1 was written in Clock.ino" },
        MovedMarkerCase { "MarkerMovedIntoItsFunction",
            [](const std::string& s) { return WithLineMoved(s, "//ML_CODE f1", 2); },
            "//ML_CODE f1 is no longer right above the line it was written above in Clock.ino" },
        MovedMarkerCase { "TextAddedAboveTheDeclarations",
            [](const std::string& s) { return Edited(s, "// Generated from the design.", "int g_mine;"); },
            "//ML_GENERATED_CODE_START is no longer right above the line it was written above in Clock.ino" },
        MovedMarkerCase { "EndMarkerMovedUp",
            [](const std::string& s) { return WithLineMoved(s, "//ML_GENERATED_CODE_END", -1); },
            "//ML_GENERATED_CODE_END is no longer right below the line it was written below in Clock.ino" }),
    [](const testing::TestParamInfo<MovedMarkerCase>& info) { return std::string(info.param.name); });

TEST_F(SketchUpdate, AScreenWithAnAccentedIdIsFoundByTheNameTheSketchGivesIt)
{
    // The screen's id is given a first byte outside ASCII; the check below expects the sketch to
    // call the screen ECRAN.
    Block(m_screen).m_params.Entries()[1].text = "\xC9" "cran";
    // The blocks are refreshed after the id changes, before generating.
    m_design.RefreshBlocks();
    // Replace writes the sketch anew under the new screen name, so the next update compares
    // against that sketch.
    ASSERT_EQ(Run(Answer::Replace).result, GenerationResult::Done);
    WriteSketch(Edited(Sketch(), "\tML_RefreshAsNeeded();", "\tML_RefreshAsNeeded(); blink();"));
    ASSERT_EQ(Run().result, GenerationResult::Done);
    ASSERT_EQ(m_ui.m_warnings.size(), 1u);
    EXPECT_NE(m_ui.m_warnings[0].find("The function of screen ECRAN was edited in the sketch"), std::string::npos)
        << m_ui.m_warnings[0];
}

TEST_F(SketchUpdate, CodeThatReachesPastItsFunctionIsNeverTakenApart)
{
    // Before declarations existed, makers closed a block's function to
    // share variables. Its body cannot be told apart, so it must come
    // through updates unchanged, and an edit to it is named.
    const std::string shared = "}\r\nint g_shared = 0;\r\nvoid f2Tail() {\r\n";
    Block(m_f2).m_code = shared;
    ASSERT_EQ(Run(Answer::Replace).result, GenerationResult::Done);
    const std::string written = Sketch();

    // An update with no edits must reproduce the same bytes and leave f2's code in the design as
    // it was.
    ASSERT_EQ(Run().result, GenerationResult::Done);
    EXPECT_EQ(Sketch(), written);
    EXPECT_EQ(Block(m_f2).m_code, shared);
    EXPECT_EQ(m_offered.size(), 0u);
    EXPECT_EQ(m_ui.m_warnings, std::vector<std::string> {});

    // An edit inside the shared code is not carried over. The design's text is written again, and
    // the warning names the problem.
    WriteSketch(Edited(written, "int g_shared = 0;", "int g_shared = 5;"));
    ASSERT_EQ(Run().result, GenerationResult::Done);
    EXPECT_EQ(Sketch(), written);
    EXPECT_EQ(Block(m_f2).m_code, shared);
    ASSERT_EQ(m_ui.m_warnings.size(), 1u);
    EXPECT_NE(m_ui.m_warnings[0].find("f2 was edited in the sketch, but its code in the design reaches past"),
        std::string::npos);
}

TEST_F(SketchUpdate, TheDeclarationsGoBothWays)
{
    // Edited in the sketch: offered to the design as block 0.
    const std::string withDeclaration = Edited(
        m_first, "\r\n//ML_SCREEN", "\r\n#include <Servo.h>\r\nServo g_servo;\r\n\r\n//ML_SCREEN");
    WriteSketch(withDeclaration);
    m_takeCode = true;
    ASSERT_EQ(Run().result, GenerationResult::Done);
    ASSERT_EQ(m_offered.size(), 1u);
    EXPECT_EQ(m_offered[0].blockId, 0);
    // The taken declarations lose their trailing line ends, including the blank line:
    // "…g_servo;\r\n\r\n" becomes "…g_servo;".
    EXPECT_EQ(m_design.m_sketchDeclarations, "#include <Servo.h>\r\nServo g_servo;");
    EXPECT_NE(m_ui.m_messages.back().text.find("Taken from the sketch into the design: the declarations."),
        std::string::npos);

    // Edited in the design: written into the sketch.
    m_offered.clear();
    // A design edit is written into the sketch and replaces what the sketch held, so g_servo
    // disappears.
    m_design.m_sketchDeclarations = "int g_level = 3;";
    ASSERT_EQ(Run().result, GenerationResult::Done);
    EXPECT_EQ(m_offered.size(), 0u);
    const std::string sketch = Sketch();
    EXPECT_NE(sketch.find("int g_level = 3;\r\n"), std::string::npos) << sketch;
    EXPECT_EQ(sketch.find("g_servo"), std::string::npos) << sketch;
}

struct DamagedCase {
    const char* name;
    std::string sketch;
    const char* marker;
    const char* where;

    friend void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }
};

class DamagedMarkers : public SketchUpdate, public testing::WithParamInterface<DamagedCase> { };

TEST_P(DamagedMarkers, MakeUpdateRefuseAndReplaceStillWork)
{
    const DamagedCase& c = GetParam();
    // Only the sketch is in the folder: nothing else may appear.
    ClearOutput();
    WriteSketch(c.sketch);

    EXPECT_EQ(Run(Answer::Update).result, GenerationResult::Refused);
    EXPECT_EQ(m_ui.m_messages,
        std::vector<CShownMessage> { Problem(std::string("Can't update Clock.ino\nThe marker ") + c.marker + c.where
            + ", so its generated section cannot be found. Nothing was written. Put the marker back, or choose "
              "Replace to write the sketch anew (the old one is kept as Clock.ino.bak).") });
    EXPECT_EQ(m_folder.OutputEntries(), QStringList { QStringLiteral("Clock.ino") });
    EXPECT_EQ(Sketch(), c.sketch);

    m_ui.m_messages.clear();
    // Replace needs no markers, so it still succeeds and keeps the damaged sketch as the backup.
    EXPECT_EQ(Run(Answer::Replace).result, GenerationResult::Done);
    EXPECT_EQ(Backup(), c.sketch);
    EXPECT_NE(Sketch().find("void f1() {"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sketches, DamagedMarkers,
    testing::Values(DamagedCase { "StartMissing", "void setup() {}\n//ML_GENERATED_CODE_END\n",
                        "//ML_GENERATED_CODE_START", " is missing from Clock.ino" },
        DamagedCase { "EndMissing", "//ML_GENERATED_CODE_START\nvoid f1() {}\n", "//ML_GENERATED_CODE_END",
            " is missing after //ML_GENERATED_CODE_START in Clock.ino" },
        DamagedCase { "OutOfOrder", "//ML_GENERATED_CODE_END\nvoid f1() {}\n//ML_GENERATED_CODE_START\n",
            "//ML_GENERATED_CODE_END", " is missing after //ML_GENERATED_CODE_START in Clock.ino" }),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(SketchUpdate, ReplaceWritesAfreshAndKeepsTheOldSketch)
{
    const std::string makers = Edited(m_first, "void loop() {}", "void loop() { mine(); }");
    WriteSketch(makers);
    ASSERT_EQ(Run(Answer::Replace).result, GenerationResult::Done);
    // Replace ignores the maker's edits, so the result equals the first generation, and the final
    // message leaves out the update line.
    EXPECT_EQ(Sketch(), m_first);
    EXPECT_EQ(Backup(), makers);
    EXPECT_EQ(m_ui.m_messages.back(), Information("Done\nThe code has been generated"));
}

TEST_F(SketchUpdate, CancelTouchesNothing)
{
    const std::string makers = Edited(m_first, "void loop() {}", "void loop() { mine(); }");
    WriteSketch(makers);
    // Cancel gives Declined, writes nothing, makes no backup and shows nothing.
    EXPECT_EQ(Run(Answer::Cancel).result, GenerationResult::Declined);
    EXPECT_EQ(Sketch(), makers);
    EXPECT_FALSE(HasBackup());
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
}

TEST_F(SketchUpdate, ASectionWithoutChecksumsIsWrittenAnewWithAWarning)
{
    // As sketches were generated before checksums: bare markers.
    WriteSketch("// mine\n//ML_GENERATED_CODE_START\nvoid f1() {\n\tx += 5;\n}\n//ML_GENERATED_CODE_END\n// end\n");
    ASSERT_EQ(Run().result, GenerationResult::Done);
    ASSERT_EQ(m_ui.m_warnings.size(), 1u);
    EXPECT_NE(m_ui.m_warnings[0].find("was generated before Menuloom kept checksums"), std::string::npos);
    const std::string sketch = Sketch();
    // The maker's own text ends its lines in LF, so the section does too.
    EXPECT_EQ(BodyOf(sketch, "f1"), "\tx++;\n");
    EXPECT_EQ(sketch.find('\r'), std::string::npos);
    // The maker's lines before and after the section are kept.
    EXPECT_EQ(sketch.substr(0, 8), "// mine\n");
    EXPECT_EQ(sketch.substr(sketch.size() - 8), "\n// end\n");
}

} // namespace
