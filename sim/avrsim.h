#pragma once

#include "boardpins.h"
#include "hd44780.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// How a program has set up a pin, from its DDR and PORT bits, as the live
/// protocol reports it.
using PinDrive = LiveProtocol::PinDrive;

/// The longest time a program left watched pins unread (CAvrSim::WatchReads).
struct CReadGap {
    /// Whether the program read them at all.
    bool readAtAll = false;
    double ms = 0;
    /// The simulated time at which it ended: the read after it, or now for
    /// a gap still open.
    double endedAtMs = 0;
};

/// An Arduino Uno (ATmega328P) or Mega 2560 at 16 MHz running a built sketch
/// in simavr: the caller drives its inputs, reads back what its I2C displays
/// show and what it sent on its serial port.
class CAvrSim {
public:
    CAvrSim();
    ~CAvrSim();
    CAvrSim(const CAvrSim&) = delete;
    CAvrSim& operator=(const CAvrSim&) = delete;

    /// Whether this build has simavr; without it nothing loads.
    static bool Available();

    /// Loads the linked program for a controller; returns what went wrong,
    /// or "" on success. No input is driven until SetPin says so.
    std::string Load(const std::string& elfPath, Mcu mcu = Mcu::Atmega328p);
    /// A board fresh from the shop: its flash empty but for the bootloader
    /// image (Intel HEX) in the boot section at bootStart (a byte address),
    /// where every reset starts, as the BOOTRST fuse has it. Returns what
    /// went wrong, or "". An image too big for the chip's flash loads, with
    /// a warning that says so.
    std::string LoadBootloader(const std::string& hexPath, Mcu mcu, uint32_t bootStart, std::string& warning);
    /// A reset from the reset pin, as the USB chip gives when DTR rises: the
    /// controller starts again at its reset address with EXTRF in MCUSR.
    void ResetExternal();
    /// The flash as the bootloader left it, for tests.
    std::string FlashBytes(uint32_t from, uint32_t count) const;

    /// Serial port wiring for a link to the host: every byte the program
    /// sends is handed to tap too; SendSerial puts a byte on the receiver,
    /// which only takes one while SerialReady.
    void SetSerialTap(std::function<void(uint8_t)> tap);
    bool SerialReady() const;
    /// The baud rate the program set its first serial port to (UBRR0, U2X0).
    double SerialBaud() const;
    void SendSerial(uint8_t byte);
    /// Calls tick every periodMs of simulated time while RunFor runs,
    /// between two instructions, where it may reset the controller.
    void SetTicker(std::function<void()> tick, double periodMs);

    /// The controller the program was loaded for.
    Mcu Controller() const;

    /// A PCF8574 backpack at a 7-bit I2C address with a display behind it.
    /// Attach after loading and before running; the reference stays valid
    /// for the simulator's lifetime.
    CHd44780& AttachLcd(uint8_t address, int columns, int rows);

    /// What a bench does to the display and its bus. False for an address
    /// no backpack is attached at.
    /// Unplugs the backpack (nothing on it answers) or plugs it in again: its
    /// expander and the display's controller start as after power-on.
    bool ConnectLcd(uint8_t address, bool connected);
    /// The display's controller loses its supply for a moment while the
    /// expander keeps its own: it forgets its mode and what it showed.
    bool PowerCycleLcd(uint8_t address);
    /// The bus refuses (does not acknowledge) the next count bytes sent on it,
    /// address bytes included, whoever they are for.
    void RefuseBusBytes(int count);
    /// SDA is held low for ms, as by a device that a reset caught in the
    /// middle of a transfer: every byte is refused and the program reads the
    /// line low. Nine clocks the program drives on SCL, a bus clear, free it
    /// sooner.
    void HoldSda(double ms);
    bool SdaHeld() const;

    /// Times the program's reads of the port register that holds a pin; a
    /// read of the port counts for every pin on it.
    void WatchReads(int pin);
    /// The longest time the watched ports went unread since the last call
    /// (or since WatchReads), counting the time since their last read.
    CReadGap TakeLongestReadGap();

    /// Runs the program for a stretch of simulated time; false once the
    /// program stopped or crashed.
    bool RunFor(double ms);
    double NowMs() const;

    /// Drives an Arduino pin number from outside, as a button or an encoder
    /// contact does: low or released (high). The program's own pull-up
    /// settings do not override it. False for a pin the board lacks.
    bool SetPin(int pin, bool high);
    void Press(int pin) { SetPin(pin, false); }
    void Release(int pin) { SetPin(pin, true); }
    /// Presses a button for holdMs, releases it and lets the program run on
    /// for afterMs; false once the program stopped or crashed.
    bool Click(int pin, double holdMs = 60, double afterMs = 100);

    /// Puts a voltage on an analog input (0 is A0) as the ADC reads it,
    /// against AVCC or AREF, both 5 V: 2.5 V reads 511 (simavr scales by
    /// 1023, a real ADC by 1024). It stays until set again; every input
    /// starts at 0 V. False for an input the board lacks.
    bool SetAnalogInput(int input, int millivolts);

    /// The analog inputs the program has read so far, bit n for An.
    uint16_t AnalogInputsRead() const;

    /// How the program set up a pin; none for a pin the board lacks.
    std::optional<PinDrive> Drive(int pin) const;
    /// Whether the program drives a pin as an output and high.
    bool OutputHigh(int pin) const { return Drive(pin) == PinDrive::OutputHigh; }
    /// Whether the program made a pin an input with its internal pull-up.
    bool PullUpOn(int pin) const { return Drive(pin) == PinDrive::InputPullUp; }
    /// A byte of the data space (registers, I/O and SRAM).
    uint8_t DataByte(uint16_t address) const;

    /// The board loses its power and gets it back: the program starts again
    /// from reset with its RAM lost, the display and its expander start as
    /// after power-on, and the EEPROM keeps what it holds. The inputs stay as
    /// the caller drives them. A board whose power was cut comes back on.
    void PowerCycle();
    /// The EEPROM's bytes; all 0xFF on a new board.
    std::vector<uint8_t> Eeprom() const;
    /// Puts bytes into the EEPROM from its start, as a programmer would; the
    /// rest is erased (0xFF). False when they do not fit.
    bool SetEeprom(const std::vector<uint8_t>& bytes);
    /// The bytes the program has written to the EEPROM since it was loaded.
    int EepromWrites() const;
    /// The power goes as the program starts its count-th EEPROM write from
    /// now (1: the next): that byte is left erased (0xFF), as a write cut
    /// between its erase and its programming leaves it, and the board stays
    /// off (time passes, nothing runs) until PowerCycle. 0 disarms it.
    void CutPowerAtEepromWrite(int count);
    /// Whether the power was cut and not yet restored.
    bool PoweredOff() const;

    /// Every byte the program sent on its first serial port (Serial) so far.
    const std::string& SerialOutput() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
