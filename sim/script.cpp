/*
 * Reads mlsim script text into a list of CScriptStep. ParseScript cuts the text into lines, skips
 * the blank and comment-only ones, and hands the rest to ParseStep. ParseStep dispatches on the
 * first word and fills the fields that belong to that step's kind. CLineReader walks one line with
 * a cursor, handing out words split on blanks and quoted texts with their escapes resolved. For
 * expect texts it maps each UTF-8 character to the display's ROM code through LcdRom::CodeFor. The
 * first error stops reading and leaves the script with no steps, holding only the message and its
 * line number.
 */
#include "script.h"

#include "liveprotocol/utf8.h"
#include "liveprotocol/words.h"

#include "lcdrom/a00rom.h"

#include <cctype>
#include <cstdio>
#include <optional>

namespace {

// Longer than any scenario needs, short of what overflows the clock maths.
const long kMaxWaitMs = 24L * 3600 * 1000;
// Upper bound on the N of a turn step.
const int kMaxDetents = 10000;
// More than a run of a day could write.
const long kMaxWrites = 99999999;
// More than a run of a day could send.
const long kMaxRefusedBytes = 99999999;

// '\n' is absent because lines are already split on it. '\r' counts as a blank, so text with CRLF
// line ends reads the same as text with LF.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

/// Why an expect text cannot ask for a character: no display with this ROM
/// would ever show it, so the step could never pass.
std::string Unshowable(char32_t character)
{
    // Reached only after LcdRom::CodeFor has found no code for the character. For printable ASCII,
    // that means the ROM shows some other glyph at the character's own code, so the message names
    // both glyphs and the code.
    std::string message = "the display cannot show ";
    if (character >= 0x20 && character < 0x7F) {
        // Printable ASCII whose code shows something else.
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", unsigned(character));
        message += static_cast<char>(character);
        message += ": its ROM has ";
        LiveProtocol::AppendUtf8(message, LcdRom::Character(static_cast<uint8_t>(character)));
        return message + " at " + code;
    }
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", unsigned(character));
    // A control character goes by its number alone, so the message stays
    // on one line.
    if (character < 0x20 || (character >= 0x7F && character < 0xA0)) {
        message += number;
    } else {
        LiveProtocol::AppendUtf8(message, character);
        message += std::string(" (") + number + ")";
    }
    return message + "; \\xHH stands for one code of its ROM";
}

/// Splits one line into words and quoted texts.
class CLineReader {
public:
    // Keeps only a view of the line, so the line must outlive the reader. The cursor starts at the
    // line's first byte.
    explicit CLineReader(std::string_view line)
        : m_line(line)
    {
    }

    /// Whether only blanks or a comment are left.
    bool AtEnd()
    {
        SkipBlanks();
        // A '#' counts as a comment only where a word would start. A '#' inside a word, as in
        // "5#x", becomes part of that word and is then rejected as a value.
        return m_at >= m_line.size() || m_line[m_at] == '#';
    }

    std::string Word()
    {
        // At the end of the line this returns an empty string, which every numeric and name check
        // in ParseStep then refuses.
        SkipBlanks();
        const size_t start = m_at;
        while (m_at < m_line.size() && !IsBlank(m_line[m_at]))
            ++m_at;
        return std::string(m_line.substr(start, m_at - start));
    }

    /// Reads a quoted text into text; returns what is wrong, or "". As
    /// romCodes, the text is UTF-8 and each character becomes the display's
    /// ROM code that shows it; escapes stand for one byte either way.
    std::string Quoted(std::string& text, bool romCodes)
    {
        // On success the cursor ends just past the closing quote, so a following AtEnd or Word
        // sees whatever comes after the text.
        SkipBlanks();
        if (m_at >= m_line.size() || m_line[m_at] != '"')
            return "expected a quoted text";
        text.clear();
        for (++m_at; m_at < m_line.size(); ++m_at) {
            const char c = m_line[m_at];
            if (c == '"') {
                ++m_at;
                return {};
            }
            if (c != '\\') {
                // An expect-serial text keeps each byte as written, so non-ASCII UTF-8 passes
                // through byte for byte.
                if (!romCodes) {
                    text += c;
                    continue;
                }
                size_t next = m_at;
                const std::optional<char32_t> character = LiveProtocol::DecodeUtf8(m_line, next);
                if (!character)
                    return "the text is not UTF-8";
                const std::optional<uint8_t> code = LcdRom::CodeFor(*character);
                if (!code)
                    return Unshowable(*character);
                // Each character becomes one byte, one ROM code per display column. That is why
                // CheckScript can compare text.size() with the display's width.
                text += static_cast<char>(*code);
                // The cursor is set one short of where DecodeUtf8 left next, because the loop's
                // ++m_at then lands on the next character.
                m_at = next - 1;
                continue;
            }
            // A backslash as the last byte of the line leaves the loop and reports that there is
            // no closing quote.
            if (++m_at >= m_line.size())
                break;
            switch (const char escaped = m_line[m_at]) {
            case '\\':
                // In ROM mode a literal backslash is refused because the ROM has no backslash
                // glyph. The other escapes are taken as raw codes and are not mapped, so \n is the
                // byte 0x0A.
                if (romCodes)
                    return Unshowable(U'\\');
                text += escaped;
                break;
            case '"': text += escaped; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            case 'x': {
                // Each digit is bounds-checked before it is read, and a negative HexDigit result
                // means the character is not a hex digit. For example, \x7E gives high 7 and low
                // 14, so the byte is 0x7E. The cursor then moves over both digits.
                const int high = m_at + 1 < m_line.size() ? LiveProtocol::HexDigit(m_line[m_at + 1]) : -1;
                const int low = m_at + 2 < m_line.size() ? LiveProtocol::HexDigit(m_line[m_at + 2]) : -1;
                if (high < 0 || low < 0)
                    return "\\x needs two hex digits";
                text += static_cast<char>(high << 4 | low);
                m_at += 2;
                break;
            }
            default: return std::string("unknown escape \\") + escaped;
            }
        }
        return "the text has no closing quote";
    }

private:
    void SkipBlanks()
    {
        while (m_at < m_line.size() && IsBlank(m_line[m_at]))
            ++m_at;
    }

    std::string_view m_line;
    size_t m_at = 0;
};

/// A whole number of digits only, within [low, high].
std::optional<long> Count(const std::string& word, long low, long high)
{
    if (word.empty() || word.size() > 9)
        return std::nullopt;
    long value = 0;
    for (const char c : word) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

/// Reads the step on one line; returns what is wrong, or "".
std::string ParseStep(std::string_view line, CScriptStep& step)
{
    // Each branch reads its operands in order. The check after the chain then refuses any word
    // left on the line.
    CLineReader reader(line);
    const std::string command = reader.Word();
    if (command == "wait") {
        step.kind = CScriptStep::Kind::Wait;
        const std::string word = reader.Word();
        const std::optional<long> ms = Count(word, 0, kMaxWaitMs);
        if (!ms)
            return "wait takes milliseconds, a whole number up to " + std::to_string(kMaxWaitMs) + ", not \"" + word
                + "\"";
        step.ms = *ms;
    } else if (command == "press") {
        step.kind = CScriptStep::Kind::Press;
        const std::string word = reader.Word();
        const std::optional<Trigger> trigger = LiveProtocol::TriggerFromName(word);
        if (!trigger)
            return "press takes SEL, NEXT, PREV or BACK, not \"" + word + "\"";
        step.trigger = *trigger;
    } else if (command == "press-pin") {
        step.kind = CScriptStep::Kind::PressPin;
        const std::string pin = reader.Word();
        const std::optional<PinName> name = LiveProtocol::PinFromName(pin);
        // Names of analog inputs, such as A0, are refused here even though PinFromName knows them.
        if (!name || name->analog)
            return "press-pin takes an Arduino pin number from 0 to " + std::to_string(kMaxArduinoPin) + ", not \""
                + pin + "\"";
        step.pin = *name;
    } else if (command == "turn") {
        step.kind = CScriptStep::Kind::Turn;
        const std::string word = reader.Word();
        // The sign is required. "+3" gives 3 and "-3" gives -3, while "3", "+" and "+-3" are all
        // refused.
        const std::optional<long> count = word.size() > 1 && (word[0] == '+' || word[0] == '-')
            ? Count(word.substr(1), 1, kMaxDetents)
            : std::nullopt;
        if (!count)
            return "turn takes +N (clockwise) or -N detents, N from 1 to " + std::to_string(kMaxDetents) + ", not \""
                + word + "\"";
        step.detents = int(word[0] == '-' ? -*count : *count);
    } else if (command == "expect") {
        step.kind = CScriptStep::Kind::Expect;
        const std::string word = reader.Word();
        // The parser allows rows 0 to 3 only. Whether the display actually has that row is left to
        // CheckScript.
        const std::optional<long> row = Count(word, 0, 3);
        if (!row)
            return "expect takes a row from 0 to 3, not \"" + word + "\"";
        step.row = int(*row);
        if (std::string error = reader.Quoted(step.text, true); !error.empty())
            return error;
    } else if (command == "expect-serial") {
        step.kind = CScriptStep::Kind::ExpectSerial;
        if (std::string error = reader.Quoted(step.text, false); !error.empty())
            return error;
    } else if (command == "analog") {
        step.kind = CScriptStep::Kind::Analog;
        const std::string pin = reader.Word();
        const std::optional<PinName> name = LiveProtocol::PinFromName(pin);
        if (!name || !name->analog)
            return "analog takes an analog input from A0 to A" + std::to_string(kMaxAnalogInput) + ", not \"" + pin
                + "\"";
        step.pin = *name;
        const std::string volts = reader.Word();
        const std::optional<int> millivolts = LiveProtocol::MillivoltsFromText(volts);
        if (!millivolts)
            return "analog takes volts from 0 to 5, such as 2.5, not \"" + volts + "\"";
        step.millivolts = *millivolts;
    } else if (command == "expect-pin") {
        step.kind = CScriptStep::Kind::ExpectPin;
        const std::string pin = reader.Word();
        const std::optional<PinName> name = LiveProtocol::PinFromName(pin);
        if (!name)
            return "expect-pin takes an Arduino pin number from 0 to " + std::to_string(kMaxArduinoPin)
                + " or an analog input from A0 to A" + std::to_string(kMaxAnalogInput) + ", not \"" + pin + "\"";
        step.pin = *name;
        const std::string level = reader.Word();
        if (level != "HIGH" && level != "LOW")
            return "expect-pin takes HIGH or LOW, not \"" + level + "\"";
        step.high = level == "HIGH";
    } else if (command == "expect-writes") {
        step.kind = CScriptStep::Kind::ExpectWrites;
        const std::string characters = reader.Word();
        const std::optional<long> count = Count(characters, 0, kMaxWrites);
        if (!count)
            return "expect-writes takes the number of characters written, not \"" + characters + "\"";
        step.characters = int(*count);
        // The move count is optional. Without it, moves stays -1 and ExpectWrites does not check
        // moves.
        if (!reader.AtEnd()) {
            const std::string moves = reader.Word();
            const std::optional<long> moveCount = Count(moves, 0, kMaxWrites);
            if (!moveCount)
                return "expect-writes takes the number of cursor moves after the characters, not \"" + moves + "\"";
            step.moves = int(*moveCount);
        }
    } else if (command == "dump") {
        step.kind = CScriptStep::Kind::Dump;
    } else if (command == "display") {
        step.kind = CScriptStep::Kind::Display;
        const std::string change = reader.Word();
        if (change == "absent")
            step.display = CScriptStep::DisplayChange::Absent;
        else if (change == "present")
            step.display = CScriptStep::DisplayChange::Present;
        else if (change == "power-cycle")
            step.display = CScriptStep::DisplayChange::PowerCycle;
        else
            return "display takes absent, present or power-cycle, not \"" + change + "\"";
    } else if (command == "nack") {
        step.kind = CScriptStep::Kind::Nack;
        const std::string word = reader.Word();
        const std::optional<long> bytes = Count(word, 1, kMaxRefusedBytes);
        if (!bytes)
            return "nack takes the number of bytes to refuse, from 1 to " + std::to_string(kMaxRefusedBytes)
                + ", not \"" + word + "\"";
        step.bytes = int(*bytes);
    } else if (command == "hold-sda" || command == "expect-gap") {
        step.kind = command == "hold-sda" ? CScriptStep::Kind::HoldSda : CScriptStep::Kind::ExpectGap;
        const std::string word = reader.Word();
        // hold-sda needs at least 1 ms, while expect-gap also accepts 0.
        const std::optional<long> ms = Count(word, command == "hold-sda" ? 1 : 0, kMaxWaitMs);
        if (!ms)
            return command + " takes milliseconds, a whole number up to " + std::to_string(kMaxWaitMs) + ", not \""
                + word + "\"";
        step.ms = *ms;
    } else if (command == "power-cycle" || command == "erase-eeprom") {
        // The words of the live protocol's commands, which do the same.
        step.kind = command == "power-cycle" ? CScriptStep::Kind::PowerCycle : CScriptStep::Kind::EraseEeprom;
    } else if (command == "cut-power-at-eeprom-write" || command == "expect-eeprom-writes") {
        const bool cut = command == "cut-power-at-eeprom-write";
        step.kind = cut ? CScriptStep::Kind::CutPower : CScriptStep::Kind::ExpectEepromWrites;
        const std::string word = reader.Word();
        // A power cut counts writes from 1, while expect-eeprom-writes may expect 0. Both values
        // are stored in bytes.
        const std::optional<long> count = Count(word, cut ? 1 : 0, kMaxWrites);
        if (!count)
            return command + (cut ? " takes the write, counted from 1" : " takes the number of bytes written")
                + ", not \"" + word + "\"";
        step.bytes = int(*count);
    } else {
        return "unknown step \"" + command
            + "\" (wait, press, turn, expect, expect-serial, analog, expect-pin, expect-writes, display, nack, "
              "hold-sda, expect-gap, power-cycle, erase-eeprom, cut-power-at-eeprom-write, expect-eeprom-writes "
              "or dump)";
    }
    if (!reader.AtEnd())
        return "unexpected \"" + reader.Word() + "\" after the " + command + " step";
    return {};
}

} // namespace

// number counts every line, blank and comment lines included, so step.line and errorLine match the
// text's own line numbers from 1. A trailing newline empties the text and ends the loop without
// reading an extra line.
CScript ParseScript(std::string_view text)
{
    CScript script;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (CLineReader(line).AtEnd())
            continue;
        CScriptStep step;
        step.line = number;
        if (std::string error = ParseStep(line, step); !error.empty()) {
            script.error = std::move(error);
            script.errorLine = number;
            // The steps already read are dropped, so a script with an error never hands out a
            // partial list.
            script.steps.clear();
            return script;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}
