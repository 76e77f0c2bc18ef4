/*
 * Writes and reads mlsim's report lines: a kind word, the simulated time with one decimal, then
 * the arguments. FormatReport takes the kind and the argument text from Describe, which has one
 * visitor branch per Report alternative, and joins them with single spaces. ParseReport reads the
 * same shape back through CFields, a cursor that cuts words at single spaces. ReadWhat then picks
 * the reader for the kind, and each reader refuses the whole line if any field fails to read or
 * anything is left over. Times and lags keep one decimal, so a parsed report can differ from the
 * one formatted by up to half a tenth of a millisecond.
 */
#include "liveprotocol/liveprotocol.h"

#include "liveprotocol/displaytext.h"

#include <charconv>
#include <cmath>
#include <limits>

using namespace LiveProtocol;

namespace {

/// The largest display an HD44780 drives, and so what a ready line may
/// announce: 80 characters in at most 4 rows.
const int kMaxColumns = 40;
const int kMaxRows = 4;

const char* DriveWord(PinDrive drive)
{
    switch (drive) {
    case PinDrive::OutputHigh: return "HIGH";
    case PinDrive::OutputLow: return "LOW";
    case PinDrive::InputPullUp: return "PULLUP";
    case PinDrive::Input: return "INPUT";
    }
    return "";
}

// Tries every drive against DriveWord, so reading and writing share one spelling per drive.
std::optional<PinDrive> DriveFromWord(std::string_view word)
{
    for (const PinDrive drive : { PinDrive::OutputHigh, PinDrive::OutputLow, PinDrive::InputPullUp, PinDrive::Input }) {
        if (word == DriveWord(drive))
            return drive;
    }
    return std::nullopt;
}

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

const char* YesNo(bool yes)
{
    return yes ? "yes" : "no";
}

/// One decimal, whatever the C locale (the designer takes the desktop's).
std::string Decimal(double value)
{
    // Room for the largest double written out in full.
    char text[400];
    // Fixed notation with precision 1 rounds to one decimal: 1234.56 becomes "1234.6" and 5
    // becomes "5.0".
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    return std::string(text, result.ptr);
}

std::string Hex(std::string_view bytes)
{
    // Writes lower-case digits; FromHex reads either case through HexDigit.
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

std::optional<std::string> FromHex(std::string_view hex)
{
    // An odd length cannot be whole bytes; "" gives an empty string.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t at = 0; at < hex.size(); at += 2) {
        const int high = HexDigit(hex[at]);
        const int low = HexDigit(hex[at + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

/// A whole number in [low, high], written in full; none otherwise.
std::optional<long long> Integer(std::string_view word, long long low, long long high)
{
    long long value = 0;
    const std::from_chars_result result = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars takes no leading blank or +, and the end check refuses trailing text, so "12a"
    // and "+3" both fail; a number out of range sets ec.
    if (word.empty() || result.ec != std::errc() || result.ptr != word.data() + word.size() || value < low
        || value > high)
        return std::nullopt;
    return value;
}

std::optional<int> SmallInteger(std::string_view word, int low, int high)
{
    const std::optional<long long> value = Integer(word, low, high);
    // The bounds are ints, so the narrowing cast keeps the value.
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

/// A time or a lag: finite, not negative.
std::optional<double> Milliseconds(std::string_view word)
{
    double value = 0;
    // chars_format::fixed refuses exponent forms such as "1e3". from_chars still reads inf and
    // nan, which the isfinite test turns away.
    const std::from_chars_result result
        = std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::fixed);
    if (word.empty() || result.ec != std::errc() || result.ptr != word.data() + word.size() || !std::isfinite(value)
        || value < 0)
        return std::nullopt;
    return value;
}

std::optional<bool> Flag(std::string_view word, const char* yes, const char* no)
{
    if (word == yes)
        return true;
    if (word == no)
        return false;
    return std::nullopt;
}

/// The words of a report's arguments, each ended by one space; the last
/// argument may be the rest of the line (a quoted or escaped text, which
/// may hold spaces of its own).
class CFields {
public:
    explicit CFields(std::string_view text)
        : m_text(text)
    {
    }

    /// The next word; none when nothing is left.
    std::optional<std::string_view> Next()
    {
        if (m_done)
            return std::nullopt;
        // Words are cut at single spaces, so two spaces in a row give an empty word; the last
        // word, with no space after it, ends the fields.
        const size_t space = m_text.find(' ');
        const std::string_view word = m_text.substr(0, space);
        if (space == std::string_view::npos)
            m_done = true;
        else
            m_text.remove_prefix(space + 1);
        return word;
    }
    /// Whatever is left, spaces and all.
    std::string_view Rest()
    {
        // After the last word has been taken, Rest is empty; in either case the fields are done
        // afterwards.
        const std::string_view rest = m_done ? std::string_view() : m_text;
        m_done = true;
        return rest;
    }
    // AtEnd turns true only once the last word or the rest has been taken. So "8 HIGH " with a
    // trailing space still leaves an empty word and is not at its end.
    bool AtEnd() const { return m_done; }

private:
    std::string_view m_text;
    bool m_done = false;
};

std::optional<std::vector<Trigger>> Triggers(std::string_view list)
{
    std::vector<Trigger> triggers;
    // "none" is the only spelling of an empty list. "" or a trailing comma, as in "SEL,", asks
    // TriggerFromName for an empty name and fails. Repeated triggers are kept.
    if (list == "none")
        return triggers;
    for (;;) {
        const size_t comma = list.find(',');
        const std::optional<Trigger> trigger = TriggerFromName(list.substr(0, comma));
        if (!trigger)
            return std::nullopt;
        triggers.push_back(*trigger);
        if (comma == std::string_view::npos)
            return triggers;
        list.remove_prefix(comma + 1);
    }
}

std::optional<Ready> ReadReady(CFields& fields)
{
    Ready ready;
    // "16x2" splits at its first x into 16 columns (1 to 40) and 2 rows (1 to 4); a size without
    // an x, such as "16", fails both.
    const std::string_view size = fields.Next().value_or("");
    const size_t x = size.find('x');
    const std::optional<int> columns
        = x == std::string_view::npos ? std::nullopt : SmallInteger(size.substr(0, x), 1, kMaxColumns);
    const std::optional<int> rows
        = x == std::string_view::npos ? std::nullopt : SmallInteger(size.substr(x + 1), 1, kMaxRows);
    const std::string_view triggerField = fields.Next().value_or("");
    const std::string_view triggersKey = "triggers=";
    // Comparing a prefix of at most the key's length also works for fields shorter than the key,
    // which simply fail.
    const std::optional<std::vector<Trigger>> triggers = triggerField.substr(0, triggersKey.size()) == triggersKey
        ? Triggers(triggerField.substr(triggersKey.size()))
        : std::nullopt;
    const std::optional<bool> encoder = Flag(fields.Next().value_or(""), "encoder=yes", "encoder=no");
    const std::optional<bool> object = Flag(fields.Next().value_or(""), "object=yes", "object=no");
    // Every field is read before any is checked; the line counts only if all five parse and
    // nothing follows them.
    if (!columns || !rows || !triggers || !encoder || !object || !fields.AtEnd())
        return std::nullopt;
    ready.columns = *columns;
    ready.rows = *rows;
    ready.triggers = *triggers;
    ready.encoder = *encoder;
    ready.object = *object;
    return ready;
}

std::optional<LcdRow> ReadLcdRow(CFields& fields)
{
    const std::optional<int> row = SmallInteger(fields.Next().value_or(""), 0, kMaxRows - 1);
    // A missing field becomes "-", whose odd length FromHex refuses; "" would have read as an
    // empty row of codes.
    const std::optional<std::string> codes = FromHex(fields.Next().value_or("-"));
    // The shown text repeats the codes for a reader; a line where the two
    // disagree was damaged on the way.
    if (!row || !codes || fields.Rest() != QuoteShown(*codes))
        return std::nullopt;
    return LcdRow { *row, *codes };
}

std::optional<UserCharacter> ReadUserCharacter(CFields& fields)
{
    const std::optional<int> code = SmallInteger(fields.Next().value_or(""), 0, 7);
    const std::optional<std::string> dots = FromHex(fields.Next().value_or("-"));
    // Exactly 16 hex digits give the 8 dot rows.
    if (!code || !dots || dots->size() != 8 || !fields.AtEnd())
        return std::nullopt;
    return UserCharacter { *code, *dots };
}

std::optional<PinDriven> ReadPinDriven(CFields& fields)
{
    const std::optional<int> pin = SmallInteger(fields.Next().value_or(""), 0, kMaxArduinoPin);
    const std::optional<PinDrive> drive = DriveFromWord(fields.Next().value_or(""));
    if (!pin || !drive || !fields.AtEnd())
        return std::nullopt;
    return PinDriven { *pin, *drive };
}

std::optional<AnalogRead> ReadAnalogRead(CFields& fields)
{
    // PinFromName also takes "a3", although the formatter writes "A3" through PinLabel.
    const std::optional<PinName> input = PinFromName(fields.Next().value_or(""));
    if (!input || !input->analog || !fields.AtEnd())
        return std::nullopt;
    return AnalogRead { input->number };
}

/// Wraps a value read as one report kind into the variant, or none.
template <typename Kind> std::optional<Report::What> As(std::optional<Kind> kind)
{
    if (!kind)
        return std::nullopt;
    return Report::What(std::move(*kind));
}

std::optional<Report::What> ReadWhat(std::string_view kind, CFields& fields)
{
    if (kind == "ready")
        return As(ReadReady(fields));
    if (kind == "lcd")
        return As(ReadLcdRow(fields));
    if (kind == "cgram")
        return As(ReadUserCharacter(fields));
    if (kind == "backlight" || kind == "display") {
        const std::optional<bool> on = Flag(fields.Next().value_or(""), "on", "off");
        if (!on || !fields.AtEnd())
            return std::nullopt;
        return kind == "backlight" ? Report::What(Backlight { *on }) : Report::What(DisplayOn { *on });
    }
    if (kind == "pin")
        return As(ReadPinDriven(fields));
    if (kind == "analog-read")
        return As(ReadAnalogRead(fields));
    if (kind == "serial") {
        // Serial bytes take the rest of the line, since a quoted text may hold spaces;
        // UnquoteBytes refuses anything after the closing quote.
        std::optional<std::string> bytes = UnquoteBytes(fields.Rest());
        return bytes ? std::optional<Report::What>(SerialOutput { std::move(*bytes) }) : std::nullopt;
    }
    if (kind == "object") {
        // An object id may be any long long, negative ones included.
        const std::optional<long long> id = Integer(
            fields.Next().value_or(""), std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
        if (!id || !fields.AtEnd())
            return std::nullopt;
        return ObjectShown { *id };
    }
    if (kind == "time")
        return fields.AtEnd() ? std::optional<Report::What>(Heartbeat {}) : std::nullopt;
    if (kind == "behind") {
        const std::optional<double> lag = Milliseconds(fields.Next().value_or(""));
        if (!lag || !fields.AtEnd())
            return std::nullopt;
        return Behind { *lag };
    }
    if (kind == "error" || kind == "stopped") {
        // Error and stop texts take the rest of the line, spaces included, because EscapeBytes
        // leaves spaces as they are.
        std::optional<std::string> text = UnescapeBytes(fields.Rest());
        if (!text)
            return std::nullopt;
        return kind == "error" ? Report::What(CommandError { std::move(*text) })
                               : Report::What(Stopped { std::move(*text) });
    }
    return std::nullopt;
}

/// A report's kind and its arguments ("" for none).
struct Parts {
    // Points at one of the string literals in Describe, which outlive the Parts.
    const char* kind;
    std::string arguments;
};

Parts Part(const char* kind, std::string arguments = {})
{
    return Parts { kind, std::move(arguments) };
}

Parts Describe(const Report::What& what)
{
    const Overloaded parts {
        [](const Ready& ready) {
            std::string triggers;
            // Triggers are joined with commas, and an empty list is written "none", the one form
            // that Triggers reads as empty. SEL and NEXT on a 16x2 display with an encoder and no
            // readable object give "16x2 triggers=SEL,NEXT encoder=yes object=no".
            for (const Trigger trigger : ready.triggers)
                triggers += std::string(triggers.empty() ? "" : ",") + TriggerName(trigger);
            return Part("ready",
                std::to_string(ready.columns) + "x" + std::to_string(ready.rows)
                    + " triggers=" + (triggers.empty() ? "none" : triggers) + " encoder=" + YesNo(ready.encoder)
                    + " object=" + YesNo(ready.object));
        },
        [](const LcdRow& lcd) {
            // The quoted shown text follows the hex so that ReadLcdRow can check the two against
            // each other.
            return Part("lcd", std::to_string(lcd.row) + " " + Hex(lcd.codes) + " " + QuoteShown(lcd.codes));
        },
        [](const UserCharacter& character) {
            return Part("cgram", std::to_string(character.code) + " " + Hex(character.dots));
        },
        [](const Backlight& backlight) { return Part("backlight", OnOff(backlight.on)); },
        [](const DisplayOn& display) { return Part("display", OnOff(display.on)); },
        [](const PinDriven& pin) { return Part("pin", std::to_string(pin.pin) + " " + DriveWord(pin.drive)); },
        [](const AnalogRead& read) {
            return Part("analog-read", PinLabel({ true, read.input }));
        },
        [](const SerialOutput& serial) { return Part("serial", QuoteBytes(serial.bytes)); },
        [](const ObjectShown& object) { return Part("object", std::to_string(object.id)); },
        [](const Heartbeat&) { return Part("time"); },
        [](const Behind& behind) { return Part("behind", Decimal(behind.lagMs)); },
        [](const CommandError& error) { return Part("error", EscapeBytes(error.text)); },
        [](const Stopped& stopped) { return Part("stopped", EscapeBytes(stopped.why)); },
    };
    return std::visit(parts, what);
}

} // namespace

std::string LiveProtocol::FormatReport(const Report& report)
{
    const Parts parts = Describe(report.what);
    std::string line = std::string(parts.kind) + " " + Decimal(report.ms);
    // A report without arguments gets no trailing space, which the readers' end checks would
    // refuse. Backlight on at 1234.56 ms gives "backlight 1234.6 on", and a heartbeat at 5 ms
    // gives "time 5.0".
    if (!parts.arguments.empty())
        line += " " + parts.arguments;
    return line;
}

std::optional<Report> LiveProtocol::ParseReport(std::string_view line)
{
    CFields fields(line);
    // An empty line gives an empty kind and then no time, so it is refused at the time check.
    const std::string_view kind = fields.Next().value_or("");
    const std::optional<double> ms = Milliseconds(fields.Next().value_or(""));
    if (!ms)
        return std::nullopt;
    // The time is checked before the kind, so an unknown kind with a good time still reaches
    // ReadWhat and is refused there.
    std::optional<Report::What> what = ReadWhat(kind, fields);
    if (!what)
        return std::nullopt;
    return Report { *ms, std::move(*what) };
}
