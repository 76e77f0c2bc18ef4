#include "cli/commands.h"
#include "cli/usage.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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
    return UsageError("unknown command");
}
