// Telling an Uno program from a Mega program, and either from other files.
#include "elfcheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

/// The 52 bytes of a 32-bit ELF header with the fields the check reads.
std::vector<uint8_t> ElfHeader(uint8_t elfClass, uint16_t machine, uint32_t flags)
{
    std::vector<uint8_t> header(52, 0);
    header[0] = 0x7F;
    header[1] = 'E';
    header[2] = 'L';
    header[3] = 'F';
    header[4] = elfClass;
    header[5] = 1; // little-endian
    header[18] = static_cast<uint8_t>(machine);
    header[19] = static_cast<uint8_t>(machine >> 8);
    for (int i = 0; i < 4; ++i)
        header[size_t(36 + i)] = static_cast<uint8_t>(flags >> (8 * i));
    return header;
}

struct ElfCase {
    const char* name;
    std::vector<uint8_t> bytes;
    Mcu mcu;
    /// What the message starts with after the path; "" when it passes.
    const char* problem;

    friend void PrintTo(const ElfCase& c, std::ostream* out) { *out << c.name; }
};

class SimElfCheck : public testing::TestWithParam<ElfCase> { };

TEST_P(SimElfCheck, AcceptsOnlyProgramsForTheController)
{
    const ElfCase& c = GetParam();
    const std::string path = testing::TempDir() + "elfcheck-" + c.name + ".elf";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
    const std::string problem = CheckElfFor(path, c.mcu);
    if (!*c.problem)
        EXPECT_EQ(problem, "");
    else
        EXPECT_EQ(problem, path + c.problem);
}

// avr-gcc marks avr5 and avr6 in the low bits, with a flag above them.
const uint32_t kLinkRelax = 0x80;
const uint16_t kAvr = 83;

INSTANTIATE_TEST_SUITE_P(Files, SimElfCheck,
    testing::Values(ElfCase { "UnoProgram", ElfHeader(1, kAvr, kLinkRelax | 5), Mcu::Atmega328p, "" },
        ElfCase { "MegaProgram", ElfHeader(1, kAvr, kLinkRelax | 6), Mcu::Atmega2560, "" },
        ElfCase { "UnoProgramForTheMega", ElfHeader(1, kAvr, kLinkRelax | 5), Mcu::Atmega2560,
            " was built for avr5, not for the atmega2560 (avr6)" },
        ElfCase { "MegaProgramForTheUno", ElfHeader(1, kAvr, 6), Mcu::Atmega328p,
            " was built for avr6, not for the atmega328p (avr5)" },
        ElfCase { "ArmProgram", ElfHeader(1, 40, 5), Mcu::Atmega328p, " is not an AVR program" },
        ElfCase { "SixtyFourBit", ElfHeader(2, kAvr, 5), Mcu::Atmega328p, " is not a 32-bit ELF program" },
        ElfCase { "IntelHex", { ':', '1', '0', '0', '0' }, Mcu::Atmega328p, " is not a 32-bit ELF program" },
        ElfCase { "Empty", {}, Mcu::Atmega328p, " is not a 32-bit ELF program" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimElfCheck, MissingFileCannotBeRead)
{
    EXPECT_EQ(CheckElfFor("/nonexistent/firmware.elf", Mcu::Atmega328p), "cannot read /nonexistent/firmware.elf");
}

} // namespace
