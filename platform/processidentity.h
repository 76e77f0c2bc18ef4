#pragma once

#include <QString>

/// Who a running process is: its id, and a mark of when it started, so that
/// an id the system gave again (after a reboot, say) is not taken for the
/// process that held it before.
struct CProcessIdentity {
    qint64 pid = 0;
    /// Empty where the system does not tell; then the id alone counts.
    QString started;

    bool operator==(const CProcessIdentity& other) const = default;
};

/// This process.
CProcessIdentity CurrentProcess();

/// Whether that very process still runs.
bool IsRunning(const CProcessIdentity& process);
