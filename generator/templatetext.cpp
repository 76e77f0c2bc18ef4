#include "generator/templatetext.h"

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
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char code[5];
            std::snprintf(code, sizeof code, "\\%03o", byte);
            escaped += code;
        } else {
            escaped += c;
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

} // namespace TemplateText
