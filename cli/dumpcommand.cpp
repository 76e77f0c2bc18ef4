/*
 * Implements the dump subcommand: loads one project file and writes its design to stdout as JSON,
 * returning Ok only when the output could be flushed. Each load failure prints a message to stderr
 * and returns Failed.
 */
#include "cli/commands.h"
#include "cli/usage.h"

#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/projectfile.h"

#include <cstdio>

int RunDump(const QStringList& args)
{
    if (args.size() != 1)
        return UsageError("dump takes one project file");
    const QString path = args.front();
    CProjectSettings settings;
    CDesignGraph graph;
    // Loaded with LoadFidelity::AsStored, unlike generate and check, which load with the default
    // fidelity.
    const ProjectLoadResult result = LoadProjectFile(path, settings, graph, LoadFidelity::AsStored);
    switch (result.status) {
    case ProjectLoadStatus::Loaded: break;
    // The message is printed as it comes, without the path or "mlgen:" prefix the other cases add.
    case ProjectLoadStatus::NotAProject: std::fprintf(stderr, "%s\n", result.message.c_str()); return ExitCode::Failed;
    case ProjectLoadStatus::CannotOpen:
        std::fprintf(stderr, "mlgen: cannot open %s: %s\n", qUtf8Printable(path), result.message.c_str());
        return ExitCode::Failed;
    case ProjectLoadStatus::ReadError:
        std::fprintf(stderr, "mlgen: %s: %s\n", qUtf8Printable(path), result.message.c_str());
        return ExitCode::Failed;
    }
    const std::string json = DesignToJson(settings, graph);
    std::fwrite(json.data(), 1, json.size(), stdout);
    // fwrite's count is not checked; a buffered write that fails shows up in fflush's result,
    // which decides the exit code.
    return std::fflush(stdout) == 0 ? ExitCode::Ok : ExitCode::Failed;
}
