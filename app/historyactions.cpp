/*
 * Wires Undo and Redo actions to the document's QUndoStack. Each action's own text and tooltip are
 * captured once, so the step name is always added to the originals, not to an earlier result.
 */
#include "app/historyactions.h"

#include "model/menuloomdoc.h"

#include <QAction>
#include <QUndoStack>

namespace {

// "&Undo" with the step "Move" gives "&Undo Move"; an empty step leaves the command as it is.
QString Named(const QString& command, const QString& step)
{
    return step.isEmpty() ? command : command + QLatin1Char(' ') + step;
}

} // namespace

void ConnectHistoryActions(CMenuloomDoc& document, QAction* undo, QAction* redo)
{
    const QString undoText = undo->text();
    const QString undoTip = undo->toolTip();
    const QString redoText = redo->text();
    const QString redoTip = redo->toolTip();
    // The originals are captured by value and the document by reference; each update rebuilds all
    // four strings from the originals.
    const auto update = [=, &document] {
        const QUndoStack& history = document.History();
        undo->setEnabled(history.canUndo());
        undo->setText(Named(undoText, history.undoText()));
        undo->setToolTip(Named(undoTip, history.undoText()));
        redo->setEnabled(history.canRedo());
        redo->setText(Named(redoText, history.redoText()));
        redo->setToolTip(Named(redoTip, history.redoText()));
    };
    // The stack reports every push, merge, undo, redo and clear through
    // indexChanged, even when the index stays (a merge, a clear at 0).
    QObject::connect(&document.History(), &QUndoStack::indexChanged, undo, update);
    // The actions trigger Undo and Redo on the document, with the document as the connections'
    // context.
    QObject::connect(undo, &QAction::triggered, &document, [&document] { document.Undo(); });
    QObject::connect(redo, &QAction::triggered, &document, [&document] { document.Redo(); });
    // Sets the initial state before any change is reported.
    update();
}
