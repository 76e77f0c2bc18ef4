// A maker works on the generated sketch and on the design in turn, and
// updates the sketch each time: every result must still build for the Uno
// with the shipped templates and runtime, without warnings in the sketch.
#include "sketchbuild.h"

#include "generator/codegenerator.h"
#include "generator/userinterface.h"
#include "model/connector.h"
#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/projectfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// Updates (or replaces) every sketch it meets.
class UpdatingUserInterface : public IUserInterface {
public:
    void ShowMessage(MessageKind kind, const std::string& text) override
    {
        if (kind == MessageKind::Problem)
            problems += text + "\n";
    }
    bool AskYesNo(const std::string&) override { return false; }
    ExistingSketch AskExistingSketch(const std::string&) override { return answer; }
    void ShowWarnings(const std::string&, const std::vector<std::string>& list) override
    {
        warnings.insert(warnings.end(), list.begin(), list.end());
    }

    ExistingSketch answer = ExistingSketch::Update;
    std::string problems;
    std::vector<std::string> warnings;
};

/// A counter: the SEL of its screen counts, BACK resets through a second
/// code block; the count lives in the design's declarations.
const char* const kCounter = R"({"sketchDeclarations": "static unsigned g_presses = 0;",
    "blocks":[
    {"type":1}, {"type":3},
    {"type":5, "lines":["Presses"], "links":{"SEL":4, "BACK":5}},
    {"type":8, "params":[{},{},{},{"text":"countPress"},{}], "code":"\tg_presses++;", "links":{"FLOW":3}},
    {"type":8, "params":[{},{},{},{"text":"resetCount"},{}], "code":"\tg_presses = 0;", "links":{"FLOW":3}}]})";

class SketchUpdateBuild : public testing::Test {
protected:
    void SetUp() override
    {
        if (!SketchBuild::ToolsAvailable())
            GTEST_SKIP() << "arduino-builder is not installed";
        CProjectSettings project;
        ASSERT_EQ(DesignFromJson(kCounter, project, m_design), "");
        m_folder = m_dir.filePath(QStringLiteral("Counter"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
        ASSERT_EQ(Generate(), GenerationResult::Done) << m_ui.problems;
    }

    GenerationResult Generate()
    {
        CGenerationSettings settings;
        settings.m_outputFolder = m_folder.toStdString() + "/";
        settings.m_projectName = "Counter";
        settings.m_generateVSProject = false;
        // The maker's bodies go into the design, as the designer puts them.
        settings.m_designTakesSketchCode = true;
        const CGenerationReport report = CCodeGenerator(m_design, settings, m_ui).GenerateCode();
        for (const CSketchCode& body : report.takenCode)
            (body.blockId == 0 ? m_design.m_sketchDeclarations : m_design.FindBlock(body.blockId)->m_code) = body.code;
        return report.result;
    }

    std::string Sketch() const
    {
        QFile file(m_folder + QStringLiteral("/Counter.ino"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    void EditSketch(const std::string& from, const std::string& to)
    {
        std::string sketch = Sketch();
        const size_t at = sketch.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        sketch.replace(at, from.size(), to);
        QFile file(m_folder + QStringLiteral("/Counter.ino"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(sketch.data(), qint64(sketch.size()));
    }

    CGraphicObject& Code(const char* name)
    {
        for (const auto& block : m_design.Blocks())
            if (block->m_functionName == name)
                return *block;
        throw std::runtime_error(name);
    }

    void ExpectItBuilds()
    {
        const SketchBuild::Built built
            = SketchBuild::Build(m_folder, SketchBuild::kUno, m_dir.filePath(QStringLiteral("build")));
        EXPECT_TRUE(built.ok) << built.output << "\n" << Sketch();
        EXPECT_EQ(built.sketchWarnings, "");
    }

    QTemporaryDir m_dir;
    QString m_folder;
    CDesignGraph m_design;
    UpdatingUserInterface m_ui;
};

TEST_F(SketchUpdateBuild, TheMakersCodeAndTheDesignsMeetInABuildingSketch)
{
    // The maker's own global and include above the section, a line in
    // loop(), and a body edited in the sketch that uses their global.
    EditSketch("//ML_GENERATED_CODE_START", "#include <EEPROM.h>\r\nstatic bool g_dirty = false;\r\n\r\n"
                                            "//ML_GENERATED_CODE_START");
    EditSketch("\tML_Update();\r\n", "\tML_Update();\r\n\tif (g_dirty) {\r\n\t\tEEPROM.update(0, g_presses);\r\n"
                                     "\t\tg_dirty = false;\r\n\t}\r\n");
    EditSketch("\tg_presses++;\r\n", "\tg_presses++;\r\n\tg_dirty = true;\r\n");
    // Meanwhile the designer changes the other function and the screen.
    Code("resetCount").m_code = "\tg_presses = 0;\r\n\tg_dirty = true;";
    m_design.FindBlock(3)->m_lines[1] = "SEL counts";

    ASSERT_EQ(Generate(), GenerationResult::Done) << m_ui.problems;
    EXPECT_EQ(m_ui.warnings, std::vector<std::string> {});
    EXPECT_EQ(Code("countPress").m_code, "\tg_presses++;\r\n\tg_dirty = true;") << "taken into the design";
    const std::string sketch = Sketch();
    EXPECT_NE(sketch.find("EEPROM.update(0, g_presses);"), std::string::npos);
    EXPECT_NE(sketch.find("SEL counts"), std::string::npos);
    ExpectItBuilds();

    // Both sides change one body, and a block the maker edited goes away:
    // the design wins and the run says so, and the sketch still builds.
    EditSketch("\tg_presses = 0;\r\n\tg_dirty = true;", "\tg_presses = 1;\r\n\tg_dirty = true;");
    Code("resetCount").m_code = "\tg_presses = 0;";
    EditSketch("\tg_dirty = true;\r\n}", "\tg_dirty = true;\r\n\tg_presses %= 100;\r\n}");
    m_design.DeleteBlock(Code("countPress").m_id);
    m_design.FindBlock(3)->SetLinkTarget(ConnectorKind::Sel, 0);
    ASSERT_EQ(Generate(), GenerationResult::Done) << m_ui.problems;
    EXPECT_EQ(m_ui.warnings.size(), 2u) << testing::PrintToString(m_ui.warnings);
    ExpectItBuilds();

    // Replace starts afresh from the design, keeping the old sketch aside.
    const std::string updated = Sketch();
    m_ui.answer = IUserInterface::ExistingSketch::Replace;
    ASSERT_EQ(Generate(), GenerationResult::Done) << m_ui.problems;
    EXPECT_EQ(Sketch().find("EEPROM"), std::string::npos);
    QFile backup(m_folder + QStringLiteral("/Counter.ino.bak"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll().toStdString(), updated);
    ExpectItBuilds();
}

} // namespace
