#include "freshboard.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(IntelHex, ReadsRecordsAndRefusesBrokenOnes)
{
    struct Case {
        const char* text;
        const char* error; // "" when it reads
        uint32_t address;
        size_t size;
    };
    const Case cases[] = {
        // Two adjacent data records join; the start record is ignored.
        { ":02000000AABB99\n:02000200CCDD53\n:0400000300007E007B\n:00000001FF\n", "", 0, 4 },
        // An extended linear address puts the data above 64 KB (the Mega's
        // boot section), CRLF lines as the core ships them.
        { ":020000040003F7\r\n:02E000001121EC\r\n:00000001FF\r\n", "", 0x3E000, 2 },
        { ":02000000AABB98\n:00000001FF\n", "line 1: bad length or checksum", 0, 0 },
        { ":02000000AABB99\n", "no end-of-file record", 0, 0 },
        { "02000000AABB99\n:00000001FF\n", "line 1: not an Intel HEX record", 0, 0 },
        { ":00000006FA\n", "line 1: unknown record type", 0, 0 },
    };
    for (const Case& c : cases) {
        std::vector<CHexChunk> chunks;
        EXPECT_EQ(ParseIntelHex(c.text, chunks), c.error) << c.text;
        if (*c.error == '\0') {
            ASSERT_EQ(chunks.size(), 1u) << c.text;
            EXPECT_EQ(chunks[0].address, c.address) << c.text;
            EXPECT_EQ(chunks[0].bytes.size(), c.size) << c.text;
        }
    }
}

TEST(FreshBoard, BootSectionFromTheHighFuse)
{
    EXPECT_EQ(BootSectionStart(Mcu::Atmega328p, 0xDE), 0x7E00u); // Uno: 256 words
    EXPECT_EQ(BootSectionStart(Mcu::Atmega328p, 0xDA), 0x7800u); // old Nano: 1024 words
    EXPECT_EQ(BootSectionStart(Mcu::Atmega2560, 0xD8), 0x3E000u); // Mega: 4096 words
}

TEST(FreshBoard, ReadsTheInstalledCore)
{
    if (!std::filesystem::exists(std::string(kDefaultAvrCore) + "/boards.txt"))
        GTEST_SKIP() << "arduino-core-avr is not installed";
    struct Case {
        const char* id;
        Mcu mcu;
        const char* image;
        uint32_t bootStart;
        long speed;
        const char* protocol;
    };
    const Case cases[] = {
        { "uno", Mcu::Atmega328p, "optiboot/optiboot_atmega328.hex", 0x7E00, 115200, "arduino" },
        // The Nano's fuses keep the old bootloader's 1024 words: the chip
        // starts in the blank words below Optiboot and runs up into it.
        { "nano", Mcu::Atmega328p, "optiboot/optiboot_atmega328.hex", 0x7800, 115200, "arduino" },
        { "nano-old", Mcu::Atmega328p, "atmega/ATmegaBOOT_168_atmega328.hex", 0x7800, 57600, "arduino" },
        { "mega", Mcu::Atmega2560, "stk500v2/stk500boot_v2_mega2560.hex", 0x3E000, 115200, "wiring" },
    };
    for (const Case& c : cases) {
        CFreshBoard board;
        ASSERT_EQ(ReadFreshBoard(kDefaultAvrCore, c.id, board), "") << c.id;
        EXPECT_EQ(board.mcu, c.mcu) << c.id;
        EXPECT_EQ(board.bootloader, std::string(kDefaultAvrCore) + "/bootloaders/" + c.image) << c.id;
        EXPECT_EQ(board.bootStart, c.bootStart) << c.id;
        EXPECT_EQ(board.uploadSpeed, c.speed) << c.id;
        EXPECT_EQ(board.protocol, c.protocol) << c.id;
    }
    CFreshBoard board;
    EXPECT_EQ(ReadFreshBoard(kDefaultAvrCore, "leonardo", board),
        "unknown board \"leonardo\" (uno, nano, nano-old or mega)");
    EXPECT_NE(ReadFreshBoard("/nonexistent", "uno", board).find("cannot read /nonexistent/boards.txt"),
        std::string::npos);
}

} // namespace
