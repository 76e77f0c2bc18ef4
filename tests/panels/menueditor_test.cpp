/*
 * Drives the menu item editor dialog through its widgets, found by object name, over a design
 * graph holding one menu block, and checks both what the dialog shows and what it writes into that
 * block's m_items. SetUp builds the graph; a test then sets the items, calls Open to create and
 * show the dialog, and acts with clicks and keys. The parameterised suites reuse the fixture for
 * ID updates, preview pages, closing and leaving a typed label. Each modal close is queued on a
 * zero-delay timer before exec, so that it runs inside the dialog's own event loop.
 */
#include "panels/menueditdlg.h"

#include "../support/messageboxscript.h"
#include "darkkit/blackbutton.h"
#include "darkkit/blackcombobox.h"
#include "darkkit/blackedit.h"
#include "darkkit/blacklistbox.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/designlimits.h"
#include "model/lcddotmatrix.h"
#include "panels/1602lcdeditdisp.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

/// A design with one menu (ID_MENU1) whose items the test sets up, and the
/// editor opened on it.
class MenuEditorTest : public ::testing::Test {
protected:
    // The first menu in an empty graph is named ID_MENU1, and the automatic IDs in the tests are
    // built from that name.
    void SetUp() override
    {
        menu = graph.FindBlock(graph.AddBlock(BlockType::Menu, 100, 100));
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->m_textId, "ID_MENU1");
    }

    /// Replaces the menu's items; an empty ID leaves the item automatic.
    void SetItems(const std::vector<std::pair<std::string, std::string>>& items)
    {
        // Clears first, so that only the given items remain, in the given order.
        menu->m_items.clear();
        for (const auto& [text, id] : items) {
            CMenuItemEntry& item = menu->AddMenuItem();
            item.text = text;
            item.itemId = id;
        }
    }

    /// Items "Item 0" ... "Item n-1" without IDs, as Add makes them.
    void SetPlainItems(int count)
    {
        menu->m_items.clear();
        for (int i = 0; i < count; ++i)
            menu->AddMenuItem();
    }

    // selectionType goes to the dialog's constructor and is read back through SelectionType after
    // closing; the unique_ptr keeps the dialog alive until the fixture ends or a test resets it.
    void Open(int selectionType = 0)
    {
        dialog = std::make_unique<CMenuEditDlg>(graph, *menu, selectionType);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    template <typename T> T* Child(const char* name) const
    {
        // A missing child is reported with its name but does not stop the test; the caller then
        // gets nullptr.
        T* child = dialog->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    CBlackListBox* List() const { return Child<CBlackListBox>("itemList"); }
    CBlackEdit* LabelEdit() const { return Child<CBlackEdit>("labelEdit"); }
    CBlackEdit* IdEdit() const { return Child<CBlackEdit>("idEdit"); }
    C1602lcdEditDisp* Preview() const { return Child<C1602lcdEditDisp>("preview"); }

    void Click(const char* button) { QTest::mouseClick(Child<CBlackButton>(button), Qt::LeftButton); }

    void ClickLine(int line)
    {
        CBlackListBox* list = List();
        ASSERT_LT(line, list->count());
        // Clicks the centre of the row's rectangle in the viewport, as a user would, so the list's
        // own selection handling runs.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(line)).center());
    }

    void ChooseSelectionType(int type)
    {
        auto* combo = Child<CBlackComboBox>("selectionType");
        combo->setFocus();
        // Steps with arrow keys rather than setting the index, so the change arrives as user
        // input; each key moves the index by one.
        while (combo->currentIndex() < type)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > type)
            QTest::keyClick(combo, Qt::Key_Up);
    }

    void TypeLabel(const QString& text)
    {
        LabelEdit()->setFocus();
        // Ctrl+A selects the field's text, so the typing replaces it instead of adding to it.
        QTest::keyClick(LabelEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(LabelEdit(), text);
    }

    void TypeId(const QString& text)
    {
        IdEdit()->setFocus();
        QTest::keyClick(IdEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(IdEdit(), text);
    }

    // Reads the stored model rather than the dialog, to tell what was actually written.
    std::vector<std::string> ItemTexts() const
    {
        std::vector<std::string> texts;
        for (const CMenuItemEntry& item : menu->m_items)
            texts.push_back(item.text);
        return texts;
    }

    // The lines as the list shows them; each has a space in front of the label.
    QStringList ListLines() const
    {
        QStringList lines;
        for (int i = 0; i < List()->count(); ++i)
            lines.append(List()->item(i)->text());
        return lines;
    }

    CDesignGraph graph;
    CGraphicObject* menu = nullptr;
    std::unique_ptr<CMenuEditDlg> dialog;
};

// Items with stored IDs open with the first one current and its ID locked, shown in the stored
// colour.
TEST_F(MenuEditorTest, OpensOnTheFirstItemWithItsStoredIdLocked)
{
    SetItems({ { "Start", "ID_GO" }, { "Stop", "ID_HALT" } });
    Open();
    EXPECT_EQ(ListLines(), QStringList({ QStringLiteral(" Start"), QStringLiteral(" Stop") }));
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_EQ(dialog->CurrentItem(), 0);
    EXPECT_EQ(LabelEdit()->text(), QStringLiteral("Start"));
    EXPECT_EQ(IdEdit()->text(), QStringLiteral("ID_GO"));
    EXPECT_TRUE(IdEdit()->IsLocked());
    EXPECT_EQ(IdEdit()->BackgroundColor(), CMenuEditDlg::StoredIdColour());

    // A locked field keeps its text whatever is typed at it.
    QTest::keyClicks(IdEdit(), QStringLiteral("XY"));
    EXPECT_EQ(IdEdit()->text(), QStringLiteral("ID_GO"));
}

// With no items, CurrentItem is -1 and the ID field uses the opening colour rather than the stored
// one.
TEST_F(MenuEditorTest, AnEmptyMenuOpensWithNoCurrentItemAndTheOpeningLock)
{
    menu->m_items.clear();
    Open();
    EXPECT_EQ(dialog->CurrentItem(), -1);
    EXPECT_TRUE(LabelEdit()->text().isEmpty());
    EXPECT_EQ(IdEdit()->BackgroundColor(), CMenuEditDlg::OpenedIdColour());
    EXPECT_TRUE(IdEdit()->IsLocked());

    // Buttons that need an item do nothing.
    for (const char* button : { "deleteButton", "upButton", "downButton", "updateButton", "editIdButton" })
        Click(button);
    EXPECT_TRUE(menu->m_items.empty());
    EXPECT_TRUE(IdEdit()->IsLocked());
}

// An added item stores no ID (itemId is empty); the dialog shows one made from the menu's ID and
// the label, upper case with spaces as underscores, so Item 3 gives ID_MENU1_ITEM_3 and Fan speed
// gives ID_MENU1_FAN_SPEED.
TEST_F(MenuEditorTest, AddedItemGetsAnIdThatFollowsItsLabelUntilUpdated)
{
    SetPlainItems(3);
    Open();
    Click("addButton");
    ASSERT_EQ(ItemTexts(), (std::vector<std::string> { "Item 0", "Item 1", "Item 2", "Item 3" }));
    // Add keeps the item that was being edited.
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_EQ(dialog->CurrentItem(), 0);

    ClickLine(3);
    EXPECT_EQ(LabelEdit()->text(), QStringLiteral("Item 3"));
    EXPECT_EQ(IdEdit()->text(), QStringLiteral("ID_MENU1_ITEM_3"));
    EXPECT_TRUE(dialog->IsAutomaticId());
    EXPECT_TRUE(IdEdit()->IsLocked());
    EXPECT_EQ(IdEdit()->BackgroundColor(), CMenuEditDlg::AutomaticIdColour());
    EXPECT_EQ(menu->m_items[3].itemId, "");

    TypeLabel(QStringLiteral("Fan speed"));
    EXPECT_EQ(IdEdit()->text(), QStringLiteral("ID_MENU1_FAN_SPEED"));
    EXPECT_EQ(menu->m_items[3].text, "Item 3") << "typing alone does not store";

    // Update stores the label and, for an automatic item, the ID made from it, so from then on the
    // item has a stored ID.
    Click("updateButton");
    EXPECT_EQ(menu->m_items[3].text, "Fan speed");
    EXPECT_EQ(menu->m_items[3].itemId, "ID_MENU1_FAN_SPEED");
    EXPECT_EQ(List()->item(3)->text(), QStringLiteral(" Fan speed"));

    // Selected again, the item shows its stored ID, which no longer follows.
    ClickLine(0);
    ClickLine(3);
    EXPECT_FALSE(dialog->IsAutomaticId());
    EXPECT_EQ(IdEdit()->BackgroundColor(), CMenuEditDlg::StoredIdColour());
    // Once the ID is stored, a new label no longer changes it.
    TypeLabel(QStringLiteral("Fan"));
    EXPECT_EQ(IdEdit()->text(), QStringLiteral("ID_MENU1_FAN_SPEED"));
}

// One row of the update table; name serves only as the suffix of the test's name.
struct UpdateCase {
    const char* name;
    const char* typedId;
    const char* storedId;
    /// The ID the message names, "" when there should be none.
    const char* duplicate;
};

class MenuEditorUpdateTest : public MenuEditorTest, public ::testing::WithParamInterface<UpdateCase> { };

// Sets up a second menu, ID_MENU2, with one item holding ID_SHARED and one automatic item whose
// made ID is ID_MENU2_RUN, then edits Stop in the first menu.
TEST_P(MenuEditorUpdateTest, StoresTheIdentifierOrRestoresThePreviousIdOnADuplicate)
{
    CGraphicObject* other = graph.FindBlock(graph.AddBlock(BlockType::Menu, 400, 100));
    ASSERT_NE(other, nullptr);
    other->m_items.clear();
    CMenuItemEntry& taken = other->AddMenuItem();
    taken.itemId = "ID_SHARED";
    // Without an ID of its own it gets one from the menu's ID and its label.
    other->AddMenuItem().text = "Run";
    SetItems({ { "Start", "ID_GO" }, { "Stop", "ID_HALT" } });
    Open();
    ClickLine(1);

    // editIdButton unlocks the field, and it turns white while it can be edited.
    Click("editIdButton");
    EXPECT_FALSE(IdEdit()->IsLocked());
    EXPECT_EQ(IdEdit()->BackgroundColor(), QColor(255, 255, 255));
    // The table shows the typed ID is normalised: id new-stop is stored as ID_NEWSTOP and id
    // shared counts as ID_SHARED (upper case, space to underscore, hyphen dropped).
    TypeId(QString::fromLatin1(GetParam().typedId));
    TypeLabel(QStringLiteral("Halt now"));

    // Made before the click, so the message box that Update may show is there for Seen to report.
    MessageBoxScript script;
    Click("updateButton");

    EXPECT_EQ(menu->m_items[1].text, "Halt now");
    // On a duplicate the label is still stored, but the ID goes back to the previous one, ID_HALT,
    // and is locked again.
    EXPECT_EQ(menu->m_items[1].itemId, GetParam().storedId);
    EXPECT_EQ(IdEdit()->text(), QString::fromLatin1(GetParam().storedId));
    EXPECT_TRUE(IdEdit()->IsLocked());
    EXPECT_EQ(IdEdit()->BackgroundColor(), CMenuEditDlg::StoredIdColour());
    EXPECT_EQ(List()->item(1)->text(), QStringLiteral(" Halt now"));
    EXPECT_EQ(List()->currentRow(), 1);
    // An empty duplicate means no message is expected, and then no box may appear.
    if (*GetParam().duplicate) {
        ASSERT_EQ(script.Seen().size(), 1u);
        EXPECT_EQ(script.Seen()[0].heading, QStringLiteral("Duplicate Menu ID"));
        EXPECT_EQ(script.Seen()[0].body,
            QStringLiteral("The menu item ID ") + QLatin1String(GetParam().duplicate)
                + QStringLiteral(" already exist somewhere in the project.\nAll items need to have unique ID or the "
                                 "generated code will not work properly and then you will blame me."));
        EXPECT_EQ(script.Seen()[0].buttons, QStringList { QStringLiteral("OK") });
    } else {
        EXPECT_TRUE(script.Seen().empty());
    }
}

// The cases are a new ID; the item's own ID entered again, which is no duplicate; another menu's
// stored ID; an ID made automatically for another menu's item, which counts as taken too; and
// another item's ID in the same menu.
INSTANTIATE_TEST_SUITE_P(Ids, MenuEditorUpdateTest,
    ::testing::Values(UpdateCase { "NewId", "id new-stop", "ID_NEWSTOP", "" },
        UpdateCase { "SameId", "ID_HALT", "ID_HALT", "" },
        UpdateCase { "OtherMenusId", "id shared", "ID_HALT", "ID_SHARED" },
        UpdateCase { "OtherMenusMadeId", "ID_MENU2_RUN", "ID_HALT", "ID_MENU2_RUN" },
        UpdateCase { "SameMenusId", "ID_GO", "ID_HALT", "ID_GO" }),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

TEST_F(MenuEditorTest, UpAndDownSwapWithTheNeighbourAndKeepTheLineSelected)
{
    SetItems({ { "A", "ID_A" }, { "B", "ID_B" }, { "C", "ID_C" } });
    Open();
    ClickLine(1);

    Click("upButton");
    EXPECT_EQ(ItemTexts(), (std::vector<std::string> { "B", "A", "C" }));
    EXPECT_EQ(List()->currentRow(), 1);
    EXPECT_EQ(LabelEdit()->text(), QStringLiteral("A"));
    EXPECT_EQ(IdEdit()->text(), QStringLiteral("ID_A"));
    EXPECT_EQ(ListLines(), QStringList({ QStringLiteral(" B"), QStringLiteral(" A"), QStringLiteral(" C") }));

    Click("upButton");
    EXPECT_EQ(ItemTexts(), (std::vector<std::string> { "A", "B", "C" }));
    EXPECT_EQ(LabelEdit()->text(), QStringLiteral("B"));

    Click("downButton");
    EXPECT_EQ(ItemTexts(), (std::vector<std::string> { "A", "C", "B" }));
    EXPECT_EQ(List()->currentRow(), 1);
    EXPECT_EQ(LabelEdit()->text(), QStringLiteral("C"));

    // The ends of the list stay where they are.
    ClickLine(2);
    Click("downButton");
    ClickLine(0);
    Click("upButton");
    EXPECT_EQ(ItemTexts(), (std::vector<std::string> { "A", "C", "B" }));
    EXPECT_EQ(menu->m_items[1].itemId, "ID_C") << "IDs move with their items";
}

// Each case rebuilds the graph: itemsElsewhere items are spread over extra menus, each filled up
// to kMaxMenuItems, then a new menu gets itemsHere items; Add is disabled, and a click on it adds
// nothing, when this menu is full or the design's total reaches kMaxDesignItems, as in the third
// case, where 10 plus the rest makes exactly the limit.
TEST_F(MenuEditorTest, AddStopsWhereAProjectFileStopsHoldingItems)
{
    struct Case {
        const char* name;
        int itemsHere;
        int itemsElsewhere;
        bool canAdd;
    };
    const Case cases[] = {
        { "one short of a full menu", DesignLimits::kMaxMenuItems - 1, 0, true },
        { "a full menu", DesignLimits::kMaxMenuItems, 0, false },
        { "a full design", 10, DesignLimits::kMaxDesignItems - 10, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's blocks so the counts do not add up across cases.
        graph.Clear();
        int placed = 0;
        while (placed < c.itemsElsewhere) {
            CGraphicObject* other = graph.FindBlock(graph.AddBlock(BlockType::Menu, 400, 100));
            for (int i = 0; i < DesignLimits::kMaxMenuItems && placed < c.itemsElsewhere; ++i, ++placed)
                other->AddMenuItem();
        }
        menu = graph.FindBlock(graph.AddBlock(BlockType::Menu, 100, 100));
        SetPlainItems(c.itemsHere);
        Open();
        EXPECT_EQ(Child<CBlackButton>("addButton")->isEnabled(), c.canAdd);
        Click("addButton");
        EXPECT_EQ(int(menu->m_items.size()), c.itemsHere + (c.canAdd ? 1 : 0));
        // Destroys this case's dialog before the graph it refers to is cleared again.
        dialog.reset();
    }
}

// Delete removes the current item and leaves CurrentItem at -1, with no line selected and both
// fields empty.
TEST_F(MenuEditorTest, DeleteRemovesTheSelectedItemAndLeavesNothingSelected)
{
    SetItems({ { "A", "ID_A" }, { "B", "ID_B" }, { "C", "ID_C" } });
    Open();
    ClickLine(1);
    Click("deleteButton");
    EXPECT_EQ(ItemTexts(), (std::vector<std::string> { "A", "C" }));
    EXPECT_EQ(ListLines(), QStringList({ QStringLiteral(" A"), QStringLiteral(" C") }));
    EXPECT_EQ(dialog->CurrentItem(), -1);
    EXPECT_TRUE(List()->selectedItems().isEmpty());
    EXPECT_TRUE(LabelEdit()->text().isEmpty());
    EXPECT_TRUE(IdEdit()->text().isEmpty());

    // Without a current item nothing can be edited or stored.
    Click("editIdButton");
    EXPECT_TRUE(IdEdit()->IsLocked());
    Click("deleteButton");
    Click("updateButton");
    EXPECT_EQ(ItemTexts(), (std::vector<std::string> { "A", "C" }));
}

// One preview page: display type, item count, line to select, selection type and the expected
// rows, which the test pads to the display width.
struct PreviewCase {
    const char* name;
    int displayType;
    int items;
    int selectedLine;
    int selectionType;
    std::vector<std::string> lines;
};

class MenuEditorPreviewTest : public MenuEditorTest, public ::testing::WithParamInterface<PreviewCase> { };

TEST_P(MenuEditorPreviewTest, ShowsThePageOfTheSelectedItem)
{
    const PreviewCase& c = GetParam();
    menu->m_displayType = c.displayType;
    SetPlainItems(c.items);
    Open();
    ClickLine(c.selectedLine);
    ChooseSelectionType(c.selectionType);

    C1602lcdEditDisp* preview = Preview();
    // The preview has one row for each expected line; padding each expected line with spaces to
    // Cols spares the table its trailing blanks.
    ASSERT_EQ(preview->Rows(), int(c.lines.size()));
    for (int row = 0; row < preview->Rows(); ++row) {
        std::string expected = c.lines[size_t(row)];
        expected.resize(size_t(preview->Cols()), ' ');
        EXPECT_EQ(preview->GetLine(row), expected) << "row " << row;
    }
}

// Display 0 has two rows: the title and one item per page, so item 1 of 5 is on page 2/5. Display
// 1 has four rows: the title and three items, so 7 items make 3 pages, item 4 sits on page 2 among
// items 3 to 5, and item 6 is alone on page 3 with blank rows. Selection types 0, 1 and 2 mark the
// item with brackets, angle brackets or a leading arrow.
INSTANTIATE_TEST_SUITE_P(Pages, MenuEditorPreviewTest,
    ::testing::Values(PreviewCase { "Small", 0, 5, 1, 0, { "My Menu      2/5", "[Item 1]" } },
        PreviewCase { "LargeMiddlePage", 1, 7, 4, 0, { "My Menu          2/3", " Item 3", "[Item 4]", " Item 5" } },
        PreviewCase { "LargeLastPageIsPadded", 1, 7, 6, 1, { "My Menu          3/3", "<Item 6>", "", "" } },
        PreviewCase { "ArrowMark", 1, 3, 1, 2, { "My Menu          1/1", " Item 0", ">Item 1", " Item 2" } }),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

/// Whether the dot of a glyph bit is lit in the scaled preview image,
/// sampled at the dot's centre.
bool DotLit(const C1602lcdEditDisp& preview, int textRow, int column, int dotRow, int bit)
{
    const LcdDotMatrix& lcd = preview.Renderer();
    const double centre = lcd.m_dotSize / 2.0;
    // The dot's centre in unscaled coordinates: the column times the character advance, plus one
    // Pitch per dot counted from bit 4 at the left to bit 0 at the right; the row adds a fixed
    // offset of 3 from the top of the text row.
    const double x = column * lcd.CharAdvance() + lcd.Pitch() * (4 - bit) + centre;
    const double y = textRow * lcd.RowHeight() + 3 + lcd.Pitch() * dotRow + centre;
    // Scales the point into the image's pixels before sampling.
    const QRgb pixel = preview.RenderedBitmap().Image().pixel(int(x * preview.Scale()), int(y * preview.Scale()));
    const auto distance = [pixel](QRgb colour) {
        return std::abs(qRed(pixel) - qRed(colour)) + std::abs(qGreen(pixel) - qGreen(colour))
            + std::abs(qBlue(pixel) - qBlue(colour));
    };
    // Lit means the pixel is nearer to the on colour than to the off colour in summed RGB
    // distance, so the pixel need not match either colour exactly.
    return distance(lcd.m_onColour) < distance(lcd.m_offColour);
}

TEST_F(MenuEditorTest, PreviewDrawsThePageNumberAtTheRightEdge)
{
    SetPlainItems(5);
    Open();
    ClickLine(1);
    C1602lcdEditDisp* preview = Preview();
    // The rendered bitmap is at most 320 pixels wide.
    EXPECT_LE(preview->RenderedBitmap().Width(), 320);

    // "2/5" ends the title row: its "2" sits in column 13 and its "5" in 15.
    for (const auto& [column, code] : { std::pair { 13, '2' }, std::pair { 15, '5' }, std::pair { 0, 'M' } }) {
        // Each glyph row holds 5 bits, with bit 4 the leftmost dot, which matches the 4 - bit in
        // DotLit.
        const uint8_t* glyph = LcdDotMatrix::Glyph(static_cast<unsigned char>(code));
        for (int dotRow = 0; dotRow < 7; ++dotRow)
            for (int bit = 0; bit < 5; ++bit)
                EXPECT_EQ(DotLit(*preview, 0, column, dotRow, bit), ((glyph[dotRow] >> bit) & 1) != 0)
                    << code << " row " << dotRow << " bit " << bit;
    }
}

enum class CloseBy { EscapeKey, CloseButton };

class MenuEditorCloseTest : public MenuEditorTest, public ::testing::WithParamInterface<CloseBy> { };

// Changes made before closing stay in the menu whether the dialog is closed with Escape or with
// the close button, so Escape does not undo them; SelectionType reports 2 after the dialog was
// opened with 1.
TEST_P(MenuEditorCloseTest, KeepsTheItemChangesAndTheChosenSelectionType)
{
    SetItems({ { "A", "ID_A" }, { "B", "ID_B" }, { "C", "ID_C" } });
    Open(1);
    ClickLine(2);
    Click("deleteButton");
    ClickLine(0);
    TypeLabel(QStringLiteral("First"));
    Click("updateButton");
    ChooseSelectionType(2);

    const CloseBy how = GetParam();
    // exec blocks in its own loop, so the close is queued on a zero timer to run once that loop
    // has started.
    QTimer::singleShot(0, dialog.get(), [this, how] {
        if (how == CloseBy::EscapeKey)
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            Click("closeButton");
    });
    dialog->exec();

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->SelectionType(), 2);
    // Deleting C and then renaming A leaves First and B, and A's ID stays ID_A.
    EXPECT_EQ(ItemTexts(), (std::vector<std::string> { "First", "B" }));
    EXPECT_EQ(menu->m_items[0].itemId, "ID_A");
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuEditorCloseTest, ::testing::Values(CloseBy::EscapeKey, CloseBy::CloseButton),
    [](const ::testing::TestParamInfo<CloseBy>& info) {
        return std::string(info.param == CloseBy::EscapeKey ? "Escape" : "Close");
    });

/// How the maker leaves a label they typed without pressing Update.
enum class LeaveBy { PickAnotherItem, EnterInTheField, CloseButton, EnterOnTheList };

class MenuEditorTypedLabelTest : public MenuEditorTest, public ::testing::WithParamInterface<LeaveBy> { };

// A label typed without Update is stored when the maker picks another item, presses Enter in the
// field, closes the dialog or presses Enter on the list.
TEST_P(MenuEditorTypedLabelTest, IsKeptWhicheverWayTheItemIsLeft)
{
    SetItems({ { "Start", "" }, { "Stop", "ID_HALT" } });
    Open();
    TypeLabel(QStringLiteral("Go"));
    const LeaveBy how = GetParam();
    switch (how) {
    case LeaveBy::PickAnotherItem:
        ClickLine(1);
        EXPECT_EQ(LabelEdit()->text(), QStringLiteral("Stop"));
        // The list line shows the new label too.
        EXPECT_EQ(List()->item(0)->text(), QStringLiteral(" Go"));
        break;
    case LeaveBy::EnterInTheField:
        QTest::keyClick(LabelEdit(), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()) << "Enter in a field does not close the editor";
        EXPECT_EQ(List()->item(0)->text(), QStringLiteral(" Go"));
        break;
    case LeaveBy::CloseButton:
    case LeaveBy::EnterOnTheList:
        // Both closing ways run inside exec's loop, queued the same way as in the close test.
        QTimer::singleShot(0, dialog.get(), [this, how] {
            if (how == LeaveBy::CloseButton) {
                Click("closeButton");
            } else {
                List()->setFocus();
                QTest::keyClick(List(), Qt::Key_Return);
            }
        });
        dialog->exec();
        EXPECT_FALSE(dialog->isVisible());
        break;
    }
    EXPECT_EQ(ItemTexts(), (std::vector<std::string> { "Go", "Stop" }));
    // An automatic ID stays automatic: it follows the new label.
    EXPECT_EQ(menu->m_items[0].itemId, "");
    EXPECT_EQ(menu->m_items[1].itemId, "ID_HALT");
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuEditorTypedLabelTest,
    ::testing::Values(LeaveBy::PickAnotherItem, LeaveBy::EnterInTheField, LeaveBy::CloseButton, LeaveBy::EnterOnTheList),
    [](const ::testing::TestParamInfo<LeaveBy>& info) {
        // Names the instantiations; the default branch covers EnterOnTheList.
        switch (info.param) {
        case LeaveBy::PickAnotherItem: return std::string("PickAnother");
        case LeaveBy::EnterInTheField: return std::string("EnterInField");
        case LeaveBy::CloseButton: return std::string("Close");
        default: return std::string("EnterOnList");
        }
    });

// Both items start as actions; from there one Down in the kind combo gives Number and two give
// Toggle, and the value fields show only for the kinds that use them.
TEST_F(MenuEditorTest, AnItemBecomesAValueWithTheFieldsOfItsKind)
{
    SetItems({ { "Level", "" }, { "Light", "" } });
    Open();
    auto* kind = Child<CBlackComboBox>("kindCombo");
    EXPECT_FALSE(Child<CBlackEdit>("variableEdit")->isVisible()) << "an action has no value fields";

    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Down);
    ASSERT_EQ(kind->currentIndex(), ValueKind::Number);
    EXPECT_TRUE(Child<CBlackEdit>("minimumEdit")->isVisible());
    EXPECT_FALSE(Child<CBlackEdit>("textsEdit")->isVisible());
    const auto type = [this](const char* field, const QString& text) {
        CBlackEdit* edit = Child<CBlackEdit>(field);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    };
    // savedCheck is a button that is toggled by a click.
    QTest::mouseClick(Child<CBlackButton>("savedCheck"), Qt::LeftButton);
    type("variableEdit", QStringLiteral("level"));
    type("minimumEdit", QStringLiteral("0"));
    type("maximumEdit", QStringLiteral("10"));
    type("stepEdit", QStringLiteral("1"));
    // The unit keeps its leading space when it is stored.
    type("unitEdit", QStringLiteral(" s"));
    type("initialEdit", QStringLiteral("3"));
    // Return in a field stores the item's value without closing the dialog.
    QTest::keyClick(Child<CBlackEdit>("initialEdit"), Qt::Key_Return);

    const CMenuValue& level = menu->m_items[0].value;
    EXPECT_EQ(level.kind, ValueKind::Number);
    EXPECT_EQ(level.variable, "level");
    EXPECT_EQ(level.maximum, 10);
    EXPECT_EQ(level.initial, 3);
    EXPECT_EQ(level.unit, " s");
    EXPECT_TRUE(level.saved);
    EXPECT_TRUE(dialog->isVisible());

    // The second item becomes a toggle, starting with its own texts.
    ClickLine(1);
    EXPECT_EQ(kind->currentIndex(), ValueKind::Action);
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Down);
    QTest::keyClick(kind, Qt::Key_Down);
    // A new toggle starts with the texts Off|On, which are stored split at the bar.
    EXPECT_EQ(Child<CBlackEdit>("textsEdit")->text(), QStringLiteral("Off|On"));
    type("variableEdit", QStringLiteral("light"));
    // The initial value typed as On is stored as its index among the texts, 1.
    type("initialEdit", QStringLiteral("On"));
    // Picking another item stores the toggle's fields, as it does a typed label.
    ClickLine(0);
    const CMenuValue& light = menu->m_items[1].value;
    EXPECT_EQ(light.kind, ValueKind::Toggle);
    EXPECT_EQ(light.texts, (std::vector<std::string> { "Off", "On" }));
    EXPECT_EQ(light.initial, 1);
    // Back on the first item, its fields show what it holds.
    EXPECT_EQ(Child<CBlackEdit>("variableEdit")->text(), QStringLiteral("level"));
    EXPECT_EQ(Child<CBlackEdit>("unitEdit")->text(), QStringLiteral(" s"));
}

} // namespace
