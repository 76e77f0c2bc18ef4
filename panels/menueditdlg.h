#pragma once

#include "darkkit/blackdlg.h"
#include "darkkit/dialogunits.h"

#include <utility>
#include <vector>

class C1602lcdEditDisp;
class CBlackButton;
class CBlackComboBox;
class CBlackEdit;
class CBlackListBox;
class QLabel;
class QWidget;
class CDesignGraph;
class CGraphicObject;

/// The modal item editor of a menu block: labels, unique item IDs, what
/// each item is (an action, or a value the maker sets on the device), the
/// order of the items and the selection type, with a preview of the page
/// the selected item is on. What is typed for the selected item goes into
/// the block when another item is picked, on Update, on Enter in a field
/// (which does not close the dialog) and when the dialog closes, so there is
/// nothing to cancel: Close, Enter, Escape and the close box all keep it. The
/// selection type stays in the dialog; the caller copies SelectionType()
/// back into the block whichever way the dialog closed.
class CMenuEditDlg : public CBlackDlg {
    Q_OBJECT
public:
    /// The graph is the design the menu belongs to; it is asked for item
    /// IDs that occur twice across all menus.
    CMenuEditDlg(CDesignGraph& graph, CGraphicObject& menu, int selectionType, QWidget* parent = nullptr);

    /// 0 "[Selection]", 1 "<Selection>", 2 ">Selection".
    int SelectionType() const { return m_selectionType; }
    /// Index into the block's items of the item in the edit fields, -1 when none.
    int CurrentItem() const { return m_currentItem; }
    /// Whether the ID field shows an ID derived from the label rather than
    /// a stored one.
    bool IsAutomaticId() const { return m_automaticId; }

    /// What the editor says when an item ID is used twice in the project.
    static QString DuplicateIdMessage(const QString& itemId);

    static const QColor& OpenedIdColour();
    static const QColor& StoredIdColour();
    static const QColor& AutomaticIdColour();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void BuildValueControls();
    /// Puts what the fields say into the item they show; false when there
    /// is none. A stored ID goes through the duplicate check as on Update.
    bool ApplyFields(bool storeId);
    /// A pick in the list: the fields go into the item they showed first.
    void OnListSelectionChanged();
    /// Shows the fields the item's kind has.
    void ShowValueFields(int kind);
    void OnKindChanged();
    /// The template's dialog units in pixels of the dialog font.
    QRect DialogRect(int x, int y, int width, int height) const;

    void ReadFields();
    void WriteFields();
    void FillItemList();
    int SelectedLine() const;
    void SelectLine(int line);
    /// Shows the selected line's item in the edit fields and the preview.
    void OnItemSelected();
    void RedrawPreview();
    void LockIdField(const QColor& colour);

    void OnLabelEdited();
    void OnEditId();
    void OnUpdate();
    void OnAdd();
    void OnDelete();
    void OnUp();
    void OnDown();
    void OnSelectionTypeChanged();

    /// Whether one more item keeps the menu and the design within what a
    /// project file may hold.
    bool RoomForAnotherItem() const;

    CDesignGraph& m_graph;
    CBlackButton* m_addButton = nullptr;
    CGraphicObject& m_menu;

    C1602lcdEditDisp* m_preview = nullptr;
    CBlackComboBox* m_selectionCombo = nullptr;
    CBlackListBox* m_itemList = nullptr;
    CBlackEdit* m_labelEdit = nullptr;
    CBlackEdit* m_idEdit = nullptr;
    CBlackComboBox* m_kindCombo = nullptr;
    CBlackEdit* m_variableEdit = nullptr;
    CBlackEdit* m_changedEdit = nullptr;
    CBlackEdit* m_minimumEdit = nullptr;
    CBlackEdit* m_maximumEdit = nullptr;
    CBlackEdit* m_stepEdit = nullptr;
    CBlackComboBox* m_decimalsCombo = nullptr;
    CBlackEdit* m_unitEdit = nullptr;
    CBlackEdit* m_initialEdit = nullptr;
    CBlackEdit* m_textsEdit = nullptr;
    CBlackButton* m_savedCheck = nullptr;
    /// The value fields with their captions, per kind they belong to.
    std::vector<std::pair<QWidget*, unsigned>> m_valueWidgets;

    // The values the fields exchange with their controls.
    QString m_itemLabel;
    QString m_uniqueId;
    int m_selectionType = 0;

    int m_currentItem = -1;
    bool m_automaticId = false;
    /// Edit was pressed for the item in the fields: its ID is the maker's.
    bool m_idUnlocked = false;
    CDialogUnits m_units { DialogFont() };
};
