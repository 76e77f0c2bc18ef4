/*
 * Implements mlgen render. It parses the project and PNG paths plus optional block ids, loads the
 * project into a settings object and a design graph, and selects the requested blocks. It then
 * paints the canvas and writes it as a PNG. The picture is encoded in memory and handed to
 * WriteFileAtomically only once complete, so any failure before that point writes nothing. Each
 * failure prints one line on standard error and returns ExitCode::Failed, while argument errors go
 * through UsageError.
 */
#include "cli/commands.h"
#include "cli/usage.h"

#include "model/designgraph.h"
#include "model/designrender.h"
#include "model/projectfile.h"
#include "platform/atomicfile.h"

#include <QBuffer>
#include <QImage>

#include <cstdio>

int RunRender(const QStringList& args)
{
    QStringList files;
    QList<int> selection;
    bool selecting = false;
    // Arguments are read in one pass. Once --select has been seen, every argument that parses as
    // an integer is a block id; before it, a number such as 5 is taken as a file name.
    for (const QString& arg : args) {
        if (arg == QLatin1String("--select")) {
            selecting = true;
            continue;
        }
        bool isNumber = false;
        const int id = arg.toInt(&isNumber);
        if (selecting && isNumber)
            selection << id;
        else if (arg.startsWith(QLatin1Char('-')))
            return UsageError("render: unknown option");
        else
            files << arg;
    }
    if (files.size() != 2)
        return UsageError("render takes a project file and the PNG file to write");
    if (selecting && selection.isEmpty())
        return UsageError("--select takes block ids");

    CProjectSettings settings;
    CDesignGraph graph;
    // A file that is not a project prints its message bare, while other load failures get the
    // mlgen: prefix.
    const ProjectLoadResult result = LoadProjectFile(files[0], settings, graph);
    if (!result.Ok()) {
        std::fprintf(
            stderr, result.status == ProjectLoadStatus::NotAProject ? "%s\n" : "mlgen: %s\n", result.message.c_str());
        return ExitCode::Failed;
    }
    // Ids are applied in the order given. An id that is already selected, such as one listed
    // twice, is skipped rather than toggled back off.
    for (int id : selection) {
        if (!graph.FindBlock(id)) {
            std::fprintf(stderr, "mlgen: the design has no block with id %d\n", id);
            return ExitCode::Failed;
        }
        if (!graph.IsSelected(id))
            graph.ToggleSelection(id);
    }

    // Nothing is written unless the whole picture was painted and encoded:
    // a canvas too large for memory gives a null image, which must not
    // become an empty PNG reported as success.
    const QImage image = RenderCanvas(graph);
    if (image.isNull()) {
        std::fprintf(stderr, "mlgen: cannot paint a canvas of %d x %d pixels: not enough memory\n",
            graph.m_canvasWidth, graph.m_canvasHeight);
        return ExitCode::Failed;
    }
    // The PNG is encoded into a memory buffer so that an encoding failure writes nothing; an empty
    // result counts as a failure too.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || png.isEmpty()) {
        std::fprintf(stderr, "mlgen: cannot encode the canvas as PNG\n");
        return ExitCode::Failed;
    }
    // An empty error string means the write succeeded.
    const QString error = WriteFileAtomically(files[1], png);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "mlgen: cannot write %s: %s\n", qUtf8Printable(files[1]), qUtf8Printable(error));
        return ExitCode::Failed;
    }
    return ExitCode::Ok;
}
