/*
 * Decides whether a design may give the sketch a name, returning the reason as the end of a
 * sentence, or "" when the name is allowed. The tests run in a fixed order: the three functions
 * every sketch defines, C++ keywords, names reserved for the compiler, the runtime's own names,
 * then Arduino's names. The first match supplies the reason.
 */
#include "generator/reservednames.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Sorted, for a binary search.
constexpr std::string_view kArduinoNames[] = {
#include "generator/arduinonames.inc"
};

// This list is searched linearly, so unlike kArduinoNames it need not stay sorted.
constexpr std::string_view kKeywords[] = { "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor",
    "bool", "break", "case", "catch", "char", "char16_t", "char32_t", "char8_t", "class", "co_await", "co_return",
    "co_yield", "compl", "concept", "const", "const_cast", "consteval", "constexpr", "constinit", "continue",
    "decltype", "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
    "false", "final", "float", "for", "friend", "goto", "if", "import", "inline", "int", "long", "module", "mutable",
    "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "override", "private",
    "protected", "public", "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof",
    "static", "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
    "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t",
    "while", "xor", "xor_eq" };

/// Names the generated files themselves define outside the runtime's ML_
/// prefix: the headers' include guards and the runtime's classes.
constexpr std::string_view kSketchNames[] = { "OBJECT_DEFS_H", "OBJECT_IDS_H", "OBJECT_FLOW_H", "MLLcd",
    "MLTwi" };

// A linear search over a fixed array; N comes from the array's type.
template <size_t N>
bool Contains(const std::string_view (&names)[N], std::string_view name)
{
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool IsArduinoName(std::string_view name)
{
    // binary_search is only correct while arduinonames.inc stays in sorted order. Otherwise names
    // can be missed.
    return std::binary_search(std::begin(kArduinoNames), std::end(kArduinoNames), name);
}

} // namespace

std::string ReservedNameReason(std::string_view name)
{
    if (name == "setup" || name == "loop" || name == "main")
        return "is a function every sketch has already";
    if (Contains(kKeywords, name))
        return "is a C++ keyword";
    // Catches a leading underscore followed by a second underscore or a capital, as in __x or
    // _Foo. A single _x, or a one-character name, passes this test.
    if (name.size() >= 2 && name[0] == '_' && (name[1] == '_' || (name[1] >= 'A' && name[1] <= 'Z')))
        return "starts like the names the compiler keeps for itself";
    // substr(0, 3) on a shorter name yields the whole name, so "ML" alone does not match the
    // prefix.
    if (name.substr(0, 3) == "ML_" || Contains(kSketchNames, name))
        return "is one of the Menuloom runtime's own names";
    if (IsArduinoName(name))
        return "is already one of Arduino's names";
    return {};
}
