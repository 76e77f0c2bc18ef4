/*
 * Edits the items of one menu block directly in m_menu.m_items, with a live LCD preview of the
 * page they appear on. ApplyFields moves what the fields hold into the item at m_currentItem, and
 * OnItemSelected loads the selected line's item back into the fields. Every handler that changes
 * the selection, the order or the item count calls ApplyFields first, so typed edits are never
 * lost. ReadFields and WriteFields exchange the label, the ID and the selection type between the
 * controls and their member copies, and RedrawPreview draws MenuPageLines into the preview. Which
 * value widgets are visible depends on the item's kind, through per-widget bit masks.
 */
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
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QStringList>
#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace {

/// The template's size in dialog units, without the title area.
constexpr int kTemplateWidth = 317;
constexpr int kTemplateHeight = 404;

/// Which kinds a value field belongs to, as bits of ValueKind.
constexpr unsigned KindBit(int32_t kind)
{
    // Gives each kind its own bit. The kind combo's index is used as the kind, so Action 0, Number
    // 1, Toggle 2 and Choice 3 give the bits 1, 2, 4 and 8.
    return 1u << unsigned(kind);
}
// Action's bit is in none of these masks, so ShowValueFields(Action) hides every value widget.
constexpr unsigned kNumberOnly = KindBit(ValueKind::Number);
constexpr unsigned kTextKinds = KindBit(ValueKind::Toggle) | KindBit(ValueKind::Choice);
constexpr unsigned kEveryValue = kNumberOnly | kTextKinds;

/// A number as the maker would type it.
QString NumberText(double value)
{
    // Twelve significant digits in 'g' format show 0.1 as "0.1", not as the long binary expansion.
    return QString::number(value, 'g', 12);
}

/// The texts of a toggle or choice as one field: "Off|On".
QString JoinedTexts(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts)
        list << FromCp1252(text);
    // An empty list of texts gives an empty field.
    return list.join(QLatin1Char('|'));
}

// Every piece is trimmed, and at least one piece is always returned: "Off| On |" gives "Off", "On"
// and "", and an empty field gives one empty text.
std::vector<std::string> SplitTexts(const QString& field)
{
    std::vector<std::string> texts;
    for (const QString& text : field.split(QLatin1Char('|')))
        texts.push_back(ToCp1252Lossy(text.trimmed()));
    return texts;
}

} // namespace

// Each colour is a function-local static, built on first use and shared by every dialog.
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

    // Replaces the units made in the member initializer with ones measured on the dialog's own
    // font. This has to happen before any DialogRect call.
    m_units = CDialogUnits(font());

    const QRect client = DialogRect(0, 0, kTemplateWidth, kTemplateHeight);
    // The window's height adds the title area above the template's client rectangle.
    resize(client.width(), kTitleAreaHeight + client.height());
    BuildControls();
}

QRect CMenuEditDlg::DialogRect(int x, int y, int width, int height) const
{
    return m_units.Rect(x, y, width, height);
}

void CMenuEditDlg::BuildControls()
{
    // The frame only reserves the preview's place. It is handed to CreateOver once the dark layout
    // has run.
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

    // Buttons are not auto-default, so Enter in a field does not press the button that last had
    // the focus. keyPressEvent handles that Enter, and only Close is the default button.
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
    // Close goes through accept and then done(), so it applies the fields like every other way of
    // closing.
    CBlackButton* close = makeButton("closeButton", QStringLiteral("Close"), DialogRect(260, 384, 50, 14),
        &CMenuEditDlg::accept, CBlackButton::DefaultPushButton);
    close->setDefault(true);
    BuildValueControls();

    InitDarkDialog();

    // The preview takes the frame's place after the dark layout moved it.
    m_preview = new C1602lcdEditDisp(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    // Display type 1 gets a 4 x 20 grid; any other value gets 2 x 16 with a capped image width.
    if (m_menu.m_displayType == 1) {
        m_preview->SetGridSize(4, 20);
    } else {
        m_preview->SetGridSize(2, 16);
        m_preview->m_maxImageWidth = 320;
    }
    m_preview->CreateOver(this, frame);
    m_preview->Render();

    // The ID field starts locked, and OnItemSelected recolours it for the item it loads.
    LockIdField(OpenedIdColour());
    connect(m_labelEdit, &QLineEdit::textEdited, this, &CMenuEditDlg::OnLabelEdited);
    // Not currentRowChanged: a click moves the current row before it selects.
    connect(m_itemList, &QListWidget::itemSelectionChanged, this, &CMenuEditDlg::OnListSelectionChanged);
    // Connected only after the controls are filled, so addItems and the first setCurrentIndex
    // calls do not reach the handlers.
    connect(m_kindCombo, &QComboBox::currentIndexChanged, this, &CMenuEditDlg::OnKindChanged);
    connect(m_selectionCombo, &QComboBox::currentIndexChanged, this, &CMenuEditDlg::OnSelectionTypeChanged);

    // WriteFields sets the selection combo from the constructor's value. An empty menu makes
    // SelectLine(0) clear the selection, and OnItemSelected then leaves m_currentItem at -1.
    WriteFields();
    FillItemList();
    ShowValueFields(ValueKind::Action);
    SelectLine(0);
    OnItemSelected();
}

void CMenuEditDlg::BuildValueControls()
{
    auto* kindCaption = new QLabel(QStringLiteral("Item is"), this);
    kindCaption->setGeometry(DialogRect(158, 240, 30, 8));
    m_kindCombo = new CBlackComboBox(this);
    m_kindCombo->setObjectName(QStringLiteral("kindCombo"));
    m_kindCombo->addItems({ QStringLiteral("Action"), QStringLiteral("Number"), QStringLiteral("Toggle"),
        QStringLiteral("Choice") });
    m_kindCombo->setGeometry(DialogRect(192, 238, 80, 12));

    auto* heading = new CHeadStatic(QStringLiteral("Value"), this);
    heading->setGeometry(DialogRect(11, 294, 141, 8));
    // The heading shows for every kind except Action.
    m_valueWidgets.push_back({ heading, kEveryValue });

    const auto caption = [this](const char* text, QRect geometry, unsigned kinds) {
        auto* label = new QLabel(QLatin1String(text), this);
        label->setGeometry(geometry);
        m_valueWidgets.push_back({ label, kinds });
    };
    const auto edit = [this](const char* name, QRect geometry, unsigned kinds) {
        auto* field = new CBlackEdit(this);
        field->setObjectName(QLatin1String(name));
        field->setGeometry(geometry);
        m_valueWidgets.push_back({ field, kinds });
        return field;
    };
    caption("Variable", DialogRect(10, 310, 34, 8), kEveryValue);
    m_variableEdit = edit("variableEdit", DialogRect(46, 308, 86, 14), kEveryValue);
    caption("When kept, call", DialogRect(140, 310, 56, 8), kEveryValue);
    m_changedEdit = edit("changedEdit", DialogRect(198, 308, 108, 14), kEveryValue);

    caption("Minimum", DialogRect(10, 328, 34, 8), kNumberOnly);
    m_minimumEdit = edit("minimumEdit", DialogRect(46, 326, 40, 14), kNumberOnly);
    caption("Maximum", DialogRect(92, 328, 34, 8), kNumberOnly);
    m_maximumEdit = edit("maximumEdit", DialogRect(128, 326, 40, 14), kNumberOnly);
    caption("Step", DialogRect(174, 328, 20, 8), kNumberOnly);
    m_stepEdit = edit("stepEdit", DialogRect(196, 326, 36, 14), kNumberOnly);
    caption("Decimals", DialogRect(238, 328, 32, 8), kNumberOnly);
    m_decimalsCombo = new CBlackComboBox(this);
    m_decimalsCombo->setObjectName(QStringLiteral("decimalsCombo"));
    m_decimalsCombo->addItems({ QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") });
    m_decimalsCombo->setGeometry(DialogRect(272, 326, 34, 12));
    m_valueWidgets.push_back({ m_decimalsCombo, kNumberOnly });

    caption("Unit", DialogRect(10, 346, 34, 8), kNumberOnly);
    m_unitEdit = edit("unitEdit", DialogRect(46, 344, 40, 14), kNumberOnly);
    // Unit and Texts share one spot. Their masks have no bit in common, so only one of them is
    // visible at a time.
    caption("Texts", DialogRect(10, 346, 34, 8), kTextKinds);
    m_textsEdit = edit("textsEdit", DialogRect(46, 344, 122, 14), kTextKinds);
    m_textsEdit->setToolTip(QStringLiteral("The texts, separated by |: a toggle's off and on, a choice's list"));
    caption("Initial", DialogRect(174, 346, 24, 8), kEveryValue);
    m_initialEdit = edit("initialEdit", DialogRect(200, 344, 50, 14), kEveryValue);
    m_initialEdit->setToolTip(QStringLiteral("A number, or a toggle's or choice's text"));

    m_savedCheck = new CBlackButton(CBlackButton::CheckBox, QStringLiteral("Saved"), this);
    m_savedCheck->setObjectName(QStringLiteral("savedCheck"));
    m_savedCheck->setGeometry(DialogRect(256, 345, 50, 12));
    m_savedCheck->setToolTip(QStringLiteral("Kept in the board's EEPROM across power cuts"));
    m_valueWidgets.push_back({ m_savedCheck, kEveryValue });
}

void CMenuEditDlg::ShowValueFields(int kind)
{
    // A widget is visible only when its mask holds the bit of the given kind.
    for (const auto& [widget, kinds] : m_valueWidgets)
        widget->setVisible((kinds & KindBit(kind)) != 0);
}

void CMenuEditDlg::OnKindChanged()
{
    // Only a user's pick reaches here, because OnItemSelected and OnDelete block the combo while
    // they set it.
    const int kind = m_kindCombo->currentIndex();
    // A kind starts with settings it can use.
    if (kind == ValueKind::Toggle || kind == ValueKind::Choice) {
        const std::vector<std::string> texts = CMenuValue::DefaultTexts(kind);
        // A toggle needs two texts and a choice one. For a toggle, the field "On" splits into one
        // piece, so it is replaced by the defaults. A blank field splits into one empty piece, and
        // the isEmpty test catches that case for a choice.
        if (SplitTexts(m_textsEdit->text()).size() < (kind == ValueKind::Toggle ? 2u : 1u)
            || m_textsEdit->text().trimmed().isEmpty())
            m_textsEdit->setText(JoinedTexts(texts));
        // The initial value becomes the first text. front() is safe because SplitTexts never
        // returns an empty vector.
        m_initialEdit->setText(FromCp1252(SplitTexts(m_textsEdit->text()).front()));
    } else if (kind == ValueKind::Number) {
        // A default-constructed value supplies the number settings, overwriting whatever the
        // number fields held.
        const CMenuValue defaults;
        m_minimumEdit->setText(NumberText(defaults.minimum));
        m_maximumEdit->setText(NumberText(defaults.maximum));
        m_stepEdit->setText(NumberText(defaults.step));
        m_initialEdit->setText(NumberText(defaults.initial));
    }
    ShowValueFields(kind);
}

bool CMenuEditDlg::ApplyFields(bool storeId)
{
    // With no item shown, nothing is read or stored.
    if (m_currentItem < 0 || m_currentItem >= int(m_menu.m_items.size()))
        return false;
    ReadFields();
    CMenuItemEntry& item = m_menu.m_items[size_t(m_currentItem)];
    item.text = ToCp1252Lossy(m_itemLabel);

    // An automatic ID follows the label; only one the maker stored or
    // typed is kept.
    if (storeId || !m_automaticId || m_idUnlocked) {
        const std::string storedId = item.itemId;
        // The typed text is passed through MakeIdentifier, and only its result is compared and
        // stored.
        const std::string id = CGraphicObject::MakeIdentifier(ToCp1252Lossy(m_uniqueId), true);
        // An unchanged ID skips the duplicate check, so keeping an ID never raises the message.
        if (id != storedId) {
            item.itemId = id;
            // Every other item counts, in this menu and in all others, with
            // the ID it has or the one the generator will make for it.
            if (m_graph.IsMenuItemIdTaken(id, item)) {
                DarkMessageBox(DuplicateIdMessage(FromCp1252(id)), MessageBox::Ok);
                // On a clash the item gets back the ID it had before, which may be empty.
                item.itemId = storedId;
            }
        }
    }

    const int kind = m_kindCombo->currentIndex();
    if (kind == ValueKind::Action) {
        // Switching to Action drops every value setting the item had.
        item.value = CMenuValue();
    } else {
        CMenuValue& value = item.value;
        value.kind = kind;
        value.variable = ToCp1252Lossy(m_variableEdit->text().trimmed());
        value.changed = ToCp1252Lossy(m_changedEdit->text().trimmed());
        value.saved = m_savedCheck->GetCheck() != 0;
        // A field that does not parse as a number leaves the item's previous number in place.
        const auto readNumber = [](const CBlackEdit* field, double& target) {
            bool ok = false;
            const double number = field->text().trimmed().toDouble(&ok);
            if (ok)
                target = number;
        };
        if (kind == ValueKind::Number) {
            readNumber(m_minimumEdit, value.minimum);
            readNumber(m_maximumEdit, value.maximum);
            readNumber(m_stepEdit, value.step);
            readNumber(m_initialEdit, value.initial);
            // The decimals are the combo's index, 0 to 3.
            value.decimals = m_decimalsCombo->currentIndex();
            // A unit may start with a blank (" s"): taken as typed.
            value.unit = ToCp1252Lossy(m_unitEdit->text());
            value.texts.clear();
        } else {
            // The range runs over the text indices and the initial value becomes an index.
            // "Off|On" with initial "On" gives maximum 1 and initial 1; an initial that matches no
            // text gives 0.
            value.texts = SplitTexts(m_textsEdit->text());
            value.unit.clear();
            value.decimals = 0;
            value.minimum = 0;
            value.maximum = double(value.texts.size()) - 1;
            value.step = 1;
            const std::string initial = ToCp1252Lossy(m_initialEdit->text().trimmed());
            const auto found = std::find(value.texts.begin(), value.texts.end(), initial);
            value.initial = found == value.texts.end() ? 0 : double(found - value.texts.begin());
        }
    }
    // The list line is updated in place, with the same leading blank FillItemList uses.
    if (QListWidgetItem* line = m_itemList->item(m_currentItem))
        line->setText(QLatin1Char(' ') + FromCp1252(item.text));
    RedrawPreview();
    return true;
}

void CMenuEditDlg::OnListSelectionChanged()
{
    // m_currentItem still names the item the fields showed, so the edits go there before the new
    // line is loaded.
    ApplyFields(false);
    OnItemSelected();
}

void CMenuEditDlg::done(int result)
{
    // Every close path applies the fields: accept, reject, Escape and the close box.
    ApplyFields(false);
    CBlackDlg::done(result);
}

void CMenuEditDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter in a field keeps what it holds; the dialog stays open.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focus = focusWidget();
    // Only Enter in a line edit or a combo box is caught here. Other keys, and Enter elsewhere, go
    // to the base dialog, where the default Close button and Escape act.
    if (enter && focus && (qobject_cast<QLineEdit*>(focus) || qobject_cast<QComboBox*>(focus))) {
        ApplyFields(false);
        event->accept();
        return;
    }
    CBlackDlg::keyPressEvent(event);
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
    // Blocked so that clearing and refilling the list does not emit itemSelectionChanged. That
    // signal would run ApplyFields on a half-built list.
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
    // The current row alone is not a selection; an unselected current row counts as none.
    const int row = m_itemList->currentRow();
    if (row < 0 || !m_itemList->item(row)->isSelected())
        return -1;
    return row;
}

void CMenuEditDlg::SelectLine(int line)
{
    // Blocked so that OnListSelectionChanged does not run; each caller calls OnItemSelected itself
    // afterwards.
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
    // ReadFields picks up the selection type from the combo. Resetting m_currentItem first means a
    // missing line leaves no item for ApplyFields to write into.
    ReadFields();
    m_currentItem = -1;
    const int line = SelectedLine();
    if (line < 0 || line >= int(m_menu.m_items.size()))
        return;

    m_currentItem = line;
    const CMenuItemEntry& item = m_menu.m_items[size_t(line)];
    m_itemLabel = FromCp1252(item.text);
    // A non-empty stored ID is shown as stored. An empty one is shown as the identifier
    // MakeChildIdentifier derives from the label, and it stays unstored until Update.
    if (!item.itemId.empty()) {
        m_uniqueId = FromCp1252(item.itemId);
        m_automaticId = false;
        LockIdField(StoredIdColour());
    } else {
        m_uniqueId = FromCp1252(m_menu.MakeChildIdentifier(item.text));
        m_automaticId = true;
        LockIdField(AutomaticIdColour());
    }
    // An unlock from Edit holds only for the item it was pressed for.
    m_idUnlocked = false;

    const CMenuValue& value = item.value;
    {
        // Blocked so that OnKindChanged does not replace the item's own texts and numbers with
        // defaults.
        const QSignalBlocker blockKind(m_kindCombo);
        m_kindCombo->setCurrentIndex(value.kind);
    }
    m_variableEdit->setText(FromCp1252(value.variable));
    m_changedEdit->setText(FromCp1252(value.changed));
    m_minimumEdit->setText(NumberText(value.minimum));
    m_maximumEdit->setText(NumberText(value.maximum));
    m_stepEdit->setText(NumberText(value.step));
    m_decimalsCombo->setCurrentIndex(std::clamp(value.decimals, 0, 3));
    m_unitEdit->setText(FromCp1252(value.unit));
    m_textsEdit->setText(JoinedTexts(value.texts));
    // The Scaled result, floored at 0, picks the text shown as the initial value. An index past
    // the texts leaves the field empty.
    const size_t index = size_t(std::max<long long>(0, value.Scaled(value.initial)));
    m_initialEdit->setText(value.kind == ValueKind::Number || value.kind == ValueKind::Action
            ? NumberText(value.initial)
            : index < value.texts.size() ? FromCp1252(value.texts[index]) : QString());
    m_savedCheck->SetCheck(value.saved ? 1 : 0);
    ShowValueFields(value.kind);
    RedrawPreview();
    // The label, the ID and the selection type reach their controls only here, after the item has
    // been read.
    WriteFields();
}

void CMenuEditDlg::RedrawPreview()
{
    // The page is chosen from the selected line and the marks are drawn around m_currentItem. An
    // empty result, for example with no items, leaves the preview as it was.
    const std::vector<std::string> lines = MenuPageLines(m_menu, SelectedLine(), m_currentItem, m_selectionType);
    if (lines.empty())
        return;
    for (size_t row = 0; row < lines.size(); ++row)
        m_preview->SetLine(int(row), lines[row]);
    m_preview->Render();
}

void CMenuEditDlg::OnLabelEdited()
{
    // Only an automatic ID follows the label as it is typed.
    if (!m_automaticId)
        return;
    m_idEdit->setText(FromCp1252(m_menu.MakeChildIdentifier(ToCp1252Lossy(m_labelEdit->text()))));
}

void CMenuEditDlg::OnEditId()
{
    // Pressing Edit with no item shown changes nothing. Otherwise the field opens for typing, and
    // ApplyFields then keeps what is typed.
    ReadFields();
    if (m_currentItem < 0 || m_currentItem >= int(m_menu.m_items.size()))
        return;
    m_idEdit->SetLocked(false);
    m_idEdit->SetBackgroundColor(QColor(255, 255, 255));
    m_idUnlocked = true;
}

void CMenuEditDlg::OnUpdate()
{
    // storeId true stores the shown ID even when it is automatic. The list is rebuilt so the line
    // shows the new label, and the same item is loaded again.
    if (!ApplyFields(true))
        return;
    FillItemList();
    SelectLine(m_currentItem);
    OnItemSelected();
}

void CMenuEditDlg::OnAdd()
{
    // Checked again here so a stale button state cannot push the menu past the limits.
    if (!RoomForAnotherItem())
        return;
    ApplyFields(false);
    m_menu.AddMenuItem();
    FillItemList();
    // The line selected again is the item that was current before the add, or none when none was.
    SelectLine(m_currentItem);
    OnItemSelected();
}

void CMenuEditDlg::OnDelete()
{
    const int line = SelectedLine();
    if (line < 0 || line >= int(m_menu.m_items.size()))
        return;
    ApplyFields(false);
    m_menu.m_items.erase(m_menu.m_items.begin() + line);
    FillItemList();
    // After the erase no item is shown. The fields are emptied and the kind is reset to Action
    // without running OnKindChanged.
    m_currentItem = -1;
    SelectLine(-1);
    m_itemLabel.clear();
    m_uniqueId.clear();
    m_labelEdit->clear();
    m_idEdit->clear();
    {
        const QSignalBlocker blockKind(m_kindCombo);
        m_kindCombo->setCurrentIndex(ValueKind::Action);
    }
    ShowValueFields(ValueKind::Action);
    RedrawPreview();
}

void CMenuEditDlg::OnUp()
{
    const int line = SelectedLine();
    if (line <= 0 || line >= int(m_menu.m_items.size()))
        return;
    ApplyFields(false);
    std::swap(m_menu.m_items[size_t(line)], m_menu.m_items[size_t(line - 1)]);
    FillItemList();
    // The selection stays on the same line index, which now holds the item that was above.
    SelectLine(line);
    OnItemSelected();
}

void CMenuEditDlg::OnDown()
{
    const int line = SelectedLine();
    // The last line has no line below it.
    if (line < 0 || line + 1 >= int(m_menu.m_items.size()))
        return;
    ApplyFields(false);
    std::swap(m_menu.m_items[size_t(line)], m_menu.m_items[size_t(line + 1)]);
    FillItemList();
    SelectLine(line);
    OnItemSelected();
}

void CMenuEditDlg::OnSelectionTypeChanged()
{
    // Only the preview changes; the selection type reaches the caller through SelectionType().
    ReadFields();
    RedrawPreview();
}

QString CMenuEditDlg::DuplicateIdMessage(const QString& itemId)
{
    return QStringLiteral("Duplicate Menu ID\nThe menu item ID ") + itemId
        + QStringLiteral(" already exist somewhere in the project.\nAll items need to have unique ID or the "
                         "generated code will not work properly and then you will blame me.");
}
