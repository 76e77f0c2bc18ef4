#pragma once

#include "liveprotocol/liveprotocol.h"

#include <ostream>

// GoogleTest shows a failed command or report as its line, not as the bytes
// of the value.
namespace LiveProtocol {

inline void PrintTo(const Command& command, std::ostream* out)
{
    *out << FormatCommand(command);
}

inline void PrintTo(const Report& report, std::ostream* out)
{
    *out << FormatReport(report);
}

} // namespace LiveProtocol
