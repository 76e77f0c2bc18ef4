#include "platform/processidentity.h"

#include <QCoreApplication>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#endif

namespace {

#ifdef Q_OS_WIN

QString StartMark(qint64 pid)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return {};
    FILETIME created, exited, kernel, user;
    QString mark;
    DWORD code = 0;
    if (GetExitCodeProcess(process, &code) && code == STILL_ACTIVE
        && GetProcessTimes(process, &created, &exited, &kernel, &user))
        mark = QString::number((quint64(created.dwHighDateTime) << 32) | created.dwLowDateTime);
    CloseHandle(process);
    return mark;
}

bool Exists(qint64 pid)
{
    return !StartMark(pid).isEmpty();
}

#else

/// The boot and the clock tick the process started at (Linux); empty
/// elsewhere.
QString StartMark(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold spaces; the fields after it
    // do not. The start time is field 22, the 20th after the name.
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    if (fields.size() < 20)
        return {};
    QFile boot(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    const QByteArray bootId = boot.open(QIODevice::ReadOnly) ? boot.readAll().trimmed() : QByteArray();
    return QString::fromLatin1(bootId + '/' + fields[19]);
}

bool Exists(qint64 pid)
{
    // EPERM: it runs, under another user.
    return pid > 0 && (kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

#endif

} // namespace

CProcessIdentity CurrentProcess()
{
    const qint64 pid = QCoreApplication::applicationPid();
    return { pid, StartMark(pid) };
}

bool IsRunning(const CProcessIdentity& process)
{
    if (process.pid <= 0 || !Exists(process.pid))
        return false;
    return process.started.isEmpty() || StartMark(process.pid) == process.started;
}
