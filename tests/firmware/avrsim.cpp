#include "avrsim.h"

#if MENULOOM_HAVE_SIMAVR
#include <avr_ioport.h>
#include <avr_twi.h>
#include <sim_avr.h>
#include <sim_elf.h>
#include <sim_io.h>
#include <sim_irq.h>
#endif

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

// ---- HD44780 -------------------------------------------------------------

namespace {

const uint8_t kPinRs = 0x01;
const uint8_t kPinRw = 0x02;
const uint8_t kPinE = 0x04;
const uint8_t kPinBacklight = 0x08;

// DDRAM address of each row's first character.
const uint8_t kRowOffsets[4] = { 0x00, 0x40, 0x14, 0x54 };

// Execution times of the data sheet at 270 kHz; the reset sequence's waits
// stand in for the busy flag, which cannot be read before it.
const double kPowerOnUs = 40000;
const double kFirstResetWaitUs = 4100;
const double kSecondResetWaitUs = 100;
const double kClearUs = 1520;
const double kInstructionUs = 37;
const double kDataUs = 41;

} // namespace

CHd44780::CHd44780(int columns, int rows)
    : m_columns(columns)
    , m_rows(rows)
{
    // DDRAM holds garbage after power-on; a program that leaves cells
    // unwritten shows it.
    m_ddram.fill(0xFF);
    // A PCF8574 comes out of reset with every output high.
    m_lastPins = 0xFF;
}

void CHd44780::OnExpanderOutput(uint8_t pins, double timeUs)
{
    m_backlight = (pins & kPinBacklight) != 0;
    // RS, RW and the data lines are sampled while E is high, before it falls.
    if ((m_lastPins & kPinE) && !(pins & kPinE))
        Latch(static_cast<uint8_t>(m_lastPins >> 4), (m_lastPins & kPinRs) != 0, (m_lastPins & kPinRw) != 0, timeUs);
    m_lastPins = pins;
}

void CHd44780::Latch(uint8_t nibble, bool rs, bool rw, double timeUs)
{
    if (m_eightBit) {
        // D3..D0 are not wired on the backpack and read as 0.
        if (!rw)
            Execute(static_cast<uint8_t>(nibble << 4), rs, timeUs);
        return;
    }
    if (!m_haveHighNibble) {
        m_haveHighNibble = true;
        m_highNibble = nibble;
        if (!rw && timeUs < m_busyUntilUs)
            ++m_busyViolations;
        return;
    }
    m_haveHighNibble = false;
    if (!rw)
        Execute(static_cast<uint8_t>(m_highNibble << 4 | nibble), rs, timeUs);
}

void CHd44780::Execute(uint8_t value, bool rs, double timeUs)
{
    if (m_eightBit && timeUs < m_busyUntilUs)
        ++m_busyViolations;

    const bool functionSet = !rs && (value & 0xE0) == 0x20;
    if (!m_resetSequenceOk && !m_resetSequenceBroken) {
        if (functionSet && m_eightBit && (value & 0x10)) {
            // Three times "8-bit interface", each after its wait.
            const double waited = timeUs - m_lastResetUs;
            const double needed = m_resetFunctionSets == 0 ? kPowerOnUs - m_lastResetUs
                : m_resetFunctionSets == 1                 ? kFirstResetWaitUs
                                                           : kSecondResetWaitUs;
            if (waited < needed)
                m_resetSequenceBroken = true;
            ++m_resetFunctionSets;
            m_lastResetUs = timeUs;
        } else if (functionSet && m_eightBit && m_resetFunctionSets >= 3) {
            m_resetSequenceOk = true;
        } else {
            m_resetSequenceBroken = true;
        }
    }

    if (rs) {
        WriteData(value);
        m_busyUntilUs = timeUs + kDataUs;
        return;
    }
    Instruction(value);
    if (value == 0x01 || (value & 0xFE) == 0x02)
        m_busyUntilUs = timeUs + kClearUs;
    else if (functionSet && m_eightBit && m_resetFunctionSets == 1)
        m_busyUntilUs = timeUs + kFirstResetWaitUs;
    else if (functionSet && m_eightBit && m_resetFunctionSets == 2)
        m_busyUntilUs = timeUs + kSecondResetWaitUs;
    else
        m_busyUntilUs = timeUs + kInstructionUs;
}

void CHd44780::Instruction(uint8_t value)
{
    if (value & 0x80) { // set DDRAM address
        m_address = value & 0x7F;
        m_addressInCgram = false;
    } else if (value & 0x40) { // set CGRAM address
        m_addressInCgram = true;
    } else if (value & 0x20) { // function set
        m_eightBit = (value & 0x10) != 0;
        m_twoLines = (value & 0x08) != 0;
        m_haveHighNibble = false;
    } else if (value & 0x10) { // cursor or display shift
        if (!(value & 0x08)) {
            m_increment = (value & 0x04) != 0;
            Advance();
            m_increment = true;
        }
    } else if (value & 0x08) { // display on/off control
        m_displayOn = (value & 0x04) != 0;
    } else if (value & 0x04) { // entry mode set
        m_increment = (value & 0x02) != 0;
    } else if (value & 0x02) { // return home
        m_address = 0;
        m_addressInCgram = false;
    } else if (value & 0x01) { // clear display
        m_ddram.fill(' ');
        m_address = 0;
        m_addressInCgram = false;
        m_increment = true;
        ++m_clears;
    }
}

void CHd44780::WriteData(uint8_t value)
{
    if (m_addressInCgram)
        return;
    m_ddram[m_address & 0x7F] = value;
    ++m_dataWrites;
    Advance();
}

void CHd44780::Advance()
{
    if (m_twoLines) {
        // Two lines of 40 cells: 0x00..0x27 and 0x40..0x67.
        if (m_increment)
            m_address = m_address == 0x27 ? 0x40 : m_address == 0x67 ? 0x00 : static_cast<uint8_t>(m_address + 1);
        else
            m_address = m_address == 0x00 ? 0x67 : m_address == 0x40 ? 0x27 : static_cast<uint8_t>(m_address - 1);
    } else {
        if (m_increment)
            m_address = m_address >= 0x4F ? 0x00 : static_cast<uint8_t>(m_address + 1);
        else
            m_address = m_address == 0x00 ? 0x4F : static_cast<uint8_t>(m_address - 1);
    }
}

std::vector<std::string> CHd44780::Rows() const
{
    std::vector<std::string> rows;
    for (int row = 0; row < m_rows && row < 4; ++row) {
        std::string text;
        for (int column = 0; column < m_columns; ++column)
            text += static_cast<char>(m_ddram[(kRowOffsets[row] + column) & 0x7F]);
        rows.push_back(text);
    }
    return rows;
}

// ---- Simulator -----------------------------------------------------------

#if MENULOOM_HAVE_SIMAVR

namespace {

const uint32_t kFrequency = 16000000;

/// An Uno pin number as port letter and bit.
bool UnoPin(int pin, char& port, int& bit)
{
    if (pin >= 0 && pin <= 7) {
        port = 'D';
        bit = pin;
    } else if (pin >= 8 && pin <= 13) {
        port = 'B';
        bit = pin - 8;
    } else if (pin >= 14 && pin <= 19) {
        port = 'C';
        bit = pin - 14;
    } else {
        return false;
    }
    return true;
}

int PortIndex(char port)
{
    return port - 'B';
}

// simavr reports every peripheral it lacks and every firmware quirk; only
// errors matter to a test, and those go to stderr.
void QuietLogger(avr_t*, const int level, const char* format, va_list ap)
{
    if (level <= LOG_ERROR)
        std::vfprintf(stderr, format, ap);
}

// The program never sleeps on purpose; if it does, simulated time must not
// cost real time.
void NoSleep(avr_t*, avr_cycle_count_t)
{
}

} // namespace

/// A PCF8574 on the TWI bus: it acknowledges its own address and hands each
/// written byte to its outputs, where the display sits.
struct CPcf8574 {
    CPcf8574(avr_t* avr, uint8_t address, int columns, int rows)
        : avr(avr)
        , address(address)
        , lcd(columns, rows)
    {
        input = avr_io_getirq(avr, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_INPUT);
        avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_OUTPUT), &CPcf8574::OnBus, this);
    }

    static void OnBus(avr_irq_t*, uint32_t value, void* param)
    {
        auto* self = static_cast<CPcf8574*>(param);
        avr_twi_msg_irq_t message;
        message.u.v = value;
        const uint8_t condition = message.u.twi.msg;
        if (condition & TWI_COND_STOP) {
            self->addressed = false;
            return;
        }
        if (condition & TWI_COND_START) {
            self->addressed = (message.u.twi.addr >> 1) == self->address;
            self->reading = (message.u.twi.addr & 1) != 0;
            if (self->addressed)
                self->Acknowledge(message.u.twi.addr);
            return;
        }
        if (!self->addressed)
            return;
        if ((condition & TWI_COND_WRITE) && !self->reading) {
            self->pins = message.u.twi.data;
            self->lcd.OnExpanderOutput(self->pins, static_cast<double>(self->avr->cycle) * 1e6 / kFrequency);
            self->Acknowledge(message.u.twi.addr);
        } else if (condition & TWI_COND_READ) {
            avr_raise_irq(self->input, avr_twi_irq_msg(TWI_COND_READ, message.u.twi.addr, self->pins));
        }
    }

    void Acknowledge(uint8_t addr) { avr_raise_irq(input, avr_twi_irq_msg(TWI_COND_ACK, addr, 1)); }

    avr_t* avr;
    uint8_t address;
    CHd44780 lcd;
    avr_irq_t* input = nullptr;
    bool addressed = false;
    bool reading = false;
    uint8_t pins = 0xFF;
};

struct CAvrSim::Impl {
    avr_t* avr = nullptr;
    std::vector<std::unique_ptr<CPcf8574>> expanders;
    // What the harness drives on ports B, C and D.
    uint8_t externalMask[3] = {};
    uint8_t externalValue[3] = {};
};

CAvrSim::CAvrSim()
    : m_impl(std::make_unique<Impl>())
{
}

CAvrSim::~CAvrSim()
{
    if (m_impl->avr) {
        avr_terminate(m_impl->avr);
        std::free(m_impl->avr);
    }
}

bool CAvrSim::Available()
{
    return true;
}

std::string CAvrSim::Load(const std::string& elfPath)
{
    if (m_impl->avr)
        return "a program is already loaded";
    avr_global_logger_set(QuietLogger);
    auto firmware = std::make_unique<elf_firmware_t>();
    if (elf_read_firmware(elfPath.c_str(), firmware.get()) != 0)
        return "cannot read " + elfPath;
    // The Arduino build does not tag its ELF with the controller.
    std::snprintf(firmware->mmcu, sizeof firmware->mmcu, "atmega328p");
    firmware->frequency = kFrequency;
    avr_t* avr = avr_make_mcu_by_name(firmware->mmcu);
    if (!avr)
        return "simavr does not know the atmega328p";
    avr_init(avr);
    avr->log = LOG_ERROR;
    avr->sleep = NoSleep;
    avr_load_firmware(avr, firmware.get());
    std::free(firmware->flash);
    std::free(firmware->eeprom);
    m_impl->avr = avr;
    // Buttons and encoder contacts rest high.
    for (int pin = 2; pin <= 12; ++pin)
        SetPin(pin, true);
    return {};
}

CHd44780& CAvrSim::AttachLcd(uint8_t address, int columns, int rows)
{
    m_impl->expanders.push_back(std::make_unique<CPcf8574>(m_impl->avr, address, columns, rows));
    return m_impl->expanders.back()->lcd;
}

bool CAvrSim::RunFor(double ms)
{
    avr_t* avr = m_impl->avr;
    if (!avr)
        return false;
    const avr_cycle_count_t end = avr->cycle + static_cast<avr_cycle_count_t>(ms * kFrequency / 1000.0);
    while (avr->cycle < end) {
        const int state = avr_run(avr);
        if (state == cpu_Done || state == cpu_Crashed)
            return false;
    }
    return true;
}

double CAvrSim::NowMs() const
{
    return m_impl->avr ? static_cast<double>(m_impl->avr->cycle) * 1000.0 / kFrequency : 0.0;
}

void CAvrSim::SetPin(int pin, bool high)
{
    char port = 0;
    int bit = 0;
    if (!m_impl->avr || !UnoPin(pin, port, bit))
        return;
    const int index = PortIndex(port);
    m_impl->externalMask[index] |= static_cast<uint8_t>(1 << bit);
    if (high)
        m_impl->externalValue[index] |= static_cast<uint8_t>(1 << bit);
    else
        m_impl->externalValue[index] &= static_cast<uint8_t>(~(1 << bit));
    // Registered as the port's external level, so the program writing its
    // pull-up bits later does not pull a pressed button back up.
    avr_ioport_external_t external {};
    external.name = static_cast<unsigned long>(port);
    external.mask = m_impl->externalMask[index];
    external.value = m_impl->externalValue[index];
    avr_ioctl(m_impl->avr, AVR_IOCTL_IOPORT_SET_EXTERNAL(port), &external);
    avr_raise_irq(avr_io_getirq(m_impl->avr, AVR_IOCTL_IOPORT_GETIRQ(port), bit), high ? 1 : 0);
}

namespace {

/// The port registers behind an Uno pin, as (DDR, PORT) bits.
bool PortBits(avr_t* avr, int pin, bool& output, bool& high)
{
    char port = 0;
    int bit = 0;
    avr_ioport_state_t state {};
    if (!avr || !UnoPin(pin, port, bit) || avr_ioctl(avr, AVR_IOCTL_IOPORT_GETSTATE(port), &state) != 0)
        return false;
    output = (state.ddr >> bit) & 1;
    high = (state.port >> bit) & 1;
    return true;
}

} // namespace

bool CAvrSim::OutputHigh(int pin) const
{
    bool output = false;
    bool high = false;
    return PortBits(m_impl->avr, pin, output, high) && output && high;
}

bool CAvrSim::PullUpOn(int pin) const
{
    bool output = false;
    bool high = false;
    return PortBits(m_impl->avr, pin, output, high) && !output && high;
}

uint8_t CAvrSim::DataByte(uint16_t address) const
{
    return m_impl->avr && address <= m_impl->avr->ramend ? m_impl->avr->data[address] : 0;
}

#else // without simavr: the harness exists, the tests that need it skip

struct CAvrSim::Impl { };

CAvrSim::CAvrSim()
    : m_impl(std::make_unique<Impl>())
{
}

CAvrSim::~CAvrSim() = default;

bool CAvrSim::Available()
{
    return false;
}

std::string CAvrSim::Load(const std::string&)
{
    return "built without simavr";
}

CHd44780& CAvrSim::AttachLcd(uint8_t, int columns, int rows)
{
    static CHd44780 none(columns, rows);
    return none;
}

bool CAvrSim::RunFor(double)
{
    return false;
}

double CAvrSim::NowMs() const
{
    return 0;
}

void CAvrSim::SetPin(int, bool)
{
}

bool CAvrSim::OutputHigh(int) const
{
    return false;
}

bool CAvrSim::PullUpOn(int) const
{
    return false;
}

uint8_t CAvrSim::DataByte(uint16_t) const
{
    return 0;
}

#endif

void CAvrSim::Click(int pin, double holdMs, double afterMs)
{
    Press(pin);
    RunFor(holdMs);
    Release(pin);
    RunFor(afterMs);
}
