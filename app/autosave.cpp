#include "app/autosave.h"

#include "model/menuloomdoc.h"
#include "platform/settings.h"

#include <QDir>

CAutosave::CAutosave(CMenuloomDoc& document, QObject* parent)
    : QObject(parent)
    , m_document(document)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CAutosave::WriteNow);
    connect(&document, &CMenuloomDoc::ContentChanged, this, &CAutosave::Changed);
    connect(&document, &CMenuloomDoc::ModifiedChanged, this, [this](bool modified) {
        if (!modified)
            Drop();
    });
    // New, Open and Save As: the copy belonged to the project before.
    connect(&document, &CMenuloomDoc::PathNameChanged, this, &CAutosave::Drop);
    connect(&m_store, &CRecoveryStore::Written, this, [this] {
        m_problemSaid = false;
        emit CopyWritten();
    });
    connect(&m_store, &CRecoveryStore::WriteFailed, this, [this](const QString& reason) {
        if (m_problemSaid)
            return;
        m_problemSaid = true;
        emit Problem(QStringLiteral("Could not write the recovery copy of your work to %1: %2")
                         .arg(QDir::toNativeSeparators(RecoveryCopies::Folder()), reason));
    });
}

CAutosave::~CAutosave()
{
    m_timer.stop();
    m_store.Remove();
}

void CAutosave::Changed()
{
    const int seconds = Settings::AutosaveSeconds();
    // Started by the first change after a copy, not pushed back by the
    // next ones: while the maker keeps working, a copy is never older than
    // the delay.
    if (seconds > 0 && !m_timer.isActive())
        m_timer.start(seconds * 1000);
}

void CAutosave::WriteNow()
{
    m_timer.stop();
    if (!m_document.IsModified())
        return;
    // Only the bytes are taken here; the disk is the worker's.
    m_store.Write(StoreProject(m_document.Project(), m_document.Design()), m_document.PathName(),
        m_document.DiskIdentity());
}

void CAutosave::Drop()
{
    m_timer.stop();
    m_store.Remove();
}
