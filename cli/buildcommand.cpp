/*
 * Implements the build subcommand: it reads a JSON design from a file, parses it into project
 * settings and a design graph, and saves them as a project file. A wrong argument count goes to
 * UsageError; each other failure prints a line starting "mlgen:" to stderr and returns
 * ExitCode::Failed, and nothing is written unless the JSON parses.
 */
#include "cli/commands.h"
#include "cli/usage.h"

#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/projectfile.h"

#include <QFile>

#include <cstdio>

int RunBuild(const QStringList& args)
{
    if (args.size() != 2)
        return UsageError("build takes a JSON design and the project file to write");
    const QString jsonPath = args.at(0);
    const QString projectPath = args.at(1);

    QFile input(jsonPath);
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(
            stderr, "mlgen: cannot open %s: %s\n", qUtf8Printable(jsonPath), qUtf8Printable(input.errorString()));
        return ExitCode::Failed;
    }
    const QByteArray json = input.readAll();

    CProjectSettings settings;
    CDesignGraph graph;
    // The bytes go in as a view sized by the array's own length, so the parse does not rely on a
    // terminating zero; an empty returned string means the design was read.
    const std::string error = DesignFromJson(std::string_view(json.constData(), size_t(json.size())), settings, graph);
    if (!error.empty()) {
        std::fprintf(stderr, "mlgen: %s: %s\n", qUtf8Printable(jsonPath), error.c_str());
        return ExitCode::Failed;
    }
    const QString saveError = SaveProjectFile(projectPath, settings, graph);
    if (!saveError.isEmpty()) {
        std::fprintf(stderr, "mlgen: cannot write %s: %s\n", qUtf8Printable(projectPath), qUtf8Printable(saveError));
        return ExitCode::Failed;
    }
    return ExitCode::Ok;
}
