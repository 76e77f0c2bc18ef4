/*
 * Implements mlgen upload. It parses the project, board, port and core folder options, looks the
 * board up in the core's list, loads the design and drives a CBoardUpload through the Qt event
 * loop. The upload's signals print status and progress on standard output and problems on standard
 * error, and each failure or finish signal ends the loop. Only Finished sets the exit code to
 * success. A timer polls a flag set by SIGINT or SIGTERM and cancels the upload from inside the
 * loop.
 */
#include "cli/commands.h"
#include "cli/usage.h"

#include "generator/boardupload.h"
#include "model/cp1252.h"
#include "model/designgraph.h"
#include "model/projectfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

// Written by the signal handler and read by the polling timer; this atomic flag is all the handler
// touches.
std::atomic<bool> g_interrupted { false };

void OnInterrupt(int)
{
    g_interrupted = true;
}

QString BoardIds(const QList<CUploadBoard>& boards)
{
    QStringList ids;
    for (const CUploadBoard& board : boards)
        ids << board.id;
    return ids.join(QStringLiteral(", "));
}

} // namespace

QString UploadDoneMessage(double seconds, const CProgramSize& size, const CUploadBoard& board)
{
    return QStringLiteral("Uploaded to the %1 in %2 s. Flash: %3; RAM: %4.")
        .arg(board.name, QString::number(seconds, 'f', 1), SizeShare(size.flash, board.maxFlash),
            SizeShare(size.ram, board.maxRam));
}

int RunUpload(const QStringList& args)
{
    QString project;
    QString boardId;
    QString port;
    QString core = QString::fromLatin1(kDebianAvrCore);
    // --board, --port and --core consume the next argument as their value. Any other argument
    // starting with a dash is a usage error, and the first plain argument is the project.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        QString* value = arg == QStringLiteral("--board") ? &boardId
            : arg == QStringLiteral("--port")             ? &port
            : arg == QStringLiteral("--core")             ? &core
                                                          : nullptr;
        if (value) {
            if (++i >= args.size())
                return UsageError("--board, --port and --core need a value");
            *value = args.at(i);
        } else if (arg.startsWith(QLatin1Char('-'))) {
            return UsageError("upload takes PROJECT.mlproj --board BOARD --port PORT [--core FOLDER]");
        } else if (project.isEmpty()) {
            project = arg;
        } else {
            return UsageError("upload takes one project");
        }
    }
    if (project.isEmpty() || boardId.isEmpty() || port.isEmpty())
        return UsageError("upload takes PROJECT.mlproj --board BOARD --port PORT [--core FOLDER]");
    // The full board list is read only to name the choices when the id is not found.
    const QList<CUploadBoard> boards = UploadBoards(core);
    const std::optional<CUploadBoard> board = FindUploadBoard(boardId, core);
    if (!board) {
        std::fprintf(stderr, "mlgen: unknown board %s; the core in %s has: %s\n", qUtf8Printable(boardId),
            qUtf8Printable(core), qUtf8Printable(BoardIds(boards)));
        return ExitCode::Usage;
    }

    CProjectSettings settings;
    CDesignGraph design;
    const ProjectLoadResult loaded = LoadProjectFile(project, settings, design);
    if (!loaded.Ok()) {
        std::fprintf(stderr, "mlgen: %s: %s\n", qUtf8Printable(project), loaded.message.c_str());
        return ExitCode::Failed;
    }
    std::string name = settings.m_projectName;
    // With no saved project name, the sketch is named after the file, converted lossily to
    // Windows-1252; for example, menus.v2.mlproj gives menus.v2.
    if (name.empty())
        name = ToCp1252Lossy(QFileInfo(project).completeBaseName());

    CBoardUpload upload;
    upload.SetCoreFolder(core);
    // Stays Failed unless Finished runs, so a cancel, any failure signal or a start that never
    // gets running all give exit status 1.
    int exitCode = ExitCode::Failed;
    int shownProgress = -1;
    QObject::connect(&upload, &CBoardUpload::Status, [](const QString& text) {
        std::printf("%s\n", qUtf8Printable(text));
        std::fflush(stdout);
    });
    QObject::connect(&upload, &CBoardUpload::Progress, [&](int percent) {
        // A line every tenth, not a line per mark.
        if (percent / 10 != shownProgress / 10) {
            shownProgress = percent;
            std::printf("%d%%\n", percent);
            std::fflush(stdout);
        }
    });
    QObject::connect(&upload, &CBoardUpload::GenerationFailed, [&](const QString& message, int) {
        std::fprintf(stderr, "mlgen: %s\n", qUtf8Printable(message));
        QCoreApplication::exit();
    });
    QObject::connect(&upload, &CBoardUpload::BuildFailed, [&](const QString& output, const QString&) {
        std::fprintf(stderr, "%s\nmlgen: the build failed\n", qUtf8Printable(output));
        QCoreApplication::exit();
    });
    QObject::connect(&upload, &CBoardUpload::Failed, [&](const CUploadFailure& failure) {
        // The uploader's collected output is printed before the failure message.
        std::fprintf(stderr, "%s\nmlgen: %s\n", qUtf8Printable(upload.Output()), qUtf8Printable(failure.message));
        QCoreApplication::exit();
    });
    QObject::connect(&upload, &CBoardUpload::Finished, [&](double seconds, const CProgramSize& size,
                                                           const CUploadBoard& to) {
        std::printf("%s\n", qUtf8Printable(UploadDoneMessage(seconds, size, to)));
        exitCode = ExitCode::Ok;
        QCoreApplication::exit();
    });
    // Ctrl+C stops the uploader too: it runs in a process group of its own,
    // which the terminal's interrupt does not reach.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    QTimer interrupts;
    QObject::connect(&interrupts, &QTimer::timeout, [&] {
        // The handler only sets the flag. Cancel and exit run here inside the event loop, checked
        // every 100 ms, so an interrupt is acted on within about a tenth of a second.
        if (g_interrupted) {
            upload.Cancel();
            std::fprintf(stderr, "mlgen: upload cancelled\n");
            exitCode = ExitCode::Failed;
            QCoreApplication::exit();
        }
    });
    interrupts.start(100);
    // Starting from a zero-delay timer puts Start inside the running loop, so the exit calls made
    // by the handlers reach it. If Start returns without a running upload, the loop ends at once.
    QTimer::singleShot(0, [&] {
        upload.Start(design, name, *board, port);
        if (!upload.IsRunning())
            QCoreApplication::exit();
    });
    QCoreApplication::exec();
    return exitCode;
}
