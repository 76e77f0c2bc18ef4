#pragma once

#include "model/designsnapshot.h"

#include <QUndoCommand>

#include <cstdint>
#include <functional>
#include <vector>

/// What lets a step of the history take in the one after it, so that a
/// run of small edits undoes as one: arrow-key nudges of one selection in
/// a row, and typing in one row of one block's properties until the typing
/// ends (a burst number the document advances then).
struct CStepMerge {
    enum class Kind { None, Nudge, Typing };
    Kind kind = Kind::None;
    std::vector<int32_t> selection;
    int row = -1;
    int burst = 0;

    bool operator==(const CStepMerge&) const = default;
};

/// One undoable edit of the design: the design before and after it. The
/// edit itself has been made when the step is pushed, so the first redo,
/// which QUndoStack runs on push, does nothing.
class CDesignStep : public QUndoCommand {
public:
    using Restore = std::function<void(const CDesignSnapshot&)>;

    CDesignStep(const QString& name, CDesignSnapshot before, CDesignSnapshot after, CStepMerge merge, Restore restore);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    CDesignSnapshot m_before;
    CDesignSnapshot m_after;
    CStepMerge m_merge;
    Restore m_restore;
    bool m_pushed = false;
};
