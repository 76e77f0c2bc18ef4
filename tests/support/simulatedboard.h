#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

/// mlsim playing a board fresh from the shop (--board, --serial-pty): an
/// Arduino with only its bootloader, whose serial port is a pseudo-terminal
/// that uploaders and serial monitors open as they would a USB port.
class SimulatedBoard {
public:
    ~SimulatedBoard();
    /// Starts mlsim for a board ("uno", "nano-old", "mega") wired as the
    /// objectDefs.h given (none: mlsim's defaults) and waits for its port.
    bool Start(const QString& board, const QString& objectDefs = {});
    /// The pseudo-terminal's path.
    QString Port() const { return m_port; }
    /// Waits up to timeoutMs of wall time (a guard against a hang) for a
    /// live report line containing text; true once one came.
    bool WaitForOutput(const QByteArray& text, int timeoutMs = 30000);
    QByteArray Output() const { return m_output; }
    QByteArray Errors() const { return m_errors; }
    QProcess& Process() { return m_process; }

private:
    QProcess m_process;
    QString m_port;
    QByteArray m_output;
    QByteArray m_errors;
};

/// mlsim's path, "" when this build has none.
QString MlsimProgram();
