/*
 * Turns a typed screen line into display cells and the fields embedded in it. ParseScreenLine
 * walks the line once: it copies plain characters, turns {{ into one {, and passes the text
 * between each { and the next } to ReadField. ReadField splits off an optional :D decimals part,
 * and IsFieldExpression checks the name. The first bad field stops the parse with a message naming
 * its cell column, and fields found before it are kept.
 */
#include "model/screenfields.h"

namespace {

bool IsIdentifierStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentifierChar(char c)
{
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

std::string_view Trimmed(std::string_view text)
{
    // Only spaces are trimmed; a text of nothing but spaces gives an empty view.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// A variable's name, or a function's followed by "()".
bool IsFieldExpression(std::string_view name)
{
    // "name()" is checked as the identifier "name". A bare "()" leaves nothing and fails.
    if (name.size() >= 2 && name.substr(name.size() - 2) == "()")
        name.remove_suffix(2);
    if (name.empty() || !IsIdentifierStart(name.front()))
        return false;
    for (char c : name)
        if (!IsIdentifierChar(c))
            return false;
    return true;
}

/// Reads the text between a field's braces; returns the reason it is no
/// field, or "" when it is one.
std::string ReadField(std::string_view inside, CScreenField& field)
{
    std::string_view name = inside;
    const size_t colon = inside.find(':');
    if (colon != std::string_view::npos) {
        name = inside.substr(0, colon);
        const std::string_view decimals = Trimmed(inside.substr(colon + 1));
        // Exactly one digit is allowed, with spaces around it: ":2" gives 2, while ":7", ":10" and
        // "a:1:2" all fail.
        if (decimals.size() != 1 || decimals[0] < '0' || decimals[0] > '0' + kMaxFieldDecimals)
            return "the decimals after the colon must be a number from 0 to " + std::to_string(kMaxFieldDecimals);
        field.decimals = decimals[0] - '0';
    }
    // Spaces inside the braces are trimmed from the name, but the field's width still counts them.
    name = Trimmed(name);
    if (name.empty())
        return "the field has no name";
    if (!IsFieldExpression(name))
        return "\"" + std::string(name) + "\" is no variable or function name: it starts with a letter or _, "
            + "holds only letters, digits and _, and a function ends in ()";
    field.expression = std::string(name);
    return {};
}

} // namespace

bool CScreenLine::IsField(int column) const
{
    // A field covers the cells from column up to, but not including, column plus width.
    for (const CScreenField& field : fields)
        if (column >= field.column && column < field.column + field.width)
            return true;
    return false;
}

CScreenLine ParseScreenLine(std::string_view line)
{
    CScreenLine parsed;
    for (size_t at = 0; at < line.size();) {
        if (line[at] != '{') {
            parsed.cells += line[at++];
            continue;
        }
        // Checking {{ first means "{{x}" shows as the text {x}, with no field.
        if (at + 1 < line.size() && line[at + 1] == '{') {
            parsed.cells += '{';
            at += 2;
            continue;
        }
        const size_t close = line.find('}', at);
        // The column counts cells, not typed characters: in "{{ {x" the unclosed { is reported at
        // column 3.
        const std::string where = "column " + std::to_string(parsed.cells.size() + 1);
        if (close == std::string_view::npos) {
            parsed.error = "the { at " + where + " is not closed";
            return parsed;
        }
        CScreenField field;
        if (const std::string problem = ReadField(line.substr(at + 1, close - at - 1), field); !problem.empty()) {
            parsed.error = "the field at " + where + ": " + problem;
            return parsed;
        }
        field.column = int(parsed.cells.size());
        // The cells hold the field as typed, braces included, so "{temp:1}" takes 8 cells.
        field.width = int(close - at + 1);
        parsed.cells += line.substr(at, close - at + 1);
        parsed.fields.push_back(std::move(field));
        at = close + 1;
    }
    return parsed;
}
