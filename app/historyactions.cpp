#include "app/historyactions.h"

#include "model/menuloomdoc.h"

#include <QAction>
#include <QUndoStack>

namespace {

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
    const auto update = [=, &document] {
        const QUndoStack& history = document.History();
        const QString undoStep = history.canUndo() ? history.undoText() : QString();
        const QString redoStep = history.canRedo() ? history.redoText() : QString();
        undo->setEnabled(history.canUndo());
        undo->setText(Named(undoText, undoStep));
        undo->setToolTip(Named(undoTip, undoStep));
        redo->setEnabled(history.canRedo());
        redo->setText(Named(redoText, redoStep));
        redo->setToolTip(Named(redoTip, redoStep));
    };
    const QUndoStack* history = &document.History();
    // indexChanged also covers a merge that dropped a step which undid
    // itself, and a history cleared by New or Open.
    QObject::connect(history, &QUndoStack::indexChanged, undo, update);
    QObject::connect(history, &QUndoStack::undoTextChanged, undo, update);
    QObject::connect(history, &QUndoStack::redoTextChanged, undo, update);
    QObject::connect(history, &QUndoStack::canUndoChanged, undo, update);
    QObject::connect(history, &QUndoStack::canRedoChanged, undo, update);
    QObject::connect(undo, &QAction::triggered, &document, [&document] { document.Undo(); });
    QObject::connect(redo, &QAction::triggered, &document, [&document] { document.Redo(); });
    update();
}
