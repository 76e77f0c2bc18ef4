#pragma once

#include <string>
#include <string_view>

namespace LiveProtocol {

/// What the display shows for a run of its ROM codes, in UTF-8: each code as
/// the character it shows (0xDF as °, 0xE1 as ä, 0x7E as →), a code without
/// one of its own (a user-defined character, a blank other than the space)
/// as \xHH. The ROM has no backslash, so a backslash here always starts an
/// escape.
std::string ShownText(std::string_view codes);

/// ROM codes quoted as an expect step writes them: ShownText with " escaped,
/// so the quote reads back as the same codes.
std::string QuoteShown(std::string_view codes);

} // namespace LiveProtocol
