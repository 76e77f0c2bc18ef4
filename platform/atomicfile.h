#pragma once

#include <QByteArray>
#include <QString>

/// Writes a whole file through a temporary one that replaces the target only
/// when every byte was written, so a failed save never leaves a truncated
/// file where the old one was. Returns an empty string on success, else why
/// it failed.
/// openFailed, when given, tells whether the file could not even be created
/// (a bad name or folder) rather than failing while written.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes, bool* openFailed = nullptr);
