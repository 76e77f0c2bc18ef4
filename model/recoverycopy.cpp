/*
 * Keeps recovery copies of unsaved work in the recovery folder as pairs of files with one base
 * name: a project file ending .mlproj and a JSON note ending .json. CRecoveryStore owns one pair
 * per designer and writes it on a worker thread. Write and Remove both bump m_lastWrite, so only
 * the newest queued write reaches the disk. FindOrphans walks the folder, leaves alone any pair
 * whose writer still runs, and moves unreadable pairs aside. It returns the rest newest first, for
 * the caller to Load, Adopt or Discard.
 */
#include "model/recoverycopy.h"

#include "model/designgraph.h"

#include "platform/atomicfile.h"
#include "platform/userdatafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <algorithm>

namespace {

// These suffixes must equal the ones CopyPath and NotePath append, since FindOrphans pairs a note
// with a copy by swapping one suffix for the other.
constexpr const char* kNoteSuffix = ".json";
constexpr const char* kCopySuffix = ".mlproj";

QJsonObject NoteOf(
    const QString& projectPath, const QDateTime& written, const CProcessIdentity& owner, const CFileIdentity& disk)
{
    // JSON numbers are doubles, so size and time go in as doubles and ReadNote converts them back
    // to qint64. The hash is stored as hex text.
    QJsonObject onDisk {
        { QStringLiteral("exists"), disk.exists },
        { QStringLiteral("size"), double(disk.size) },
        { QStringLiteral("modified"), double(disk.modified) },
        { QStringLiteral("hash"), QString::fromLatin1(disk.hash.toHex()) },
    };
    // The time is stored in UTC with milliseconds, the form ReadNote parses back.
    return {
        { QStringLiteral("project"), projectPath },
        { QStringLiteral("written"), written.toUTC().toString(Qt::ISODateWithMs) },
        { QStringLiteral("pid"), double(owner.pid) },
        { QStringLiteral("started"), owner.started },
        { QStringLiteral("projectOnDisk"), onDisk },
    };
}

/// False when the note is not one of ours.
bool ReadNote(const QString& notePath, CRecoveryCopy& copy)
{
    QFile file(notePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    const QJsonObject note = document.object();
    // A note counts as ours only if it parses and has a numeric pid and a string project. Any
    // other missing field falls back to a default.
    if (error.error != QJsonParseError::NoError || !note.value(QStringLiteral("pid")).isDouble()
        || !note.value(QStringLiteral("project")).isString())
        return false;
    copy.projectPath = note.value(QStringLiteral("project")).toString();
    copy.written = QDateTime::fromString(note.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs);
    copy.owner.pid = qint64(note.value(QStringLiteral("pid")).toDouble());
    copy.owner.started = note.value(QStringLiteral("started")).toString();
    const QJsonObject disk = note.value(QStringLiteral("projectOnDisk")).toObject();
    copy.projectOnDisk.exists = disk.value(QStringLiteral("exists")).toBool();
    // A missing size reads as -1 rather than the 0 of an empty file.
    copy.projectOnDisk.size = qint64(disk.value(QStringLiteral("size")).toDouble(-1));
    copy.projectOnDisk.modified = qint64(disk.value(QStringLiteral("modified")).toDouble());
    copy.projectOnDisk.hash = QByteArray::fromHex(disk.value(QStringLiteral("hash")).toString().toLatin1());
    // The time is checked last, so on false `copy` may already be partly filled.
    return copy.written.isValid();
}

/// Moves a file into the damaged folder under a name not taken there;
/// returns its new path, or the old one when it could not be moved.
QString PutAside(const QString& path)
{
    const QString folder = RecoveryCopies::DamagedFolder();
    QDir().mkpath(folder);
    const QFileInfo info(path);
    QString target = QDir(folder).filePath(info.fileName());
    // If damaged/x.json is taken, the names tried next are x-2.json, x-3.json and so on.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QDir(folder).filePath(QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(n).arg(info.suffix()));
    // If the rename fails, the file stays where it was and its old path is listed instead.
    return QFile::rename(path, target) ? target : path;
}


} // namespace

namespace RecoveryCopies {

QString Folder()
{
    return UserDataFolder() + QStringLiteral("/recovery");
}

QString DamagedFolder()
{
    return Folder() + QStringLiteral("/damaged");
}

CScan FindOrphans()
{
    CScan scan;
    const QDir folder(Folder());
    const QFileInfoList files = folder.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString path = file.filePath();
        // This strips the last suffix and its dot: recovery/a-b-1.json gives recovery/a-b-1.
        const QString base = path.left(path.size() - file.suffix().size() - 1);
        const bool isNote = path.endsWith(QLatin1String(kNoteSuffix));
        if (!isNote && !path.endsWith(QLatin1String(kCopySuffix)))
            continue;
        const QString notePath = base + QLatin1String(kNoteSuffix);
        const QString copyPath = base + QLatin1String(kCopySuffix);
        // Each pair is looked at once, through its note; a copy alone has
        // lost the note that names its project.
        if (!isNote) {
            // A copy whose note exists is left for the note's turn in this loop.
            if (!QFileInfo::exists(notePath))
                scan.damaged << PutAside(copyPath);
            continue;
        }
        CRecoveryCopy copy;
        copy.notePath = notePath;
        copy.copyPath = copyPath;
        if (!ReadNote(notePath, copy)) {
            scan.damaged << PutAside(notePath);
            if (QFileInfo::exists(copyPath))
                scan.damaged << PutAside(copyPath);
            continue;
        }
        // A pair whose designer still runs belongs to that live store, which may be writing it
        // right now.
        if (IsRunning(copy.owner))
            continue;
        if (!QFileInfo::exists(copyPath)) {
            // Stopped between the note and its first copy: nothing to offer.
            QFile::remove(notePath);
            continue;
        }
        CProjectSettings settings;
        CDesignGraph design;
        // Each candidate is fully loaded once here, so a copy that would fail to open is put aside
        // rather than offered. The loaded design is then thrown away.
        if (!Load(copy, settings, design).Ok()) {
            scan.damaged << PutAside(copyPath) << PutAside(notePath);
            continue;
        }
        scan.orphans.push_back(copy);
    }
    // The stable sort keeps name order among copies written at the same time.
    std::stable_sort(scan.orphans.begin(), scan.orphans.end(),
        [](const CRecoveryCopy& a, const CRecoveryCopy& b) { return a.written > b.written; });
    return scan;
}

ProjectLoadResult Load(const CRecoveryCopy& copy, CProjectSettings& settings, CDesignGraph& graph)
{
    return LoadProjectFile(copy.copyPath, settings, graph);
}

void Discard(const CRecoveryCopy& copy)
{
    QFile::remove(copy.copyPath);
    QFile::remove(copy.notePath);
}

} // namespace RecoveryCopies

CRecoveryStore::CRecoveryStore(QObject* parent)
    : QObject(parent)
{
    // Several designers may run at once, and tests run several in one
    // process: each store has a name of its own.
    static std::atomic<int> stores { 0 };
    const CProcessIdentity self = CurrentProcess();
    // For pid 42, time t and the third store in the process, the base is recovery/42-t-3.
    m_base = RecoveryCopies::Folder()
        + QStringLiteral("/%1-%2-%3").arg(self.pid).arg(QDateTime::currentMSecsSinceEpoch()).arg(++stores);
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("recovery copies"));
    // Runs the queued writes and removals on the store's thread.
    m_worker = new QObject;
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start(QThread::LowPriority);
}

CRecoveryStore::~CRecoveryStore()
{
    // Flush lets everything queued reach the disk before quit ends the thread's loop. wait then
    // blocks until the thread has stopped.
    Flush();
    m_thread->quit();
    m_thread->wait();
}

void CRecoveryStore::Write(std::string projectBytes, const QString& projectPath, const CFileIdentity& projectOnDisk)
{
    // Each write takes the next number, and the worker skips it if a later Write or Remove has
    // changed the counter. So of three writes queued behind a slow one, only the last runs.
    const int write = ++m_lastWrite;
    // The note is built here, so it records the time the write was asked for, not the time it ran.
    const QJsonObject note = NoteOf(projectPath, QDateTime::currentDateTimeUtc(), CurrentProcess(), projectOnDisk);
    QMetaObject::invokeMethod(m_worker, [this, write, note, bytes = std::move(projectBytes)] {
        if (write != m_lastWrite)
            return;
        QDir().mkpath(RecoveryCopies::Folder());
        // If the note fails, the copy is not attempted, and whichever error came first is
        // reported.
        QString error = WriteFileAtomically(NotePath(), QJsonDocument(note).toJson());
        if (error.isEmpty())
            error = WriteFileAtomically(CopyPath(), QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
        // The signals are queued back to the store, so listeners receive them on the store's
        // thread.
        if (error.isEmpty())
            QMetaObject::invokeMethod(this, &CRecoveryStore::Written, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(this, [this, error] { emit WriteFailed(error); }, Qt::QueuedConnection);
    });
}

void CRecoveryStore::Remove()
{
    // Overtakes every write still queued.
    ++m_lastWrite;
    // The removal is queued too, so a write already running finishes first and cannot bring the
    // files back afterwards.
    QMetaObject::invokeMethod(m_worker, [this] {
        QFile::remove(CopyPath());
        QFile::remove(NotePath());
    });
}

bool CRecoveryStore::Adopt(const CRecoveryCopy& copy)
{
    // After Flush the worker is idle, so this store's files can be handled directly on the
    // caller's thread.
    Flush();
    QFile::remove(CopyPath());
    // This designer's note first, so that the copy is never without one
    // naming a running designer. Of two designers taking the same copy,
    // one rename wins; the other finds the copy gone.
    const QJsonObject note = NoteOf(copy.projectPath, copy.written, CurrentProcess(), copy.projectOnDisk);
    // The note keeps the orphan's project, time and disk identity but names this process as owner.
    // From then on FindOrphans skips the pair.
    if (!WriteFileAtomically(NotePath(), QJsonDocument(note).toJson()).isEmpty())
        return false;
    if (!QFile::rename(copy.copyPath, CopyPath())) {
        // Removing the new note avoids leaving a note with no copy that names a running designer.
        QFile::remove(NotePath());
        return false;
    }
    // The orphan's note goes last, once its copy has moved under this store's name.
    QFile::remove(copy.notePath);
    return true;
}

void CRecoveryStore::Flush()
{
    // Calls run on the worker in order, so this empty blocking call returns only after everything
    // queued before it. Calling it from the worker thread itself would deadlock.
    QMetaObject::invokeMethod(m_worker, [] {}, Qt::BlockingQueuedConnection);
}
