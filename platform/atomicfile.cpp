#include "platform/atomicfile.h"

#include <QSaveFile>

QString WriteFileAtomically(const QString& path, const QByteArray& bytes, bool* openFailed)
{
    if (openFailed)
        *openFailed = false;
    QSaveFile file(path);
    // Unbuffered: a buffered write that fails only when the buffer is flushed
    // inside commit() goes unnoticed there, and the truncated file would
    // replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (openFailed)
            *openFailed = true;
        return file.errorString();
    }
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
