#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace LiveProtocol {

/// The character whose UTF-8 sequence starts at `at`, moving `at` past it;
/// nullopt, with `at` left alone, when no well-formed sequence starts there
/// (a stray continuation byte, a sequence cut short, an overlong form, a
/// surrogate, or beyond U+10FFFF).
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& at);

void AppendUtf8(std::string& text, char32_t character);

} // namespace LiveProtocol
