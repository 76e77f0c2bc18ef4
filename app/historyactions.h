#pragma once

class CMenuloomDoc;
class QAction;

/// Makes the Undo and Redo commands act on the document's edit history and
/// keeps them enabled and named after the step they would take back or do
/// again ("&Undo Move", "Redo Delete").
void ConnectHistoryActions(CMenuloomDoc& document, QAction* undo, QAction* redo);
