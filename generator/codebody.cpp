#include "generator/codebody.h"

#include <string>

namespace {

bool IsIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// Walks C++ text and reports only the characters that are code, so that a
/// brace in a comment or a literal ("{", '}', R"({)") is not counted.
class CCodeScanner {
public:
    explicit CCodeScanner(std::string_view text)
        : m_text(text)
    {
    }

    /// The position of the next code character, or npos at the end.
    size_t Next()
    {
        while (m_pos < m_text.size()) {
            const size_t at = m_pos;
            const char c = m_text[at];
            if (c == '/' && Peek(1) == '/') {
                SkipPast("\n", 2);
            } else if (c == '/' && Peek(1) == '*') {
                SkipPast("*/", 2);
            } else if (c == '"' && StartsRawString(at)) {
                SkipRawString();
            } else if (c == '"' || c == '\'') {
                SkipQuoted(c);
            } else {
                ++m_pos;
                return at;
            }
        }
        return std::string_view::npos;
    }

    char At(size_t position) const { return m_text[position]; }

private:
    char Peek(size_t ahead) const { return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0'; }

    void SkipPast(std::string_view end, size_t from)
    {
        const size_t found = m_text.find(end, m_pos + from);
        m_pos = found == std::string_view::npos ? m_text.size() : found + end.size();
    }

    // A backslash skips the next character, so \" stays inside the literal. Stopping at a line end
    // keeps an unclosed quote from swallowing the rest of the text.
    void SkipQuoted(char quote)
    {
        ++m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != quote && m_text[m_pos] != '\n')
            m_pos += m_text[m_pos] == '\\' ? 2 : 1;
        ++m_pos;
    }

    /// R"delim( ... )delim", also with the u8, u, U and L prefixes.
    bool StartsRawString(size_t quote) const
    {
        if (quote == 0 || m_text[quote - 1] != 'R')
            return false;
        if (quote == 1)
            return true;
        const char before = m_text[quote - 2];
        // R must begin the prefix: "u8R", "LR", or an "R" after a space or at the start qualify.
        // In "fooR" the 'o' makes R part of an identifier.
        return !IsIdentifierChar(before) || before == '8' || before == 'u' || before == 'U' || before == 'L';
    }

    void SkipRawString()
    {
        const size_t open = m_text.find('(', m_pos);
        if (open == std::string_view::npos) {
            m_pos = m_text.size();
            return;
        }
        // The delimiter is the text between the quote and '('. For R"x(a)x" the search is for ")x"
        // followed by the quote.
        const std::string closing = ")" + std::string(m_text.substr(m_pos + 1, open - m_pos - 1)) + "\"";
        const size_t end = m_text.find(closing, open);
        m_pos = end == std::string_view::npos ? m_text.size() : end + closing.size();
    }

    std::string_view m_text;
    size_t m_pos = 0;
};

} // namespace

std::optional<CBodySpan> FindFunctionBody(std::string_view text)
{
    CCodeScanner scanner(text);
    std::optional<size_t> open;
    int depth = 0;
    for (size_t at = scanner.Next(); at != std::string_view::npos; at = scanner.Next()) {
        const char c = scanner.At(at);
        if (c == '{') {
            if (depth++ == 0)
                open = at;
        } else if (c == '}' && open) {
            if (--depth == 0)
                return CBodySpan { *open, at };
        }
    }
    return std::nullopt;
}
