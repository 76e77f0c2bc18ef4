// mlgen generate and check, run from a copy of the binary that sits beside
// the test templates and libraries, as the program finds them.
#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/projectfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "processrun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

std::string ReadBytes(const QString& path)
{
    return ReadFileBytes(path);
}

void WriteBytes(const QString& path, const std::string& bytes)
{
    // ASSERT_TRUE here returns only from this helper, so a failed write fails the test but the
    // caller runs on.
    ASSERT_TRUE(WriteFileBytes(path, bytes)) << path.toStdString();
}

QString Fixture(const QString& name)
{
    // MENULOOM_FIXTURES must be a string literal, since it is joined to "/" by literal
    // concatenation.
    return QStringLiteral(MENULOOM_FIXTURES "/") + name;
}

bool CopyFolder(const QString& from, const QString& to)
{
    // Copies only the plain files at the top of from, not its subfolders. Any failed copy returns
    // false, and so does an empty source, so a wrong fixture path fails SetUp instead of leaving a
    // program without templates.
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    const QStringList names = source.entryList(QDir::Files);
    for (const QString& name : names)
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name)))
            return false;
    return !names.isEmpty();
}

QStringList Names(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromUtf8(name);
    // Sorted so the list can be compared directly with the name-sorted listings from Entries.
    std::sort(list.begin(), list.end());
    return list;
}

// Standard output of a successful generate; later tests expect it also when an update adds lines
// around it or a template is missing.
const char* const kDone = "Done\nThe code has been generated\n";

// The nine files of a complete Clock sketch, Visual Studio files included; with those turned off
// only the first six are expected.
const QStringList kAllFiles = Names({ "Encoder.cpp", "Encoder.h", "objectDefs.h", "objectIDs.h", "objectFlow.h",
    "Clock.ino", "Clock.sln", "Clock.vcxproj.filters", "Clock.vcxproj" });

/// A program folder with a copy of mlgen, Templates/ and Libraries/, a
/// settings folder of its own and a base folder for the sketches.
class MlgenGenerate : public testing::Test {
protected:
    // Builds the program folder inside the temporary folder. The binary is copied with its
    // permissions so the copy can run, Templates and Libraries sit beside it, and Config and Base
    // start empty. TemplatesToUse and LibrariesToUse are virtual and called here after
    // construction, so a subclass's overrides take effect.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString program = Path(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(program));
        ASSERT_TRUE(QFile::copy(QStringLiteral(MLGEN_PATH), Mlgen()));
        ASSERT_TRUE(QFile::setPermissions(Mlgen(), QFile::permissions(QStringLiteral(MLGEN_PATH))));
        ASSERT_TRUE(CopyFolder(TemplatesToUse(), program + QStringLiteral("/Templates")));
        ASSERT_TRUE(CopyFolder(LibrariesToUse(), program + QStringLiteral("/Libraries")));
        ASSERT_TRUE(QDir().mkpath(Config()));
        ASSERT_TRUE(QDir().mkpath(Base()));
    }

    /// The test templates and libraries, small and easy to read.
    virtual QString TemplatesToUse() const { return Fixture(QStringLiteral("templates")); }
    // MlgenShipped overrides both to use the templates and libraries from the source tree.
    virtual QString LibrariesToUse() const { return Fixture(QStringLiteral("libraries")); }

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString Mlgen() const { return Path(QStringLiteral("program/mlgen")); }
    QString TemplatePath(const QString& name) const { return Path(QStringLiteral("program/Templates/") + name); }
    QString Config() const { return Path(QStringLiteral("config")); }
    QString Base() const { return Path(QStringLiteral("sketches")); }
    QString Sketch(const QString& folder, const QString& name = {}) const
    {
        // With an empty name the path ends in a slash and names the sketch folder itself, which
        // Entries accepts.
        return Base() + QLatin1Char('/') + folder + QLatin1Char('/') + name;
    }
    QStringList Entries(const QString& folder) const
    {
        // Hidden entries count and . and .. do not, so an empty list means nothing at all was
        // written there.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    /// Saves a design given as JSON (a fixture's name or the text itself).
    QString Project(const std::string& json, const QString& fileName)
    {
        CProjectSettings settings;
        CDesignGraph graph;
        // An empty string means the JSON was read. EXPECT rather than ASSERT lets this helper
        // still return the path, so the test goes on and reports more.
        const std::string error = DesignFromJson(json, settings, graph);
        EXPECT_EQ(error, "");
        const QString path = Path(fileName);
        EXPECT_EQ(SaveProjectFile(path, settings, graph), QString());
        return path;
    }
    QString FixtureProject(const char* fixture)
    {
        const QString name = QString::fromLatin1(fixture);
        // "clock.json" becomes "clock.mlproj", because section keeps the text before the first
        // dot.
        return Project(ReadBytes(Fixture(name)), name.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".mlproj"));
    }

    /// Runs the copy without a shell; the user's settings stay out of reach.
    RunResult Run(const QStringList& arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only XDG_CONFIG_HOME changes: it points at the test's own config folder, so the
        // program's settings are read and written there.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Config());
        return RunProgram(Mlgen(), arguments, environment);
    }

    RunResult Generate(const QString& project, const QStringList& options = {}) const
    {
        // mlgen generate PROJECT -o BASE, then any options; the sketch gets a folder of its own
        // under Base.
        return Run(QStringList { QStringLiteral("generate"), project, QStringLiteral("-o"), Base() } + options);
    }

    QTemporaryDir m_dir;
};

TEST_F(MlgenGenerate, CheckNamesTheBlockWhoseNameTheSketchCannotTake)
{
    struct Case {
        const char* name;
        std::string blocks;
        std::string err;
    };
    // Two blocks every case shares; the trailing comma and space let a case's blocks be appended
    // to form one JSON array.
    const std::string hardware = R"({"type": 1, "id": 1}, {"type": 3, "id": 2}, )";
    const Case cases[] = {
        { "ScreenNamedLow", R"({"type": 5, "id": 3, "params": [{}, {"text": "Low"}]})",
            "Reserved name\nScreen \"Low\" becomes LOW in the sketch, which is already one of Arduino's names. Give "
            "the screen another Text ID.\n" },
        { "ItemIdsOfTwoMenus",
            R"({"type": 6, "id": 3, "params": [{}, {"text": "Lamp"}], "items": [{"text": "On", "itemId": "ON"}]},
               {"type": 6, "id": 4, "params": [{}, {"text": "Fan"}], "items": [{"text": "On", "itemId": "ON"}]})",
            "Name collision\nMenu \"Fan\"'s item \"On\" and menu \"Lamp\"'s item \"On\" both become ON in the "
            "sketch. Give the item an ID that nothing else in the design uses, in the menu editor.\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString project
            = Project("{\"blocks\": [" + hardware + c.blocks + "]}", QString::fromLatin1(c.name) + QStringLiteral(".mlproj"));
        const RunResult check = Run({ QStringLiteral("check"), project });
        // A failed check exits 1, prints nothing on standard output and puts a title line and an
        // explanation on standard error.
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_EQ(check.out, "");
        EXPECT_EQ(check.err, c.err);
    }
}

TEST_F(MlgenGenerate, CheckTellsWhetherADesignCanBeGenerated)
{
    struct Case {
        const char* fixture;
        int exitCode;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        { "clock.json", 0, "The design passes the checks: code can be generated.\n", "" },
        { "minimal.json", 1, "", "Incomplete design\nYou need to add Display to the design!\n" },
        // A 20 x 4 display.
        { "thermostat.json", 0, "The design passes the checks: code can be generated.\n", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const QString project = FixtureProject(c.fixture);
        const RunResult check = Run({ QStringLiteral("check"), project });
        EXPECT_EQ(check.exitCode, c.exitCode);
        EXPECT_EQ(check.out, c.out);
        EXPECT_EQ(check.err, c.err);

        // generate runs the same checks first and writes nothing when they fail.
        if (c.exitCode != 0) {
            const RunResult generate = Generate(project);
            EXPECT_EQ(generate.exitCode, 1);
            EXPECT_EQ(generate.out, "");
            EXPECT_EQ(generate.err, c.err);
            // No sketch folder is created for a design that fails the checks.
            EXPECT_EQ(Entries(Base()), QStringList {});
        }
    }
}

TEST_F(MlgenGenerate, GenerateWritesTheSketchFolder)
{
    const RunResult run = Generate(FixtureProject("clock.json"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, kDone);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Entries(Base()), QStringList { QStringLiteral("Clock") });
    EXPECT_EQ(Entries(Sketch(QStringLiteral("Clock"))), kAllFiles);
    // The library header reaches the sketch byte for byte.
    EXPECT_EQ(ReadBytes(Sketch(QStringLiteral("Clock"), QStringLiteral("Encoder.h"))),
        ReadBytes(Fixture(QStringLiteral("libraries/Encoder.h"))));
    const std::string ids = ReadBytes(Sketch(QStringLiteral("Clock"), QStringLiteral("objectIDs.h")));
    // The whole define line is matched, tabs and CR LF ending included.
    EXPECT_NE(ids.find("#define ID_MENU1_SHOW_TIME\t\t0\r\n"), std::string::npos) << ids;
    // The Visual Studio project points at the sketch folder.
    const std::string project = ReadBytes(Sketch(QStringLiteral("Clock"), QStringLiteral("Clock.vcxproj")));
    // Base is absolute with forward slashes, so the expected path is the sketch folder followed by
    // a slash.
    const std::string folder = Base().toStdString() + "/Clock/";
    EXPECT_NE(project.find("<Sketch Include=\"" + folder + "Clock.ino\" />"), std::string::npos) << project << "\n"
                                                                                                 << folder;
}

TEST_F(MlgenGenerate, TheSketchIsNamedByOptionElseBySavedNameElseByFileName)
{
    struct Case {
        const char* name;
        std::string json;
        const char* fileName;
        QStringList options;
        const char* folder;
    };
    const std::string clock = ReadBytes(Fixture(QStringLiteral("clock.json")));
    std::string unnamed = clock;
    // Removing the 23 characters of "projectName": "Clock", leaves a design with no saved name, so
    // the file name decides.
    unnamed.replace(unnamed.find("\"projectName\": \"Clock\","), 23, "");
    // --name wins over the saved name, which wins over the file name. Only the .mlproj ending is
    // dropped from a file name, so my.design.mlproj gives my.design.
    const Case cases[] = {
        { "option", clock, "clock.mlproj", { QStringLiteral("--name"), QStringLiteral("Alarm") }, "Alarm" },
        { "option outside ASCII", clock, "clock.mlproj", { QStringLiteral("--name"), QStringLiteral("R\u00E9veil") },
            "R\u00E9veil" },
        { "saved name", clock, "other.mlproj", {}, "Clock" },
        { "file name", unnamed, "my.design.mlproj", {}, "my.design" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QString::fromUtf8(c.folder);
        const RunResult run = Generate(Project(c.json, QString::fromLatin1(c.fileName)), c.options);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, kDone);
        // The .ino and .vcxproj take the folder's name, while objectFlow.h keeps its fixed name.
        EXPECT_TRUE(QFileInfo(Sketch(folder, folder + QStringLiteral(".ino"))).isFile());
        EXPECT_TRUE(QFileInfo(Sketch(folder, folder + QStringLiteral(".vcxproj"))).isFile());
        EXPECT_TRUE(QFileInfo(Sketch(folder, QStringLiteral("objectFlow.h"))).isFile());
    }
}

TEST_F(MlgenGenerate, VisualStudioFilesFollowTheOptionElseTheSetting)
{
    struct Case {
        const char* name;
        QStringList options;
        /// The designer's settings file; empty for none.
        std::string settings;
        bool visualStudio;
    };
    // The settings file under the redirected config folder; a case writes it only when its
    // settings text is not empty.
    const QString settingsFile = Config() + QStringLiteral("/Tallowin/Menuloom.conf");
    const Case cases[] = {
        { "default", {}, "", true },
        { "setting off", {}, "[Settings]\nGenerateVSproj=0\n", false },
        { "setting on", {}, "[Settings]\nGenerateVSproj=1\n", true },
        { "--vs over the setting", { QStringLiteral("--vs") }, "[Settings]\nGenerateVSproj=0\n", true },
        { "--no-vs", { QStringLiteral("--no-vs") }, "", false },
        { "--no-vs over the setting", { QStringLiteral("--no-vs") }, "[Settings]\nGenerateVSproj=1\n", false },
    };
    const QString project = FixtureProject("clock.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are cleared for each case. Otherwise the previous case's sketch would make
        // generate refuse, and its settings file would carry over into this case.
        QDir(Base()).removeRecursively();
        QDir(Config()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Config()));
        if (!c.settings.empty()) {
            ASSERT_TRUE(QDir().mkpath(Config() + QStringLiteral("/Tallowin")));
            WriteBytes(settingsFile, c.settings);
        }
        const RunResult run = Generate(project, c.options);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        QStringList expected = kAllFiles;
        if (!c.visualStudio)
            expected
                = Names({ "Encoder.cpp", "Encoder.h", "objectDefs.h", "objectIDs.h", "objectFlow.h", "Clock.ino" });
        EXPECT_EQ(Entries(Sketch(QStringLiteral("Clock"))), expected);
        // The command line does not change the designer's setting.
        if (c.settings.empty())
            EXPECT_FALSE(QFile::exists(settingsFile));
        else
            EXPECT_EQ(ReadBytes(settingsFile), c.settings);
    }
}

TEST_F(MlgenGenerate, AnExistingSketchIsTouchedOnlyWithUpdateOrOverwrite)
{
    const QString project = FixtureProject("clock.json");
    // ASSERT stops here if the first sketch cannot be made, since every later step needs it.
    ASSERT_EQ(Generate(project).exitCode, 0);
    const QString defs = Sketch(QStringLiteral("Clock"), QStringLiteral("objectDefs.h"));
    const std::string generated = ReadBytes(defs);
    // A hand edit that the refused run must leave alone and --overwrite must replace.
    WriteBytes(defs, "edited by hand\n");

    const RunResult refused = Generate(project);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    // The refusal names the .bak backup that both choices make and the two options that allow
    // them.
    EXPECT_EQ(refused.err,
        "Sketch exists\nThe project Clock.ino already exists in the destination folder.\nUpdate rewrites only the "
        "generated section and keeps your own code; Replace writes the sketch anew. Either way the old sketch is kept "
        "as Clock.ino.bak.\nmlgen: pass --update or --overwrite to go on\n");
    EXPECT_EQ(ReadBytes(defs), "edited by hand\n");

    const RunResult replaced = Generate(project, { QStringLiteral("--overwrite") });
    EXPECT_EQ(replaced.exitCode, 0);
    EXPECT_EQ(replaced.out, kDone);
    EXPECT_EQ(replaced.err, "");
    EXPECT_EQ(ReadBytes(defs), generated);

    const RunResult both = Generate(project, { QStringLiteral("--update"), QStringLiteral("--overwrite") });
    // Passing both options is a usage error with exit 2, not a refusal with exit 1.
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.err.find("--update and --overwrite exclude each other"), std::string::npos) << both.err;
}

TEST_F(MlgenGenerate, UpdateKeepsWhatTheMakerChangedAndLeavesTheProjectAlone)
{
    // The code block's body increments g_count; the test then edits that body inside the sketch.
    const QString project = Project(R"({"projectName": "Counter", "blocks": [{"type": 1}, {"type": 3},
        {"type": 5, "lines": ["Count"], "links": {"SEL": 4}},
        {"type": 8, "params": [{}, {}, {}, {"text": "count"}, {}], "code": "\tg_count++;", "links": {"FLOW": 3}}]})",
        QStringLiteral("Counter.mlproj"));
    ASSERT_EQ(Generate(project).exitCode, 0);
    const std::string projectBytes = ReadBytes(project);
    const QString sketch = Sketch(QStringLiteral("Counter"), QStringLiteral("Counter.ino"));
    std::string text = ReadBytes(sketch);
    // A declaration goes above the generated section and the body changes; 11 is the length of the
    // tab plus g_count++;.
    text.insert(0, "int g_count = 0;\r\n");
    text.replace(text.find("\tg_count++;"), 11, "\tg_count += 10;");
    WriteBytes(sketch, text);

    // The body stays, and its marker line now records that the design
    // holds another one.
    // These templates close the function on the body's last line, so the
    // end marker's record of the line above it follows the kept body.
    std::string kept = text;
    // "body=05af1b54" is 13 characters and "above=a101d97c" is 14, the spans each replace covers.
    kept.replace(kept.find("body=05af1b54"), 13, "body=672c639d design=05af1b54");
    kept.replace(kept.find("above=a101d97c"), 14, "above=9da087af");
    // Two runs: the second must print the same notice, leave the sketch as the first left it and
    // still leave the project file as it was.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const RunResult updated = Generate(project, { QStringLiteral("--update") });
        EXPECT_EQ(updated.exitCode, 0) << updated.err;
        EXPECT_EQ(updated.out,
            "Kept count as edited in the sketch; the project file still holds the earlier version.\n"
            "Done\nThe code has been generated\nThe sketch was updated: your code outside the generated section is "
            "kept.\n");
        EXPECT_EQ(updated.err, "");
        EXPECT_EQ(ReadBytes(sketch), kept);
        EXPECT_EQ(ReadBytes(project), projectBytes);
    }
    // The backup holds the hand-edited sketch from before the first update. The second update
    // changed nothing, so it did not replace the backup.
    EXPECT_EQ(ReadBytes(Sketch(QStringLiteral("Counter"), QStringLiteral("Counter.ino.bak"))), text)
        << "the first update changed the markers' checksums, and kept the sketch before it";
}

TEST_F(MlgenGenerate, AMissingTemplateFailsThoughTheRunEnds)
{
    // A file template and a fragment template: either way the sketch is
    // incomplete.
    const QString project = FixtureProject("clock.json");
    // Each pass removes one template, runs, and puts the template back before the next pass.
    for (const char* name : { "objectDefs.h", "screenTemplate.h" }) {
        SCOPED_TRACE(name);
        const QString templateName = QString::fromLatin1(name);
        const std::string bytes = ReadBytes(TemplatePath(templateName));
        ASSERT_TRUE(QFile::remove(TemplatePath(templateName)));
        // --overwrite is needed because a Clock sketch already exists from the project's earlier
        // runs.
        const RunResult run = Generate(project, { QStringLiteral("--overwrite") });
        EXPECT_EQ(run.exitCode, 1);
        // The run still finishes and prints Done, but the exit code reports the failure.
        EXPECT_EQ(run.out, kDone);
        // The expected path is the Templates folder as canonicalFilePath resolves it, so the
        // message is matched with links and dots resolved.
        const QString path = QFileInfo(TemplatePath(QString())).canonicalFilePath() + QLatin1Char('/') + templateName;
        const std::string message = "Error\nCan't read template\n" + path.toStdString() + "\n";
        // Once per block that needs the template: clock.json has three screens.
        const bool fragment = templateName == QLatin1String("screenTemplate.h");
        EXPECT_EQ(run.err, fragment ? message + message + message : message);
        // Only the missing objectDefs.h file template keeps that file from being written;
        // Clock.ino appears either way.
        EXPECT_EQ(QFile::exists(Sketch(QStringLiteral("Clock"), QStringLiteral("objectDefs.h"))), fragment);
        EXPECT_TRUE(QFile::exists(Sketch(QStringLiteral("Clock"), QStringLiteral("Clock.ino"))));
        WriteBytes(TemplatePath(templateName), bytes);
    }
}

TEST_F(MlgenGenerate, ANameThatCannotNameAFolderFails)
{
    std::string badSaved = ReadBytes(Fixture(QStringLiteral("clock.json")));
    // Replaces the first quoted Clock, 7 characters with its quotes, with a name that holds a
    // colon.
    badSaved.replace(badSaved.find("\"Clock\""), 7, "\"Clock: v2\"");
    struct Case {
        const char* name;
        QString project;
        QStringList options;
    };
    const QString clock = FixtureProject("clock.json");
    // Each name must be refused: path separators, a colon, nothing at all, a trailing dot, or a
    // character that Windows-1252 lacks.
    const Case cases[] = {
        { "colon", clock, { QStringLiteral("--name"), QStringLiteral("a:b") } },
        { "slash", clock, { QStringLiteral("--name"), QStringLiteral("a/b") } },
        { "backslash", clock, { QStringLiteral("--name"), QStringLiteral("a\\b") } },
        { "empty", clock, { QStringLiteral("--name"), QString() } },
        { "trailing dot", clock, { QStringLiteral("--name"), QStringLiteral("clock.") } },
        { "outside Windows-1252", clock, { QStringLiteral("--name"), QStringLiteral("\u4e2d") } },
        { "saved name", Project(badSaved, QStringLiteral("bad.mlproj")), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = Generate(c.project, c.options);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err, "");
        // A refused name leaves Base without any sketch folder.
        EXPECT_EQ(Entries(Base()), QStringList {});
    }
}

TEST_F(MlgenGenerate, UsageErrorsExitWithTwo)
{
    const QString project = FixtureProject("clock.json");
    const QString generate = QStringLiteral("generate");
    const QString check = QStringLiteral("check");
    const QString o = QStringLiteral("-o");
    const QString base = Base();
    // Each command lacks an argument, has one too many, or names an unknown option.
    const QStringList commands[] = {
        { generate },
        { generate, project },
        { generate, o, base },
        { generate, project, o },
        { generate, project, o, base, QStringLiteral("--name") },
        { generate, project, o, base, QStringLiteral("--frobnicate") },
        { generate, project, project, o, base },
        { check },
        { check, project, project },
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE("mlgen " + command.join(QLatin1Char(' ')).toStdString());
        const RunResult run = Run(command);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        // Every usage error points to mlgen --help.
        EXPECT_NE(run.err.find("mlgen --help"), std::string::npos) << run.err;
        EXPECT_EQ(Entries(Base()), QStringList {});
    }
}

TEST_F(MlgenGenerate, AProjectThatCannotBeReadFails)
{
    // A file that exists but is not a project, checked alongside a file that does not exist.
    WriteBytes(Path(QStringLiteral("text.mlproj")), "not a project");
    const QString projects[] = { Path(QStringLiteral("missing.mlproj")), Path(QStringLiteral("text.mlproj")) };
    for (const QString& project : projects) {
        for (const QString& command : { QStringLiteral("check"), QStringLiteral("generate") }) {
            SCOPED_TRACE(command.toStdString() + " " + project.toStdString());
            // check takes only the project, while Generate also adds -o and the base folder.
            const RunResult run = command == QLatin1String("check") ? Run({ command, project }) : Generate(project);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err, "");
        }
    }
    EXPECT_EQ(Entries(Base()), QStringList {});
}

/// mlgen beside the templates and runtime Menuloom ships.
class MlgenShipped : public MlgenGenerate {
protected:
    // SetUp copies these instead of the small fixtures, so this test sees the output of the real
    // templates.
    QString TemplatesToUse() const override { return QStringLiteral(MENULOOM_SOURCE "/Templates"); }
    QString LibrariesToUse() const override { return QStringLiteral(MENULOOM_SOURCE "/Libraries"); }
};

TEST_F(MlgenShipped, UpdatesThatChangeNothingLeaveTheSketchByteForByteWithOneLineEnd)
{
    // The example's declarations and code bodies hold bare LF line ends,
    // as a design built from JSON or typed on Linux does.
    const QString project = Path(QStringLiteral("Thermostat.mlproj"));
    // The example is copied so the runs work on a file inside the temporary folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(MENULOOM_SOURCE "/examples/Thermostat.mlproj"), project));
    ASSERT_EQ(Generate(project).exitCode, 0);
    const QString sketch = Sketch(QStringLiteral("Thermostat"), QStringLiteral("Thermostat.ino"));
    const QString backup = Sketch(QStringLiteral("Thermostat"), QStringLiteral("Thermostat.ino.bak"));
    // A \n after \r counts as CR LF and any other \n as a bare LF. The at > 0 test keeps a \n at
    // the very start from reading before the text.
    const auto lineEnds = [](const std::string& text) {
        size_t crlf = 0;
        size_t lf = 0;
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
            ++(at > 0 && text[at - 1] == '\r' ? crlf : lf);
        return std::make_pair(crlf, lf);
    };
    struct Case {
        const char* what;
        /// The maker's editor converted the sketch to bare LF first.
        bool toLf;
    };
    for (const Case& c : { Case { "as generated, CR LF", false }, Case { "converted to LF", true } }) {
        SCOPED_TRACE(c.what);
        std::string before = ReadBytes(sketch);
        if (c.toLf) {
            // Strips every CR, turning each CR LF into a bare LF.
            before.erase(std::remove(before.begin(), before.end(), '\r'), before.end());
            WriteBytes(sketch, before);
        }
        // Removing any backup from earlier runs lets the check below see only what this case's
        // updates do.
        QFile::remove(backup);
        const auto [crlf, lf] = lineEnds(before);
        // The sketch starts with a single kind of line end: no bare LF as generated, no CR LF
        // after conversion.
        EXPECT_TRUE(c.toLf ? crlf == 0 : lf == 0) << crlf << " CR LF and " << lf << " LF";
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE(run);
            const RunResult updated = Generate(project, { QStringLiteral("--update") });
            ASSERT_EQ(updated.exitCode, 0) << updated.err;
            // Three updates in a row with no design change keep the sketch identical, line ends
            // included.
            EXPECT_EQ(ReadBytes(sketch), before);
            EXPECT_FALSE(QFileInfo::exists(backup)) << "nothing changed, so nothing was backed up";
        }
    }
}

} // namespace

