#include "model/designstep.h"

#include <utility>

CDesignStep::CDesignStep(
    const QString& name, CDesignSnapshot before, CDesignSnapshot after, CStepMerge merge, Restore restore)
    : m_before(std::move(before))
    , m_after(std::move(after))
    , m_merge(std::move(merge))
    , m_restore(std::move(restore))
{
    setText(name);
}

void CDesignStep::undo()
{
    m_restore(m_before);
}

void CDesignStep::redo()
{
    if (!m_pushed) {
        m_pushed = true;
        return;
    }
    m_restore(m_after);
}

int CDesignStep::id() const
{
    // QUndoStack only offers steps of the same id to mergeWith.
    return m_merge.kind == CStepMerge::Kind::None ? -1 : static_cast<int>(m_merge.kind);
}

bool CDesignStep::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const CDesignStep*>(other);
    if (next->m_merge != m_merge)
        return false;
    m_after = next->m_after;
    // Nudged there and back: the run changed nothing and leaves no step.
    if (m_after.SameDesign(m_before))
        setObsolete(true);
    return true;
}
