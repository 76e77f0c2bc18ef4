/*
 * Scans a whole ELF file in memory for a small variable in SRAM by name. FindDataSymbol walks the
 * section headers to each symbol table, finds its string table through the section link, and
 * returns the first object symbol whose name matches and whose address and size lie in the data
 * space. Any inconsistent table size or index makes the lookup give nothing instead of reading on.
 */
#include "elfsymbols.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// AVR programs put the data space at this offset of the ELF's address space.
const uint32_t kDataOffset = 0x800000;
// Exclusive end of the data window: an object must lie entirely below it.
const uint32_t kDataEnd = 0x810000;
const uint32_t kSectionSymbolTable = 2;
const uint8_t kTypeObject = 1;

// Reads count bytes at at as a little-endian number.
uint32_t Read(const std::vector<unsigned char>& bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + size_t(i)];
    return value;
}

// A name matches when its bytes are followed by the terminating zero or by ".lto_priv.", so "x"
// matches "x" and "x.lto_priv.0" but not "xy".
bool NameMatches(const std::vector<unsigned char>& bytes, size_t at, const std::string& name)
{
    // Requires at least one byte after the name, so the following byte can be read.
    if (at + name.size() >= bytes.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (bytes[at + i] != static_cast<unsigned char>(name[i]))
            return false;
    }
    const unsigned char next = bytes[at + name.size()];
    if (next == 0)
        return true;
    static const std::string lto = ".lto_priv.";
    for (size_t i = 0; i < lto.size(); ++i) {
        if (at + name.size() + i >= bytes.size() || bytes[at + name.size() + i] != static_cast<unsigned char>(lto[i]))
            return false;
    }
    return true;
}

} // namespace

std::optional<CDataSymbol> FindDataSymbol(const std::string& elfPath, const std::string& name)
{
    std::ifstream file(elfPath, std::ios::binary);
    if (!file)
        return std::nullopt;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 52 || bytes[0] != 0x7F || bytes[1] != 'E' || bytes[2] != 'L' || bytes[3] != 'F' || bytes[4] != 1
        || bytes[5] != 1)
        return std::nullopt;
    // e_shoff, e_shentsize and e_shnum: where the section header table starts, the size of an
    // entry, and how many entries there are.
    const uint32_t sectionTable = Read(bytes, 32, 4);
    const uint32_t sectionSize = Read(bytes, 46, 2);
    const uint32_t sectionCount = Read(bytes, 48, 2);
    // Each section header must be at least 40 bytes and the whole table must lie in the file; the
    // 64-bit sum keeps a huge count from wrapping.
    if (sectionSize < 40 || uint64_t(sectionTable) + uint64_t(sectionSize) * sectionCount > bytes.size())
        return std::nullopt;
    for (uint32_t s = 0; s < sectionCount; ++s) {
        const size_t header = sectionTable + size_t(s) * sectionSize;
        if (Read(bytes, header + 4, 4) != kSectionSymbolTable)
            continue;
        // sh_offset, sh_size, sh_link (the string table's section) and sh_entsize of the symbol
        // table.
        const uint32_t symbols = Read(bytes, header + 16, 4);
        const uint32_t symbolsSize = Read(bytes, header + 20, 4);
        const uint32_t stringsIndex = Read(bytes, header + 24, 4);
        const uint32_t entrySize = Read(bytes, header + 36, 4);
        if (stringsIndex >= sectionCount || entrySize < 16 || uint64_t(symbols) + symbolsSize > bytes.size())
            return std::nullopt;
        // The string table's file offset, read from sh_offset of the section that sh_link names.
        const uint32_t strings = Read(bytes, sectionTable + size_t(stringsIndex) * sectionSize + 16, 4);
        for (uint32_t at = symbols; at + entrySize <= symbols + symbolsSize; at += entrySize) {
            const uint32_t nameAt = strings + Read(bytes, at, 4);
            const uint32_t value = Read(bytes, at + 4, 4);
            const uint32_t size = Read(bytes, at + 8, 4);
            // Skips symbols that are not data objects, lie outside SRAM, or are empty or wider
            // than 8 bytes, before comparing names, so only such a variable can be returned.
            if ((bytes[at + 12] & 0x0F) != kTypeObject || value < kDataOffset || value + size > kDataEnd || size == 0
                || size > 8 || !NameMatches(bytes, nameAt, name))
                continue;
            return CDataSymbol { static_cast<uint16_t>(value - kDataOffset), static_cast<uint16_t>(size) };
        }
    }
    return std::nullopt;
}
