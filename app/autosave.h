#pragma once

#include "model/recoverycopy.h"

#include <QObject>
#include <QTimer>

class CMenuloomDoc;

/// Keeps a recovery copy of the work the maker has not saved: written a
/// while after a change (Settings::AutosaveSeconds, 0 for never) and again
/// at least that often while changes go on; removed once nothing is left
/// unsaved (a save, work thrown away, another project) and when the
/// designer ends cleanly. A copy that cannot be written is said once,
/// and editing goes on.
class CAutosave : public QObject {
    Q_OBJECT
public:
    explicit CAutosave(CMenuloomDoc& document, QObject* parent = nullptr);
    /// A clean end: the maker saved or threw the work away.
    ~CAutosave() override;

    /// Writes the copy now if anything is unsaved; what the timer does.
    void WriteNow();
    bool IsPending() const { return m_timer.isActive(); }
    CRecoveryStore& Store() { return m_store; }

signals:
    /// The copy is on disk.
    void CopyWritten();
    /// Writing the copy failed; said once until a copy is written again.
    void Problem(const QString& message);

private:
    void Changed();
    void Drop();

    CMenuloomDoc& m_document;
    CRecoveryStore m_store;
    QTimer m_timer;
    bool m_problemSaid = false;
};
