#pragma once

#include "boardwiring.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

/// A whole number in C notation (decimal, 0x hex) from low to high; none
/// for anything else.
std::optional<long> NumberInRange(const std::string& text, long low, long high);

/// The macros a header defines: name to value ("" for a bare #define).
/// Lines switched off with // and anything that is not a #define are passed
/// over, as the preprocessor would.
std::map<std::string, std::string> ReadDefines(std::string_view header);

/// The board a generated objectDefs.h describes: the display's size and
/// address, the push buttons and the encoder. Returns what is wrong with the
/// header (a value that is not a number, a size no display has), or "".
std::string WiringFromObjectDefs(std::string_view header, CBoardWiring& wiring);
