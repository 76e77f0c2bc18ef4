#include "avrsim.h"

#include "elfcheck.h"

#if MENULOOM_HAVE_SIMAVR
#include "adcfeed.h"
#include "twiclock.h"

#include <avr_ioport.h>
#include <avr_twi.h>
#include <avr_uart.h>
#include <sim_avr.h>
#include <sim_elf.h>
#include <sim_io.h>
#include <sim_irq.h>
#endif

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#if MENULOOM_HAVE_SIMAVR

namespace {

const uint32_t kFrequency = 16000000;
// The boards run at 5 V; AREF, when a sketch selects it, is taken as the same.
const uint32_t kSupplyMillivolts = 5000;

// Ports A..L; not every controller has them all.
const int kPortCount = 12;

// simavr reports every peripheral it lacks and every firmware quirk; only
// errors matter, and those go to stderr.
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

} // namespace

struct CAvrSim::Impl {
    avr_t* avr = nullptr;
    Mcu mcu = Mcu::Atmega328p;
    std::vector<std::unique_ptr<CPcf8574>> expanders;
    std::unique_ptr<CAdcFeed> adc;
    std::unique_ptr<CTwiClock> twiClock;
    // What the caller drives on each port.
    uint8_t externalMask[kPortCount] = {};
    uint8_t externalValue[kPortCount] = {};
    std::string serial;

    static void OnSerialByte(avr_irq_t*, uint32_t value, void* param)
    {
        static_cast<Impl*>(param)->serial += static_cast<char>(value & 0xFF);
    }

    void CaptureSerial()
    {
        // Without this simavr also prints each line on its own console.
        uint32_t flags = 0;
        avr_ioctl(avr, AVR_IOCTL_UART_GET_FLAGS('0'), &flags);
        flags &= ~uint32_t(AVR_UART_FLAG_STDIO);
        avr_ioctl(avr, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
        avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT), &OnSerialByte, this);
    }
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

std::string CAvrSim::Load(const std::string& elfPath, Mcu mcu)
{
    if (m_impl->avr)
        return "a program is already loaded";
    if (const std::string problem = CheckElfFor(elfPath, mcu); !problem.empty())
        return problem;
    avr_global_logger_set(QuietLogger);
    auto firmware = std::make_unique<elf_firmware_t>();
    if (elf_read_firmware(elfPath.c_str(), firmware.get()) != 0)
        return "cannot read " + elfPath;
    // The Arduino build does not tag its ELF with the controller.
    std::snprintf(firmware->mmcu, sizeof firmware->mmcu, "%s", McuName(mcu));
    firmware->frequency = kFrequency;
    avr_t* avr = avr_make_mcu_by_name(firmware->mmcu);
    if (!avr) {
        std::free(firmware->flash);
        std::free(firmware->eeprom);
        return std::string("simavr does not know the ") + McuName(mcu);
    }
    avr_init(avr);
    avr->log = LOG_ERROR;
    avr->sleep = NoSleep;
    avr_load_firmware(avr, firmware.get());
    avr->vcc = avr->avcc = avr->aref = kSupplyMillivolts;
    std::free(firmware->flash);
    std::free(firmware->eeprom);
    m_impl->avr = avr;
    m_impl->mcu = mcu;
    m_impl->CaptureSerial();
    m_impl->adc = std::make_unique<CAdcFeed>(avr);
    m_impl->twiClock = std::make_unique<CTwiClock>(avr);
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

bool CAvrSim::SetPin(int pin, bool high)
{
    const std::optional<PortPin> where = ArduinoPin(m_impl->mcu, pin);
    if (!m_impl->avr || !where)
        return false;
    const char port = where->port;
    const int index = port - 'A';
    const auto bit = static_cast<uint8_t>(1 << where->bit);
    m_impl->externalMask[index] |= bit;
    if (high)
        m_impl->externalValue[index] |= bit;
    else
        m_impl->externalValue[index] &= static_cast<uint8_t>(~bit);
    // Registered as the port's external level, so the program writing its
    // pull-up bits later does not pull a pressed button back up.
    avr_ioport_external_t external {};
    external.name = static_cast<unsigned long>(port);
    external.mask = m_impl->externalMask[index];
    external.value = m_impl->externalValue[index];
    if (avr_ioctl(m_impl->avr, AVR_IOCTL_IOPORT_SET_EXTERNAL(port), &external) != 0)
        return false;
    avr_raise_irq(avr_io_getirq(m_impl->avr, AVR_IOCTL_IOPORT_GETIRQ(port), where->bit), high ? 1 : 0);
    return true;
}

bool CAvrSim::SetAnalogInput(int input, int millivolts)
{
    if (!m_impl->adc || input < 0 || input >= AnalogInputCount(m_impl->mcu) || millivolts < 0
        || millivolts > int(kSupplyMillivolts))
        return false;
    m_impl->adc->Set(input, static_cast<uint16_t>(millivolts));
    return true;
}

uint16_t CAvrSim::AnalogInputsRead() const
{
    return m_impl->adc ? m_impl->adc->ChannelsRead() : 0;
}

std::optional<PinDrive> CAvrSim::Drive(int pin) const
{
    const std::optional<PortPin> where = ArduinoPin(m_impl->mcu, pin);
    avr_ioport_state_t state {};
    if (!m_impl->avr || !where || avr_ioctl(m_impl->avr, AVR_IOCTL_IOPORT_GETSTATE(where->port), &state) != 0)
        return std::nullopt;
    const bool output = (state.ddr >> where->bit) & 1;
    const bool high = (state.port >> where->bit) & 1;
    if (output)
        return high ? PinDrive::OutputHigh : PinDrive::OutputLow;
    return high ? PinDrive::InputPullUp : PinDrive::Input;
}

uint8_t CAvrSim::DataByte(uint16_t address) const
{
    return m_impl->avr && address <= m_impl->avr->ramend ? m_impl->avr->data[address] : 0;
}

const std::string& CAvrSim::SerialOutput() const
{
    return m_impl->serial;
}

#else // without simavr: the board exists, nothing runs on it

struct CAvrSim::Impl {
    Mcu mcu = Mcu::Atmega328p;
    std::string serial;
};

CAvrSim::CAvrSim()
    : m_impl(std::make_unique<Impl>())
{
}

CAvrSim::~CAvrSim() = default;

bool CAvrSim::Available()
{
    return false;
}

std::string CAvrSim::Load(const std::string&, Mcu)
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

bool CAvrSim::SetPin(int, bool)
{
    return false;
}

bool CAvrSim::SetAnalogInput(int, int)
{
    return false;
}

uint16_t CAvrSim::AnalogInputsRead() const
{
    return 0;
}

std::optional<PinDrive> CAvrSim::Drive(int) const
{
    return std::nullopt;
}

uint8_t CAvrSim::DataByte(uint16_t) const
{
    return 0;
}

const std::string& CAvrSim::SerialOutput() const
{
    return m_impl->serial;
}

#endif

Mcu CAvrSim::Controller() const
{
    return m_impl->mcu;
}

bool CAvrSim::Click(int pin, double holdMs, double afterMs)
{
    Press(pin);
    const bool running = RunFor(holdMs);
    // Released even when the program stopped, as a finger lets go.
    Release(pin);
    return running && RunFor(afterMs);
}
