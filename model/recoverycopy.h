#pragma once

#include "model/projectfile.h"

#include "platform/fileidentity.h"
#include "platform/processidentity.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <string>
#include <vector>

class QThread;

/// A recovery copy of unsaved work: a project file written by the project
/// file writer into the user's data folder, and a note beside it saying
/// which project it belongs to, when it was written and which designer
/// wrote it. The note is written before the copy, so a copy never stands
/// without the note that names its project.
struct CRecoveryCopy {
    /// The copy (a project file) and its note.
    QString copyPath;
    QString notePath;
    /// The project file the work belongs to; empty for an untitled project.
    QString projectPath;
    QDateTime written;
    CProcessIdentity owner;
    /// The project file as the designer last read or wrote it, so that a
    /// file changed since is noticed after recovery too.
    CFileIdentity projectOnDisk;
};

namespace RecoveryCopies {

/// Where the copies are: "recovery" in the user's data folder.
QString Folder();
/// Where damaged copies are put aside, out of the way of the next start.
QString DamagedFolder();

struct CScan {
    /// Copies whose designer no longer runs, newest first.
    std::vector<CRecoveryCopy> orphans;
    /// Copies that could not be read, as they are named now in the
    /// damaged folder.
    QStringList damaged;
};
/// Finds the copies left by designers that no longer run. A copy or note
/// that cannot be read is moved to DamagedFolder() and named; copies of
/// designers still running are left alone.
CScan FindOrphans();

/// Reads a copy as opening its project would.
ProjectLoadResult Load(const CRecoveryCopy& copy, CProjectSettings& settings, CDesignGraph& graph);

/// Deletes a copy and its note.
void Discard(const CRecoveryCopy& copy);

} // namespace RecoveryCopies

/// This designer's own recovery copy. Writing it is handed to a worker
/// thread, so the user-interface thread only pays for the bytes it already
/// has; writes and removals reach the disk in the order they were asked
/// for, and a write overtaken by a newer one is skipped.
class CRecoveryStore : public QObject {
    Q_OBJECT
public:
    explicit CRecoveryStore(QObject* parent = nullptr);
    /// Waits for what is queued.
    ~CRecoveryStore() override;

    /// Queues a write of the project file's bytes, with the note naming the
    /// project (empty: untitled). Returns at once.
    void Write(std::string projectBytes, const QString& projectPath, const CFileIdentity& projectOnDisk);
    /// Queues the removal of this designer's copy.
    void Remove();
    /// Takes over a copy left by a designer that stopped, as this
    /// designer's own, so that the next start does not offer it while this
    /// one runs. False when it is gone (another designer took it).
    bool Adopt(const CRecoveryCopy& copy);
    /// Waits until everything queued is on disk.
    void Flush();

    QString CopyPath() const { return m_base + QStringLiteral(".mlproj"); }
    QString NotePath() const { return m_base + QStringLiteral(".json"); }

signals:
    /// A queued write reached the disk.
    void Written();
    /// A queued write failed; any copy written before stays as it was.
    void WriteFailed(const QString& reason);

private:
    QString m_base;
    QThread* m_thread = nullptr;
    QObject* m_worker = nullptr;
    std::atomic<int> m_lastWrite { 0 };
};
