/*
 * Implements the little-endian reading and writing behind CArchive. Reads go through Take, which
 * checks the remaining input before it hands out a pointer and advances m_pos. A shortfall throws
 * CArchiveError carrying the byte position. A string's length prefix grows from one byte, to a
 * 0xFF marker plus 16 bits, to a further 0xFFFF marker plus 32 bits. Loading also accepts a 0xFFFE
 * marker for UTF-16 text. A loading archive only views the given bytes, so they must outlive it.
 */
#include "model/archive.h"

#include "model/cp1252.h"

#include <QString>

#include <bit>
#include <cstring>

CArchive CArchive::ForStoring()
{
    return CArchive(true);
}

CArchive CArchive::ForLoading(std::string_view bytes)
{
    CArchive archive(false);
    archive.m_input = bytes;
    return archive;
}

void CArchive::Int32(int32_t& value)
{
    if (m_storing)
        WriteInt32(value);
    else
        value = ReadInt32();
}

void CArchive::Double(double& value)
{
    if (m_storing)
        WriteDouble(value);
    else
        value = ReadDouble();
}

void CArchive::String(std::string& value)
{
    if (m_storing)
        WriteString(value);
    else
        value = ReadString();
}

void CArchive::Fail(const std::string& reason) const
{
    throw CArchiveError("Read error at byte " + std::to_string(m_pos) + ": " + reason);
}

const unsigned char* CArchive::Take(size_t count, const char* what)
{
    // Compares against Remaining instead of adding to m_pos, so a huge count cannot overflow the
    // check.
    if (count > Remaining())
        Fail(std::string("the file ends in the middle of ") + what);
    const auto* start = reinterpret_cast<const unsigned char*>(m_input.data() + m_pos);
    m_pos += count;
    return start;
}

uint8_t CArchive::ReadByte()
{
    // Single bytes and 16-bit words are read only for string lengths, hence the message.
    return *Take(1, "a string length");
}

uint16_t CArchive::ReadUInt16()
{
    const unsigned char* p = Take(2, "a string length");
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t CArchive::ReadUInt32()
{
    const unsigned char* p = Take(4, "a number");
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16)
        | (static_cast<uint32_t>(p[3]) << 24);
}

int32_t CArchive::ReadInt32()
{
    return static_cast<int32_t>(ReadUInt32());
}

double CArchive::ReadDouble()
{
    const unsigned char* p = Take(8, "a number");
    uint64_t bits = 0;
    // Assembles from the last byte down, so the first byte ends up lowest, matching the order
    // WriteDouble uses.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    return std::bit_cast<double>(bits);
}

uint32_t CArchive::ReadStringLength(bool& wide)
{
    wide = false;
    const uint8_t byteLength = ReadByte();
    // A length below 0xFF fits in the first byte; 0xFF means a longer form follows.
    if (byteLength < 0xFF)
        return byteLength;
    uint16_t wordLength = ReadUInt16();
    if (wordLength == 0xFFFE) {
        // A UTF-16 string; its own length follows in one of the usual forms.
        wide = true;
        const uint8_t wideByteLength = ReadByte();
        if (wideByteLength < 0xFF)
            return wideByteLength;
        wordLength = ReadUInt16();
    }
    // 0xFFFF in the word means a 32-bit length follows: FF, FF FF, then 00 00 01 00 gives 65536.
    if (wordLength < 0xFFFF)
        return wordLength;
    return ReadUInt32();
}

std::string CArchive::ReadString()
{
    bool wide = false;
    const uint32_t length = ReadStringLength(wide);
    // Caps lengths at the int32 range before anything is allocated.
    if (length > 0x7FFFFFFFu)
        Fail("a string length of " + std::to_string(length) + " is out of range");
    if (!wide) {
        const unsigned char* p = Take(length, "a string");
        return std::string(reinterpret_cast<const char*>(p), length);
    }
    // Checked against half the remaining bytes before the character count is doubled into bytes.
    if (length > Remaining() / 2)
        Fail("the file ends in the middle of a string");
    const unsigned char* p = Take(size_t(length) * 2, "a string");
    std::u16string units(length, u'\0');
    for (uint32_t i = 0; i < length; ++i)
        units[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
    // The UTF-16 units are converted through QString to CP-1252 by ToCp1252Lossy.
    return ToCp1252Lossy(QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())));
}

int32_t CArchive::ReadCount(size_t minBytesPerElement, int32_t maxCount, const char* what)
{
    const int32_t count = ReadInt32();
    if (count < 0)
        Fail(std::string("negative number of ") + what);
    if (count > maxCount)
        Fail(std::to_string(count) + " " + what + " are more than the allowed " + std::to_string(maxCount));
    // Divides instead of multiplying, so a large count cannot overflow; 100 elements of at least 8
    // bytes need 800 bytes remaining. minBytesPerElement must not be zero.
    if (static_cast<size_t>(count) > Remaining() / minBytesPerElement)
        Fail(std::to_string(count) + " " + what + " cannot fit in the rest of the file");
    return count;
}

void CArchive::WriteUInt16(uint16_t value)
{
    const char bytes[2] = { static_cast<char>(value & 0xFF), static_cast<char>(value >> 8) };
    m_output.append(bytes, sizeof bytes);
}

void CArchive::WriteUInt32(uint32_t value)
{
    char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    m_output.append(bytes, sizeof bytes);
}

void CArchive::WriteInt32(int32_t value)
{
    WriteUInt32(static_cast<uint32_t>(value));
}

void CArchive::WriteDouble(double value)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    m_output.append(bytes, sizeof bytes);
}

void CArchive::WriteString(std::string_view value)
{
    const size_t length = value.size();
    // Mirrors the narrow forms that ReadStringLength accepts. Lengths 0xFFFE and 0xFFFF take the
    // 32-bit form, so a 0xFFFE word, which marks UTF-16, is never written.
    if (length < 0xFF) {
        m_output += static_cast<char>(length);
    } else if (length < 0xFFFE) {
        m_output += '\xFF';
        WriteUInt16(static_cast<uint16_t>(length));
    } else {
        m_output += '\xFF';
        WriteUInt16(0xFFFF);
        WriteUInt32(static_cast<uint32_t>(length));
    }
    m_output.append(value);
}
