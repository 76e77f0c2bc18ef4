#pragma once

#include "darkkit/blackpanedlg.h"
#include "panels/palettelist.h"

#include <QPixmap>

/// The block palette: the page of the left pane's switch panel, above the
/// object list. Its two lists, "Hardware Setup" and "Framework Blocks",
/// hold one item per kind of block; dragging an item onto the canvas adds
/// that block there. A double-click adds nothing.
class CPaneDlg : public CBlackPaneDlg {
    Q_OBJECT
public:
    explicit CPaneDlg(QWidget* parent = nullptr);

    CPaletteList* HardwareList() const { return m_hardwareList; }
    CPaletteList* FrameworkList() const { return m_frameworkList; }

    /// Fills both lists afresh, in their fixed order, with the icons found
    /// beside the program now.
    void BuildItems();
    /// "plugin.png" beside the program as it was when the pane was made;
    /// null when that file was missing, so items without a picture show
    /// none.
    QPixmap DefaultIcon() const { return m_defaultIcon; }
    /// The block's picture from the Modules folder, or a copy of the default
    /// icon when there is none or it cannot be read.
    QPixmap ItemIcon(int blockType) const;

    /// Both lists start drags through the starter; see CPaletteList.
    void SetDragStarter(const CPaletteList::DragStarter& starter);

    /// The page height at which both lists show all their items.
    int FullHeight() const;

    /// Below this the pane lays its lists out as if it were this big.
    static constexpr int kMinSize = 100;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutLists();

    QPixmap m_defaultIcon;
    CPaletteList* m_hardwareList = nullptr;
    CPaletteList* m_frameworkList = nullptr;
};
