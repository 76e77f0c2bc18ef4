#pragma once

class CGraphicObject;

/// The modal editors of screens, menus and code belong to the widget layer;
/// the designer installs them here so that a block can open its own editor.
/// With none installed, opening an editor does nothing.
class IBlockEditors {
public:
    virtual ~IBlockEditors() = default;
    /// Edits the screen's lines in place.
    virtual void EditScreen(CGraphicObject& screen) = 0;
    /// Edits the menu's items in place; returns the selection type the
    /// editor closed with, whichever button closed it.
    virtual int EditMenu(CGraphicObject& menu, int selectionType) = 0;
    /// Edits the body of a code or empty-function block (m_code) in place;
    /// the block changes only when the user confirms.
    virtual void EditCode(CGraphicObject& block) = 0;
};

void SetBlockEditors(IBlockEditors* editors);
IBlockEditors* BlockEditors();
