/*
 * Turns a board name such as "uno" into what mlsim needs to start a board fresh from the shop:
 * controller, bootloader path, high fuse, boot section start, upload speed and protocol.
 * ReadFreshBoard reads boards.txt into a map and takes each setting from the board's
 * processor-menu item first, then from its plain entry. BootSectionStart turns the high fuse into
 * the address the bootloader runs from, and ParseIntelHex splits a HEX image into contiguous
 * chunks of data.
 */
#include "freshboard.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

namespace {

/// What boards.txt calls a board of ours: its entry and, where it has a
/// processor menu, the item.
struct BoardKey {
    const char* id;
    const char* entry;
    const char* cpu; // "" without a menu
};

// nano and nano-old share the "nano" entry and differ only in the cpu menu item used for lookups.
const BoardKey kBoards[] = {
    { "uno", "uno", "" },
    { "nano", "nano", "atmega328" },
    { "nano-old", "nano", "atmega328old" },
    { "mega", "mega", "atmega2560" },
};

// Reads key=value lines into a map, dropping a trailing carriage return and skipping blank lines,
// comments and lines without "=". A repeated key keeps its last value.
std::map<std::string, std::string> ReadProperties(std::ifstream& file)
{
    std::map<std::string, std::string> properties;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos)
            continue;
        properties[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return properties;
}

} // namespace

const char* FreshBoardNames()
{
    return "uno, nano, nano-old or mega";
}

// BOOTSZ is bits 2 and 1 of the high fuse. A fuse of 0xDE gives BOOTSZ 3 on the atmega328p: 32768
// - 256*2 = 0x7E00. A fuse of 0xDA gives BOOTSZ 1: 32768 - 1024*2 = 0x7800.
uint32_t BootSectionStart(Mcu mcu, uint8_t highFuse)
{
    // BOOTSZ = 11 is the smallest section; each step down doubles it.
    const int bootsz = (highFuse >> 1) & 3;
    const uint32_t smallestWords = mcu == Mcu::Atmega2560 ? 512 : 256;
    const uint32_t flashBytes = mcu == Mcu::Atmega2560 ? 256 * 1024 : 32 * 1024;
    // A section of 256 words shifted by 3 - bootsz words, times two bytes a word, counted back
    // from the end of flash.
    return flashBytes - (smallestWords << (3 - bootsz)) * 2;
}

std::string ReadFreshBoard(const std::string& coreFolder, const std::string& id, CFreshBoard& board)
{
    const BoardKey* key = nullptr;
    for (const BoardKey& candidate : kBoards) {
        if (id == candidate.id)
            key = &candidate;
    }
    if (!key)
        return "unknown board \"" + id + "\" (" + FreshBoardNames() + ")";
    const std::string path = coreFolder + "/boards.txt";
    std::ifstream file(path);
    if (!file)
        return "cannot read " + path + " (is arduino-core-avr installed?)";
    const std::map<std::string, std::string> properties = ReadProperties(file);
    // A menu item's setting wins over the board's own.
    const auto setting = [&](const std::string& name) -> std::string {
        // Only boards with a cpu menu try the menu key, such as
        // "nano.menu.cpu.atmega328.build.mcu".
        if (*key->cpu) {
            const auto item = properties.find(std::string(key->entry) + ".menu.cpu." + key->cpu + "." + name);
            if (item != properties.end())
                return item->second;
        }
        const auto plain = properties.find(std::string(key->entry) + "." + name);
        return plain == properties.end() ? std::string() : plain->second;
    };
    board.id = id;
    const std::string mcu = setting("build.mcu");
    const std::string file_ = setting("bootloader.file");
    const std::string fuse = setting("bootloader.high_fuses");
    const std::string speed = setting("upload.speed");
    board.protocol = setting("upload.protocol");
    const std::optional<Mcu> controller = McuFromName(mcu);
    // Checked before the other settings, so an unknown controller is reported even when bootloader
    // settings are also missing.
    if (!controller)
        return path + ": " + id + " has the controller \"" + mcu + "\", which mlsim does not simulate";
    if (file_.empty() || fuse.empty() || speed.empty())
        return path + ": " + id + " lacks its bootloader.file, bootloader.high_fuses or upload.speed";
    board.mcu = *controller;
    board.bootloader = coreFolder + "/bootloaders/" + file_;
    // Base 0 accepts the "0x" prefix that boards.txt fuse values carry.
    board.highFuse = static_cast<uint8_t>(std::strtoul(fuse.c_str(), nullptr, 0));
    board.bootStart = BootSectionStart(board.mcu, board.highFuse);
    board.uploadSpeed = std::strtol(speed.c_str(), nullptr, 10);
    return {};
}

// Parses Intel HEX text into chunks in file order, merging a data record into the previous chunk
// when it starts exactly where that chunk ends. It stops at the end-of-file record, and returns an
// error naming the line number or an empty string.
std::string ParseIntelHex(const std::string& text, std::vector<CHexChunk>& chunks)
{
    chunks.clear();
    uint32_t base = 0;
    int lineNumber = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // Trailing carriage returns and spaces are dropped, and blank lines are skipped but still
        // counted in line numbers.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty())
            continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        // A record is ':' plus an even number of hex digits, at least 10 (length, address, type
        // and checksum), so the line length must be odd.
        if (line[0] != ':' || line.size() < 11 || line.size() % 2 == 0)
            return where + "not an Intel HEX record";
        std::string bytes;
        for (size_t i = 1; i < line.size(); i += 2) {
            char* stop = nullptr;
            const std::string pair = line.substr(i, 2);
            const unsigned long value = std::strtoul(pair.c_str(), &stop, 16);
            if (*stop != '\0')
                return where + "not hexadecimal";
            bytes += static_cast<char>(value);
        }
        uint8_t sum = 0;
        for (const char byte : bytes)
            sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(byte));
        const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
        const size_t length = byteAt(0);
        // All bytes, checksum included, must sum to zero modulo 256, and the count must be the
        // length byte plus 5 header and checksum bytes.
        if (sum != 0 || bytes.size() != length + 5)
            return where + "bad length or checksum";
        const uint32_t offset = uint32_t(byteAt(1)) << 8 | byteAt(2);
        const std::string data = bytes.substr(4, length);
        switch (byteAt(3)) {
        case 0: {
            const uint32_t address = base + offset;
            // Records at 0x0000 of 16 bytes then 0x0010 form one chunk; a gap or a jump backwards
            // starts a new one.
            if (!chunks.empty() && chunks.back().address + chunks.back().bytes.size() == address)
                chunks.back().bytes += data;
            else
                chunks.push_back({ address, data });
            break;
        }
        // The end-of-file record ends parsing successfully; any text after it is ignored.
        case 1:
            return {};
        case 2:
            // Extended segment address: the value times 16, so 0x1000 gives base 0x10000.
            base = (uint32_t(byteAt(4)) << 8 | byteAt(5)) << 4;
            break;
        case 4:
            // Extended linear address: the upper 16 bits of the address, so 0x0003 gives base
            // 0x30000.
            base = (uint32_t(byteAt(4)) << 8 | byteAt(5)) << 16;
            break;
        case 3:
        case 5:
            // Where execution starts: the fuses decide that on a real board.
            break;
        default:
            return where + "unknown record type";
        }
    }
    // Reached only when the text ends without a type 1 record, which includes empty input.
    return "no end-of-file record";
}
