#pragma once

#include "boardwiring.h"

#include <map>
#include <string>
#include <string_view>

/// The macros a header defines: name to value ("" for a bare #define).
/// Lines switched off with // and anything that is not a #define are passed
/// over, as the preprocessor would.
std::map<std::string, std::string> ReadDefines(std::string_view header);

/// The board a generated objectDefs.h describes: the display's size and
/// address, the push buttons and the encoder. Returns what is wrong with the
/// header (a value that is not a number, a size no display has), or "".
std::string WiringFromObjectDefs(std::string_view header, CBoardWiring& wiring);
