// The runtime's value items and saved settings on a simulated board with a
// 16 x 2 display, an encoder and four buttons. The sketch is
// tests/fixtures/firmware/values, written by hand in the generated shape:
// Home shows Level and how often the changed functions of Level and Light
// ran; Settings holds Level (int, -20..100 %, saved), Count (long,
// 0..200000 in steps of 1000), Light (toggle, saved), Mode (choice Auto,
// Heat, Cool, saved), More (a submenu) and, in the float build, Temp (one
// decimal, saved). Idle return after 10 s.
#include "simulatedfirmwaretest.h"

#include "boardwiring.h"
#include "quadrature.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

const int kPinSel = 4;
const int kPinNext = 5;
const int kPinPrev = 6;
const int kPinBack = 7;

const QString kFolder = QStringLiteral(MENULOOM_FIXTURES "/firmware/values");

/// The sketch, whole numbers only or with the float Temp item too.
const SketchBuild::Firmware& ValuesFirmware(bool floats, const char* fqbn = SketchBuild::kUno)
{
    // A name of its own for each, as the cache keeps one build a name.
    const std::string name = std::string(floats ? "values_float" : "values")
        + (fqbn == SketchBuild::kMega ? "_mega" : "");
    if (!floats)
        return SketchBuild::CachedSketchFolder(name, kFolder, fqbn);
    // The same files with ML_VALUE_FLOATS, as the generator writes it when
    // a value has decimals.
    QTemporaryDir copy;
    for (const QString& name : QDir(kFolder).entryList(QDir::Files)) {
        QFile source(QDir(kFolder).filePath(name));
        source.open(QIODevice::ReadOnly);
        QByteArray bytes = source.readAll();
        if (name == QLatin1String("objectDefs.h"))
            bytes.prepend("#define ML_VALUE_FLOATS 1\n");
        QFile target(copy.filePath(name));
        target.open(QIODevice::WriteOnly);
        target.write(bytes);
    }
    return SketchBuild::CachedSketchFolder(name, copy.path(), fqbn);
}

// The EEPROM as the runtime lays it out: a 4-byte header, then 8 bytes a
// slot: the key, the variable's bytes (4, unused ones 0) and a CRC-16 (the
// polynomial of avr-libc's _crc16_update) of the slot and those 6 bytes.
uint16_t Crc16(uint16_t crc, uint8_t byte)
{
    crc ^= byte;
    for (int i = 0; i < 8; ++i)
        crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    return crc;
}

void PutRecord(Bytes& eeprom, int slot, uint16_t key, long value)
{
    uint8_t record[8] = { uint8_t(key), uint8_t(key >> 8), uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
        uint8_t(value >> 24), 0, 0 };
    uint16_t crc = Crc16(0xFFFF, uint8_t(slot));
    for (int i = 0; i < 6; ++i)
        crc = Crc16(crc, record[i]);
    record[6] = uint8_t(crc);
    record[7] = uint8_t(crc >> 8);
    for (int i = 0; i < 8; ++i)
        eeprom[size_t(4 + 8 * slot + i)] = record[i];
}

const uint16_t kLevelKey = 0x5A01;
const uint16_t kLightKey = 0x5A03;
const uint16_t kModeKey = 0x5A04;

/// Level 23, Light off, Mode Heat, as a save leaves them.
Bytes SavedSettings()
{
    Bytes eeprom(1024, 0xFF);
    eeprom[0] = 'M';
    eeprom[1] = 'L';
    eeprom[2] = 1;
    eeprom[3] = 8;
    PutRecord(eeprom, 0, kLevelKey, 23);
    PutRecord(eeprom, 2, kLightKey, 0);
    PutRecord(eeprom, 3, kModeKey, 1);
    return eeprom;
}

class ValuesSketch : public SimulatedFirmwareTest {
protected:
    /// Loads the program; the EEPROM may be set before Start.
    bool Load(bool floats = false, const char* fqbn = SketchBuild::kUno)
    {
        if (!LoadFirmware(ValuesFirmware(floats, fqbn), fqbn == SketchBuild::kMega ? Mcu::Atmega2560 : Mcu::Atmega328p))
            return false;
        for (const int pin : { kPinSel, kPinNext, kPinPrev, kPinBack, kEncoderPinA, kEncoderPinB })
            m_sim->Release(pin);
        m_lcd = &m_sim->AttachLcd(0x27, 16, 2);
        return true;
    }

    /// Powers the board up until Home is drawn.
    bool Start() { return m_sim->RunFor(300); }

    bool Boot(bool floats = false) { return Load(floats) && Start(); }

    /// Presses the buttons for S(EL), N(EXT), P(REV) and B(ACK), and turns
    /// the encoder a detent with + and -, slowly, in turn.
    void Follow(const std::string& inputs)
    {
        for (const char input : inputs) {
            if (input == '+' || input == '-')
                Turn(input == '+' ? 1 : -1, 150);
            else
                m_sim->Click(input == 'S' ? kPinSel
                        : input == 'N'    ? kPinNext
                        : input == 'P'    ? kPinPrev
                                          : kPinBack,
                    40, 160);
        }
    }

    /// Turns the encoder detents (clockwise when positive), one every
    /// msPerDetent, its contacts 2 ms apart.
    void Turn(int detents, double msPerDetent)
    {
        for (int i = 0; i < std::abs(detents); ++i) {
            double spent = 0;
            for (const int state : m_encoder.Detent(detents > 0)) {
                m_sim->SetPin(kEncoderPinA, (state & 2) != 0);
                m_sim->SetPin(kEncoderPinB, (state & 1) != 0);
                m_sim->RunFor(2);
                spent += 2;
            }
            m_sim->RunFor(msPerDetent - spent);
        }
    }

    Rows Shown() const { return m_lcd->Rows(); }
    std::string Row(int row) const { return Shown()[size_t(row)]; }

    CQuadratureEncoder m_encoder { false };
};

// ---- Editing ----------------------------------------------------------------

struct EditCase {
    const char* name;
    bool floats;
    /// From Home: the inputs, as Follow reads them.
    const char* inputs;
    /// The second row afterwards.
    const char* row;

    friend void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }
};

class EditValue : public ValuesSketch, public testing::WithParamInterface<EditCase> { };

TEST_P(EditValue, ShowsTheRowAsTheContractDrawsIt)
{
    const EditCase& c = GetParam();
    ASSERT_TRUE(Boot(c.floats));
    Follow(c.inputs);
    EXPECT_EQ(Row(1), c.row);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditValue,
    testing::Values(
        // Level, an int with a unit: marked while edited, kept by SEL.
        EditCase { "NumberShownAtRest", false, "S", "[Level]      20%" },
        EditCase { "NumberEditedWithButtons", false, "SSNNN", " Level     [23%]" },
        EditCase { "NumberKeptWithSel", false, "SSNNNPS", "[Level]      22%" },
        EditCase { "NumberEditedWithTheEncoder", false, "SS+++-S", "[Level]      22%" },
        EditCase { "NumberStopsAtItsLimit", false, "SNSPPPPPPPP", " Count       [0]" },
        EditCase { "BackPutsTheOldValueBack", false, "SNSNNNB", "[Count]     5000" },
        // Light, a toggle, flips on SEL without an editing mode.
        EditCase { "ToggleFlipsOnSel", false, "SNNS", "[Light]      Off" },
        EditCase { "ToggleFlipsBack", false, "SNNSS", "[Light]       On" },
        // Mode, a choice, wraps both ways.
        EditCase { "ChoiceWrapsBackwards", false, "SNNNSP", " Mode     [Cool]" },
        EditCase { "ChoiceWrapsForwardsWithTheEncoder", false, "SNNNS+++S", "[Mode]      Auto" },
        // Temp, a float with one decimal and a unit of the display's own
        // characters.
        EditCase { "FloatShownWithItsDecimals", true, "SNNNNN", "[Temp]    21.5\xDF"
                                                                  "C" },
        EditCase { "FloatEditedByItsStep", true, "SNNNNNSNN", " Temp   [22.5\xDF"
                                                                "C]" },
        // 21.5 less 70 steps of 0.5 stops at -10.0.
        EditCase { "FloatStopsAtItsLimitBelowZero", true, "SNNNNNS" "PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP",
            " Temp  [-10.0\xDF"
            "C]" }),
    [](const auto& info) { return std::string(info.param.name); });

// Quick detents move a number ten steps from the fourth in a row on; slow
// ones move one step each.
TEST_F(ValuesSketch, QuickTurnsAccelerate)
{
    struct Case {
        double msPerDetent;
        const char* row;
    };
    for (const Case& c : { Case { 150, " Count   [15000]" }, Case { 16, " Count   [78000]" } }) {
        SCOPED_TRACE(c.msPerDetent);
        ASSERT_TRUE(Boot());
        Follow("SNS");
        Turn(10, c.msPerDetent);
        m_sim->RunFor(200);
        EXPECT_EQ(Row(1), c.row);
    }
}

TEST_F(ValuesSketch, ADetentReachesTheGlassWithin50Ms)
{
    ASSERT_TRUE(Boot());
    Follow("SS");
    ASSERT_EQ(Row(1), " Level     [20%]");
    const double turnedAt = m_sim->NowMs();
    for (const int state : m_encoder.Detent(true)) {
        m_sim->SetPin(kEncoderPinA, (state & 2) != 0);
        m_sim->SetPin(kEncoderPinB, (state & 1) != 0);
        m_sim->RunFor(2);
    }
    while (Row(1) != " Level     [21%]" && m_sim->NowMs() < turnedAt + 200)
        m_sim->RunFor(0.5);
    EXPECT_LT(m_sim->NowMs() - turnedAt, 50) << Row(1);
}

// Home shows Level, then how often Level's and Light's changed functions
// ran: once per keep or flip, never for turning or for an edit put back.
TEST_F(ValuesSketch, ChangedFunctionRunsOnceAValueIsKeptOrFlipped)
{
    ASSERT_TRUE(Boot());
    Follow("S" "SNNN" "S" "SNB" "NNSS" "B");
    EXPECT_EQ(Shown(), Rows({ "Home            ", "  23   1   2    " }));
}

TEST_F(ValuesSketch, MenusReopenWhereTheMakerLeftThem)
{
    ASSERT_TRUE(Boot());
    // To More's B and back: Settings stands on More, More on B.
    Follow("SNNNNSNB");
    EXPECT_EQ(Row(1), "[More]          ");
    Follow("S");
    EXPECT_EQ(Row(1), "<B>             ");
    // Out to Home and in again.
    Follow("BB");
    ASSERT_EQ(Row(0), "Home            ");
    Follow("S");
    EXPECT_EQ(Row(1), "[More]          ");
}

TEST_F(ValuesSketch, IdleReturnsHomeAndPutsAnEditBack)
{
    ASSERT_TRUE(Boot());
    Follow("SSNN");
    ASSERT_EQ(Row(1), " Level     [22%]");
    m_sim->RunFor(9000);
    EXPECT_EQ(Row(0), "Settings     1/5");
    m_sim->RunFor(1500);
    EXPECT_EQ(Shown(), Rows({ "Home            ", "  20   0   0    " }));
}

// ---- Saved settings -----------------------------------------------------------

// Level kept at 23, Light flipped off, Mode kept at Heat, Count (not saved)
// at 6000: after a power cycle the saved ones are back, Count is not.
TEST_F(ValuesSketch, SavedValuesSurviveAPowerCycle)
{
    for (const char* board : { SketchBuild::kUno, SketchBuild::kMega }) {
        SCOPED_TRACE(board);
        ASSERT_TRUE(Load(false, board) && Start());
        Follow("SSNNNS" "NSNS" "NS" "NSNS");
        m_sim->RunFor(3000);
        m_sim->PowerCycle();
        m_sim->RunFor(300);
        EXPECT_EQ(Shown(), Rows({ "Home            ", "  23   0   0    " }));
        Follow("SN");
        EXPECT_EQ(Row(1), "[Count]     5000");
        Follow("N");
        EXPECT_EQ(Row(1), "[Light]      Off");
        Follow("N");
        EXPECT_EQ(Row(1), "[Mode]      Heat");
    }
}

struct TrustCase {
    const char* name;
    Bytes eeprom;
    /// Level, Light and Mode as the rows show them.
    const char* level;
    const char* light;
    const char* mode;

    friend void PrintTo(const TrustCase& c, std::ostream* out) { *out << c.name; }
};

Bytes WithByte(Bytes eeprom, size_t at, uint8_t value)
{
    eeprom[at] = value;
    return eeprom;
}

Bytes Garbage()
{
    Bytes eeprom(1024);
    uint32_t seed = 12345;
    for (uint8_t& byte : eeprom) {
        seed = seed * 1103515245 + 12345;
        byte = uint8_t(seed >> 16);
    }
    return eeprom;
}

Bytes ForeignSketch()
{
    // Another sketch's settings: a magic, counters and a name.
    Bytes eeprom(1024, 0xFF);
    const std::string text = "\x42\x13\x00\x07WiFi-Kitchen\0\x10\x27\x00\x00\x64\x00\x01\x02\x03";
    for (size_t i = 0; i < text.size(); ++i)
        eeprom[i] = uint8_t(text[i]);
    return eeprom;
}

Bytes OutOfLimits()
{
    Bytes eeprom = SavedSettings();
    PutRecord(eeprom, 0, kLevelKey, 150);
    PutRecord(eeprom, 3, kModeKey, 7);
    return eeprom;
}

Bytes AnotherKey()
{
    Bytes eeprom = SavedSettings();
    PutRecord(eeprom, 0, 0x1234, 23);
    return eeprom;
}

class LoadedSettings : public ValuesSketch, public testing::WithParamInterface<TrustCase> { };

TEST_P(LoadedSettings, TakeInitialValuesForWhatCannotBeTrusted)
{
    const TrustCase& c = GetParam();
    ASSERT_TRUE(Load());
    ASSERT_TRUE(m_sim->SetEeprom(c.eeprom));
    ASSERT_TRUE(Start());
    Follow("S");
    EXPECT_EQ(Row(1), c.level);
    Follow("NN");
    EXPECT_EQ(Row(1), c.light);
    Follow("N");
    EXPECT_EQ(Row(1), c.mode);
}

INSTANTIATE_TEST_SUITE_P(Eeprom, LoadedSettings,
    testing::Values(TrustCase { "NewBoard", Bytes(1024, 0xFF), "[Level]      20%", "[Light]       On", "[Mode]      Auto" },
        TrustCase { "Saved", SavedSettings(), "[Level]      23%", "[Light]      Off", "[Mode]      Heat" },
        // Bit 2 of Level's value.
        TrustCase { "FlippedBit", WithByte(SavedSettings(), 4 + 2, 23 ^ 4), "[Level]      20%", "[Light]      Off",
            "[Mode]      Heat" },
        // A flipped bit in Mode's CRC.
        TrustCase { "FlippedCrcBit", WithByte(SavedSettings(), 4 + 24 + 7, SavedSettings()[4 + 24 + 7] ^ 0x80),
            "[Level]      23%", "[Light]      Off", "[Mode]      Auto" },
        TrustCase { "Garbage", Garbage(), "[Level]      20%", "[Light]       On", "[Mode]      Auto" },
        TrustCase { "ForeignSketch", ForeignSketch(), "[Level]      20%", "[Light]       On", "[Mode]      Auto" },
        TrustCase { "AnotherVariablesRecord", AnotherKey(), "[Level]      20%", "[Light]      Off", "[Mode]      Heat" },
        // The records stand on their own: a damaged header costs nothing.
        TrustCase { "DamagedHeader", WithByte(SavedSettings(), 0, 'X'), "[Level]      23%", "[Light]      Off",
            "[Mode]      Heat" },
        TrustCase { "OutOfLimitsClamped", OutOfLimits(), "[Level]     100%", "[Light]      Off", "[Mode]      Cool" }),
    [](const auto& info) { return std::string(info.param.name); });

// Forty detents while editing write nothing, however long the maker takes;
// SEL then saves once, and nothing is written after.
TEST_F(ValuesSketch, FortyDetentsMakeOneSave)
{
    ASSERT_TRUE(Load());
    ASSERT_TRUE(m_sim->SetEeprom(SavedSettings()));
    ASSERT_TRUE(Start());
    Follow("SS");
    Turn(40, 150);
    m_sim->RunFor(3000);
    EXPECT_EQ(m_sim->EepromWrites(), 0);
    ASSERT_EQ(Row(1), " Level     [63%]");
    Follow("S");
    const int writes = m_sim->EepromWrites();
    EXPECT_GT(writes, 0);
    // One record's value and CRC at most.
    EXPECT_LE(writes, 6);
    m_sim->RunFor(5000);
    EXPECT_EQ(m_sim->EepromWrites(), writes);
    m_sim->PowerCycle();
    m_sim->RunFor(300);
    EXPECT_EQ(Row(1), "  63   0   0    ");
}

// A save of two values (Light flipped, then Mode kept before the flip's
// save was due) cut by a power cut at each of its writes in turn: Level,
// which was not being saved, survives every time, and each of the two is
// its old value, its new one or its initial one, never garbage.
TEST_F(ValuesSketch, APowerCutDuringASaveLosesNothingElse)
{
    ASSERT_TRUE(Load());
    ASSERT_TRUE(m_sim->SetEeprom(SavedSettings()));
    ASSERT_TRUE(Start());
    const std::string save = "SNNSNSNS";
    Follow(save);
    m_sim->RunFor(500);
    const int writes = m_sim->EepromWrites();
    ASSERT_GE(writes, 2);
    for (int cut = 1; cut <= writes; ++cut) {
        SCOPED_TRACE("cut at write " + std::to_string(cut));
        ASSERT_TRUE(Load());
        ASSERT_TRUE(m_sim->SetEeprom(SavedSettings()));
        ASSERT_TRUE(Start());
        m_sim->CutPowerAtEepromWrite(cut);
        Follow(save);
        m_sim->RunFor(500);
        ASSERT_TRUE(m_sim->PoweredOff());
        const Bytes left = m_sim->Eeprom();

        // A board started from what the cut left.
        ASSERT_TRUE(Load());
        ASSERT_TRUE(m_sim->SetEeprom(left));
        ASSERT_TRUE(Start());
        EXPECT_EQ(Row(1), "  23   0   0    ");
        Follow("SNN");
        const std::string light = Row(1);
        EXPECT_TRUE(light == "[Light]      Off" || light == "[Light]       On") << light;
        Follow("N");
        const std::string mode = Row(1);
        EXPECT_TRUE(mode == "[Mode]      Heat" || mode == "[Mode]      Cool" || mode == "[Mode]      Auto") << mode;
        // And it saves again.
        Follow("SPS");
        m_sim->PowerCycle();
        m_sim->RunFor(300);
        Follow("SNNN");
        EXPECT_NE(Row(1), mode);
    }
}

// ---- What it costs ---------------------------------------------------------------

// A design whose values are all whole numbers links none of avr-libc's
// floating-point routines; the float build needs none either, as the
// runtime converts between its fixed point and float in whole numbers.
TEST_F(ValuesSketch, LinksNoFloatingPointRoutines)
{
    for (const bool floats : { false, true }) {
        SCOPED_TRACE(floats ? "float build" : "whole numbers");
        const SketchBuild::Firmware& uno = ValuesFirmware(floats);
        const SketchBuild::Firmware& mega = ValuesFirmware(floats, SketchBuild::kMega);
        ASSERT_FALSE(uno.elf.empty()) << uno.problem;
        std::printf("[ size     ] values%s: Uno %d bytes of flash, %d of RAM; Mega %d of flash, %d of RAM\n",
            floats ? " with a float" : "", uno.flashBytes, uno.ramBytes, mega.flashBytes, mega.ramBytes);
        QFile file(QString::fromStdString(uno.elf));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray program = file.readAll();
        // The symbol table was read: the runtime's own names are there.
        EXPECT_TRUE(program.contains("ML_ValueSet"));
        for (const char* routine :
            { "__addsf3", "__subsf3", "__mulsf3", "__divsf3", "__fixsfsi", "__floatsisf", "__fixunssfsi", "__floatunsisf" })
            EXPECT_FALSE(program.contains(routine)) << routine;
    }
}

} // namespace
