#include "platform/desktopopen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

void OpenWithDesktop(const QString& path, QObject* context, std::function<void()> failed)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt starts xdg-open detached and calls that success, so a desktop with
    // no viewer for the file would say nothing at all. Its exit code tells.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        auto* process = new QProcess(QCoreApplication::instance());
        QObject::connect(process, &QProcess::finished, context,
            [process, failed](int exitCode, QProcess::ExitStatus status) {
                process->deleteLater();
                if ((status != QProcess::NormalExit || exitCode != 0) && failed)
                    failed();
            });
        QObject::connect(process, &QProcess::errorOccurred, context, [process, failed](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            process->deleteLater();
            if (failed)
                failed();
        });
        // The viewer it starts outlives the opener; nothing waits for it.
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(opener, { path });
        return;
    }
#endif
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)) && failed)
        failed();
}
