// Every example project and every firmware fixture must turn into a sketch
// that builds for the Uno and the Mega without a warning from the files we
// ship or generate, and the examples must stay valid designs that leave a
// maker most of an Uno for their own code.
#include "sketchbuild.h"

#include "generator/pregenerationchecks.h"
#include "generator/userinterface.h"
#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/projectfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// What an example may use of an Uno (32 KB flash, 2 KB RAM), so that the
/// maker's own code still fits beside the menu.
constexpr int kUnoFlashBudget = 16 * 1024;
constexpr int kUnoRamBudget = 1024;

struct DesignFile {
    QString path;
    /// An example project (.mlproj) rather than a test fixture (.json).
    bool example = false;

    std::string Name() const { return QFileInfo(path).completeBaseName().toStdString(); }
};

void PrintTo(const DesignFile& file, std::ostream* out)
{
    *out << file.path.toStdString();
}

std::vector<DesignFile> ListDesigns(const QString& folder, const QString& pattern, bool example)
{
    std::vector<DesignFile> designs;
    for (const QFileInfo& file : QDir(folder).entryInfoList({ pattern }, QDir::Files, QDir::Name))
        designs.push_back({ file.filePath(), example });
    return designs;
}

std::vector<DesignFile> Examples()
{
    return ListDesigns(QStringLiteral(MENULOOM_EXAMPLES), QStringLiteral("*.mlproj"), true);
}

std::vector<DesignFile> Fixtures()
{
    return ListDesigns(QStringLiteral(MENULOOM_FIXTURES "/firmware"), QStringLiteral("*.json"), false);
}

/// Loads a project file as the designer opens it, or a JSON design.
std::string LoadDesign(const DesignFile& file, CDesignGraph& design)
{
    CProjectSettings settings;
    if (file.example) {
        const ProjectLoadResult loaded = LoadProjectFile(file.path, settings, design);
        return loaded.Ok() ? std::string() : "cannot load: " + loaded.message;
    }
    QFile json(file.path);
    if (!json.open(QIODevice::ReadOnly))
        return "cannot read: " + json.errorString().toStdString();
    return DesignFromJson(json.readAll().toStdString(), settings, design);
}

/// gtest names allow only letters, digits and underscores.
std::string TestName(const std::string& text)
{
    std::string name;
    for (char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// ---- Building --------------------------------------------------------------

struct BuildCase {
    DesignFile design;
    const char* fqbn;
    const char* board;
};

void PrintTo(const BuildCase& buildCase, std::ostream* out)
{
    *out << buildCase.design.path.toStdString() << " for the " << buildCase.board;
}

std::vector<BuildCase> BuildCases()
{
    std::vector<BuildCase> cases;
    std::vector<DesignFile> designs = Examples();
    for (DesignFile& fixture : Fixtures())
        designs.push_back(std::move(fixture));
    for (const DesignFile& design : designs) {
        cases.push_back({ design, SketchBuild::kUno, "Uno" });
        cases.push_back({ design, SketchBuild::kMega, "Mega" });
    }
    return cases;
}

class SketchBuildTest : public testing::TestWithParam<BuildCase> {
public:
    /// One folder for every build of the run: the compiled Arduino core is
    /// cached there, which saves most of the time of each later build.
    static void SetUpTestSuite() { s_root = std::make_unique<QTemporaryDir>(); }
    static void TearDownTestSuite() { s_root.reset(); }

protected:
    static std::unique_ptr<QTemporaryDir> s_root;
};

std::unique_ptr<QTemporaryDir> SketchBuildTest::s_root;

TEST_P(SketchBuildTest, BuildsWithoutWarningsFromOurFiles)
{
    if (!SketchBuild::ToolsAvailable())
        GTEST_SKIP() << "arduino-builder is not installed";
    const BuildCase& param = GetParam();
    ASSERT_TRUE(s_root->isValid());

    CDesignGraph design;
    ASSERT_EQ(LoadDesign(param.design, design), "") << param.design.path.toStdString();
    // Examples and fixtures may share a name; the board has a folder of its
    // own so that both builds of a design keep their sketch.
    const QString parent = s_root->filePath(QString::fromLatin1(param.board));
    const std::string sketchName = (param.design.example ? "example_" : "fixture_") + param.design.Name();
    const SketchBuild::Generated sketch = SketchBuild::Generate(design, parent, sketchName);
    ASSERT_TRUE(sketch.ok) << sketch.messages;
    EXPECT_EQ(sketch.messages, "");

    const SketchBuild::Built built
        = SketchBuild::Build(sketch.folder, param.fqbn, s_root->filePath(QStringLiteral("build")));
    ASSERT_TRUE(built.ok) << built.output;
    EXPECT_EQ(built.sketchWarnings, "");
    EXPECT_GT(built.flashBytes, 0) << built.output;
    EXPECT_GT(built.ramBytes, 0) << built.output;

    if (param.design.example && std::string_view(param.fqbn) == SketchBuild::kUno) {
        std::cout << "[ uno      ] " << param.design.Name() << ": " << built.flashBytes << " bytes of flash, "
                  << built.ramBytes << " bytes of RAM\n";
        RecordProperty("flashBytes", built.flashBytes);
        RecordProperty("ramBytes", built.ramBytes);
        EXPECT_LT(built.flashBytes, kUnoFlashBudget);
        EXPECT_LT(built.ramBytes, kUnoRamBudget);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, SketchBuildTest, testing::ValuesIn(BuildCases()), [](const testing::TestParamInfo<BuildCase>& info) {
        return TestName(
            (info.param.design.example ? "Example_" : "Fixture_") + info.param.design.Name() + "_" + info.param.board);
    });

// ---- The examples as designs -------------------------------------------------

class ExampleTest : public testing::TestWithParam<DesignFile> { };

TEST_P(ExampleTest, PassesThePreGenerationChecks)
{
    CDesignGraph design;
    ASSERT_EQ(LoadDesign(GetParam(), design), "");
    const std::optional<CCheckProblem> problem = FindGenerationProblem(design);
    EXPECT_FALSE(problem) << problem->Message();
}

// The project files are built from the readable sources in examples/src; a
// source edited without rebuilding its project would ship a stale example.
TEST_P(ExampleTest, IsBuiltFromItsSource)
{
    const QFileInfo project(GetParam().path);
    QFile source(project.dir().filePath(QStringLiteral("src/") + project.completeBaseName() + QStringLiteral(".json")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
    CProjectSettings settings;
    CDesignGraph design;
    ASSERT_EQ(DesignFromJson(source.readAll().toStdString(), settings, design), "");

    QFile stored(GetParam().path);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(stored.readAll().toStdString() == StoreProject(settings, design))
        << "rebuild it: mlgen build " << source.fileName().toStdString() << " " << GetParam().path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTest, testing::ValuesIn(Examples()),
    [](const testing::TestParamInfo<DesignFile>& info) { return TestName(info.param.Name()); });

TEST(ExampleFolder, HoldsAProjectForEverySource)
{
    const QDir sources(QStringLiteral(MENULOOM_EXAMPLES "/src"));
    const QStringList names = sources.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name);
    EXPECT_GE(names.size(), 3);
    for (const QString& name : names)
        EXPECT_TRUE(QFileInfo::exists(
            QStringLiteral(MENULOOM_EXAMPLES "/") + QFileInfo(name).completeBaseName() + QStringLiteral(".mlproj")))
            << name.toStdString() << " has no project file";
}

} // namespace
