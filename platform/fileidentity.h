#pragma once

#include <QByteArray>
#include <QString>

/// What tells whether a file changed on disk since it was read or written:
/// its size and modification time, and a hash of its bytes, which settles a
/// file touched or checked out again with the same content.
struct CFileIdentity {
    bool exists = false;
    qint64 size = -1;
    /// Milliseconds since the epoch.
    qint64 modified = 0;
    QByteArray hash;

    bool operator==(const CFileIdentity& other) const = default;
};

/// The identity of a file whose bytes the caller has just read or written:
/// no second read.
CFileIdentity IdentityOfBytes(const QString& path, const QByteArray& bytes);

/// The file as it is on disk now; its hash is only taken when size and
/// time alone cannot tell it from `known`.
CFileIdentity IdentityOnDisk(const QString& path, const CFileIdentity& known = {});

/// Whether the file is still the one noted: the same bytes, whatever its
/// time says.
bool SameFile(const CFileIdentity& noted, const CFileIdentity& now);
