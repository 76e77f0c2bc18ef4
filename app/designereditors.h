#pragma once

#include "model/blockeditors.h"

#include <QString>

class CDesignGraph;
class CGraphicObject;
class CMenuloomDoc;
class QWidget;

/// Answers the document's requests for a block's editor with the designer's
/// own modal dialogs: the screen designer for a screen's lines, the menu
/// editor for a menu's items, the code editor for a code or empty-function
/// block's body. Each edits the block in place, inside the edit step the
/// document has open.
class CDesignerEditors {
public:
    CDesignerEditors(CDesignGraph& design, QWidget* window);

    /// Opens the editor asked for; does nothing for a block that is gone.
    void Open(const CEditorRequest& request);

    void EditScreen(CGraphicObject& screen);
    /// Returns the selection type the editor closed with, whichever button
    /// closed it.
    int EditMenu(CGraphicObject& menu, int selectionType);
    /// The block's m_code changes only on OK with a different text; the
    /// caller's edit step then sees the change.
    void EditCode(CGraphicObject& block);
    /// The code editor with the caret on a line of the code (from 1), as a
    /// compiler error points there.
    void EditCodeAtLine(CGraphicObject& block, int line);

    /// The function as the sketch declares it: "void readTemp()".
    static QString FunctionSignature(const CGraphicObject& block);
    /// "Called by: " and the links the sketch's comment above the function
    /// names, or that nothing links to the block yet.
    static QString CalledByNote(const CDesignGraph& design, int id);

private:
    CDesignGraph& m_design;
    QWidget* m_window;
};

/// Tools > Sketch Declarations: the code editor on the design's own
/// declarations. A changed text is one history step, "Edit Declarations";
/// Cancel or an unchanged text leaves none.
void EditSketchDeclarations(CMenuloomDoc& document, QWidget* window);
