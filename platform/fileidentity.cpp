/*
 * Builds and compares the identities that tell whether a file changed on disk. Stat supplies
 * existence, size and modification time. IdentityOfBytes adds a SHA-1 of bytes the caller already
 * holds, while IdentityOnDisk reuses a known hash when size and time match and otherwise reads and
 * hashes the file itself. SameFile then accepts a changed time as long as size and hash still
 * agree.
 */
#include "platform/fileidentity.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray HashOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

CFileIdentity Stat(const QString& path)
{
    const QFileInfo info(path);
    // A missing path or a folder yields the default identity, with exists false and size -1.
    if (!info.isFile())
        return {};
    return { true, info.size(), info.lastModified().toMSecsSinceEpoch(), {} };
}

} // namespace

CFileIdentity IdentityOfBytes(const QString& path, const QByteArray& bytes)
{
    CFileIdentity identity = Stat(path);
    identity.hash = HashOf(bytes);
    return identity;
}

CFileIdentity IdentityOnDisk(const QString& path, const CFileIdentity& known)
{
    CFileIdentity identity = Stat(path);
    if (!identity.exists)
        return identity;
    if (known.exists && identity.size == known.size && identity.modified == known.modified) {
        identity.hash = known.hash;
        return identity;
    }
    // Another time: the bytes decide whether it is another file, and tell
    // one change from the next.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        identity.hash = HashOf(file.readAll());
    return identity;
}

bool SameFile(const CFileIdentity& noted, const CFileIdentity& now)
{
    if (noted.exists != now.exists)
        return false;
    if (!noted.exists)
        return true;
    if (noted.size != now.size)
        return false;
    if (noted.modified == now.modified)
        return true;
    // With no noted hash, a changed time always counts as another file.
    return !noted.hash.isEmpty() && noted.hash == now.hash;
}
