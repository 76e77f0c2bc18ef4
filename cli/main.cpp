#include "cli/commands.h"
#include "cli/usage.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

/// Qt warns on every headless start that it has no runtime folder, which
/// would bury mlgen's own messages; everything else is passed on.
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(FilterQtMessages);
    // Painting needs the GUI part of Qt, which mlgen runs without a display.
    const bool painting = argc > 1 && std::strcmp(argv[1], "render") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (painting) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.isEmpty())
        return UsageError("no command given");

    const QString command = args.takeFirst();
    if (command == QLatin1String("-h") || command == QLatin1String("--help") || command == QLatin1String("help")) {
        std::fputs(kUsageText, stdout);
        return ExitCode::Ok;
    }
    if (command == QLatin1String("dump"))
        return RunDump(args);
    if (command == QLatin1String("build"))
        return RunBuild(args);
    if (command == QLatin1String("render"))
        return RunRender(args);
    if (command == QLatin1String("generate"))
        return RunGenerate(args);
    if (command == QLatin1String("check"))
        return RunCheck(args);
    if (command == QLatin1String("upload"))
        return RunUpload(args);
    return UsageError("unknown command");
}
