// Makes random designs and holds the generator to its promise: a design
// either fails `mlgen check` with a message that names what to change, or
// its generated sketch compiles for the Uno.
//
//   designsweep [--seed N | --random-seed] [--designs N] [--keep DIR]
//
// Prints the seed first, so that a failure can be replayed with --seed.
// Exits 1 when a design broke the promise; its project file and sketch stay
// in the --keep folder.
#include "sweepoptions.h"
#include "randomdesign.h"

#include "../support/processrun.h"
#include "../support/sketchbuild.h"

#include "model/designgraph.h"
#include "model/projectfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace {

/// The headings of every message the checks refuse a design with.
const char* const kCheckHeadings[] = { "Incomplete design", "Duplicate Trigger collision!",
    "Duplicate Pin collision!", "Field error", "Reserved name", "Name collision", "Missing name" };

std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

bool IsCheckMessage(const std::string& err)
{
    for (const char* heading : kCheckHeadings)
        if (FirstLine(err) == heading)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    SweepOptions options;
    options.count = 10;
    if (!ParseSweepOptions(argc, argv, "--designs", options)) {
        std::fprintf(stderr, "usage: designsweep [--seed N | --random-seed] [--designs N] [--keep DIR]\n");
        return 2;
    }
    std::printf("designsweep: seed %u, %d designs\n", options.seed, options.count);
    std::fflush(stdout);
    if (!SketchBuild::ToolsAvailable()) {
        std::printf("designsweep: arduino-builder is not installed; nothing to do\n");
        return 0;
    }

    QTemporaryDir scratch;
    const QString work = options.keep.isEmpty() ? scratch.path() : options.keep;
    QDir().mkpath(work);
    const QString mlgen = QCoreApplication::applicationDirPath() + QStringLiteral("/mlgen");
    CRandomDesigner designer(options.seed);
    std::map<std::string, int> refused;
    int built = 0;
    int incomplete = 0;
    int broken = 0;

    for (int index = 1; index <= options.count; ++index) {
        CDesignGraph design;
        designer.Build(design);
        const QString name = QStringLiteral("sweep%1").arg(index);
        const QString project = QDir(work).filePath(name + QStringLiteral(".mlproj"));
        CProjectSettings settings;
        settings.m_projectName = name.toStdString();
        if (!SaveProjectFile(project, settings, design).isEmpty()) {
            std::printf("design %d: could not be saved\n", index);
            return 1;
        }
        const auto fail = [&](const std::string& why) {
            ++broken;
            std::printf("design %d of seed %u: %s\n  project: %s\n", index, options.seed, why.c_str(),
                project.toLocal8Bit().constData());
        };

        const RunResult check = RunProgram(mlgen, { QStringLiteral("check"), project });
        if (check.exitCode == 1) {
            if (IsCheckMessage(check.err))
                ++refused[FirstLine(check.err)];
            else
                fail("refused without a check's message:\n" + check.err);
            continue;
        }
        if (check.exitCode != 0) {
            fail("mlgen check crashed or hung");
            continue;
        }

        const QString base = QDir(work).filePath(QStringLiteral("sketches"));
        const RunResult generate = RunProgram(
            mlgen, { QStringLiteral("generate"), project, QStringLiteral("-o"), base, QStringLiteral("--no-vs"),
                       QStringLiteral("--overwrite") });
        // A cycle of code blocks leaves links out and says so, but the
        // sketch is still written and must still compile.
        const bool leftLinksOut = generate.err.find("Incomplete code\n") != std::string::npos;
        if (generate.exitCode != 0 && !leftLinksOut) {
            fail("passed the checks but generate failed:\n" + generate.err);
            continue;
        }
        incomplete += leftLinksOut ? 1 : 0;
        const SketchBuild::Built build
            = SketchBuild::Build(QDir(base).filePath(name), SketchBuild::kUno, QDir(work).filePath(QStringLiteral("build")));
        if (!build.ok) {
            fail("passed the checks but does not compile:\n" + build.output);
            continue;
        }
        ++built;
    }

    std::printf("designsweep: seed %u: %d designs, %d compiled (%d with links left out), %d refused, %d broken\n",
        options.seed, options.count, built, incomplete, options.count - built - broken, broken);
    for (const auto& [heading, count] : refused)
        std::printf("  refused by \"%s\": %d\n", heading.c_str(), count);
    if (broken > 0 && options.keep.isEmpty())
        scratch.setAutoRemove(false);
    return broken > 0 ? 1 : 0;
}
