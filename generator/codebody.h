#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

/// Where a function's body lies in C++ text: the positions of its opening
/// and its matching closing brace.
struct CBodySpan {
    size_t open = 0;
    size_t close = 0;
};

/// The body of the first function in the text: the first brace that is
/// code (not in a comment, a string or a character literal) and the brace
/// that closes it. None when there is no brace or it is never closed, as in
/// a function the maker cut short.
std::optional<CBodySpan> FindFunctionBody(std::string_view text);
