#include "panels/menueditdlg.h"

#include "darkkit/blackbutton.h"
#include "darkkit/blackcombobox.h"
#include "darkkit/blackedit.h"
#include "darkkit/blacklistbox.h"
#include "darkkit/blackmessagebox.h"
#include "darkkit/headstatic.h"
#include "model/cp1252.h"
#include "model/designgraph.h"
#include "model/designlimits.h"
#include "model/graphicobject.h"
#include "panels/1602lcdeditdisp.h"
#include "panels/menupage.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>

#include <utility>

namespace {

/// The template's size in dialog units, without the title area.
constexpr int kTemplateWidth = 317;
constexpr int kTemplateHeight = 321;

} // namespace

const QColor& CMenuEditDlg::OpenedIdColour()
{
    static const QColor colour(222, 178, 218);
    return colour;
}

const QColor& CMenuEditDlg::StoredIdColour()
{
    static const QColor colour(181, 178, 222);
    return colour;
}

const QColor& CMenuEditDlg::AutomaticIdColour()
{
    static const QColor colour(217, 178, 222);
    return colour;
}

CMenuEditDlg::CMenuEditDlg(CDesignGraph& graph, CGraphicObject& menu, int selectionType, QWidget* parent)
    : CBlackDlg(parent)
    , m_graph(graph)
    , m_menu(menu)
    // A value from a damaged file would leave the combo box without a choice.
    , m_selectionType(selectionType >= 0 && selectionType <= 2 ? selectionType : 0)
{
    setObjectName(QStringLiteral("menuEditDlg"));
    setWindowTitle(QStringLiteral("Menu Edit"));

    m_units = CDialogUnits(font());

    const QRect client = DialogRect(0, 0, kTemplateWidth, kTemplateHeight);
    resize(client.width(), kTitleAreaHeight + client.height());
    BuildControls();
}

QRect CMenuEditDlg::DialogRect(int x, int y, int width, int height) const
{
    return m_units.Rect(x, y, width, height);
}

void CMenuEditDlg::BuildControls()
{
    auto* frame = new QFrame(this);
    frame->setGeometry(DialogRect(10, 7, 296, 106));

    auto* typeLabel = new QLabel(QStringLiteral(" Selection Type"), this);
    typeLabel->setGeometry(DialogRect(7, 128, 50, 8));
    m_selectionCombo = new CBlackComboBox(this);
    m_selectionCombo->setObjectName(QStringLiteral("selectionType"));
    m_selectionCombo->addItems(
        { QStringLiteral("[Selection]"), QStringLiteral("<Selection>"), QStringLiteral(">Selection") });
    // The template's height includes the open list; the closed box is one line.
    m_selectionCombo->setGeometry(DialogRect(74, 125, 94, 12));

    auto* heading = new CHeadStatic(QStringLiteral("Menu Items"), this);
    heading->setGeometry(DialogRect(11, 156, 141, 8));
    m_itemList = new CBlackListBox(this);
    m_itemList->setObjectName(QStringLiteral("itemList"));
    m_itemList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_itemList->setGeometry(DialogRect(10, 174, 86, 112));

    const auto makeButton = [this](const char* name, const QString& text, QRect geometry, void (CMenuEditDlg::*slot)(),
                                CBlackButton::Kind kind = CBlackButton::PushButton) {
        auto* button = new CBlackButton(kind, text, this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(geometry);
        button->setAutoDefault(false);
        connect(button, &QAbstractButton::clicked, this, slot);
        return button;
    };
    m_addButton = makeButton("addButton", QStringLiteral("Add"), DialogRect(106, 180, 43, 14), &CMenuEditDlg::OnAdd);
    makeButton("deleteButton", QStringLiteral("Delete"), DialogRect(106, 197, 43, 14), &CMenuEditDlg::OnDelete);
    makeButton("upButton", QStringLiteral("Up"), DialogRect(106, 246, 43, 14), &CMenuEditDlg::OnUp);
    makeButton("downButton", QStringLiteral("Down"), DialogRect(106, 266, 43, 14), &CMenuEditDlg::OnDown);

    auto* labelCaption = new QLabel(QStringLiteral("Item label"), this);
    labelCaption->setGeometry(DialogRect(158, 168, 32, 8));
    m_labelEdit = new CBlackEdit(this);
    m_labelEdit->setObjectName(QStringLiteral("labelEdit"));
    m_labelEdit->setGeometry(DialogRect(158, 181, 115, 14));

    auto* idCaption = new QLabel(QStringLiteral("Unique ID"), this);
    idCaption->setGeometry(DialogRect(158, 203, 32, 8));
    m_idEdit = new CBlackEdit(this);
    m_idEdit->setObjectName(QStringLiteral("idEdit"));
    m_idEdit->setGeometry(DialogRect(157, 215, 115, 14));

    makeButton("editIdButton", QStringLiteral("Edit"), DialogRect(277, 214, 28, 14), &CMenuEditDlg::OnEditId);
    makeButton("updateButton", QStringLiteral("Update"), DialogRect(158, 263, 150, 19), &CMenuEditDlg::OnUpdate);
    CBlackButton* close = makeButton("closeButton", QStringLiteral("Close"), DialogRect(260, 300, 50, 14),
        &CMenuEditDlg::accept, CBlackButton::DefaultPushButton);
    close->setDefault(true);

    InitDarkDialog();

    // The preview takes the frame's place after the dark layout moved it.
    m_preview = new C1602lcdEditDisp(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    if (m_menu.m_displayType == 1) {
        m_preview->SetGridSize(4, 20);
    } else {
        m_preview->SetGridSize(2, 16);
        m_preview->m_maxImageWidth = 320;
    }
    m_preview->CreateOver(this, frame);
    m_preview->Render();

    LockIdField(OpenedIdColour());
    connect(m_labelEdit, &QLineEdit::textEdited, this, &CMenuEditDlg::OnLabelEdited);
    // Not currentRowChanged: a click moves the current row before it selects.
    connect(m_itemList, &QListWidget::itemSelectionChanged, this, &CMenuEditDlg::OnItemSelected);
    connect(m_selectionCombo, &QComboBox::currentIndexChanged, this, &CMenuEditDlg::OnSelectionTypeChanged);

    WriteFields();
    FillItemList();
    SelectLine(0);
    OnItemSelected();
}

void CMenuEditDlg::ReadFields()
{
    m_itemLabel = m_labelEdit->text();
    m_uniqueId = m_idEdit->text();
    m_selectionType = m_selectionCombo->currentIndex();
}

void CMenuEditDlg::WriteFields()
{
    // Writing is not an edit: the handlers react to the user only.
    const QSignalBlocker blockCombo(m_selectionCombo);
    m_labelEdit->setText(m_itemLabel);
    m_idEdit->setText(m_uniqueId);
    m_selectionCombo->setCurrentIndex(m_selectionType);
}

void CMenuEditDlg::FillItemList()
{
    const QSignalBlocker block(m_itemList);
    m_itemList->clear();
    for (const CMenuItemEntry& item : m_menu.m_items)
        m_itemList->addItem(QLatin1Char(' ') + FromCp1252(item.text));
    // A design past what a project file may hold would be saved and then
    // refused when opened.
    m_addButton->setEnabled(RoomForAnotherItem());
}

bool CMenuEditDlg::RoomForAnotherItem() const
{
    // The edited menu is one of the design's blocks, so its items are counted.
    return m_menu.m_items.size() < size_t(DesignLimits::kMaxMenuItems)
        && m_graph.MenuItemCount() < size_t(DesignLimits::kMaxDesignItems);
}

int CMenuEditDlg::SelectedLine() const
{
    const int row = m_itemList->currentRow();
    if (row < 0 || !m_itemList->item(row)->isSelected())
        return -1;
    return row;
}

void CMenuEditDlg::SelectLine(int line)
{
    const QSignalBlocker block(m_itemList);
    if (line < 0 || line >= m_itemList->count()) {
        m_itemList->setCurrentRow(-1);
        m_itemList->clearSelection();
        return;
    }
    m_itemList->setCurrentRow(line);
}

void CMenuEditDlg::LockIdField(const QColor& colour)
{
    m_idEdit->SetLocked(true);
    m_idEdit->SetBackgroundColor(colour);
}

void CMenuEditDlg::OnItemSelected()
{
    ReadFields();
    m_currentItem = -1;
    const int line = SelectedLine();
    if (line < 0 || line >= int(m_menu.m_items.size()))
        return;

    m_currentItem = line;
    const CMenuItemEntry& item = m_menu.m_items[size_t(line)];
    m_itemLabel = FromCp1252(item.text);
    if (!item.itemId.empty()) {
        m_uniqueId = FromCp1252(item.itemId);
        m_automaticId = false;
        LockIdField(StoredIdColour());
    } else {
        m_uniqueId = FromCp1252(m_menu.MakeChildIdentifier(item.text));
        m_automaticId = true;
        LockIdField(AutomaticIdColour());
    }
    RedrawPreview();
    WriteFields();
}

void CMenuEditDlg::RedrawPreview()
{
    const std::vector<std::string> lines = MenuPageLines(m_menu, SelectedLine(), m_currentItem, m_selectionType);
    if (lines.empty())
        return;
    for (size_t row = 0; row < lines.size(); ++row)
        m_preview->SetLine(int(row), lines[row]);
    m_preview->Render();
}

void CMenuEditDlg::OnLabelEdited()
{
    if (!m_automaticId)
        return;
    m_idEdit->setText(FromCp1252(m_menu.MakeChildIdentifier(ToCp1252Lossy(m_labelEdit->text()))));
}

void CMenuEditDlg::OnEditId()
{
    ReadFields();
    if (m_currentItem < 0 || m_currentItem >= int(m_menu.m_items.size()))
        return;
    m_idEdit->SetLocked(false);
    m_idEdit->SetBackgroundColor(QColor(255, 255, 255));
}

void CMenuEditDlg::OnUpdate()
{
    if (m_currentItem < 0 || m_currentItem >= int(m_menu.m_items.size()))
        return;
    ReadFields();
    CMenuItemEntry& item = m_menu.m_items[size_t(m_currentItem)];
    const std::string storedId = item.itemId;
    item.text = ToCp1252Lossy(m_itemLabel);

    const std::string id = CGraphicObject::MakeIdentifier(ToCp1252Lossy(m_uniqueId), true);
    m_uniqueId = FromCp1252(id);
    item.itemId = id;
    m_automaticId = false;

    // Every other item counts, in this menu and in all others, with the ID
    // it has or the one the generator will make for it.
    if (m_graph.IsMenuItemIdTaken(id, item)) {
        DarkMessageBox(DuplicateIdMessage(FromCp1252(id)), MessageBox::Ok);
        item.itemId = storedId;
    }

    WriteFields();
    FillItemList();
    SelectLine(m_currentItem);
    OnItemSelected();
}

void CMenuEditDlg::OnAdd()
{
    if (!RoomForAnotherItem())
        return;
    m_menu.AddMenuItem();
    FillItemList();
    SelectLine(m_currentItem);
    OnItemSelected();
}

void CMenuEditDlg::OnDelete()
{
    const int line = SelectedLine();
    if (line < 0 || line >= int(m_menu.m_items.size()))
        return;
    m_menu.m_items.erase(m_menu.m_items.begin() + line);
    FillItemList();
    m_currentItem = -1;
    SelectLine(-1);
    m_itemLabel.clear();
    m_uniqueId.clear();
    m_labelEdit->clear();
    m_idEdit->clear();
    RedrawPreview();
}

void CMenuEditDlg::OnUp()
{
    const int line = SelectedLine();
    if (line <= 0 || line >= int(m_menu.m_items.size()))
        return;
    std::swap(m_menu.m_items[size_t(line)], m_menu.m_items[size_t(line - 1)]);
    FillItemList();
    SelectLine(line);
    OnItemSelected();
}

void CMenuEditDlg::OnDown()
{
    const int line = SelectedLine();
    if (line < 0 || line + 1 >= int(m_menu.m_items.size()))
        return;
    std::swap(m_menu.m_items[size_t(line)], m_menu.m_items[size_t(line + 1)]);
    FillItemList();
    SelectLine(line);
    OnItemSelected();
}

void CMenuEditDlg::OnSelectionTypeChanged()
{
    ReadFields();
    RedrawPreview();
}

QString CMenuEditDlg::DuplicateIdMessage(const QString& itemId)
{
    return QStringLiteral("Duplicate Menu ID\nThe menu item ID ") + itemId
        + QStringLiteral(" already exist somewhere in the project.\nAll items need to have unique ID or the "
                         "generated code will not work properly and then you will blame me.");
}
