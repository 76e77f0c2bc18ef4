// The runtime's fields on a simulated Uno with a 20 x 4 display: every
// value type in its own cells, and when a changed value reaches the
// display. The sketch is tests/fixtures/firmware/fields, written by hand in
// the generated shape; its screen lines put a '|' beside each field, so a
// field that writes past its cells shows.
#include "simulatedfirmwaretest.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

const int kPinSel = 4;
const int kPinNext = 5;
const int kPinBack = 7;

class FieldsSketch : public SimulatedFirmwareTest {
protected:
    /// Powers the board up until the Pages menu is drawn.
    bool Boot()
    {
        if (!LoadFirmware(SketchBuild::CachedSketchFolder(
                "fields", QStringLiteral(MENULOOM_FIXTURES "/firmware/fields"), SketchBuild::kUno)))
            return false;
        for (const int pin : { kPinSel, kPinNext, kPinBack })
            m_sim->Release(pin);
        m_lcd = &m_sim->AttachLcd(0x27, 20, 4);
        return m_sim->RunFor(300);
    }

    /// Presses the buttons for S(EL), N(EXT) and B(ACK) in turn.
    void Follow(const std::string& triggers)
    {
        for (const char trigger : triggers)
            m_sim->Click(trigger == 'S' ? kPinSel : trigger == 'N' ? kPinNext : kPinBack, 40, 160);
    }

    Rows Shown() const { return m_lcd->Rows(); }
};

// ---- Every type ------------------------------------------------------------

struct PageCase {
    const char* name;
    /// From the Pages menu to the page.
    const char* path;
    Rows expected;

    friend void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }
};

class FieldPage : public FieldsSketch, public testing::WithParamInterface<PageCase> { };

TEST_P(FieldPage, ShowsEachValueInItsOwnCells)
{
    const PageCase& c = GetParam();
    ASSERT_TRUE(Boot());
    Follow(c.path);
    EXPECT_EQ(Shown(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Types, FieldPage,
    testing::Values(
        // signed char, unsigned char, short at their limits; unsigned short,
        // int, unsigned; long at its limit and an int whose decimals are
        // ignored; unsigned long, uint8_t, and 100 in two cells.
        PageCase { "IntegersRightAlignedAndTooWideAsHashes", "S",
            { "|-128|255|-32768|   ", "|65535|  -1|40000|  ", "|-2147483648|  7|   ", "|4294967295| 7|##|  " } },
        // long long and unsigned long long at their limits over a whole row.
        PageCase { "SixtyFourBitIntegers", "NS",
            { "-9223372036854775808", "18446744073709551615", "| 12345678901|#####|", "|  0|  -5|          " } },
        // 21.25 and -21.25 to one decimal, 2.5 to none; pi without decimals
        // given (two), 0.125 as a double, -0.04 to one decimal; nan and the
        // infinities, one too wide; 1234.50 in six cells, 0.5 and -0.5.
        PageCase { "FloatsRoundedHalfAwayFromZero", "NNS",
            { "| 21.3| -21.3|  3|  ", "|  3.14| 0.13|  0.0|", "| nan| inf|-inf|###|", "|######| 1|-1|      " } },
        // char, a string literal, a char buffer; String and F(); each too
        // long; the display's own ° and ä, a string and a char.
        PageCase { "TextLeftAlignedAndPadded", "NNNS",
            { "|x  |abc  |de  |    ", "|Str   |flash  |    ", "|####|#####|###|    ",
                "|\xDF"
                "C |\xE1  |           " } },
        // The largest floats that fit an unsigned long once scaled, and the
        // next ones, which do not; digits that scaling in float arithmetic
        // would make up (1234567.04, 1.01, 2.68): the float holds 1.005 as
        // 1.00499999 and 2.675 as 2.67499995.
        PageCase { "FloatsShowTheDigitsTheyHoldUpToTheirLimits", "NNNNNNNS",
            { "|42949672.00|#####| ", "|1234567.00|  1.00| ", "|4294967040|#####|  ", "|0.100000001| 2.67| " } },
        // A field ending at the last column; fields running past it, cut to
        // the cells the display has; one starting beyond it, not drawn.
        PageCase { "FieldsCutAtTheRightEdge", "NNNNS",
            { "Edge            1234", "Cut             | 42", "Cut #            |##", "Text          |edge " } }),
    [](const auto& info) { return std::string(info.param.name); });

// ---- When values are drawn ---------------------------------------------------

// The sketch's objectDefs.h sets a field interval of a minute: a value
// changed without ML_Refresh stays unseen, one with it shows at once.
TEST_F(FieldsSketch, RefreshShowsAChangedValueAtOnce)
{
    ASSERT_TRUE(Boot());
    Follow("NNNNNS");
    ASSERT_EQ(Shown()[0], "Presses            0");
    Follow("N");
    m_sim->RunFor(1000);
    EXPECT_EQ(Shown()[0], "Presses            0");
    m_sim->Press(kPinSel);
    const double pressedAt = m_sim->NowMs();
    while (Shown()[0] != "Presses            2" && m_sim->NowMs() < pressedAt + 200)
        m_sim->RunFor(1);
    m_sim->Release(kPinSel);
    // The sketch's debounce time is 20 ms.
    EXPECT_LT(m_sim->NowMs() - pressedAt, 30) << "shown " << Shown()[0];
}

TEST_F(FieldsSketch, RefreshOfAMenuKeepsItsCurrentItem)
{
    ASSERT_TRUE(Boot());
    // Scribble writes over the menu's second row, then refreshes it.
    Follow("NNNNNNS");
    EXPECT_EQ(Shown(),
        Rows({ "Pages            3/3", "<Scribble>          ", " Float limits       ", "                    " }));
}

TEST_F(FieldsSketch, PeriodicRedrawsOfUnchangedFieldsSendNothing)
{
    ASSERT_TRUE(Boot());
    Follow("NNNNS");
    const int characters = m_lcd->DataWrites();
    const int moves = m_lcd->CursorMoves();
    // Two redraws of the periodic screen, lines and fields.
    m_sim->RunFor(2500);
    EXPECT_EQ(m_lcd->DataWrites(), characters);
    EXPECT_EQ(m_lcd->CursorMoves(), moves);
    EXPECT_EQ(Shown()[0], "Edge            1234");
}

} // namespace
