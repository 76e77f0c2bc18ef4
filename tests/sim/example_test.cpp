// Every example is a small device that does its job: each is built from its
// project file for the Uno and the Mega and run through the scenario that
// ships beside it (examples/NAME.mlsim).
#include "mlsimrun.h"

#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/projectfile.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One example project built and run on one board.
struct ExampleRun {
    QString project;
    SimBoard board;
    const char* boardName;

    // completeBaseName drops the extension, so Thermostat.mlproj gives Thermostat. That name finds
    // the scenario, keys the firmware cache and names the test.
    std::string Name() const { return QFileInfo(project).completeBaseName().toStdString(); }
    friend void PrintTo(const ExampleRun& run, std::ostream* out) { *out << run.Name() << " on the " << run.boardName; }
};

// Runs are read from the examples folder when the suite is instantiated. They come in name order,
// two per project: Uno then Mega.
std::vector<ExampleRun> ExampleRuns()
{
    std::vector<ExampleRun> runs;
    const QDir examples(QStringLiteral(MENULOOM_EXAMPLES));
    for (const QFileInfo& project : examples.entryInfoList({ QStringLiteral("*.mlproj") }, QDir::Files, QDir::Name)) {
        runs.push_back({ project.filePath(), kSimUno, "Uno" });
        runs.push_back({ project.filePath(), kSimMega, "Mega" });
    }
    return runs;
}

class ExampleScenario : public testing::TestWithParam<ExampleRun> {
protected:
    void SetUp() override
    {
        // Skips instead of failing where mlsim cannot run.
        if (const std::string reason = MlsimUnavailable(); !reason.empty())
            GTEST_SKIP() << reason;
    }
};

TEST_P(ExampleScenario, DoesItsJob)
{
    const ExampleRun& run = GetParam();
    // The scenario sits beside the project under the same base name.
    const QString script = QFileInfo(run.project).path() + QLatin1Char('/') + QString::fromStdString(run.Name())
        + QStringLiteral(".mlsim");
    ASSERT_TRUE(QFileInfo::exists(script)) << "every example ships the scenario that proves it";

    // The checks that guard Generate Code accept every example.
    const RunResult check = RunProgram(QStringLiteral(MLGEN_PATH), { QStringLiteral("check"), run.project });
    // EXPECT rather than ASSERT, so a failed check still lets the build and the run report their
    // own results.
    EXPECT_EQ(check.exitCode, 0) << check.err;

    // As the designer opens the project file.
    CProjectSettings settings;
    CDesignGraph design;
    const ProjectLoadResult loaded = LoadProjectFile(run.project, settings, design);
    ASSERT_TRUE(loaded.Ok()) << loaded.message;
    // The cache key holds both the example name and the MCU, so the Uno and Mega builds of one
    // project never share an ELF.
    const SketchBuild::Firmware& firmware = SketchBuild::CachedFirmware(
        "example-" + run.Name() + "-" + run.board.mcu, DesignToJson(settings, design), run.board.fqbn);
    ASSERT_FALSE(firmware.elf.empty()) << firmware.problem;

    const RunResult result
        = RunMlsimProcess({ firmware.elf, "--mcu", run.board.mcu, "--script", script.toStdString() });
    // Prints both streams on failure. Any output on the error stream counts as a failure even when
    // the exit code is zero.
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(result.err, "");
}

// Test names join the example and board, e.g. Thermostat_Uno.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleScenario, testing::ValuesIn(ExampleRuns()),
    [](const testing::TestParamInfo<ExampleRun>& info) { return info.param.Name() + "_" + info.param.boardName; });

} // namespace
