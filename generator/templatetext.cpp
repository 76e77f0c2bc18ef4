#include "generator/templatetext.h"

#include "model/cp1252.h"

#include <cstdio>

namespace TemplateText {

void ReplaceAll(std::string& text, std::string_view token, std::string_view value)
{
    if (token.empty())
        return;
    std::string result;
    size_t from = 0;
    size_t found = text.find(token);
    if (found == std::string::npos)
        return;
    result.reserve(text.size());
    while (found != std::string::npos) {
        result.append(text, from, found - from);
        result.append(value);
        from = found + token.size();
        found = text.find(token, from);
    }
    result.append(text, from, std::string::npos);
    text = std::move(result);
}

std::string ExtractSection(const std::string& text, std::string_view startMarker, std::string_view endMarker)
{
    const size_t start = startMarker.empty() ? std::string::npos : text.find(startMarker);
    if (start == std::string::npos)
        return {};
    std::string section = text.substr(start);
    const size_t end = endMarker.empty() ? std::string::npos : section.find(endMarker);
    // The end marker counts only after the section's first character.
    if (end != std::string::npos && end > 0)
        section.resize(end + endMarker.size());
    return section;
}

std::string EscapeForCString(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    char previous = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // "??" starts a trigraph such as "??!"; an escaped second "?" does not.
        if (c == '?' && previous == '?') {
            escaped += "\\?";
        } else if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char code[5];
            std::snprintf(code, sizeof code, "\\%03o", byte);
            escaped += code;
        } else {
            escaped += c;
        }
        previous = c;
    }
    return escaped;
}

namespace {

    /// The plain letters of the Windows-1252 letters from 0xC0 to 0xFF.
    // clang-format off
constexpr const char* kPlainLetters[64] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O", "_", "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "_", "o", "u", "u", "u", "u", "y", "th", "y",
};
    // clang-format on

    const char* PlainLetter(unsigned char byte)
    {
        if (byte >= 0xC0)
            return kPlainLetters[byte - 0xC0];
        switch (byte) {
        case 0x8A: return "S";
        case 0x8C: return "OE";
        case 0x8E: return "Z";
        case 0x9A: return "s";
        case 0x9C: return "oe";
        case 0x9E: return "z";
        case 0x9F: return "Y";
        default: return "_";
        }
    }

} // namespace

std::string CodeIdentifier(std::string_view name)
{
    std::string identifier;
    identifier.reserve(name.size());
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')
            identifier += c;
        else if (byte >= 0x80)
            identifier += PlainLetter(byte);
        else
            identifier += '_';
    }
    if (!identifier.empty() && identifier.front() >= '0' && identifier.front() <= '9')
        identifier.insert(identifier.begin(), '_');
    return identifier;
}

std::string XmlEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x80)
                escaped += c;
            else
                escaped += "&#" + std::to_string(FromCp1252(std::string_view(&c, 1)).at(0).unicode()) + ";";
        }
    }
    return escaped;
}

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

bool MostlyCrLf(std::string_view text)
{
    size_t crlf = 0;
    size_t lf = 0;
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
        ++(at > 0 && text[at - 1] == '\r' ? crlf : lf);
    return crlf >= lf;
}

std::string WithLineEnds(std::string_view text, bool crlf)
{
    std::string result;
    result.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n' && crlf)
            result += '\r';
        result += text[i];
    }
    return result;
}

} // namespace TemplateText
