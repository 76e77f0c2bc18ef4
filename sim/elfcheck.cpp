/*
 * Reads only the 52-byte ELF header and compares its class, byte order, machine and core flags
 * with the controller being simulated. It returns a message naming the first mismatch, or an empty
 * string.
 */
#include "elfcheck.h"

#include <cstdint>
#include <fstream>

namespace {

const int kElfHeaderSize = 52;
const uint16_t kMachineAvr = 83;

// Assembles count bytes, least significant first: the bytes 0x53, 0x00 give 0x53, which is 83.
uint32_t LittleEndian(const unsigned char* bytes, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

} // namespace

std::string CheckElfFor(const std::string& path, Mcu mcu)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "cannot read " + path;
    unsigned char header[kElfHeaderSize] = {};
    // A short file leaves gcount under 52 and is rejected by the next check.
    file.read(reinterpret_cast<char*>(header), kElfHeaderSize);
    // 32-bit, little-endian ELF for the AVR.
    if (file.gcount() != kElfHeaderSize || header[0] != 0x7F || header[1] != 'E' || header[2] != 'L' || header[3] != 'F'
        || header[4] != 1 || header[5] != 1)
        return path + " is not a 32-bit ELF program";
    // Offset 18 is e_machine, the two-byte machine field of the ELF header.
    if (LittleEndian(header + 18, 2) != kMachineAvr)
        return path + " is not an AVR program";
    // The low bits of the flags name the core the compiler built for.
    const uint32_t core = LittleEndian(header + 36, 4) & 0x7F;
    // avr5 is 5 and avr6 is 6: a program built for avr6 fails on the atmega328p with "avr6, not
    // for the atmega328p (avr5)".
    const uint32_t wanted = mcu == Mcu::Atmega2560 ? 6 : 5;
    if (core != wanted)
        return path + " was built for avr" + std::to_string(core) + ", not for the " + McuName(mcu) + " (avr"
            + std::to_string(wanted) + ")";
    return {};
}
