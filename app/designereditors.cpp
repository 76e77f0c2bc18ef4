#include "app/designereditors.h"

#include "generator/templatetext.h"
#include "model/cp1252.h"
#include "model/designgraph.h"
#include "model/graphicobject.h"
#include "model/menuloomdoc.h"
#include "panels/codeeditdlg.h"

#include <Qsci/qsciscintilla.h>
#include "panels/menueditdlg.h"
#include "panels/screendialog.h"

CDesignerEditors::CDesignerEditors(CDesignGraph& design, QWidget* window)
    : m_design(design)
    , m_window(window)
{
}

void CDesignerEditors::Open(const CEditorRequest& request)
{
    CGraphicObject* block = m_design.FindBlock(request.blockId);
    if (!block)
        return;
    switch (request.editor) {
    case BlockEditor::ScreenLines: EditScreen(*block); break;
    // The selection type is the menu's own option, kept however the editor
    // was closed.
    case BlockEditor::MenuItems: block->m_options[0] = EditMenu(*block, block->m_options[0]); break;
    case BlockEditor::Code: EditCode(*block); break;
    case BlockEditor::None: break;
    }
}

void CDesignerEditors::EditScreen(CGraphicObject& screen)
{
    CScreenDialog dialog(screen, m_window);
    dialog.exec();
}

int CDesignerEditors::EditMenu(CGraphicObject& menu, int selectionType)
{
    // Item edits land in the block as they are made; only the selection
    // type comes back, whichever way the editor was closed.
    CMenuEditDlg dialog(m_design, menu, selectionType, m_window);
    dialog.exec();
    // Saved values get their EEPROM slots in the same step as the edit, so
    // undo and the file keep them with it.
    AssignSavedSlots(m_design);
    return dialog.SelectionType();
}

void CDesignerEditors::EditCode(CGraphicObject& block)
{
    EditCodeAtLine(block, 0);
}

void CDesignerEditors::EditCodeAtLine(CGraphicObject& block, int line)
{
    CCodeEditDlg dialog(QStringLiteral("Code Editor"), FunctionSignature(block), CalledByNote(m_design, block.m_id),
        block.m_code, m_window);
    if (line > 0) {
        QsciScintilla* editor = dialog.Editor();
        const int last = qMax(0, editor->lines() - 1);
        editor->setCursorPosition(qMin(line - 1, last), 0);
        editor->ensureLineVisible(qMin(line - 1, last));
    }
    if (dialog.exec() == QDialog::Accepted && dialog.Code() != block.m_code)
        block.m_code = dialog.Code();
}

QString CDesignerEditors::FunctionSignature(const CGraphicObject& block)
{
    // The name as the generator writes it into the sketch.
    return QStringLiteral("void %1()").arg(FromCp1252(TemplateText::CodeIdentifier(block.m_functionName)));
}

QString CDesignerEditors::CalledByNote(const CDesignGraph& design, int id)
{
    QString callers = FromCp1252(design.DescribeIncomingLinks(id));
    // The sketch's comment keeps the separator after the last link; a
    // header reads better without it.
    while (callers.endsWith(QLatin1Char(' ')) || callers.endsWith(QLatin1Char(',')))
        callers.chop(1);
    if (callers.isEmpty())
        return QStringLiteral("Called by: nothing links here yet");
    return QStringLiteral("Called by: ") + callers;
}

void EditSketchDeclarations(CMenuloomDoc& document, QWidget* window)
{
    CDesignGraph& design = document.Design();
    CCodeEditDlg dialog(QStringLiteral("Sketch Declarations"), QString(),
        QStringLiteral("Declarations: includes, global variables and helper functions the code blocks share. "
                       "Written above the generated functions."),
        design.m_sketchDeclarations, window);
    if (dialog.exec() != QDialog::Accepted || dialog.Code() == design.m_sketchDeclarations)
        return;
    document.BeginEditStep();
    design.m_sketchDeclarations = dialog.Code();
    document.EndEditStep(QStringLiteral("Edit Declarations"));
}
