#pragma once

#include <string>
#include <string_view>

/// Why a design may not give the sketch this name, as the end of a
/// sentence ("is a C++ keyword"), or "" when it may. A name that is already
/// a macro or a function of the Arduino core either stops the compile or,
/// worse, quietly changes what the core's own code means (a screen named
/// LOW turns every LOW into its id).
std::string ReservedNameReason(std::string_view name);
