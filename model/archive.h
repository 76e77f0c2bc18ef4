#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

/// A project file that cannot be read: truncated, out of step, or holding
/// values no writer produces. The message says what and where.
class CArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The little-endian byte stream of project files. One archive either
/// stores or loads; the transfer operations (Int32, Double, String) write
/// the value when storing and overwrite it when loading, so each Serialize
/// lists its fields once and both directions keep the same order.
class CArchive {
public:
    static CArchive ForStoring();
    static CArchive ForLoading(std::string_view bytes);

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }

    void Int32(int32_t& value);
    void Double(double& value);
    void String(std::string& value);

    void WriteInt32(int32_t value);
    void WriteDouble(double value);
    void WriteString(std::string_view value);

    int32_t ReadInt32();
    double ReadDouble();
    std::string ReadString();

    /// Reads an element count and refuses one above maxCount or one the rest
    /// of the file cannot hold, given the smallest record an element takes.
    int32_t ReadCount(size_t minBytesPerElement, int32_t maxCount, const char* what);

    /// Throws CArchiveError naming the current position.
    [[noreturn]] void Fail(const std::string& reason) const;

    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_input.size() - m_pos; }
    /// Makes room for this many more bytes at once, so a large design is not
    /// copied again and again as the output grows.
    void Reserve(size_t bytes) { m_output.reserve(m_output.size() + bytes); }
    /// The bytes written so far (storing archives).
    const std::string& Bytes() const { return m_output; }
    /// Hands the written bytes over, leaving the archive empty.
    std::string TakeBytes() { return std::move(m_output); }

private:
    explicit CArchive(bool storing)
        : m_storing(storing)
    {
    }

    const unsigned char* Take(size_t count, const char* what);
    uint8_t ReadByte();
    uint16_t ReadUInt16();
    uint32_t ReadUInt32();
    void WriteUInt16(uint16_t value);
    void WriteUInt32(uint32_t value);
    /// Returns the character count; wide is set for a UTF-16 string.
    uint32_t ReadStringLength(bool& wide);

    bool m_storing;
    std::string_view m_input;
    size_t m_pos = 0;
    std::string m_output;
};
