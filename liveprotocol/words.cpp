/*
 * Parses and prints the words of the live protocol: trigger names, pin names, voltages and byte
 * strings. Numbers are read digit by digit under a fixed digit cap, so signs, spaces and overflow
 * are refused. Byte strings have a bare escaped form and a quoted form. Both forms share one
 * escaping routine and one reader, and differ only in how a double quote is treated.
 */
#include "liveprotocol/words.h"

using namespace LiveProtocol;

namespace {

// TriggerName indexes this array by the Trigger value, so the order here must match the enum's
// order.
const char* const kTriggerNames[] = { "SEL", "NEXT", "PREV", "BACK" };

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// A whole number of at most `digits` digits; -1 for anything else.
int SmallNumber(std::string_view word, size_t digits)
{
    // An empty word, or one longer than the cap, is refused before parsing; the cap also keeps
    // value far from int overflow, since nine digits reach at most 999999999.
    if (word.empty() || word.size() > digits)
        return -1;
    int value = 0;
    for (const char c : word) {
        if (!IsDigit(c))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

/// The one escaping both the quoted and the bare form use, so a reader of
/// either resolves the same escapes.
std::string Escape(std::string_view bytes, bool quoted)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() + 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // A backslash is always escaped; a double quote is escaped only in the quoted form, where
        // it would otherwise end the text.
        if (c == '\\' || (quoted && c == '"')) {
            text += '\\';
            text += c;
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if (c == '\t') {
            text += "\\t";
        } else if (byte >= 32 && byte < 127) {
            text += c;
        } else {
            // Any other byte, including 127 and above, becomes \x with two uppercase hex digits,
            // so byte 0xE9 gives \xE9.
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xF];
        }
    }
    return text;
}

/// Inside quotes a bare quote would have ended the text, so it is refused.
std::optional<std::string> Unescape(std::string_view text, bool quoted)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' && quoted)
            return std::nullopt;
        if (c != '\\') {
            bytes += c;
            continue;
        }
        // A lone backslash at the end has nothing to escape, so the whole text fails.
        if (++at >= text.size())
            return std::nullopt;
        switch (const char escaped = text[at]) {
        case '\\':
        case '"': bytes += escaped; break;
        case 'n': bytes += '\n'; break;
        case 'r': bytes += '\r'; break;
        case 't': bytes += '\t'; break;
        case 'x': {
            // The bounds checks make a short tail such as \x4 at the end fail instead of reading
            // past the text.
            const int high = at + 1 < text.size() ? HexDigit(text[at + 1]) : -1;
            const int low = at + 2 < text.size() ? HexDigit(text[at + 2]) : -1;
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes += static_cast<char>(high << 4 | low);
            // Skips the two hex digits; the loop's ++at then steps past the second one.
            at += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return bytes;
}

} // namespace

int LiveProtocol::HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

const char* LiveProtocol::TriggerName(Trigger trigger)
{
    // trigger must be one of the values that kTriggerNames lists, because the array is indexed
    // without a bounds check.
    return kTriggerNames[static_cast<int>(trigger)];
}

std::optional<Trigger> LiveProtocol::TriggerFromName(std::string_view name)
{
    // A linear, case-sensitive match, so sel is refused.
    for (const Trigger trigger : kTriggers) {
        if (name == TriggerName(trigger))
            return trigger;
    }
    return std::nullopt;
}

std::optional<PinName> LiveProtocol::PinFromName(std::string_view word)
{
    // A leading A or a marks an analog pin and is dropped before the number is read: A3 gives an
    // analog pin 3 and 13 gives digital pin 13, with at most two digits either way.
    const bool analog = !word.empty() && (word[0] == 'A' || word[0] == 'a');
    const int number = SmallNumber(analog ? word.substr(1) : word, 2);
    if (number < 0 || number > (analog ? kMaxAnalogInput : kMaxArduinoPin))
        return std::nullopt;
    return PinName { analog, number };
}

std::string LiveProtocol::PinLabel(const PinName& pin)
{
    // Analog pins print with an uppercase A, so a pin read from a3 prints back as A3.
    return (pin.analog ? "A" : "") + std::to_string(pin.number);
}

std::optional<int> LiveProtocol::MillivoltsFromText(std::string_view word)
{
    // Splits at the first point; with no point the fraction stays empty and the whole word must be
    // volts.
    const size_t point = word.find('.');
    const std::string_view whole = word.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : word.substr(point + 1);
    const int volts = SmallNumber(whole, 9);
    // Volts run from 0 to 5. A point with nothing after it, as in 3., is refused, and an empty
    // whole part, as in .5, fails in SmallNumber.
    if (volts < 0 || volts > 5 || (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    int millivolts = volts * 1000;
    int scale = 100;
    for (size_t i = 0; i < fraction.size(); ++i) {
        const char c = fraction[i];
        if (!IsDigit(c))
            return std::nullopt;
        // 5 V is the top, not 5.0001 rounded down to it.
        if (volts == 5 && c != '0')
            return std::nullopt;
        // The first three fraction digits add hundreds, tens and units of millivolts, and the
        // fourth rounds half up; later digits are only checked. For 1.2345 this gives
        // 1000+200+30+4, and the 5 rounds it to 1235.
        if (i < 3)
            millivolts += (c - '0') * scale;
        else if (i == 3 && c >= '5')
            ++millivolts;
        scale /= 10;
    }
    return millivolts;
}

std::string LiveProtocol::VoltsText(int millivolts)
{
    std::string text = std::to_string(millivolts / 1000);
    int fraction = millivolts % 1000;
    if (fraction == 0)
        return text;
    // Adding 1000 pads the remainder to three digits, and trailing zeros are then stripped: 1050
    // gives 1 and 050, which prints as 1.05.
    std::string digits = std::to_string(1000 + fraction).substr(1);
    while (digits.back() == '0')
        digits.pop_back();
    return text + "." + digits;
}

std::string LiveProtocol::EscapeBytes(std::string_view bytes)
{
    return Escape(bytes, false);
}

std::string LiveProtocol::QuoteBytes(std::string_view bytes)
{
    return "\"" + Escape(bytes, true) + "\"";
}

std::optional<std::string> LiveProtocol::UnescapeBytes(std::string_view text)
{
    return Unescape(text, false);
}

std::optional<std::string> LiveProtocol::UnquoteBytes(std::string_view text)
{
    // Both enclosing quotes are required; the text between them is read in the quoted form, where
    // a bare quote fails.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return std::nullopt;
    return Unescape(text.substr(1, text.size() - 2), true);
}
