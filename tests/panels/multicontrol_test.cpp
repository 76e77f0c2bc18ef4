/*
 * Drives a property-row control through its public calls and synthetic input: how rows of each
 * kind are laid out, how clicks change check boxes, option groups and buttons, how the in-place
 * number, text and drop-down editors behave, how the wheel and scroll bar scroll, and how row
 * storage treats bad indexes and values. The fixture hosts the control in a shown 220 x 400 window
 * that has input focus, and records every Notified(code, value) pair in order. Taken() flushes
 * queued events before it hands back and clears the pairs, so each check sees only the notes since
 * the previous one.
 */
#include "panels/inplacecombobox.h"
#include "panels/inplaceedit.h"
#include "panels/multicontrol.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

/// A shown, active control whose notifications are collected once the
/// queued ones have arrived.
class MultiControlTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The window and control share one size, so the row width seen by the layout cases is 220
        // less the 15 px strip beside the rows.
        m_window.resize(220, 400);
        m_control = new CMultiControl(&m_window);
        m_control->setGeometry(0, 0, 220, 400);
        // Set before any rows are added, so every test runs with live notification on.
        m_control->SetLiveNotify(true);
        // The lambda captures the fixture; the control is a child of m_window and is destroyed
        // with the fixture, so the connection cannot outlive it.
        QObject::connect(
            m_control, &CMultiControl::Notified, [this](int code, int value) { m_notes.emplace_back(code, value); });
        m_window.show();
        m_window.activateWindow();
        // Keyboard tests need a focused window; an assertion here stops the test before any input
        // is sent to an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    void Rows(const std::vector<CParamEntry>& rows)
    {
        // The count is set before the rows, so each index given to SetRow lies inside it.
        m_control->SetRowCount(static_cast<int>(rows.size()));
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
            m_control->SetRow(i, rows[i]);
        // Paints at once; the tests read RowRect and HasScrollBar straight after and rely on this
        // paint having run.
        m_control->repaint();
    }

    /// The notifications since the last call, after the queued ones came.
    std::vector<std::pair<int, int>> Taken()
    {
        // Delivers queued notifications first, so notes caused by the last input are included.
        QCoreApplication::processEvents();
        // Hands back the collected pairs and leaves the list empty for the next call.
        return std::exchange(m_notes, {});
    }

    void Click(QPoint point) { QTest::mouseClick(m_control, Qt::LeftButton, Qt::NoModifier, point); }
    void ClickRow(int row) { Click(m_control->RowRect(row).center()); }

    // qobject_cast yields null when no editor is open or the open one is the other kind, which the
    // tests check with ASSERT_NE.
    CInplaceEdit* Edit() const { return qobject_cast<CInplaceEdit*>(m_control->InplaceEditor()); }
    CInPlaceComboBox* Combo() const { return qobject_cast<CInPlaceComboBox*>(m_control->InplaceEditor()); }

    QWidget m_window;
    CMultiControl* m_control = nullptr;
    std::vector<std::pair<int, int>> m_notes;
};

using NoteList = std::vector<std::pair<int, int>>;

// Starts at 4, the bottom of its 4 to 12 range, so an opened editor shows "4" selected.
const CParamEntry kPin { "PIN (4-12)", 4, 4, 12, 0, ParamKind::Integer };
// Six entries split at '|'; value 2 picks the third, so the opened combo's current index is 2.
const CParamEntry kTrigger { "None|User|SEL|NEXT|PREV|BACK", 2, 0, 6, 0, ParamKind::DropDown };
const CParamEntry kIdentifier { "ID_MENU1", 0, 0, 1, 20, ParamKind::Text };

// Tops advance 25 px after most rows, 20 after a check box that is followed by another check box,
// and 61 after the three-choice group (51 high); the hidden row gets an empty rectangle and adds
// nothing, since the drop-down sits 25 below the PIN row.
TEST_F(MultiControlTest, RowsAreLaidOutFromTheTopInTheirKindsPlaces)
{
    struct Case {
        CParamEntry entry;
        QRect hit;
    };
    // W = 220 - 15; each row starts where the one above advanced to.
    const std::vector<Case> cases = {
        { { "Menu Settings", 0, 0, 1, 0, ParamKind::Caption }, QRect(0, 2, 205, 15) }, // y 7
        { kIdentifier, QRect(60, 27, 145, 15) }, // y 32
        { { "My Menu", 0, 0, 1, 10, ParamKind::Text }, QRect(0, 52, 205, 15) }, // y 57
        { { "A", 0, 0, 1, 0, ParamKind::CheckBox }, QRect(0, 77, 205, 20) }, // y 82, next is a check box
        { { "B", 0, 0, 1, 0, ParamKind::CheckBox }, QRect(0, 97, 205, 20) }, // y 102
        { { "a|b|c", 0, 0, 2, 0, ParamKind::Options }, QRect(0, 122, 205, 51) }, // y 127, 3 x 17
        { kPin, QRect(100, 183, 105, 15) }, // y 188 after 61
        { { "hidden", 0, 0, 1, 0, CMultiControl::kHiddenKind }, QRect() },
        { kTrigger, QRect(0, 208, 205, 20) }, // y 213
        { { "Edit", 0, 0, 1, 0, ParamKind::Button }, QRect(0, 234, 205, 20) }, // y 239
    };
    std::vector<CParamEntry> rows;
    for (const Case& c : cases)
        rows.push_back(c.entry);
    Rows(rows);
    // SCOPED_TRACE tags a failing check with the case index.
    for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_control->RowRect(i), cases[i].hit);
    }
    // The last row ends at 254, inside the 400 px height.
    EXPECT_FALSE(m_control->HasScrollBar());
}

TEST_F(MultiControlTest, CheckBoxClickedTwiceIsBackAndReportsEachRelease)
{
    // The check box starts checked, value 1.
    Rows({ { "Add Exit Item", 1, 0, 1, 0, ParamKind::CheckBox } });
    const QPoint point = m_control->RowRect(0).center();
    QTest::mousePress(m_control, Qt::LeftButton, Qt::NoModifier, point);
    // The value flips on the press itself; only the release reports it.
    EXPECT_EQ(m_control->RowValue(0), 0.0);
    EXPECT_TRUE(Taken().empty()) << "nothing is reported before the release";
    QTest::mouseRelease(m_control, Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_EQ(Taken(), (NoteList { { 8, 0 } }));
    Click(point);
    EXPECT_EQ(m_control->RowValue(0), 1.0);
    // A full click flips it back to 1 and reports the new value with code 8.
    EXPECT_EQ(Taken(), (NoteList { { 8, 1 } }));
}

// A click picks the choice by which third of the group's height it lands in; with a 51 px group,
// 0.5 lands at 25, in the middle third (17 to 33), and 0.9 at 45, in the last.
TEST_F(MultiControlTest, OptionsChooseByThirdOfTheGroup)
{
    Rows({ { "Only when needed|Periodically|Momentarily", 1, 0, 2, 0, ParamKind::Options } });
    const QRect group = m_control->RowRect(0);
    const struct {
        double share;
        int choice;
    } cases[] = { { 0.1, 0 }, { 0.5, 1 }, { 0.9, 2 }, { 0.0, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        Click(QPoint(30, group.top() + static_cast<int>(group.height() * c.share)));
        EXPECT_EQ(m_control->RowValue(0), c.choice);
        EXPECT_EQ(Taken(), (NoteList { { 8, c.choice } }));
    }
}

TEST_F(MultiControlTest, ButtonRowReportsWhichButtonAndNeverKeepsAValue)
{
    Rows({ { "Left|Right", 0, 0, 2, 0, ParamKind::Button } });
    const QRect row = m_control->RowRect(0);
    // Clicking 5 px inside the right edge hits the second of the two buttons, which reports 2.
    Click(QPoint(row.right() - 5, row.center().y()));
    EXPECT_EQ(m_control->CurrentRowKind(), ParamKind::Button);
    EXPECT_EQ(m_control->CurrentValue(), 2.0);
    EXPECT_EQ(Taken(), (NoteList { { 8, 2 } }));
    m_control->SetRowValue(0, 1);
    // A button row keeps no value: setting 1 still reads back 0.
    EXPECT_EQ(m_control->RowValue(0), 0.0);
}

TEST_F(MultiControlTest, NumberFieldKeepsAClampedIntegerWhileTyping)
{
    struct Case {
        const char* name;
        // Opening the editor selects its whole text, so the first key replaces "4".
        std::vector<Qt::Key> keys; // after the opened text was selected
        QString shown;
        double value;
        NoteList notes; // until the edit ends
    };
    // Text above the range stays shown while the value is clamped to 12; cases that leave no
    // number show "0", keep the minimum 4 and send no code 5.
    const std::vector<Case> cases = {
        { "in range", { Qt::Key_7 }, QStringLiteral("7"), 7, { { 5, 0 } } },
        { "above range", { Qt::Key_2, Qt::Key_0 }, QStringLiteral("20"), 12, { { 5, 0 } } },
        { "emptied", { Qt::Key_Backspace }, QStringLiteral("0"), 4, {} },
        { "letter", { Qt::Key_A }, QStringLiteral("0"), 4, {} },
        { "leading zero", { Qt::Key_0, Qt::Key_9 }, QStringLiteral("0"), 4, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is rebuilt each case, so every case opens on the value 4.
        Rows({ kPin });
        ClickRow(0);
        ASSERT_NE(Edit(), nullptr);
        EXPECT_EQ(Edit()->selectedText(), QStringLiteral("4"));
        for (Qt::Key key : c.keys)
            QTest::keyClick(Edit(), key);
        EXPECT_EQ(Edit()->text(), c.shown);
        EXPECT_EQ(m_control->RowValue(0), c.value);
        EXPECT_EQ(Taken(), c.notes);
        // Return closes the editor, keeps the value reached while typing and reports code 8 with
        // value 0 in every case.
        QTest::keyClick(Edit(), Qt::Key_Return);
        EXPECT_EQ(m_control->InplaceEditor(), nullptr);
        EXPECT_EQ(m_control->RowValue(0), c.value);
        EXPECT_EQ(Taken(), (NoteList { { 8, 0 } }));
    }
}

TEST_F(MultiControlTest, EmptiedNumberFieldShowsZeroSelected)
{
    Rows({ kPin });
    ClickRow(0);
    ASSERT_NE(Edit(), nullptr);
    QTest::keyClick(Edit(), Qt::Key_Delete);
    // After Delete the field shows "0" still selected, so the next digit replaces it.
    EXPECT_EQ(Edit()->selectedText(), QStringLiteral("0"));
}

TEST_F(MultiControlTest, EscapeKeepsTypedTextWithoutAnEndReport)
{
    Rows({ kIdentifier });
    ClickRow(0);
    ASSERT_NE(Edit(), nullptr);
    QTest::keyClicks(Edit(), QStringLiteral("Main"));
    EXPECT_EQ(m_control->RowText(0), "Main");
    // Each of the four typed characters sends one code 5 note.
    EXPECT_EQ(Taken(), (NoteList(4, { 5, 0 })));
    QTest::keyClick(Edit(), Qt::Key_Escape);
    // Lets the editor's close be processed before the checks below.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_control->InplaceEditor(), nullptr);
    EXPECT_EQ(m_control->RowText(0), "Main");
    // Escape keeps the typed text but, unlike Return, sends no code 8.
    EXPECT_TRUE(Taken().empty());
}

TEST_F(MultiControlTest, ClickingElsewhereEndsTheTextEdit)
{
    Rows({ { "Settings", 0, 0, 1, 0, ParamKind::Caption }, kIdentifier });
    ClickRow(1);
    ASSERT_NE(Edit(), nullptr);
    QTest::keyClicks(Edit(), QStringLiteral("X"));
    // Throws away the typing notes so only the click's notes are checked.
    Taken();
    // The click on the caption both closes the open editor and is handled as a press on the
    // caption.
    ClickRow(0);
    EXPECT_EQ(m_control->InplaceEditor(), nullptr);
    EXPECT_EQ(m_control->RowText(1), "X");
    // The edit's end, then the caption's own press.
    EXPECT_EQ(Taken(), (NoteList { { 8, 0 }, { 8, 0 } }));
}

TEST_F(MultiControlTest, DropDownListsItsEntriesAndCommitsTheChoiceAtOnce)
{
    Rows({ kTrigger });
    // The click opens the combo with its list already dropped.
    ClickRow(0);
    CInPlaceComboBox* combo = Combo();
    ASSERT_NE(combo, nullptr);
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    EXPECT_EQ(entries, QStringLiteral("None|User|SEL|NEXT|PREV|BACK").split(QLatin1Char('|')));
    EXPECT_EQ(combo->currentIndex(), 2);
    ASSERT_TRUE(combo->view()->isVisible());
    QAbstractItemView* list = combo->view();
    // Choosing the sixth entry and pressing Return commits value 5 at once, sends a single code 8
    // and closes the editor.
    list->setCurrentIndex(list->model()->index(5, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_control->RowValue(0), 5.0);
    EXPECT_EQ(Taken(), (NoteList { { 8, 0 } }));
    EXPECT_EQ(m_control->InplaceEditor(), nullptr);
}

TEST_F(MultiControlTest, EscapeInTheDroppedListKeepsTheRow)
{
    Rows({ kTrigger });
    ClickRow(0);
    ASSERT_NE(Combo(), nullptr);
    QAbstractItemView* list = Combo()->view();
    // Moving in the list then pressing Escape leaves the value 2 and sends nothing.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_control->RowValue(0), 2.0);
    EXPECT_TRUE(Taken().empty());
}

TEST_F(MultiControlTest, WheelScrollsThirtyPixelsAndStopsAtBothEnds)
{
    // Twenty 25 px rows make 500 px of content in a 200 px control, so the lowest offset is 200 -
    // 500 = -300.
    std::vector<CParamEntry> rows(20, CParamEntry { "Caption", 0, 0, 1, 0, ParamKind::Caption });
    Rows(rows);
    m_control->resize(220, 200);
    m_control->repaint();
    ASSERT_TRUE(m_control->HasScrollBar());
    EXPECT_EQ(m_control->MinScrollOffset(), 200 - 20 * 25);
    // Builds a vertical wheel event with the given angle delta and sends it straight to the
    // control.
    const auto turn = [this](int delta) {
        const QPoint at(50, 50);
        QWheelEvent wheel(at, m_control->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_control, &wheel);
    };
    // At the top a turn up (+120) is clamped at 0; one turn down moves 30 px and row 0 moves with
    // it.
    turn(120);
    EXPECT_EQ(m_control->ScrollOffset(), 0);
    turn(-120);
    EXPECT_EQ(m_control->ScrollOffset(), -30);
    EXPECT_EQ(m_control->RowRect(0).top(), 2 - 30);
    // Twenty more notches would reach -630 but stop at -300; one turn up then gives -270.
    for (int i = 0; i < 20; ++i)
        turn(-120);
    EXPECT_EQ(m_control->ScrollOffset(), m_control->MinScrollOffset());
    turn(120);
    EXPECT_EQ(m_control->ScrollOffset(), m_control->MinScrollOffset() + 30);
}

TEST_F(MultiControlTest, WheelDoesNothingWhenEverythingFits)
{
    Rows({ kPin });
    // With one short row there is nothing to scroll, so the offset stays 0.
    m_control->WheelTurn(false);
    EXPECT_EQ(m_control->ScrollOffset(), 0);
}

TEST_F(MultiControlTest, ScrollBarTrackClickCentresTheThumb)
{
    std::vector<CParamEntry> rows(20, CParamEntry { "Caption", 0, 0, 1, 0, ParamKind::Caption });
    Rows(rows);
    m_control->resize(220, 200);
    m_control->repaint();
    // A click in the scroll-bar strip at the last pixel row centres the thumb there, which clamps
    // to the lowest offset; it sends no notes.
    Click(QPoint(215, 199));
    EXPECT_EQ(m_control->ScrollOffset(), m_control->MinScrollOffset());
    EXPECT_TRUE(Taken().empty());
}

TEST(MultiControlRows, IndexesOutsideTheCapacityAreIgnored)
{
    CMultiControl control;
    // Indexes 30 and -1 are outside the rows a control can hold, so both AddRow calls are dropped
    // and reads of them give kind 0 and empty text.
    control.AddRow(30, "x", 1, 0, 1, ParamKind::CheckBox);
    control.AddRow(-1, "x", 1, 0, 1, ParamKind::CheckBox);
    EXPECT_EQ(control.RowKind(30), 0);
    EXPECT_EQ(control.RowText(-1), "");
    control.SetRowCount(3);
    // A count beyond what the control can hold is rejected and the count stays 3.
    control.SetRowCount(30);
    EXPECT_EQ(control.RowCount(), 3);
}

TEST(MultiControlRows, ValuesAreClampedToTheRowRange)
{
    CMultiControl control;
    // 20 is clamped to the top of 4 to 12, and a later 1 to the bottom.
    control.AddRow(0, "PIN", 20, 4, 12, ParamKind::Integer);
    EXPECT_EQ(control.RowValue(0), 12.0);
    control.SetRowValue(0, 1);
    EXPECT_EQ(control.RowValue(0), 4.0);
    // 600 characters are cut to 511.
    control.AddRow(1, std::string(600, 'a'), 0, 0, 1, ParamKind::Text);
    EXPECT_EQ(control.RowText(1).size(), 511u);
}

} // namespace
