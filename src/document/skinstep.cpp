/*
 * Wraps a pair of skin snapshots as an undo-stack command: undo and redo hand a snapshot and its
 * place to the document, the first redo is skipped, and steps sharing a merge key fold into one.
 */
#include "skinstep.h"

#include "skindocument.h"

SkinStep::SkinStep(SkinDocument &document, const QString &action, Snapshot before, Snapshot after,
                   SkinPlace placeBefore, SkinPlace placeAfter, const QString &mergeKey)
    : QUndoCommand(action)
    , m_document(document)
    , m_before(std::move(before))
    , m_after(std::move(after))
    , m_placeBefore(placeBefore)
    , m_placeAfter(placeAfter)
    , m_mergeKey(mergeKey)
{
}

void SkinStep::undo()
{
    m_document.restore(m_before, m_placeBefore);
}

void SkinStep::redo()
{
    if (m_alreadyDone) {
        m_alreadyDone = false;
        return;
    }
    m_document.restore(m_after, m_placeAfter);
}

bool SkinStep::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const SkinStep *>(other);
    if (next->m_mergeKey != m_mergeKey)
        return false;
    // The merged step keeps its own before state and takes the later step's after state and place.
    m_after = next->m_after;
    m_placeAfter = next->m_placeAfter;
    return true;
}
