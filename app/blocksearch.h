#pragma once

#include <QObject>

class CBlackEdit;
class CMenuloomDoc;
class CMenuloomView;
class QAction;
class QToolBar;

/// Finding a block by its name or ID: a search field on the toolbar, put
/// before the search buttons. Ctrl+F goes to the field; Enter in it, F3
/// and the search button select the next block whose name in the object
/// list (its kind, ID or function name: "Code: readTemp") holds the text,
/// after the selected one and around the end, and bring it into view.
class CBlockSearch : public QObject {
    Q_OBJECT
public:
    CBlockSearch(CMenuloomDoc& document, CMenuloomView& view, QToolBar& bar, QAction* before, QObject* parent);

    CBlackEdit* Field() const { return m_field; }

    /// Puts the keyboard focus in the field, its text selected.
    void Focus();
    /// Selects the next block that matches; false when none does (or there
    /// is nothing to search for, and then the field gets the focus).
    bool FindNext();
    /// Empties the field.
    void Clear();

signals:
    /// What a search came to, for the status bar; empty after a match.
    void Message(const QString& text);

private:
    CMenuloomDoc& m_document;
    CMenuloomView& m_view;
    CBlackEdit* m_field = nullptr;
};
