/*
 * Runs the mlgen tool as a separate process through RunProgram and checks its exit code, standard
 * output and standard error for its two commands: build turns a JSON design into a project file,
 * and dump prints a project file as JSON. The round-trip tests build a fixture, dump it, rebuild
 * from the dump and compare bytes. The other tests cover a designer-saved file, foreign and
 * truncated input, missing files, usage mistakes, invalid designs and unwritable targets. Each
 * test works inside its own QTemporaryDir, so whatever it writes is removed when the test ends.
 * Success exits with 0, failures on input or output with 1, and usage mistakes with 2.
 */
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/projectfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "processrun.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// Starts the binary whose path is compiled in as MLGEN_PATH and returns its exit code and its
// captured out and err text.
RunResult Mlgen(const QStringList& arguments)
{
    return RunProgram(QStringLiteral(MLGEN_PATH), arguments);
}

std::string ReadBytes(const QString& path)
{
    return ReadFileBytes(path);
}

// If the write fails, the gtest assertion reports the path and returns from this helper only, not
// from the calling test.
void WriteBytes(const QString& path, const std::string& bytes)
{
    ASSERT_TRUE(WriteFileBytes(path, bytes)) << path.toStdString();
}

// Joins the compiled-in fixture folder and the file name with a '/', so "clock.json" becomes
// MENULOOM_FIXTURES/clock.json.
QString Fixture(const char* name)
{
    return QStringLiteral(MENULOOM_FIXTURES "/") + QString::fromLatin1(name);
}

// Parameterised on a fixture file name, so each fixture gets its own build, dump and build chain.
class MlgenRoundTrip : public testing::TestWithParam<const char*> { };

TEST_P(MlgenRoundTrip, BuildDumpBuildReproducesTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("first.mlproj"));
    const QString dumped = dir.filePath(QStringLiteral("dumped.json"));
    const QString second = dir.filePath(QStringLiteral("second.mlproj"));

    // A successful build must print nothing at all, on either stream.
    RunResult build = Mlgen({ QStringLiteral("build"), Fixture(GetParam()), first });
    ASSERT_EQ(build.exitCode, 0) << build.err;
    EXPECT_EQ(build.out, "");
    EXPECT_EQ(build.err, "");

    const RunResult dump = Mlgen({ QStringLiteral("dump"), first });
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(dump.err, "");
    // The dump's standard output becomes the input of the second build, so dump must print a
    // design that build accepts.
    WriteBytes(dumped, dump.out);

    build = Mlgen({ QStringLiteral("build"), dumped, second });
    ASSERT_EQ(build.exitCode, 0) << build.err;
    const std::string bytes = ReadBytes(first);
    // The size floor keeps the comparison from passing on two empty or near-empty files.
    ASSERT_GT(bytes.size(), 50u);
    EXPECT_EQ(ReadBytes(second), bytes);
    // A dump of the rebuilt file must also match the first dump, so neither direction drifts.
    EXPECT_EQ(Mlgen({ QStringLiteral("dump"), second }).out, dump.out);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MlgenRoundTrip, testing::Values("minimal.json", "clock.json", "thermostat.json"),
    [](const testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        return name.substr(0, name.find('.'));
    });

TEST(Mlgen, DumpOfADesignerFileBuildsTheSameBytes)
{
    // A file saved by the designer, with what a hand-written design would
    // not hold: an identifier that disagrees with its parameter (dump must
    // not re-derive it), unusual doubles and non-ASCII text.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CProjectSettings settings;
    settings.m_projectName = "Horloge \x80";
    CDesignGraph graph;
    // AddBlock returns the block's id, which SetLink and FindBlock take afterwards.
    const int screen = graph.AddBlock(BlockType::Screen, 100, 100);
    const int menu = graph.AddBlock(BlockType::Menu, 300, 100);
    graph.AddBlock(BlockType::StartUp, 0, 0);
    graph.SetLink(menu, screen, ConnectorKind::FirstItemKey + 1);
    graph.FindBlock(screen)->m_textId = "HAND_MADE";
    // Negative zero compares equal to 0.0, so only the byte comparison at the end shows that its
    // sign survived the dump.
    graph.FindBlock(screen)->m_x = -0.0;
    // A NaN never equals itself, which again leaves byte equality as the only possible check.
    graph.FindBlock(screen)->m_params.Entries()[0].extra = std::numeric_limits<double>::quiet_NaN();
    graph.FindBlock(menu)->m_params.Entries()[0].extra = std::numeric_limits<double>::denorm_min();
    graph.FindBlock(menu)->m_items[0].text = "R\xE9glages";
    const QString original = dir.filePath(QStringLiteral("original.mlproj"));
    // SaveProjectFile returns an empty string on success and an error message otherwise.
    ASSERT_EQ(SaveProjectFile(original, settings, graph), QString());

    const RunResult dump = Mlgen({ QStringLiteral("dump"), original });
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    const QString json = dir.filePath(QStringLiteral("design.json"));
    WriteBytes(json, dump.out);
    const QString rebuilt = dir.filePath(QStringLiteral("rebuilt.mlproj"));
    const RunResult build = Mlgen({ QStringLiteral("build"), json, rebuilt });
    ASSERT_EQ(build.exitCode, 0) << build.err;
    // The expected bytes come from StoreProject for the same settings and graph, not from the
    // saved file, so the rebuilt file must match what the library itself serialises.
    EXPECT_EQ(ReadBytes(rebuilt), StoreProject(settings, graph));
}

TEST(Mlgen, DumpOfAFileWithTheWrongMagicFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.mlproj"));
    // The length is passed explicitly because the literal holds NUL bytes, and without it
    // std::string would stop at the first NUL.
    WriteBytes(path, std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    const RunResult dump = Mlgen({ QStringLiteral("dump"), path });
    EXPECT_EQ(dump.exitCode, 1);
    EXPECT_EQ(dump.out, "");
    // Both lines of the message must match exactly, including the final newline.
    EXPECT_EQ(dump.err, "Error opening file\nThis isn't Menuloom Project file\n");
}

TEST(Mlgen, DumpOfADamagedFileFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString whole = dir.filePath(QStringLiteral("whole.mlproj"));
    ASSERT_EQ(Mlgen({ QStringLiteral("build"), Fixture("clock.json"), whole }).exitCode, 0);
    const std::string bytes = ReadBytes(whole);
    ASSERT_GT(bytes.size(), 100u);

    // Three cut points: a 10-byte head, half of the file and all but its last byte. For a 200-byte
    // file these are 10, 100 and 199.
    for (size_t length : { size_t(10), bytes.size() / 2, bytes.size() - 1 }) {
        SCOPED_TRACE("first " + std::to_string(length) + " bytes");
        const QString path = dir.filePath(QStringLiteral("cut.mlproj"));
        // The same path is reused each time, and every write replaces the previous cut.
        WriteBytes(path, bytes.substr(0, length));
        const RunResult dump = Mlgen({ QStringLiteral("dump"), path });
        EXPECT_EQ(dump.exitCode, 1);
        EXPECT_EQ(dump.out, "");
        EXPECT_NE(dump.err.find("Read error"), std::string::npos) << dump.err;
    }
}

TEST(Mlgen, MissingInputFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing"));
    // The first command reads a missing project file and the second builds from a missing design.
    const QStringList commands[] = {
        { QStringLiteral("dump"), missing },
        { QStringLiteral("build"), missing, dir.filePath(QStringLiteral("out.mlproj")) },
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(QLatin1Char(' ')).toStdString());
        const RunResult run = Mlgen(command);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("cannot open"), std::string::npos) << run.err;
    }
    // A build that cannot read its input must not create the output file.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.mlproj"))));
}

TEST(Mlgen, UsageErrorsExitWithTwo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString project = Fixture("clock.json");
    const QString dump = QStringLiteral("dump");
    const QString build = QStringLiteral("build");
    // Covers no arguments, an unknown command, dump with none or two paths, and build with none,
    // one or three paths.
    const QStringList commands[] = {
        {},
        { QStringLiteral("frobnicate") },
        { dump },
        { dump, project, project },
        { build },
        { build, project },
        { build, project, QStringLiteral("a.mlproj"), QStringLiteral("b.mlproj") },
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE("mlgen " + command.join(QLatin1Char(' ')).toStdString());
        const RunResult run = Mlgen(command);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("mlgen --help"), std::string::npos) << run.err;
    }
}

TEST(Mlgen, BuildOfAnInvalidDesignNamesTheProblem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        const char* json;
        const char* reason;
    };
    // Each case pairs a design text with a piece of text that standard error must contain.
    const Case cases[] = {
        { "not JSON", "{\"blocks\": [", "JSON error" },
        { "unknown field", R"({"blocks":[{"type":5,"colour":1}]})", "colour" },
        { "unknown block type", R"({"blocks":[{"type":2}]})", "unknown block type 2" },
        { "character outside Windows-1252", R"({"projectName":"\u4e2d"})", "Windows-1252" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString json = dir.filePath(QStringLiteral("design.json"));
        const QString out = dir.filePath(QStringLiteral("out.mlproj"));
        WriteBytes(json, c.json);
        const RunResult run = Mlgen({ QStringLiteral("build"), json, out });
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        // A rejected design must leave no output file behind.
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST(Mlgen, BuildIntoAnUnwritablePathFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder where the project file should go cannot be replaced, even by root.
    const QString folder = dir.filePath(QStringLiteral("taken.mlproj"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The first target sits in a folder that does not exist, and the second is an existing
    // directory.
    const QString targets[] = { dir.filePath(QStringLiteral("missing/out.mlproj")), folder };
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        const RunResult run = Mlgen({ QStringLiteral("build"), Fixture("minimal.json"), target });
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(QFile::exists(targets[0]));
    // The failed build must leave the directory in place, still a directory.
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

} // namespace
