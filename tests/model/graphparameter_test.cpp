/*
 * Tests CGraphParameter, a list of parameter entries, and how it copies those entries to and from
 * a properties control through IParamControl. Standalone tests cover adding entries, reads at bad
 * indexes, the checked state and clearing. Fixture tests fill FakeParamControl from five entries
 * of different kinds, edit the fake's rows directly as a user would, and then read them back. The
 * fake logs every SetRowCount and SetRow call and keeps each entry passed to it, so tests can
 * check both the order of calls and their content. Buttons must report a press only once:
 * ReadControl takes it and zeroes the control row, and FillControl clears it in the list.
 */
#include "model/graphparameter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

/// Stands in for the properties control: keeps its rows, logs the calls the
/// parameter list makes in order, and flags reads outside its rows.
class FakeParamControl : public IParamControl {
public:
    // Holds only kind, value and text per row. Ranges and extra are dropped here, so ReadControl
    // can only ever get those three fields back.
    struct Row {
        int32_t kind = 0;
        double value = 0;
        std::string text;
    };

    int RowCount() const override { return static_cast<int>(rows.size()); }
    void SetRowCount(int count) override
    {
        log.push_back("count " + std::to_string(count));
        // Resize keeps the leading rows and default-fills any new ones. Shrinking from 9 to 5 in
        // the first fill test drops the stale rows.
        rows.resize(static_cast<size_t>(count));
    }
    void SetRow(int index, const CParamEntry& entry) override
    {
        log.push_back("row " + std::to_string(index));
        // The call is logged before the check, so an out-of-range SetRow still appears in the
        // order log as well as failing.
        if (!Valid(index))
            return;
        rows[index] = Row { entry.kind, entry.value, entry.text };
        // The whole entry is kept, including minimum, maximum and extra, which rows does not
        // store.
        shown.push_back(entry);
    }
    // After reporting an out-of-range read, these return 0 or empty text so the test can go on to
    // its other checks.
    int32_t RowKind(int index) const override { return Valid(index) ? rows[index].kind : 0; }
    double RowValue(int index) const override { return Valid(index) ? rows[index].value : 0; }
    void SetRowValue(int index, double value) override
    {
        if (Valid(index))
            rows[index].value = value;
    }
    std::string RowText(int index) const override { return Valid(index) ? rows[index].text : std::string(); }

    // Public so tests can change rows as a user would; these edits are not logged.
    std::vector<Row> rows;
    std::vector<std::string> log;
    std::vector<CParamEntry> shown;

private:
    bool Valid(int index) const
    {
        if (index >= 0 && index < RowCount())
            return true;
        // ADD_FAILURE marks the test as failed without aborting it, so bad indexes are reported
        // rather than crashing the test.
        ADD_FAILURE() << "control row " << index << " does not exist";
        return false;
    }
};

// Compares field by field, with exact double equality, because values are stored and passed on,
// not computed.
void ExpectSameEntry(const CParamEntry& actual, const CParamEntry& expected)
{
    EXPECT_EQ(actual.text, expected.text);
    EXPECT_EQ(actual.value, expected.value);
    EXPECT_EQ(actual.minimum, expected.minimum);
    EXPECT_EQ(actual.maximum, expected.maximum);
    EXPECT_EQ(actual.extra, expected.extra);
    EXPECT_EQ(actual.kind, expected.kind);
}

TEST(GraphParameter, AddEntryReturnsTheIndexAndStoresEveryField)
{
    CGraphParameter params;
    // Indexes count from 0 in the order entries are added. An omitted extra argument is stored as
    // 0, as shown[0] in a later test confirms.
    EXPECT_EQ(params.AddEntry("Caption", 0, 0, 1, ParamKind::Caption), 0);
    EXPECT_EQ(params.AddEntry("PIN", 5, 4, 12, ParamKind::Integer, 3), 1);
    ASSERT_EQ(params.GetCount(), 2);
    // The field order of the record differs from the argument order; a swap
    // of extra and kind would pass a count check but not this one.
    ExpectSameEntry(params.Entries()[1], CParamEntry { "PIN", 5, 4, 12, 3, ParamKind::Integer });
}

TEST(GraphParameter, ReadersGiveNeutralValuesOutsideTheList)
{
    CGraphParameter params;
    params.AddEntry("first", 3.5, 0, 1, ParamKind::Text);
    params.AddEntry("Tick", 1, 0, 1, ParamKind::CheckBox);

    struct Case {
        int index;
        double value;
        std::string text;
        bool checked;
    };
    // A valid index gives the stored value, text and checked state. Any other index, at either
    // extreme, gives 0, empty text and unchecked.
    const Case cases[] = {
        { 0, 3.5, "first", false },
        { 1, 1.0, "Tick", true },
        { -1, 0.0, "", false },
        { 2, 0.0, "", false },
        { 100, 0.0, "", false },
        { INT_MIN, 0.0, "", false },
        { INT_MAX, 0.0, "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        EXPECT_EQ(params.GetValue(c.index), c.value);
        EXPECT_EQ(params.GetText(c.index), c.text);
        EXPECT_EQ(params.IsChecked(c.index), c.checked);
    }
}

TEST(GraphParameter, EmptyListReadsNeutral)
{
    CGraphParameter params;
    EXPECT_EQ(params.GetCount(), 0);
    EXPECT_EQ(params.GetValue(0), 0.0);
    EXPECT_EQ(params.GetText(0), "");
    EXPECT_FALSE(params.IsChecked(0));
}

TEST(GraphParameter, IsCheckedNeedsTheValueToEqualTheMaximumExactly)
{
    struct Case {
        double value;
        double maximum;
        bool checked;
    };
    // Checked means value == maximum, compared exactly. So 0.9999999999 against 1 is unchecked, 2
    // against 1 is unchecked, and 0 against a maximum of 0 is checked.
    const Case cases[] = {
        { 1, 1, true },
        { 0, 1, false },
        // A value saved between the two states is not a tick.
        { 0.5, 1, false },
        { 0.9999999999, 1, false },
        { 2, 1, false },
        { 2, 2, true },
        { 0, 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value) + " maximum " + std::to_string(c.maximum));
        CGraphParameter params;
        params.AddEntry("Box", c.value, 0, c.maximum, ParamKind::CheckBox);
        EXPECT_EQ(params.IsChecked(0), c.checked);
    }
}

TEST(GraphParameter, ClearEmptiesTheList)
{
    CGraphParameter params;
    params.AddEntry("a", 1, 0, 1, ParamKind::CheckBox);
    params.Clear();
    EXPECT_EQ(params.GetCount(), 0);
    EXPECT_FALSE(params.IsChecked(0));
    // After Clear, numbering restarts at 0.
    EXPECT_EQ(params.AddEntry("b", 0, 0, 1, ParamKind::Caption), 0);
}

class GraphParameterControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Indexes used below: 0 is a caption, 1 is text with extra 20, 2 is a ticked checkbox, 3
        // is a button with a pending press, and 4 is options at 2 in the range 0..2.
        params.AddEntry("Settings", 0, 0, 1, ParamKind::Caption);
        params.AddEntry("ID_MENU1", 0, 0, 1, ParamKind::Text, 20);
        params.AddEntry("Add Exit Item", 1, 0, 1, ParamKind::CheckBox);
        params.AddEntry("Edit Items", 1, 0, 1, ParamKind::Button);
        params.AddEntry("a|b|c", 2, 0, 2, ParamKind::Options);
    }

    CGraphParameter params;
    FakeParamControl control;
};

TEST_F(GraphParameterControl, FillControlSetsTheRowCountAroundOneRowPerEntry)
{
    // A control left with rows of another block must be resized first.
    control.rows.resize(9);
    params.FillControl(control);

    // The row count is set both before and after the rows. The first call brings the 9 stale rows
    // down to 5, so every SetRow index is valid.
    const std::vector<std::string> expected = { "count 5", "row 0", "row 1", "row 2", "row 3", "row 4", "count 5" };
    EXPECT_EQ(control.log, expected);
    EXPECT_EQ(control.RowCount(), 5);
}

TEST_F(GraphParameterControl, FillControlPassesEveryEntryAndShowsButtonsIdle)
{
    params.FillControl(control);

    ASSERT_EQ(control.shown.size(), 5u);
    ExpectSameEntry(control.shown[0], CParamEntry { "Settings", 0, 0, 1, 0, ParamKind::Caption });
    ExpectSameEntry(control.shown[1], CParamEntry { "ID_MENU1", 0, 0, 1, 20, ParamKind::Text });
    ExpectSameEntry(control.shown[2], CParamEntry { "Add Exit Item", 1, 0, 1, 0, ParamKind::CheckBox });
    // The button entry was added with value 1 but is shown with value 0.
    ExpectSameEntry(control.shown[3], CParamEntry { "Edit Items", 0, 0, 1, 0, ParamKind::Button });
    ExpectSameEntry(control.shown[4], CParamEntry { "a|b|c", 2, 0, 2, 0, ParamKind::Options });
    // The pending press is cleared in the list itself, not only on screen.
    EXPECT_EQ(params.GetValue(3), 0.0);
    EXPECT_EQ(params.GetValue(2), 1.0);
}

TEST_F(GraphParameterControl, FillControlOfAnEmptyListLeavesNoRows)
{
    CGraphParameter empty;
    control.rows.resize(3);
    empty.FillControl(control);
    EXPECT_EQ(control.RowCount(), 0);
    EXPECT_TRUE(control.shown.empty());
}

TEST_F(GraphParameterControl, ReadControlTakesValuesBack)
{
    params.FillControl(control);
    // Row 2 unticks the checkbox and row 4 picks option 1, both written straight into the fake.
    control.rows[2].value = 0;
    control.rows[4].value = 1;

    params.ReadControl(control);

    EXPECT_EQ(params.GetValue(2), 0.0);
    EXPECT_FALSE(params.IsChecked(2));
    EXPECT_EQ(params.GetValue(4), 1.0);
    // Ranges, kinds and presentation values belong to the block, not the control.
    ExpectSameEntry(params.Entries()[4], CParamEntry { "a|b|c", 1, 0, 2, 0, ParamKind::Options });
    ExpectSameEntry(params.Entries()[1], CParamEntry { "ID_MENU1", 0, 0, 1, 20, ParamKind::Text });
}

TEST_F(GraphParameterControl, ButtonPressArrivesOnce)
{
    params.FillControl(control);
    control.rows[3].value = 1; // the user presses "Edit Items"

    params.ReadControl(control);
    EXPECT_EQ(params.GetValue(3), 1.0);
    // After taking the press, ReadControl writes 0 back to the control row, so the next read sees
    // 0.
    EXPECT_EQ(control.rows[3].value, 0.0);

    // A later change elsewhere must not report the press again.
    params.ReadControl(control);
    EXPECT_EQ(params.GetValue(3), 0.0);
}

TEST_F(GraphParameterControl, ButtonPressReadsOneThenZeroAfterTheNextFill)
{
    params.FillControl(control);
    control.rows[3].value = 1;
    params.ReadControl(control);
    ASSERT_EQ(params.GetValue(3), 1.0);

    params.FillControl(control);
    // FillControl on its own, with no read in between, also clears the press held in the list.
    EXPECT_EQ(params.GetValue(3), 0.0);
    EXPECT_EQ(control.rows[3].value, 0.0);
}

TEST_F(GraphParameterControl, OnlyButtonRowsAreResetInTheControl)
{
    params.FillControl(control);
    control.rows[2].value = 1;
    control.rows[4].value = 2;
    params.ReadControl(control);
    EXPECT_EQ(control.rows[2].value, 1.0);
    EXPECT_EQ(control.rows[4].value, 2.0);
}

TEST_F(GraphParameterControl, TextRowsAreCutTo511Characters)
{
    struct Case {
        size_t length;
        size_t kept;
    };
    // The limit is 511 characters: lengths 510 and 511 are kept whole, 512 and 600 are cut to
    // their first 511, and 0 stays empty.
    const Case cases[] = { { 0, 0 }, { 20, 20 }, { 510, 510 }, { 511, 511 }, { 512, 511 }, { 600, 511 } };
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        // Refilling on each pass resets the control rows from the list before new text is typed.
        params.FillControl(control);
        std::string typed;
        for (size_t i = 0; i < c.length; ++i)
            typed += static_cast<char>('a' + i % 26);
        control.rows[1].text = typed;

        params.ReadControl(control);

        EXPECT_EQ(params.GetText(1), typed.substr(0, c.kept));
    }
}

TEST_F(GraphParameterControl, TextOfRowsThatCarryNoTextIsNotTaken)
{
    params.FillControl(control);
    control.rows[0].text = "changed caption";
    // Only the text row's text is taken back; the caption and options rows keep the list's own
    // text.
    control.rows[4].text = "x|y";

    params.ReadControl(control);

    EXPECT_EQ(params.GetText(0), "Settings");
    EXPECT_EQ(params.GetText(4), "a|b|c");
}

TEST(GraphParameterReadControl, OnlyRowsBelowBothCountsAreRead)
{
    struct Case {
        int entries;
        int rows;
        int read;
    };
    // The number of rows read is the smaller of the entry count and the row count, e.g. 4 entries
    // with 2 rows reads 2. The entry count itself never changes.
    const Case cases[] = { { 4, 4, 4 }, { 4, 2, 2 }, { 2, 4, 2 }, { 3, 0, 0 }, { 0, 3, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries, " + std::to_string(c.rows) + " rows");
        CGraphParameter params;
        for (int i = 0; i < c.entries; ++i)
            params.AddEntry("old", 0, 0, 9, ParamKind::Text);
        FakeParamControl control;
        for (int i = 0; i < c.rows; ++i)
            control.rows.push_back({ ParamKind::Text, 7, "new" });

        params.ReadControl(control);

        ASSERT_EQ(params.GetCount(), c.entries);
        for (int i = 0; i < c.entries; ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            const bool read = i < c.read;
            // Entries that were not read keep value 0 and the text "old".
            EXPECT_EQ(params.GetValue(i), read ? 7.0 : 0.0);
            EXPECT_EQ(params.GetText(i), read ? "new" : "old");
        }
    }
}

} // namespace
