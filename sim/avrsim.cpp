#include "avrsim.h"

#include "elfcheck.h"
#include "freshboard.h"

#if MENULOOM_HAVE_SIMAVR
#include "adcfeed.h"
#include "twiclock.h"

#include <avr_eeprom.h>
#include <avr_ioport.h>
#include <avr_twi.h>
#include <avr_uart.h>
#include <sim_avr.h>
#include <sim_cycle_timers.h>
#include <sim_elf.h>
#include <sim_io.h>
#include <sim_irq.h>
#include <sim_regbit.h>
#endif

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

/// A PCF8574 backpack with a display behind it, as the bus sees it: its
/// address, whether it is plugged in, and what it drives on its outputs.
struct CPcf8574 {
    CPcf8574(uint8_t address, int columns, int rows)
        : address(address)
        , lcd(columns, rows)
    {
    }

    uint8_t address;
    CHd44780 lcd;
    bool connected = true;
    uint8_t pins = 0xFF;
};

/// When the program last read a port's input register, and the longest
/// time it went without since the gap was last asked for.
struct CPortReads {
    avr_t* avr = nullptr;
    double lastMs = -1;
    double longestMs = 0;
    double longestEndMs = 0;
};

// MCUSR's data address on both controllers, and its reset cause bits.
const uint16_t kMcusr = 0x54;
const uint8_t kPorf = 1 << 0;
const uint8_t kExtrf = 1 << 1;

/// The nine clocks of a bus clear, which free a stuck SDA.
const int kBusClearClocks = 9;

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
    std::function<void(uint8_t)> serialTap;
    // The receiver's queue has room (simavr's XON), as it last said.
    bool receiverReady = false;
    std::function<void()> ticker;
    avr_cycle_count_t tickCycles = 0;
    avr_cycle_count_t nextTick = 0;

    // The TWI bus: the backpack the current transfer addressed, and the
    // faults the caller put on it.
    CPcf8574* addressed = nullptr;
    bool reading = false;
    int bytesToRefuse = 0;
    bool sdaHeld = false;
    int sclClocks = 0;
    bool sclHigh = true;
    bool watchingScl = false;

    // The ports whose reads are timed, by index ('A' is 0).
    std::array<bool, kPortCount> readsWatched {};
    std::array<CPortReads, kPortCount> reads {};

    // The EEPROM, the writes the program made to it and the power cut
    // waiting for one of them.
    avr_eeprom_t* eeprom = nullptr;
    avr_io_write_t eepromWrite = nullptr;
    void* eepromWriteParam = nullptr;
    int eepromWrites = 0;
    int cutAtWrite = 0;
    bool off = false;

    double NowMs() const { return static_cast<double>(avr->cycle) * 1000.0 / kFrequency; }

    /// Takes over the EEPROM's control register, so that each write the
    /// program starts is seen before it is made.
    void WatchEeprom()
    {
        for (avr_io_t* io = avr->io_port; io && !eeprom; io = io->next) {
            if (io->kind && std::strcmp(io->kind, "eeprom") == 0)
                eeprom = reinterpret_cast<avr_eeprom_t*>(io);
        }
        if (!eeprom)
            return;
        auto& control = avr->io[AVR_DATA_TO_IO(eeprom->r_eecr)].w;
        eepromWrite = control.c;
        eepromWriteParam = control.param;
        control.c = &Impl::OnEepromControl;
        control.param = this;
    }

    static bool Bit(uint8_t value, const avr_regbit_t& bit) { return (value >> bit.bit) & bit.mask; }

    static void OnEepromControl(avr_t* avr, avr_io_addr_t address, uint8_t value, void* param)
    {
        auto* self = static_cast<Impl*>(param);
        avr_eeprom_t* eeprom = self->eeprom;
        // A write starts when EEPE is set within the few cycles EEMPE stays
        // set, in the erase-and-write mode.
        const bool writes = avr_regbit_get(avr, eeprom->eempe) && Bit(value, eeprom->eepe)
            && !Bit(value, eeprom->eepm[0]) && !Bit(value, eeprom->eepm[1]);
        if (writes) {
            ++self->eepromWrites;
            if (self->cutAtWrite > 0 && --self->cutAtWrite == 0) {
                const unsigned at = avr->data[eeprom->r_eearl] | (eeprom->r_eearh ? avr->data[eeprom->r_eearh] << 8 : 0);
                if (at < eeprom->size)
                    eeprom->eeprom[at] = 0xFF;
                self->off = true;
                avr->state = cpu_Done;
                return;
            }
        }
        if (self->eepromWrite)
            self->eepromWrite(avr, address, value, self->eepromWriteParam);
    }

    /// Drives a port's externally driven pins again, after a reset cleared
    /// the input register: unfiltered, since the levels did not change.
    void ApplyExternal(int index)
    {
        if (!externalMask[index])
            return;
        const char port = static_cast<char>('A' + index);
        avr_ioport_external_t external {};
        external.name = static_cast<unsigned long>(port);
        external.mask = externalMask[index];
        external.value = externalValue[index];
        avr_ioctl(avr, AVR_IOCTL_IOPORT_SET_EXTERNAL(port), &external);
        for (int bit = 0; bit < 8; ++bit) {
            if (!((externalMask[index] >> bit) & 1))
                continue;
            avr_irq_t* irq = avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(port), bit);
            if (!irq)
                continue;
            const uint32_t flags = avr_irq_get_flags(irq);
            avr_irq_set_flags(irq, flags & ~uint32_t(IRQ_FLAG_FILTERED));
            avr_raise_irq(irq, (externalValue[index] >> bit) & 1);
            avr_irq_set_flags(irq, flags);
        }
    }
    double NowUs() const { return static_cast<double>(avr->cycle) * 1e6 / kFrequency; }

    /// Whether the bus lets the next byte through: not while SDA is held,
    /// nor while bytes are still to be refused.
    bool TakeByte()
    {
        if (sdaHeld)
            return false;
        if (bytesToRefuse > 0) {
            --bytesToRefuse;
            return false;
        }
        return true;
    }

    void Acknowledge(uint8_t addr)
    {
        avr_raise_irq(
            avr_io_getirq(avr, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_INPUT), avr_twi_irq_msg(TWI_COND_ACK, addr, 1));
    }

    static void OnBus(avr_irq_t*, uint32_t value, void* param)
    {
        auto* self = static_cast<Impl*>(param);
        avr_twi_msg_irq_t message;
        message.u.v = value;
        const uint8_t condition = message.u.twi.msg;
        if (condition & TWI_COND_STOP) {
            self->addressed = nullptr;
            return;
        }
        if (condition & TWI_COND_START) {
            // The address byte; whoever it names acknowledges it.
            self->addressed = nullptr;
            self->reading = (message.u.twi.addr & 1) != 0;
            if (!self->TakeByte())
                return;
            for (const auto& expander : self->expanders) {
                if (expander->connected && (message.u.twi.addr >> 1) == expander->address) {
                    self->addressed = expander.get();
                    self->Acknowledge(message.u.twi.addr);
                    break;
                }
            }
            return;
        }
        CPcf8574* expander = self->addressed;
        if (!expander || !expander->connected)
            return;
        if ((condition & TWI_COND_WRITE) && !self->reading) {
            // A refused byte never reaches the outputs.
            if (!self->TakeByte())
                return;
            expander->pins = message.u.twi.data;
            expander->lcd.OnExpanderOutput(expander->pins, self->NowUs());
            self->Acknowledge(message.u.twi.addr);
        } else if (condition & TWI_COND_READ) {
            avr_raise_irq(avr_io_getirq(self->avr, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_INPUT),
                avr_twi_irq_msg(TWI_COND_READ, message.u.twi.addr, expander->pins));
        }
    }

    /// SCL as the bus has it: low only while the program drives it low, high
    /// through the pull-ups otherwise.
    void OnSclLevel(bool output, bool latchHigh)
    {
        const bool high = !output || latchHigh;
        if (high && !sclHigh && sdaHeld && ++sclClocks >= kBusClearClocks)
            ReleaseSda();
        sclHigh = high;
    }

    PortPin SclPin() const { return *ArduinoPin(mcu, I2cClockPin(mcu)); }

    avr_ioport_state_t PortState(char port) const
    {
        avr_ioport_state_t state {};
        avr_ioctl(avr, AVR_IOCTL_IOPORT_GETSTATE(port), &state);
        return state;
    }

    // A write to the direction register or the output latch of SCL's port:
    // the value is the register's new one, the other register is as it was.
    static void OnSclDirection(avr_irq_t*, uint32_t value, void* param)
    {
        auto* self = static_cast<Impl*>(param);
        const PortPin scl = self->SclPin();
        self->OnSclLevel((value >> scl.bit) & 1, (self->PortState(scl.port).port >> scl.bit) & 1);
    }

    static void OnSclLatch(avr_irq_t*, uint32_t value, void* param)
    {
        auto* self = static_cast<Impl*>(param);
        const PortPin scl = self->SclPin();
        self->OnSclLevel((self->PortState(scl.port).ddr >> scl.bit) & 1, (value >> scl.bit) & 1);
    }

    void WatchScl()
    {
        if (watchingScl)
            return;
        watchingScl = true;
        const char port = SclPin().port;
        avr_irq_register_notify(
            avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(port), IOPORT_IRQ_DIRECTION_ALL), &Impl::OnSclDirection, this);
        avr_irq_register_notify(
            avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(port), IOPORT_IRQ_REG_PORT), &Impl::OnSclLatch, this);
    }

    static avr_cycle_count_t OnSdaHoldEnds(avr_t*, avr_cycle_count_t, void* param)
    {
        static_cast<Impl*>(param)->ReleaseSda();
        return 0;
    }

    void ReleaseSda()
    {
        if (!sdaHeld)
            return;
        sdaHeld = false;
        avr_cycle_timer_cancel(avr, &Impl::OnSdaHoldEnds, this);
        SetPin(I2cDataPin(mcu), true);
    }

    static void OnPortRead(avr_irq_t*, uint32_t, void* param)
    {
        auto* reads = static_cast<CPortReads*>(param);
        const double now = static_cast<double>(reads->avr->cycle) * 1000.0 / kFrequency;
        if (reads->lastMs >= 0 && now - reads->lastMs > reads->longestMs) {
            reads->longestMs = now - reads->lastMs;
            reads->longestEndMs = now;
        }
        reads->lastMs = now;
    }

    bool SetPin(int pin, bool high)
    {
        const std::optional<PortPin> where = ArduinoPin(mcu, pin);
        if (!avr || !where)
            return false;
        const char port = where->port;
        const int index = port - 'A';
        const auto bit = static_cast<uint8_t>(1 << where->bit);
        externalMask[index] |= bit;
        if (high)
            externalValue[index] |= bit;
        else
            externalValue[index] &= static_cast<uint8_t>(~bit);
        // Registered as the port's external level, so the program writing its
        // pull-up bits later does not pull a pressed button back up.
        avr_ioport_external_t external {};
        external.name = static_cast<unsigned long>(port);
        external.mask = externalMask[index];
        external.value = externalValue[index];
        if (avr_ioctl(avr, AVR_IOCTL_IOPORT_SET_EXTERNAL(port), &external) != 0)
            return false;
        avr_raise_irq(avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(port), where->bit), high ? 1 : 0);
        return true;
    }

    static void OnSerialByte(avr_irq_t*, uint32_t value, void* param)
    {
        auto* self = static_cast<Impl*>(param);
        self->serial += static_cast<char>(value & 0xFF);
        if (self->serialTap)
            self->serialTap(static_cast<uint8_t>(value & 0xFF));
    }

    static void OnReceiverRoom(avr_irq_t*, uint32_t, void* param) { static_cast<Impl*>(param)->receiverReady = true; }
    static void OnReceiverFull(avr_irq_t*, uint32_t, void* param) { static_cast<Impl*>(param)->receiverReady = false; }

    /// What every loaded board gets: the serial capture, the ADC, the bus.
    void Attach(avr_t* loaded, Mcu controller)
    {
        avr = loaded;
        mcu = controller;
        CaptureSerial();
        avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XON), &OnReceiverRoom, this);
        avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XOFF), &OnReceiverFull, this);
        adc = std::make_unique<CAdcFeed>(avr);
        twiClock = std::make_unique<CTwiClock>(avr);
        avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_OUTPUT), &Impl::OnBus, this);
        WatchEeprom();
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
    m_impl->Attach(avr, mcu);
    return {};
}

std::string CAvrSim::LoadBootloader(const std::string& hexPath, Mcu mcu, uint32_t bootStart, std::string& warning)
{
    if (m_impl->avr)
        return "a program is already loaded";
    avr_global_logger_set(QuietLogger);
    avr_t* avr = avr_make_mcu_by_name(McuName(mcu));
    if (!avr)
        return std::string("simavr does not know the ") + McuName(mcu);
    avr_init(avr);
    avr->log = LOG_ERROR;
    avr->sleep = NoSleep;
    avr->frequency = kFrequency;
    avr->vcc = avr->avcc = avr->aref = kSupplyMillivolts;
    std::fill(avr->flash, avr->flash + avr->flashend + 1, uint8_t(0xFF));
    std::string problem;
    std::string text;
    std::vector<CHexChunk> chunks;
    if (FILE* file = std::fopen(hexPath.c_str(), "rb")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, got);
        std::fclose(file);
        if (const std::string error = ParseIntelHex(text, chunks); !error.empty())
            problem = hexPath + ": " + error;
    } else {
        problem = "cannot read the bootloader " + hexPath;
    }
    uint32_t end = 0;
    for (const CHexChunk& chunk : chunks) {
        if (chunk.address < bootStart)
            problem = hexPath + " does not fit the boot section the fuses give";
        end = std::max(end, chunk.address + uint32_t(chunk.bytes.size()));
    }
    if (problem.empty() && end > avr->flashend + 1) {
        // An image built too big for the chip: on a real one its tail is
        // not there. The simulated chip holds it past its flash instead, so
        // the calls into it work, and says so.
        warning = hexPath + " runs " + std::to_string(end - (avr->flashend + 1)) + " bytes past the end of the "
            + McuName(mcu) + "'s flash; the simulated board keeps them beyond its flash, a real chip would not";
        avr->flash = static_cast<uint8_t*>(std::realloc(avr->flash, end));
        std::fill(avr->flash + avr->flashend + 1, avr->flash + end, uint8_t(0xFF));
        avr->flashend = end - 1;
    }
    for (const CHexChunk& chunk : chunks) {
        if (problem.empty())
            std::copy(chunk.bytes.begin(), chunk.bytes.end(), avr->flash + chunk.address);
    }
    if (!problem.empty()) {
        avr_terminate(avr);
        std::free(avr);
        return problem;
    }
    // Whatever gets uploaded may run anywhere in the flash.
    avr->codeend = avr->flashend;
    avr->reset_pc = bootStart;
    avr->pc = bootStart;
    m_impl->Attach(avr, mcu);
    // Power-on: only PORF in MCUSR.
    avr->data[kMcusr] = kPorf;
    return {};
}

void CAvrSim::ResetExternal()
{
    avr_t* avr = m_impl->avr;
    if (!avr)
        return;
    avr_reset(avr);
    avr->data[kMcusr] = kExtrf;
    m_impl->receiverReady = false;
    m_impl->nextTick = avr->cycle + m_impl->tickCycles;
}

std::string CAvrSim::FlashBytes(uint32_t from, uint32_t count) const
{
    avr_t* avr = m_impl->avr;
    if (!avr || from > avr->flashend)
        return {};
    count = std::min<uint32_t>(count, avr->flashend + 1 - from);
    return std::string(reinterpret_cast<const char*>(avr->flash + from), count);
}

void CAvrSim::SetSerialTap(std::function<void(uint8_t)> tap)
{
    m_impl->serialTap = std::move(tap);
}

bool CAvrSim::SerialReady() const
{
    return m_impl->avr && m_impl->receiverReady;
}

double CAvrSim::SerialBaud() const
{
    // USART0 sits at the same data addresses on both controllers.
    const uint16_t kUcsr0a = 0xC0, kUbrr0l = 0xC4, kUbrr0h = 0xC5;
    const uint8_t kU2x0 = 1 << 1;
    avr_t* avr = m_impl->avr;
    if (!avr)
        return 0;
    const unsigned ubrr = unsigned(avr->data[kUbrr0h] & 0x0F) << 8 | avr->data[kUbrr0l];
    const double divisor = (avr->data[kUcsr0a] & kU2x0) ? 8.0 : 16.0;
    return kFrequency / (divisor * (ubrr + 1));
}

void CAvrSim::SendSerial(uint8_t byte)
{
    if (m_impl->avr)
        avr_raise_irq(avr_io_getirq(m_impl->avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT), byte);
}

void CAvrSim::SetTicker(std::function<void()> tick, double periodMs)
{
    m_impl->ticker = std::move(tick);
    m_impl->tickCycles = static_cast<avr_cycle_count_t>(periodMs * kFrequency / 1000.0);
    m_impl->nextTick = m_impl->avr ? m_impl->avr->cycle + m_impl->tickCycles : 0;
}

CHd44780& CAvrSim::AttachLcd(uint8_t address, int columns, int rows)
{
    m_impl->expanders.push_back(std::make_unique<CPcf8574>(address, columns, rows));
    return m_impl->expanders.back()->lcd;
}

bool CAvrSim::ConnectLcd(uint8_t address, bool connected)
{
    for (const auto& expander : m_impl->expanders) {
        if (expander->address != address)
            continue;
        if (connected && !expander->connected) {
            expander->pins = 0xFF;
            expander->lcd.PowerCycle(m_impl->NowUs(), true);
        }
        expander->connected = connected;
        return true;
    }
    return false;
}

bool CAvrSim::PowerCycleLcd(uint8_t address)
{
    for (const auto& expander : m_impl->expanders) {
        if (expander->address == address) {
            expander->lcd.PowerCycle(m_impl->NowUs(), false);
            return true;
        }
    }
    return false;
}

void CAvrSim::RefuseBusBytes(int count)
{
    m_impl->bytesToRefuse = std::max(0, count);
}

void CAvrSim::HoldSda(double ms)
{
    Impl& impl = *m_impl;
    if (!impl.avr)
        return;
    impl.WatchScl();
    avr_cycle_timer_cancel(impl.avr, &Impl::OnSdaHoldEnds, &impl);
    impl.sdaHeld = true;
    impl.sclClocks = 0;
    impl.SetPin(I2cDataPin(impl.mcu), false);
    avr_cycle_timer_register(
        impl.avr, static_cast<avr_cycle_count_t>(ms * kFrequency / 1000.0), &Impl::OnSdaHoldEnds, &impl);
}

bool CAvrSim::SdaHeld() const
{
    return m_impl->sdaHeld;
}

void CAvrSim::WatchReads(int pin)
{
    Impl& impl = *m_impl;
    const std::optional<PortPin> where = ArduinoPin(impl.mcu, pin);
    if (!impl.avr || !where)
        return;
    const int index = where->port - 'A';
    if (impl.readsWatched[size_t(index)])
        return;
    impl.readsWatched[size_t(index)] = true;
    impl.reads[size_t(index)].avr = impl.avr;
    avr_irq_t* irq = avr_io_getirq(impl.avr, AVR_IOCTL_IOPORT_GETIRQ(where->port), IOPORT_IRQ_REG_PIN);
    // Every read counts, not only those that read something new.
    avr_irq_set_flags(irq, avr_irq_get_flags(irq) & ~IRQ_FLAG_FILTERED);
    avr_irq_register_notify(irq, &Impl::OnPortRead, &impl.reads[size_t(index)]);
}

CReadGap CAvrSim::TakeLongestReadGap()
{
    Impl& impl = *m_impl;
    CReadGap gap;
    if (!impl.avr)
        return gap;
    const double now = impl.NowMs();
    for (size_t index = 0; index < impl.reads.size(); ++index) {
        CPortReads& reads = impl.reads[index];
        if (!impl.readsWatched[index] || reads.lastMs < 0)
            continue;
        gap.readAtAll = true;
        // The time since the last read is a gap too, if still open.
        if (reads.longestMs > gap.ms) {
            gap.ms = reads.longestMs;
            gap.endedAtMs = reads.longestEndMs;
        }
        if (now - reads.lastMs > gap.ms) {
            gap.ms = now - reads.lastMs;
            gap.endedAtMs = now;
        }
        reads.longestMs = 0;
    }
    return gap;
}

bool CAvrSim::RunFor(double ms)
{
    avr_t* avr = m_impl->avr;
    if (!avr)
        return false;
    const avr_cycle_count_t end = avr->cycle + static_cast<avr_cycle_count_t>(ms * kFrequency / 1000.0);
    while (avr->cycle < end) {
        // A board without power runs nothing; its time passes all the same.
        if (m_impl->off) {
            avr->cycle = end;
            break;
        }
        const int state = avr_run(avr);
        if (m_impl->off)
            continue;
        if (state == cpu_Done || state == cpu_Crashed)
            return false;
        if (m_impl->ticker && avr->cycle >= m_impl->nextTick) {
            m_impl->nextTick = avr->cycle + m_impl->tickCycles;
            m_impl->ticker();
        }
    }
    return true;
}

void CAvrSim::PowerCycle()
{
    Impl& impl = *m_impl;
    avr_t* avr = impl.avr;
    if (!avr)
        return;
    // Whatever held the bus lost its power too.
    impl.ReleaseSda();
    impl.bytesToRefuse = 0;
    impl.addressed = nullptr;
    avr_reset(avr);
    std::fill(avr->data + avr->ioend + 1, avr->data + avr->ramend + 1, uint8_t(0));
    avr->state = cpu_Running;
    impl.off = false;
    for (int index = 0; index < kPortCount; ++index)
        impl.ApplyExternal(index);
    for (const auto& expander : impl.expanders) {
        expander->pins = 0xFF;
        expander->lcd.PowerCycle(impl.NowUs(), true);
    }
    for (CPortReads& reads : impl.reads) {
        reads.lastMs = -1;
        reads.longestMs = 0;
    }
    uint32_t flags = 0;
    avr_ioctl(avr, AVR_IOCTL_UART_GET_FLAGS('0'), &flags);
    flags &= ~uint32_t(AVR_UART_FLAG_STDIO);
    avr_ioctl(avr, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
}

std::vector<uint8_t> CAvrSim::Eeprom() const
{
    const avr_eeprom_t* eeprom = m_impl->eeprom;
    if (!eeprom || !eeprom->eeprom)
        return {};
    return std::vector<uint8_t>(eeprom->eeprom, eeprom->eeprom + eeprom->size);
}

bool CAvrSim::SetEeprom(const std::vector<uint8_t>& bytes)
{
    avr_eeprom_t* eeprom = m_impl->eeprom;
    if (!eeprom || !eeprom->eeprom || bytes.size() > eeprom->size)
        return false;
    std::fill(eeprom->eeprom, eeprom->eeprom + eeprom->size, uint8_t(0xFF));
    std::copy(bytes.begin(), bytes.end(), eeprom->eeprom);
    return true;
}

int CAvrSim::EepromWrites() const
{
    return m_impl->eepromWrites;
}

void CAvrSim::CutPowerAtEepromWrite(int count)
{
    m_impl->cutAtWrite = std::max(0, count);
}

bool CAvrSim::PoweredOff() const
{
    return m_impl->off;
}

double CAvrSim::NowMs() const
{
    return m_impl->avr ? static_cast<double>(m_impl->avr->cycle) * 1000.0 / kFrequency : 0.0;
}

bool CAvrSim::SetPin(int pin, bool high)
{
    return m_impl->SetPin(pin, high);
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

std::string CAvrSim::LoadBootloader(const std::string&, Mcu, uint32_t, std::string&)
{
    return "built without simavr";
}

void CAvrSim::ResetExternal()
{
}

std::string CAvrSim::FlashBytes(uint32_t, uint32_t) const
{
    return {};
}

void CAvrSim::SetSerialTap(std::function<void(uint8_t)>)
{
}

bool CAvrSim::SerialReady() const
{
    return false;
}

double CAvrSim::SerialBaud() const
{
    return 0;
}

void CAvrSim::SendSerial(uint8_t)
{
}

void CAvrSim::SetTicker(std::function<void()>, double)
{
}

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

bool CAvrSim::ConnectLcd(uint8_t, bool)
{
    return false;
}

bool CAvrSim::PowerCycleLcd(uint8_t)
{
    return false;
}

void CAvrSim::RefuseBusBytes(int)
{
}

void CAvrSim::HoldSda(double)
{
}

bool CAvrSim::SdaHeld() const
{
    return false;
}

void CAvrSim::WatchReads(int)
{
}

CReadGap CAvrSim::TakeLongestReadGap()
{
    return {};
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

void CAvrSim::PowerCycle()
{
}

std::vector<uint8_t> CAvrSim::Eeprom() const
{
    return {};
}

bool CAvrSim::SetEeprom(const std::vector<uint8_t>&)
{
    return false;
}

int CAvrSim::EepromWrites() const
{
    return 0;
}

void CAvrSim::CutPowerAtEepromWrite(int)
{
}

bool CAvrSim::PoweredOff() const
{
    return false;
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
