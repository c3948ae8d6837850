#pragma once

#include "skinsnapshot.h"

#include <QString>
#include <QUndoCommand>

#include <memory>

class SkinDocument;

// Where a change was made: what the editor showed, so that taking the change back or
// doing it again shows it there.
struct SkinPlace
{
    bool popupMode = false;
    int page = -1;
    int popup = -1;
};

// One change to the skin in the history: the skin before and after it, and where it was
// made. Undo and redo put the whole skin back, which restores it exactly.
class SkinStep : public QUndoCommand
{
public:
    using Snapshot = std::shared_ptr<const SkinSnapshot>;

    // A non-empty `mergeKey` makes a run of steps with the same key one step: the arrow
    // keys nudging one element.
    SkinStep(SkinDocument &document, const QString &action, Snapshot before, Snapshot after, SkinPlace placeBefore,
             SkinPlace placeAfter, const QString &mergeKey = {});

    void undo() override;
    // The first redo is the change itself, already made.
    void redo() override;
    int id() const override { return m_mergeKey.isEmpty() ? -1 : MergingId; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    static constexpr int MergingId = 1;

    SkinDocument &m_document;
    Snapshot m_before;
    Snapshot m_after;
    SkinPlace m_placeBefore;
    SkinPlace m_placeAfter;
    QString m_mergeKey;
    bool m_alreadyDone = true; // pushed after the change was made
};
