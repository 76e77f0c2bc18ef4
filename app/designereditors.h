#pragma once

#include "model/blockeditors.h"

#include <QString>

class CDesignGraph;
class CMenuloomDoc;
class QWidget;

/// Opens the designer's own editors when a block asks for one: the screen
/// designer for screens, the menu editor for menus, the code editor for
/// code and empty-function blocks.
class CDesignerEditors : public IBlockEditors {
public:
    CDesignerEditors(CDesignGraph& design, QWidget* window);

    void EditScreen(CGraphicObject& screen) override;
    int EditMenu(CGraphicObject& menu, int selectionType) override;
    /// The block's m_code changes only on OK with a different text; the
    /// caller's edit step then sees the change.
    void EditCode(CGraphicObject& block) override;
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
