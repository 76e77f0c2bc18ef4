/*
 * Turns the text of a generated header into a CBoardWiring. ReadDefines scans the text line by
 * line and collects each #define into a name-to-value map. WiringFromObjectDefs then looks up the
 * display's size and address, the button pins, the user buttons and the encoder flags in that map.
 * Numbers go through NumberInRange, and ReadNumber leaves a caller's default in place when a macro
 * is absent. The caller's wiring is written only after every value has been read without error, so
 * on an error it keeps what it held before.
 */
#include "objectdefs.h"

#include <regex>

#include <cctype>
#include <cstdlib>
#include <optional>

namespace {

// Narrows the view from both ends without copying, so the result points into the caller's text and
// must not outlive it. The cast to unsigned char keeps isspace defined for bytes above 0x7F.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

/// Reads a numeric macro into value when it is defined; false with a
/// message when it is defined but unusable.
bool ReadNumber(const std::map<std::string, std::string>& defines, const char* name, long low, long high, long& value,
    std::string& error)
{
    // A macro that is not defined is not an error. In that case value keeps what the caller put in
    // it, which is how the defaults and the -1 of an unset button pin survive.
    const auto it = defines.find(name);
    if (it == defines.end())
        return true;
    const std::optional<long> number = NumberInRange(it->second, low, high);
    if (!number) {
        error = std::string(name) + " is \"" + it->second + "\", not a number from " + std::to_string(low) + " to "
            + std::to_string(high);
        return false;
    }
    value = *number;
    return true;
}

} // namespace

std::optional<long> NumberInRange(const std::string& text, long low, long high)
{
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (*end != 0 || value < low || value > high)
        return std::nullopt;
    return value;
}

// Splits the text on '\n' and trims each line. It keeps only lines that start with '#' followed,
// after optional blanks, by "define" and whitespace, so "# define X 1" counts but "#defineX" does
// not. A line that starts with // does not begin with '#' and is passed over. When a name is
// defined twice, the later definition wins.
std::map<std::string, std::string> ReadDefines(std::string_view header)
{
    std::map<std::string, std::string> defines;
    while (!header.empty()) {
        const size_t end = header.find('\n');
        std::string_view line = Trim(header.substr(0, end));
        // With no newline left, end is npos, so substr takes the rest of the text and header
        // becomes empty, which ends the loop.
        header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
        if (line.substr(0, 1) != "#")
            continue;
        line = Trim(line.substr(1));
        // The size test guards line[6], so a bare "#define" with nothing after it is skipped
        // instead of read past its end.
        if (line.substr(0, 6) != "define" || line.size() == 6 || !std::isspace(static_cast<unsigned char>(line[6])))
            continue;
        line = Trim(line.substr(6));
        size_t nameEnd = 0;
        // The name ends at the first whitespace. For example, "#define ML_LCD_ROWS 4 // rows"
        // gives the name ML_LCD_ROWS and the value "4".
        while (nameEnd < line.size() && !std::isspace(static_cast<unsigned char>(line[nameEnd])))
            ++nameEnd;
        std::string_view value = Trim(line.substr(nameEnd));
        // A comment after the value is not part of it.
        if (const size_t comment = value.find("//"); comment != std::string_view::npos)
            value = Trim(value.substr(0, comment));
        defines[std::string(line.substr(0, nameEnd))] = std::string(value);
    }
    return defines;
}

// Reads into a fresh default-constructed wiring named read, and copies it out only at the end.
std::string WiringFromObjectDefs(std::string_view header, CBoardWiring& wiring)
{
    const std::map<std::string, std::string> defines = ReadDefines(header);
    CBoardWiring read;
    std::string error;
    // These are preloaded with the defaults, so an absent macro leaves the default size and
    // address in place.
    long columns = read.columns;
    long rows = read.rows;
    long address = read.lcdAddress;
    // The runtime drives at most 20 x 4 characters.
    if (!ReadNumber(defines, "ML_LCD_COLUMNS", 1, 20, columns, error)
        || !ReadNumber(defines, "ML_LCD_ROWS", 1, 4, rows, error)
        || !ReadNumber(defines, "ML_LCD_ADDRESS", 0, 0x7F, address, error))
        return error;
    read.columns = int(columns);
    read.rows = int(rows);
    read.lcdAddress = static_cast<uint8_t>(address);

    const struct {
        Trigger trigger;
        const char* has;
        const char* pin;
    } buttons[] = { { Trigger::Sel, "ML_HAS_SEL_BUTTON", "ML_PIN_SEL" },
        { Trigger::Next, "ML_HAS_NEXT_BUTTON", "ML_PIN_NEXT" }, { Trigger::Prev, "ML_HAS_PREV_BUTTON", "ML_PIN_PREV" },
        { Trigger::Back, "ML_HAS_BACK_BUTTON", "ML_PIN_BACK" } };
    for (const auto& button : buttons) {
        // Only whether the ML_HAS_ macro is defined counts here, not its value.
        if (!defines.count(button.has))
            continue;
        // The pin starts at -1, which ReadNumber leaves untouched when the pin macro is missing.
        // That lets the next check tell "not defined" apart from an out-of-range value.
        long pin = -1;
        if (!ReadNumber(defines, button.pin, 0, 255, pin, error))
            return error;
        if (pin < 0)
            return std::string(button.has) + " is on but " + button.pin + " is not defined";
        // The slot is the trigger's enum value, so each of the four triggers owns one entry of
        // buttonPins.
        read.buttonPins[static_cast<size_t>(button.trigger)] = int(pin);
    }
    if (const auto users = defines.find("ML_USER_BUTTONS"); users != defines.end()) {
        // "ML_USER_BUTTON(8) ML_USER_BUTTON(9)"
        static const std::regex kUserButton(R"(ML_USER_BUTTON\(\s*(\w+)\s*\))");
        // Pins are appended in the order they are written. The capture is \w+, so a name such as
        // PIN7 matches and is then rejected by NumberInRange. ML_USER_BUTTON(0x08) gives pin 8.
        for (auto it = std::sregex_iterator(users->second.begin(), users->second.end(), kUserButton);
             it != std::sregex_iterator(); ++it) {
            const std::optional<long> pin = NumberInRange((*it)[1].str(), 0, 255);
            if (!pin)
                return "ML_USER_BUTTONS names the pin \"" + (*it)[1].str() + "\", which is no number";
            read.userButtonPins.push_back(int(*pin));
        }
    }
    read.hasEncoder = defines.count("ML_HAS_ROTARY") != 0;
    // The half-step and reverse flags count only when ML_HAS_ROTARY is also defined.
    read.encoderHalfStep = read.hasEncoder && defines.count("ML_ROTARY_HALF_STEP") != 0;
    read.encoderReverse = read.hasEncoder && defines.count("ML_ROTARY_REVERSE") != 0;
    wiring = read;
    return {};
}
