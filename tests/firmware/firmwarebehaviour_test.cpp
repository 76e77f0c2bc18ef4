// Generated sketches run on a simulated Uno with a simulated I2C display,
// buttons and encoder: what the firmware shows and does for each input must
// be what the design and its previews promise.
#include "fixturefile.h"
#include "simulatedfirmwaretest.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// ---- Firmware ------------------------------------------------------------

/// The fixture's program for the Uno, built once.
const SketchBuild::Firmware& BuildFirmware(const std::string& fixture)
{
    const std::string base = QFileInfo(QString::fromStdString(fixture)).completeBaseName().toStdString();
    return SketchBuild::CachedFirmware(base, ReadFixture("firmware/" + fixture), SketchBuild::kUno);
}

// ---- The boards of the fixture designs -----------------------------------

/// A design's hardware as a test operates it.
struct Board {
    const char* fixture;
    uint8_t address;
    int columns;
    int rows;
    /// Push-button pins by trigger; -1 where the encoder turns instead.
    int pinSel;
    int pinNext;
    int pinPrev;
    int pinBack;
};

// Buttons on both ports of the Uno (5..7 on port D, 8 on port B).
const Board kButtonBoard { "sim_buttons.json", 0x27, 16, 2, 8, 5, 6, 7 };
// One click per pulse; the encoder's switch on pin 4 is SEL.
const Board kEncoderBoard { "sim_encoder20x4.json", 0x3F, 20, 4, 4, -1, -1, 9 };
// Two clicks per pulse; an encoder module with its own pull-up resistors.
const Board kHalfStepBoard { "sim_halfstep.json", 0x27, 16, 2, 4, -1, -1, -1 };

const int kEncoderA = 2;
const int kEncoderB = 3;

// GPIOR0..2, registers the Arduino core leaves alone: the code blocks of
// the fixtures log into them, one hex digit per block.
const uint16_t kCodeLog = 0x3E;
const uint16_t kStartUpLog = 0x4A;
const uint16_t kExpiryCount = 0x4B;
const int kLedPin = 13;

const double kBootMs = 300;
const double kClickHoldMs = 40;
const double kSettleMs = 60;
const double kEncoderStepMs = 2;

// ---- What the designer promises ------------------------------------------

/// A screen line as a display row shows it: cut or padded to the width, the
/// bytes as they are (the generator writes the display's own codes).
std::string Fit(const std::string& text, size_t width)
{
    std::string row = text.substr(0, width);
    row.resize(width, ' ');
    return row;
}

/// A menu text as a display row shows it: as Fit, with the characters the
/// designer's preview has no glyph for (outside 32..127) as spaces.
std::string FitMenu(const std::string& text, size_t width)
{
    std::string row = Fit(text, width);
    for (char& c : row) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code > 127)
            c = ' ';
    }
    return row;
}

Rows ScreenRows(const Rows& lines, size_t width)
{
    Rows rows;
    for (const std::string& line : lines)
        rows.push_back(Fit(line, width));
    return rows;
}

/// A menu as the designer lists it: the Exit entry last when the design adds it.
struct MenuLook {
    std::string title;
    std::vector<std::string> entries;
    int selectionType;
};

/// The page of a menu with the current entry, by the menu editor's preview
/// rules: the title cut short of the page text "p/P" at the right edge, one
/// row of entries per page on two lines and three on four, the current entry
/// between its selection markers and the others after one space.
Rows MenuRows(const MenuLook& menu, int current, int columns, int displayRows)
{
    const int perPage = displayRows == 4 ? 3 : 1;
    const int count = int(menu.entries.size());
    const int pages = std::max(1, (count + perPage - 1) / perPage);
    const int page = current / perPage;
    const std::string pageText = std::to_string(page + 1) + "/" + std::to_string(pages);
    Rows rows { FitMenu(FitMenu(menu.title, columns - pageText.size()) + pageText, columns) };
    const char* open = menu.selectionType == 0 ? "[" : menu.selectionType == 1 ? "<" : ">";
    const char* close = menu.selectionType == 0 ? "]" : menu.selectionType == 1 ? ">" : "";
    for (int row = 0; row < perPage; ++row) {
        const int entry = page * perPage + row;
        std::string text;
        if (entry < count)
            text = entry == current ? open + menu.entries[size_t(entry)] + close : " " + menu.entries[size_t(entry)];
        rows.push_back(FitMenu(text, columns));
    }
    return rows;
}

const MenuLook kMain { "Main",
    { "Triggers", "Once", "Every second", "For a moment", "Linger", "Square", "Arrow", "Not linked", "Exit" }, 1 };
const MenuLook kSquare { "Square brackets menu", { "One", "Two", "Three" }, 0 };
const MenuLook kArrow { "Arrow", { "Alpha", "B\xE9ta", "Exit" }, 2 };
const MenuLook kRainbow { "Seven colours", { "Red", "Orange", "Yellow", "Green", "Blue", "Indigo", "Violet" }, 1 };
const MenuLook kSteps { "Steps", { "a", "b", "c", "d", "e", "f" }, 0 };

Rows Main(int current)
{
    return MenuRows(kMain, current, 16, 2);
}

Rows Rainbow(int current)
{
    return MenuRows(kRainbow, current, 20, 4);
}

const Rows kFirst = ScreenRows({ "First screen", "not the start" }, 16);
const Rows kHome = ScreenRows({ "Home", "Buttons lead on and on" }, 16);
// "A\tB°C\177~é" as the display shows it: ° as its code 0xDF, the tab,
// DEL, ~ and é, which it lacks, as blanks.
const Rows kAfter = ScreenRows({ "After", "A B\337C   " }, 16);
const Rows kOnce = ScreenRows({ "Once", "drawn once" }, 16);
const Rows kPeriodic = ScreenRows({ "Periodic", "every second" }, 16);
const Rows kMoment = ScreenRows({ "Moment", "three seconds" }, 16);
const Rows kLinger = ScreenRows({ "Linger", "SEL stays here" }, 16);
const Rows kWide = ScreenRows({ "Blue is longer than twenty", "line one", "line two", "line three" }, 20);
const Rows kTurnedOn = ScreenRows({ "Turned clockwise", "", "", "NEXT" }, 20);
const Rows kTurnedBack = ScreenRows({ "Turned back", "", "", "PREV" }, 20);

// Paths from the start of the button board's Main menu to its objects.
const char* const kToHome = "S";
const char* const kToOnce = "NS";
const char* const kToPeriodic = "NNS";
const char* const kToMoment = "NNNS";
const char* const kToLinger = "NNNNS";
const char* const kToSquare = "NNNNNS";
const char* const kToArrow = "NNNNNNS";
// And from the encoder board's first menu to its four-line screen.
const char* const kToWide = "NNNNS";

// ---- The simulated board -------------------------------------------------

/// A board powered up with a fixture's firmware, operated through the
/// triggers N, P, S and B as its buttons or encoder give them.
class SimulatedBoard : public SimulatedFirmwareTest {
protected:
    /// Builds the firmware if needed and powers the board up until its first
    /// object is drawn; a second backpack may listen at another address.
    bool Boot(const Board& board, int otherAddress = -1)
    {
        if (!LoadFirmware(BuildFirmware(board.fixture)))
            return false;
        m_board = &board;
        // Buttons and encoder contacts rest high.
        for (int pin = 2; pin <= 12; ++pin)
            m_sim->Release(pin);
        m_lcd = &m_sim->AttachLcd(board.address, board.columns, board.rows);
        if (otherAddress >= 0)
            m_otherLcd = &m_sim->AttachLcd(uint8_t(otherAddress), board.columns, board.rows);
        return m_sim->RunFor(kBootMs);
    }

    Rows Shown() const { return m_lcd->Rows(); }

    /// Runs on until the display has been quiet for a while, so that a
    /// redraw a trigger started is complete.
    void Settle()
    {
        m_sim->RunFor(kSettleMs);
        int writes = m_lcd->DataWrites();
        for (int quiet = 0, tries = 0; quiet < 4 && tries < 300; ++tries) {
            m_sim->RunFor(10);
            quiet = m_lcd->DataWrites() == writes ? quiet + 1 : 0;
            writes = m_lcd->DataWrites();
        }
    }

    void Click(int pin)
    {
        m_sim->Press(pin);
        m_sim->RunFor(kClickHoldMs);
        m_sim->Release(pin);
        Settle();
    }

    /// Drives the encoder through states written as "AB AB ...", the first
    /// being where it rests now.
    void Turn(const std::string& states)
    {
        std::istringstream in(states);
        std::string state;
        in >> state;
        while (in >> state) {
            m_sim->SetPin(kEncoderA, state[0] == '1');
            m_sim->SetPin(kEncoderB, state[1] == '1');
            m_sim->RunFor(kEncoderStepMs);
        }
        Settle();
    }

    void Trigger(char trigger)
    {
        switch (trigger) {
        case 'N':
            if (m_board->pinNext >= 0)
                Click(m_board->pinNext);
            else
                Turn("11 01 00 10 11");
            break;
        case 'P':
            if (m_board->pinPrev >= 0)
                Click(m_board->pinPrev);
            else
                Turn("11 10 00 01 11");
            break;
        case 'S': Click(m_board->pinSel); break;
        case 'B': Click(m_board->pinBack); break;
        default: ADD_FAILURE() << "no trigger " << trigger;
        }
    }

    void Follow(const std::string& triggers)
    {
        for (char trigger : triggers)
            Trigger(trigger);
    }

    /// Fires a trigger and returns the simulated time at which the display
    /// shows the expected rows completely, or -1 if it never does.
    double TriggerAndTime(char trigger, const Rows& expected)
    {
        const int pin = trigger == 'S' ? m_board->pinSel : trigger == 'N' ? m_board->pinNext : m_board->pinBack;
        m_sim->Press(pin);
        double shownAt = -1;
        for (double waited = 0; waited < 500 && shownAt < 0; waited += 1) {
            m_sim->RunFor(1);
            if (Shown() == expected)
                shownAt = m_sim->NowMs();
        }
        m_sim->RunFor(std::max(0.0, kClickHoldMs - 10));
        m_sim->Release(pin);
        return shownAt;
    }

    const Board* m_board = nullptr;
    CHd44780* m_otherLcd = nullptr;
};

// ---- After setup ---------------------------------------------------------

struct StartCase {
    const char* name;
    const Board* board;
    Rows expected;
    /// The code blocks the start-up block led through, in order.
    uint8_t startUpLog;
    uint8_t otherAddress;

    friend void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }
};

class FirmwareStart : public SimulatedBoard, public testing::WithParamInterface<StartCase> { };

TEST_P(FirmwareStart, ShowsTheInitialObjectOnTheDesignsDisplayOnly)
{
    const StartCase& c = GetParam();
    ASSERT_TRUE(Boot(*c.board, c.otherAddress));
    EXPECT_TRUE(m_lcd->ResetSequenceSeen());
    EXPECT_TRUE(m_lcd->FourBitMode());
    EXPECT_TRUE(m_lcd->TwoLineMode());
    EXPECT_TRUE(m_lcd->DisplayOn());
    EXPECT_TRUE(m_lcd->Backlight());
    EXPECT_EQ(Shown(), c.expected);
    EXPECT_EQ(m_sim->DataByte(kStartUpLog), c.startUpLog);
    // A backpack at the address the design did not choose is never written.
    EXPECT_EQ(m_otherLcd->DataWrites(), 0);
    EXPECT_FALSE(m_otherLcd->DisplayOn());
}

INSTANTIATE_TEST_SUITE_P(Designs, FirmwareStart,
    testing::Values(
        // The start-up block leads through bootFirst and bootSecond to the
        // menu, although a screen comes first in block order.
        StartCase { "StartUpTargetAt0x27", &kButtonBoard, Main(0), 0x56, 0x3F },
        StartCase { "FirstMenuWithoutStartUpAt0x3F", &kEncoderBoard, Rainbow(0), 0, 0x27 },
        // The menu precedes the screen in block order.
        StartCase { "FirstObjectWhenStartUpIsUnlinked", &kHalfStepBoard, MenuRows(kSteps, 0, 16, 2), 0, 0x3F }),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Screens -------------------------------------------------------------

struct LinesCase {
    const char* name;
    const Board* board;
    const char* path;
    Rows expected;

    friend void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }
};

class FirmwareScreenLines : public SimulatedBoard, public testing::WithParamInterface<LinesCase> { };

TEST_P(FirmwareScreenLines, ShowsEachLineFittedToTheWidth)
{
    const LinesCase& c = GetParam();
    ASSERT_TRUE(Boot(*c.board));
    Follow(c.path);
    EXPECT_EQ(Shown(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, FirmwareScreenLines,
    testing::Values(
        // Its third and fourth lines have text, which a 16x2 display leaves out.
        LinesCase { "CutAndPaddedOn16x2", &kButtonBoard, kToHome, { "Home            ", "Buttons lead on " } },
        // Text as the display's own codes, and blanks for what it lacks.
        LinesCase { "TextReachesTheDisplayAsItsCodes", &kButtonBoard, "SN",
            { "After           ", std::string("A B\337C   ") + "        " } },
        LinesCase { "FourLinesOn20x4", &kEncoderBoard, kToWide,
            { "Blue is longer than ", "line one            ", "line two            ", "line three          " } }),
    [](const auto& info) { return std::string(info.param.name); });

struct TriggerCase {
    const char* name;
    const Board* board;
    const char* path;
    /// Fired on the screen the path leads to.
    const char* triggers;
    Rows expected;
    /// The code blocks that ran, in order, one hex digit each.
    uint8_t codeLog;
    bool ledOn;
    bool redrawn;

    friend void PrintTo(const TriggerCase& c, std::ostream* out) { *out << c.name; }
};

class FirmwareScreenTriggers : public SimulatedBoard, public testing::WithParamInterface<TriggerCase> { };

TEST_P(FirmwareScreenTriggers, RunCodeThenShowTheTarget)
{
    const TriggerCase& c = GetParam();
    ASSERT_TRUE(Boot(*c.board));
    Follow(c.path);
    const int writes = m_lcd->DataWrites();
    Follow(c.triggers);
    EXPECT_EQ(Shown(), c.expected);
    EXPECT_EQ(m_sim->DataByte(kCodeLog), c.codeLog);
    EXPECT_EQ(m_sim->OutputHigh(kLedPin), c.ledOn);
    EXPECT_EQ(m_lcd->DataWrites() != writes, c.redrawn);
}

INSTANTIATE_TEST_SUITE_P(Triggers, FirmwareScreenTriggers,
    testing::Values(
        // NEXT -> stepA -> stepB -> After.
        TriggerCase { "NextRunsTheCodeChainInOrder", &kButtonBoard, kToHome, "N", kAfter, 0xAB, false, true },
        TriggerCase { "PrevShowsItsMenuDirectly", &kButtonBoard, kToHome, "P", Main(0), 0, false, true },
        // SEL -> toggleLed, whose Flow is not linked: the screen stays.
        TriggerCase { "SelRunsCodeAndStays", &kButtonBoard, kToHome, "S", kHome, 0, true, false },
        TriggerCase { "SelRunsTheCodeEachTime", &kButtonBoard, kToHome, "SS", kHome, 0, false, false },
        TriggerCase { "UnlinkedBackChangesNothing", &kButtonBoard, kToHome, "B", kHome, 0, false, false },
        TriggerCase { "ClockwiseIsNext", &kEncoderBoard, kToWide, "N", kTurnedOn, 0, false, true },
        TriggerCase { "CounterClockwiseIsPrev", &kEncoderBoard, kToWide, "P", kTurnedBack, 0, false, true },
        TriggerCase { "BackButtonBesideTheEncoder", &kEncoderBoard, kToWide, "B", Rainbow(0), 0, false, true },
        TriggerCase { "UnlinkedSelFromTheEncoderSwitch", &kEncoderBoard, kToWide, "S", kWide, 0, false, false }),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Refresh modes -------------------------------------------------------

/// At a time after the screen appeared, a trigger (or none), then what the
/// display shows.
struct Moment {
    double atMs;
    char trigger;
    Rows expected;
};

struct RefreshCase {
    const char* name;
    /// To the screen; the time counts from its last trigger.
    const char* path;
    Rows shown;
    std::vector<Moment> timeline;
    uint8_t codeLog;
    uint8_t expiries;

    friend void PrintTo(const RefreshCase& c, std::ostream* out) { *out << c.name; }
};

class FirmwareRefresh : public SimulatedBoard, public testing::WithParamInterface<RefreshCase> { };

TEST_P(FirmwareRefresh, KeepsTheScreenAsItsModeSays)
{
    const RefreshCase& c = GetParam();
    ASSERT_TRUE(Boot(kButtonBoard));
    const std::string path = c.path;
    Follow(path.substr(0, path.size() - 1));
    const double shownAt = TriggerAndTime(path.back(), c.shown);
    ASSERT_GE(shownAt, 0) << "the screen never appeared";
    for (const Moment& moment : c.timeline) {
        m_sim->RunFor(std::max(0.0, shownAt + moment.atMs - m_sim->NowMs()));
        if (moment.trigger)
            Trigger(moment.trigger);
        EXPECT_EQ(Shown(), moment.expected) << moment.atMs << " ms after the screen appeared";
    }
    EXPECT_EQ(m_sim->DataByte(kCodeLog), c.codeLog);
    EXPECT_EQ(m_sim->DataByte(kExpiryCount), c.expiries);
}

// NEXT on the Once and Periodic screens runs scribble, which overwrites the
// first row behind the screen's back.
const Rows kOnceScribbled = ScreenRows({ "scribbled", "drawn once" }, 16);
const Rows kPeriodicScribbled = ScreenRows({ "scribbled", "every second" }, 16);

INSTANTIATE_TEST_SUITE_P(Modes, FirmwareRefresh,
    testing::Values(RefreshCase { "OnlyWhenNeededNeverRedraws", kToOnce, kOnce,
                        { { 500, 'N', kOnceScribbled }, { 3900, 0, kOnceScribbled } }, 0, 0 },
        RefreshCase { "PeriodicallyRedrawsEverySecond", kToPeriodic, kPeriodic,
            { { 300, 'N', kPeriodicScribbled }, { 900, 0, kPeriodicScribbled }, { 1100, 0, kPeriodic },
                { 1300, 'N', kPeriodicScribbled }, { 1900, 0, kPeriodicScribbled }, { 2100, 0, kPeriodic } },
            0, 0 },
        // SEL -> momentOver -> After.
        RefreshCase { "MomentarilyThenSel", kToMoment, kMoment, { { 2900, 0, kMoment }, { 3150, 0, kAfter } }, 0xD, 0 },
        // SEL -> countExpiry, whose Flow is not linked: the screen stays.
        RefreshCase { "MomentarilyFiresSelOnce", kToLinger, kLinger,
            { { 2900, 0, kLinger }, { 3150, 0, kLinger }, { 7000, 0, kLinger } }, 0, 1 },
        // A periodic redraw of the menu would start it at its first item again.
        RefreshCase { "LeavingAPeriodicScreenEndsItsRedraws", kToPeriodic, kPeriodic,
            { { 300, 'B', Main(0) }, { 400, 'N', Main(1) }, { 2800, 0, Main(1) } }, 0, 0 },
        // A late SEL on the menu would show Home.
        RefreshCase { "LeavingAMomentaryScreenCancelsItsSel", kToMoment, kMoment,
            { { 1000, 'B', Main(0) }, { 4500, 0, Main(0) } }, 0, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

// Cells that did not change cost no traffic, so a redraw shows where it
// restores the row that NEXT's code scribbled over since the last one.
TEST_F(SimulatedBoard, PeriodicScreenRedrawsAtItsInterval)
{
    ASSERT_TRUE(Boot(kButtonBoard));
    Follow(kToPeriodic);
    std::vector<double> redraws;
    while (redraws.size() < 4 && m_sim->NowMs() < 10000) {
        Trigger('N');
        ASSERT_EQ(Shown(), kPeriodicScribbled);
        while (Shown() != kPeriodic && m_sim->NowMs() < 10000)
            m_sim->RunFor(1);
        redraws.push_back(m_sim->NowMs());
    }
    ASSERT_EQ(redraws.size(), 4u);
    for (size_t i = 1; i < redraws.size(); ++i)
        EXPECT_NEAR(redraws[i] - redraws[i - 1], 1000, 10) << "between redraws " << i - 1 << " and " << i;
}

// ---- Menus ---------------------------------------------------------------

struct PagingCase {
    const char* name;
    const Board* board;
    const char* path;
    MenuLook look;

    friend void PrintTo(const PagingCase& c, std::ostream* out) { *out << c.name; }
};

class FirmwareMenuPaging : public SimulatedBoard, public testing::WithParamInterface<PagingCase> { };

TEST_P(FirmwareMenuPaging, PagesAsThePreviewShowsWithoutWrapping)
{
    const PagingCase& c = GetParam();
    ASSERT_TRUE(Boot(*c.board));
    Follow(c.path);
    const auto expected = [&](int current) { return MenuRows(c.look, current, c.board->columns, c.board->rows); };
    const int last = int(c.look.entries.size()) - 1;
    ASSERT_EQ(Shown(), expected(0)) << "a menu starts at its first item";
    for (int current = 1; current <= last; ++current) {
        Trigger('N');
        ASSERT_EQ(Shown(), expected(current)) << "NEXT to entry " << current;
    }
    Trigger('N');
    EXPECT_EQ(Shown(), expected(last)) << "NEXT on the last entry";
    for (int current = last - 1; current >= 0; --current) {
        Trigger('P');
        ASSERT_EQ(Shown(), expected(current)) << "PREV to entry " << current;
    }
    Trigger('P');
    EXPECT_EQ(Shown(), expected(0)) << "PREV on the first entry";
}

INSTANTIATE_TEST_SUITE_P(SelectionTypes, FirmwareMenuPaging,
    testing::Values(PagingCase { "AnglesWithExit", &kButtonBoard, "", kMain },
        // Its title is cut short of the page text.
        PagingCase { "SquareBracketsWithoutExit", &kButtonBoard, kToSquare, kSquare },
        // Its second label has a character without a glyph.
        PagingCase { "ArrowWithExit", &kButtonBoard, kToArrow, kArrow },
        // Three entries a page; the last page has two blank rows.
        PagingCase { "ThreeEntriesAPageOn20x4", &kEncoderBoard, "", kRainbow }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedBoard, TwentyByFourMenuShowsTheSecondOfThreePagesForItsFifthItem)
{
    ASSERT_TRUE(Boot(kEncoderBoard));
    Follow("NNNN");
    EXPECT_EQ(Shown(),
        Rows({ "Seven colours    2/3", " Green              ", "<Blue>              ", " Indigo             " }));
}

struct SelectCase {
    const char* name;
    const Board* board;
    /// The last trigger is the one under test.
    const char* path;
    Rows expected;
    uint8_t codeLog;
    bool redrawn;

    friend void PrintTo(const SelectCase& c, std::ostream* out) { *out << c.name; }
};

class FirmwareMenuSelect : public SimulatedBoard, public testing::WithParamInterface<SelectCase> { };

TEST_P(FirmwareMenuSelect, RunsTheLinkOfTheCurrentEntry)
{
    const SelectCase& c = GetParam();
    ASSERT_TRUE(Boot(*c.board));
    const std::string path = c.path;
    Follow(path.substr(0, path.size() - 1));
    const int writes = m_lcd->DataWrites();
    Trigger(path.back());
    EXPECT_EQ(Shown(), c.expected);
    EXPECT_EQ(m_sim->DataByte(kCodeLog), c.codeLog);
    EXPECT_EQ(m_lcd->DataWrites() != writes, c.redrawn);
}

INSTANTIATE_TEST_SUITE_P(Links, FirmwareMenuSelect,
    testing::Values(SelectCase { "ItemShowsItsScreen", &kButtonBoard, kToHome, kHome, 0, true },
        SelectCase { "ItemOfAMenuWithoutExit", &kButtonBoard, "NNNNNSNNS", kAfter, 0, true },
        // Alpha -> pickAlpha -> Main, which had been left at its seventh item.
        SelectCase { "ItemRunsCodeThenShowsAMenuFromTheTop", &kButtonBoard, "NNNNNNSS", Main(0), 0x1, true },
        SelectCase { "ReturningToAMenuStartsAtItsFirstItem", &kButtonBoard, "NSB", Main(0), 0, true },
        // Exit -> leaveMain -> First.
        SelectCase { "ExitRunsTheMenusSel", &kButtonBoard, "NNNNNNNNS", kFirst, 0xE, true },
        SelectCase { "BackRunsTheMenusBack", &kButtonBoard, "NNB", kHome, 0, true },
        SelectCase { "UnlinkedItemChangesNothing", &kButtonBoard, "NNNNNNNS", Main(7), 0, false },
        SelectCase { "UnlinkedExitChangesNothing", &kButtonBoard, "NNNNNNSNNS", MenuRows(kArrow, 2, 16, 2), 0, false },
        SelectCase { "EncoderSwitchSelects", &kEncoderBoard, kToWide, kWide, 0, true },
        SelectCase { "UnlinkedBackChangesNothing", &kEncoderBoard, "NB", Rainbow(1), 0, false }),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Inputs --------------------------------------------------------------

struct BounceCase {
    const char* name;
    /// The NEXT button's contact: (pressed, for how long) in turn.
    std::vector<std::pair<bool, double>> contact;
    int steps;

    friend void PrintTo(const BounceCase& c, std::ostream* out) { *out << c.name; }
};

class FirmwareDebounce : public SimulatedBoard, public testing::WithParamInterface<BounceCase> { };

TEST_P(FirmwareDebounce, CountsAPressOnceTheContactIsStill)
{
    const BounceCase& c = GetParam();
    ASSERT_TRUE(Boot(kButtonBoard));
    for (const auto& [pressed, ms] : c.contact) {
        m_sim->SetPin(kButtonBoard.pinNext, !pressed);
        m_sim->RunFor(ms);
    }
    m_sim->Release(kButtonBoard.pinNext);
    Settle();
    EXPECT_EQ(Shown(), Main(c.steps));
}

INSTANTIATE_TEST_SUITE_P(Contacts, FirmwareDebounce,
    testing::Values(BounceCase { "GlitchIsIgnored", { { true, 5 } }, 0 },
        BounceCase { "PressShorterThanTheDebounceTime", { { true, 20 } }, 0 },
        BounceCase { "CleanPress", { { true, 40 } }, 1 },
        BounceCase { "BouncingContactCountsOnce",
            { { true, 2 }, { false, 1 }, { true, 3 }, { false, 2 }, { true, 60 }, { false, 2 }, { true, 1 },
                { false, 2 }, { true, 1 } },
            1 },
        BounceCase { "HeldButtonDoesNotRepeat", { { true, 2000 } }, 1 },
        BounceCase { "TwoPresses", { { true, 40 }, { false, 40 }, { true, 40 } }, 2 }),
    [](const auto& info) { return std::string(info.param.name); });

struct PinCase {
    const char* name;
    const Board* board;
    std::vector<int> pulledUp;
    std::vector<int> notPulledUp;

    friend void PrintTo(const PinCase& c, std::ostream* out) { *out << c.name; }
};

class FirmwareInputPins : public SimulatedBoard, public testing::WithParamInterface<PinCase> { };

TEST_P(FirmwareInputPins, PullUpWhereNothingElseHoldsTheLine)
{
    const PinCase& c = GetParam();
    ASSERT_TRUE(Boot(*c.board));
    for (int pin : c.pulledUp)
        EXPECT_TRUE(m_sim->PullUpOn(pin)) << "pin " << pin;
    for (int pin : c.notPulledUp)
        EXPECT_FALSE(m_sim->PullUpOn(pin)) << "pin " << pin;
}

INSTANTIATE_TEST_SUITE_P(Boards, FirmwareInputPins,
    testing::Values(PinCase { "PushButtons", &kButtonBoard, { 5, 6, 7, 8 }, { 2, 3, 4 } },
        PinCase { "EncoderWithoutResistors", &kEncoderBoard, { 2, 3, 4, 9 }, {} },
        PinCase { "EncoderModuleWithResistors", &kHalfStepBoard, { 4 }, { 2, 3 } }),
    [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    const Board* board;
    MenuLook look;
    /// Encoder states as (A << 1 | B), starting from the rest state.
    const char* states;
    /// The menu entry current afterwards; each case starts at entry 2.
    int current;

    friend void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }
};

class FirmwareEncoder : public SimulatedBoard, public testing::WithParamInterface<TurnCase> { };

TEST_P(FirmwareEncoder, StepsAtTheDetents)
{
    const TurnCase& c = GetParam();
    ASSERT_TRUE(Boot(*c.board));
    if (c.board == &kHalfStepBoard)
        Turn("11 01 00 10 11");
    else
        Turn("11 01 00 10 11 01 00 10 11");
    const auto expected = [&](int current) { return MenuRows(c.look, current, c.board->columns, c.board->rows); };
    ASSERT_EQ(Shown(), expected(2));
    Turn(c.states);
    EXPECT_EQ(Shown(), expected(c.current));
}

INSTANTIATE_TEST_SUITE_P(Quadrature, FirmwareEncoder,
    testing::Values(TurnCase { "OneClickCycleClockwiseIsNext", &kEncoderBoard, kRainbow, "11 01 00 10 11", 3 },
        TurnCase { "OneClickCycleCounterClockwiseIsPrev", &kEncoderBoard, kRainbow, "11 10 00 01 11", 1 },
        TurnCase { "OneClickHalfwayAndBackIsNothing", &kEncoderBoard, kRainbow, "11 01 00 01 11", 2 },
        TurnCase { "OneClickContactBounceIsNothing", &kEncoderBoard, kRainbow, "11 01 11 01 11", 2 },
        TurnCase { "OneClickBounceWithinACycle", &kEncoderBoard, kRainbow, "11 01 11 01 00 10 00 10 11", 3 },
        TurnCase { "OneClickTwoCycles", &kEncoderBoard, kRainbow, "11 01 00 10 11 01 00 10 11", 4 },
        TurnCase { "TwoClicksHalfCycleIsNext", &kHalfStepBoard, kSteps, "11 01 00", 3 },
        TurnCase { "TwoClicksFullCycleIsTwoSteps", &kHalfStepBoard, kSteps, "11 01 00 10 11", 4 },
        TurnCase { "TwoClicksHalfCycleBackIsPrev", &kHalfStepBoard, kSteps, "11 10 00", 1 },
        TurnCase { "TwoClicksBounceAtTheLowDetentIsNothing", &kHalfStepBoard, kSteps, "11 01 00 01 00", 3 },
        TurnCase { "TwoClicksContactBounceIsNothing", &kHalfStepBoard, kSteps, "11 01 11", 2 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
