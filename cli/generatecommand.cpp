/*
 * Implements the check and generate subcommands. Both load a project through LoadForGeneration and
 * run PassesChecks, which refreshes the blocks and reports the first problem FindGenerationProblem
 * finds. generate first parses its options, then derives a sketch name, validates it and its
 * CP1252 folder path, creates the folder under the -o base, and hands the graph and settings to
 * CCodeGenerator with a CStreamUserInterface that answers the existing-sketch question from
 * --update or --overwrite. The exit code is Ok only when generation ends Done with every file
 * written.
 */
#include "cli/commands.h"
#include "cli/streamuserinterface.h"
#include "cli/usage.h"

#include "generator/codegenerator.h"
#include "generator/foldernames.h"
#include "generator/pregenerationchecks.h"
#include "model/cp1252.h"
#include "model/designgraph.h"
#include "model/projectfile.h"
#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace {

/// Loads a project as the designer opens it; prints why when it cannot.
bool LoadForGeneration(const QString& path, CProjectSettings& settings, CDesignGraph& graph)
{
    const ProjectLoadResult result = LoadProjectFile(path, settings, graph);
    switch (result.status) {
    case ProjectLoadStatus::Loaded: return true;
    case ProjectLoadStatus::NotAProject: std::fprintf(stderr, "%s\n", result.message.c_str()); return false;
    case ProjectLoadStatus::CannotOpen:
        std::fprintf(stderr, "mlgen: cannot open %s: %s\n", qUtf8Printable(path), result.message.c_str());
        return false;
    case ProjectLoadStatus::ReadError:
        std::fprintf(stderr, "mlgen: %s: %s\n", qUtf8Printable(path), result.message.c_str());
        return false;
    }
    // Reached only for a status value that none of the cases names.
    return false;
}

/// Prints the first problem the checks find; true when there is none.
bool PassesChecks(CDesignGraph& graph)
{
    // As generation does: the names come from the blocks' parameters.
    graph.RefreshBlocks();
    const std::optional<CCheckProblem> problem = FindGenerationProblem(graph);
    if (problem)
        CStreamUserInterface().ShowMessage(IUserInterface::MessageKind::Problem, problem->Message());
    return !problem;
}

// A name or visualStudio left empty means no option was given; existing stays Cancel unless
// --update or --overwrite appears.
struct GenerateOptions {
    QString project;
    QString base;
    std::optional<QString> name;
    std::optional<bool> visualStudio;
    IUserInterface::ExistingSketch existing = IUserInterface::ExistingSketch::Cancel;
};

/// Reads the options; an error text when they are wrong.
std::optional<GenerateOptions> ParseOptions(const QStringList& args, const char*& error)
{
    GenerateOptions options;
    // Tracked apart from base because "-o" with an empty value still counts as given, so an empty
    // base cannot signal absence.
    bool haveBase = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("-o") || arg == QLatin1String("--name")) {
            // A trailing "-o" or "--name" with nothing after it is refused rather than read past
            // the end.
            if (i + 1 >= args.size()) {
                error = "-o and --name take a value";
                return std::nullopt;
            }
            if (arg == QLatin1String("-o")) {
                options.base = args[++i];
                haveBase = true;
            } else {
                options.name = args[++i];
            }
        } else if (arg == QLatin1String("--vs")) {
            options.visualStudio = true;
        } else if (arg == QLatin1String("--no-vs")) {
            options.visualStudio = false;
        } else if (arg == QLatin1String("--overwrite") || arg == QLatin1String("--update")) {
            const auto chosen = arg == QLatin1String("--update") ? IUserInterface::ExistingSketch::Update
                                                                 : IUserInterface::ExistingSketch::Replace;
            // Repeating the same flag is accepted; "--update --overwrite" in either order is
            // refused.
            if (options.existing != IUserInterface::ExistingSketch::Cancel && options.existing != chosen) {
                error = "--update and --overwrite exclude each other";
                return std::nullopt;
            }
            options.existing = chosen;
        } else if (arg.startsWith(QLatin1Char('-')) || !options.project.isEmpty()) {
            error = "generate: unexpected argument";
            return std::nullopt;
        } else {
            options.project = arg;
        }
    }
    if (options.project.isEmpty() || !haveBase) {
        error = "generate takes a project file and -o BASE";
        return std::nullopt;
    }
    return options;
}

} // namespace

int RunCheck(const QStringList& args)
{
    if (args.size() != 1)
        return UsageError("check takes one project file");
    CProjectSettings settings;
    CDesignGraph graph;
    if (!LoadForGeneration(args.front(), settings, graph))
        return ExitCode::Failed;
    if (!PassesChecks(graph))
        return ExitCode::Failed;
    std::printf("The design passes the checks: code can be generated.\n");
    return ExitCode::Ok;
}

int RunGenerate(const QStringList& args)
{
    // Set only on the failure paths of ParseOptions, and then passed to UsageError.
    const char* error = nullptr;
    const std::optional<GenerateOptions> options = ParseOptions(args, error);
    if (!options)
        return UsageError(error);

    CProjectSettings project;
    CDesignGraph graph;
    if (!LoadForGeneration(options->project, project, graph))
        return ExitCode::Failed;
    // Checked before the sketch folder is made: a refused design leaves
    // nothing behind.
    if (!PassesChecks(graph))
        return ExitCode::Failed;

    // The sketch is named after the project unless told otherwise.
    std::string name = project.m_projectName;
    if (options->name) {
        // ToCp1252 gives nullopt when the text holds characters CP1252 lacks; an explicit name is
        // then refused instead of altered.
        const std::optional<std::string> given = ToCp1252(*options->name);
        name = given.value_or(std::string());
        if (!given) {
            std::fprintf(stderr, "mlgen: the name holds characters a project file cannot store\n");
            return ExitCode::Failed;
        }
    } else if (name.empty()) {
        // The fallback uses the lossy conversion, so a file name never stops generation here; for
        // a project "Menu.v2.mlp" the name becomes "Menu.v2", as completeBaseName cuts at the last
        // dot.
        name = ToCp1252Lossy(QFileInfo(options->project).completeBaseName());
    }
    if (!IsValidFolderName(name)) {
        std::fprintf(stderr, "mlgen: \"%s\" cannot name a sketch folder\n", FromCp1252(name).toUtf8().constData());
        return ExitCode::Failed;
    }

    // A relative base is resolved against the current directory.
    const QString folder = QDir(options->base).absoluteFilePath(FromCp1252(name));
    // Checked before mkpath, so a path the settings cannot hold as CP1252 bytes leaves no folder
    // behind.
    const std::optional<std::string> folderBytes = ToCp1252(QDir::toNativeSeparators(folder));
    if (!folderBytes) {
        std::fprintf(stderr, "mlgen: the output folder's path holds characters a project file cannot store\n");
        return ExitCode::Failed;
    }
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "mlgen: cannot create the folder %s\n", qUtf8Printable(QDir::toNativeSeparators(folder)));
        return ExitCode::Failed;
    }

    CGenerationSettings settings;
    settings.m_outputFolder = TemplateFiles::EnsureTrailingSeparator(*folderBytes);
    settings.m_projectName = name;
    // --vs and --no-vs override the stored setting; without either, Settings::GenerateVSProject
    // decides.
    settings.m_generateVSProject = options->visualStudio.value_or(Settings::GenerateVSProject());
    CStreamUserInterface ui(options->existing);
    const CGenerationReport report = CCodeGenerator(graph, settings, ui).GenerateCode();
    // A run that ends Done but with some file unwritten still returns Failed.
    return report.result == GenerationResult::Done && report.allFilesWritten ? ExitCode::Ok : ExitCode::Failed;
}
