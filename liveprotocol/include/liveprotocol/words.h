#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The words mlsim's scripts and its live commands and reports share:
/// triggers, pins, volts, and bytes escaped to travel in a line. Kept here,
/// free of Qt and of the simulator, so the designer and mlsim read and
/// write them alike.
namespace LiveProtocol {

/// The triggers a design's screens and menus answer to.
enum class Trigger { Sel, Next, Prev, Back };
inline constexpr Trigger kTriggers[] = { Trigger::Sel, Trigger::Next, Trigger::Prev, Trigger::Back };

/// "SEL", "NEXT", "PREV", "BACK".
const char* TriggerName(Trigger trigger);
/// The trigger of an upper-case name; none for another word.
std::optional<Trigger> TriggerFromName(std::string_view name);

/// How a program has set up a pin, from its DDR and PORT bits.
enum class PinDrive { Input, InputPullUp, OutputLow, OutputHigh };

/// The most pins and analog inputs any simulated board has.
inline constexpr int kMaxArduinoPin = 69;
inline constexpr int kMaxAnalogInput = 15;

/// A pin as a script or a command names it: an Arduino pin number (13) or
/// an analog input (A0), whose pin number depends on the board.
struct PinName {
    bool analog = false;
    /// The pin number, or the analog input's number (A3 is 3).
    int number = 0;

    bool operator==(const PinName&) const = default;
};

/// Reads "13" or "A0" (also "a0"), as far as some board has it; none
/// otherwise.
std::optional<PinName> PinFromName(std::string_view word);
/// "13", "A0".
std::string PinLabel(const PinName& pin);

/// A decimal number of volts from 0 to 5 ("2.5", "3", "0.125") in
/// millivolts, rounded to the nearest; none for anything else. A value
/// outside that range is refused rather than clamped: whoever asks for 6 V
/// is wrong about the circuit.
std::optional<int> MillivoltsFromText(std::string_view word);
/// Millivolts (0 to 5000) with no more decimals than they need: 2500 as
/// "2.5", 4000 as "4", 1 as "0.001". Independent of the C locale, which the
/// designer sets from the desktop's.
std::string VoltsText(int millivolts);

/// The value of a hex digit in either case; -1 for any other character.
int HexDigit(char c);

/// Bytes written so that one line carries them whole and a reader can
/// still read them: printable ASCII as it is, a backslash as \\, CR, LF and
/// tab as \r \n \t, every other byte (0x00, 0x7F, 0x80 to 0xFF) as \xHH.
/// A double quote stays as it is.
std::string EscapeBytes(std::string_view bytes);
/// EscapeBytes between double quotes, a quote inside as \": how serial
/// lines and expect-serial steps write bytes.
std::string QuoteBytes(std::string_view bytes);
/// The bytes an escaped text stands for: \\ \" \n \r \t and \xHH (either
/// case) resolved. None when a backslash starts no such escape.
std::optional<std::string> UnescapeBytes(std::string_view text);
/// The bytes that exactly one quoted text stands for; none when text is
/// not a whole quoted text (no closing quote, anything after it, a bare
/// quote inside, a broken escape).
std::optional<std::string> UnquoteBytes(std::string_view text);

} // namespace LiveProtocol
