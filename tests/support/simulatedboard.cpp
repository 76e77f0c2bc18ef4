/*
 * Runs mlsim as a child process, learns its pseudo-terminal path from a line on standard error,
 * and gathers both output streams as they arrive. Start must run first; WaitForOutput and the
 * destructor act on the same process. Both methods append to m_output and m_errors, so nothing
 * read in one call is lost to the next.
 */
#include "simulatedboard.h"

#include <QElapsedTimer>

SimulatedBoard::~SimulatedBoard()
{
    // Only a running process is killed, and it gets up to five seconds to end.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString MlsimProgram()
{
    return QString::fromLatin1(MLSIM_PATH);
}

bool SimulatedBoard::Start(const QString& board, const QString& objectDefs)
{
    QStringList arguments { QStringLiteral("--board"), board, QStringLiteral("--serial-pty"),
        QStringLiteral("--interactive") };
    if (!objectDefs.isEmpty())
        arguments << QStringLiteral("--defs") << objectDefs;
    m_process.start(MlsimProgram(), arguments);
    if (!m_process.waitForStarted(10000))
        return false;
    QElapsedTimer timer;
    timer.start();
    const QByteArray marker = "mlsim: serial port ";
    while (timer.elapsed() < 10000) {
        m_process.waitForReadyRead(100);
        m_errors += m_process.readAllStandardError();
        m_output += m_process.readAllStandardOutput();
        const qsizetype at = m_errors.indexOf(marker);
        const qsizetype end = at < 0 ? -1 : m_errors.indexOf('\n', at);
        // This holds only once the marker and a newline after it have arrived, so a half-read line
        // waits for the next read; "mlsim: serial port /dev/pts/5\n" yields "/dev/pts/5".
        if (end > at) {
            m_port = QString::fromLocal8Bit(m_errors.mid(at + marker.size(), end - at - marker.size()));
            return true;
        }
        if (m_process.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

bool SimulatedBoard::WaitForOutput(const QByteArray& text, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // The search covers everything gathered since Start, so text that came earlier returns
        // true at once.
        m_output += m_process.readAllStandardOutput();
        m_errors += m_process.readAllStandardError();
        if (m_output.contains(text))
            return true;
        if (timer.elapsed() > timeoutMs || m_process.state() == QProcess::NotRunning)
            return false;
        m_process.waitForReadyRead(100);
    }
}
