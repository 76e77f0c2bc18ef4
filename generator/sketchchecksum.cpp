/*
 * Turns text into checksums of eight lowercase hex digits by running its bytes one at a time
 * through a fresh CFnv1a and reading Hex at the end. OfBody hashes a body after NormalizedBody
 * drops every CR and the line feeds at both ends. OfText hashes only the bytes that are not white
 * space.
 */
#include "generator/sketchchecksum.h"

#include <cstdint>
#include <cstdio>

namespace {

/// 32-bit FNV-1a: simple, fast and spread well enough for edit detection;
/// nothing here defends against a maker forging a checksum.
class CFnv1a {
public:
    void Add(unsigned char byte)
    {
        // Xor first, then multiply, which is the FNV-1a order; the product wraps modulo 2^32
        // because m_hash is an unsigned 32-bit value.
        m_hash ^= byte;
        m_hash *= 16777619u;
    }
    std::string Hex() const
    {
        // Nine bytes hold the eight digits and the terminating NUL.
        char text[9];
        std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(m_hash));
        return text;
    }

private:
    uint32_t m_hash = 2166136261u;
};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

} // namespace

namespace SketchChecksum {

std::string NormalizedBody(std::string_view body)
{
    std::string normalized;
    normalized.reserve(body.size());
    for (char c : body)
        if (c != '\r')
            normalized += c;
    // A body that is empty or holds only line feeds normalizes to the empty string.
    const size_t first = normalized.find_first_not_of('\n');
    if (first == std::string::npos)
        return {};
    normalized.erase(0, first);
    normalized.erase(normalized.find_last_not_of('\n') + 1);
    return normalized;
}

std::string OfBody(std::string_view body)
{
    CFnv1a hash;
    for (char c : NormalizedBody(body))
        hash.Add(static_cast<unsigned char>(c));
    return hash.Hex();
}

std::string OfText(std::string_view text)
{
    CFnv1a hash;
    for (char c : text)
        if (!IsSpace(c))
            hash.Add(static_cast<unsigned char>(c));
    return hash.Hex();
}

} // namespace SketchChecksum
